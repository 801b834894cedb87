// SPDX-License-Identifier: MIT
#include "common/shared.h"

namespace nascora {

// Defines the state the screens share, zero until a screen routine writes it.
int16_t MaxX = 0;
int16_t MaxY = 0;

int16_t month_h = 0, day_h = 0, month_w = 0, day_w = 0;

int16_t year_h[kDayPositions] = {};
int16_t year_w[kDayPositions] = {};

}  // namespace nascora

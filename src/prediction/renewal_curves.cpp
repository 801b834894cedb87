// SPDX-License-Identifier: MIT
#include "prediction/renewal_curves.h"

#include <cmath>

#include "common/shared.h"

namespace nascora {

namespace {

// One step back along the ring of 366 positions: 1 to 0, 0 to 365.
int16_t step_back(int16_t x) {
    --x;
    if (x < 0) x = 365;
    return x;
}

}  // namespace

int16_t step_value(int16_t i, float tg) {
    // Exact: the product needs at most 31 significant bits.
    double product = static_cast<double>(static_cast<int32_t>(i)) * static_cast<double>(tg);
    return static_cast<int16_t>(std::ceil(product));
}

void fill_curves(int16_t h_bir, int16_t w_bir) {
    int16_t x = h_bir;
    for (int16_t t = 0; t < 3; ++t) {
        for (int16_t i = 0; i < 122; ++i) {
            year_h[x] = step_value(i, tg_h);
            x = step_back(x);
        }
    }
    int16_t x1 = w_bir;
    for (int16_t t = 0; t < 4; ++t) {
        for (int16_t i = 0; i < 92; ++i) {
            year_w[x1] = step_value(i, tg_w);
            x1 = step_back(x1);
        }
    }
}

}  // namespace nascora

// SPDX-License-Identifier: MIT
// Where the menu's rows and columns lie, from the menu settings and the
// letter sizes of the text style in force.
#pragma once

#include <cstdint>

#include "menu/menu_tables.h"
#include "platform/graphics.h"

namespace nascora {

struct MenuGeometry {
    int16_t h;  // textheight("H")
    int16_t w;  // textwidth("W")

    // Centre line of row n; the row pitch is h + 6.
    int16_t y(int16_t n) const { return static_cast<int16_t>(ymnu_l + n * (h + 6)); }
    // Left edge of the menu.
    int16_t xl() const { return static_cast<int16_t>(xmnu_l - 10); }
    // x of the value texts.
    int16_t xv() const { return static_cast<int16_t>(xmnu_l + w * let_main); }
    // x of the divider between the columns.
    int16_t xd() const { return static_cast<int16_t>(xv() - 10); }
    // Right edge of the menu.
    int16_t xr() const { return static_cast<int16_t>(xv() + w * let_add); }
    // Bottom edge of the outer frame and of the divider.
    int16_t bottom() const { return static_cast<int16_t>(ymnu_l + maxn * (h + 6) - h / 2 - 6); }
};

inline MenuGeometry measure_menu() {
    return {textheight("H"), textwidth("W")};
}

}  // namespace nascora

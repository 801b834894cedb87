// The birthday menu: its drawing and its key loop.
#pragma once

#include "shell/shared.h"

namespace nascora {

// How the key loop is entered: from the menu drawing, which resets the
// selection, or back from the instruction window.
enum class MenuEntry { fresh, resumed };

// Draws the menu on the active page and shows page 1.
Screen main_menu();
// The key loop; leaves for the instruction window, the prediction or the
// end screen.
Screen select(MenuEntry entry);

}  // namespace nascora

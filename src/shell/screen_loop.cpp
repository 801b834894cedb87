// SPDX-License-Identifier: MIT
// The table of screen transitions: which routine runs each screen. The
// routines hand back their successors.
#include "common/main_screen.h"
#include "common/shared.h"
#include "instruction/instruction.h"
#include "intro/intro.h"
#include "menu/menu.h"
#include "prediction/prediction.h"
#include "shell/shell.h"

namespace nascora {

Screen run_screen(Screen screen) {
    switch (screen) {
        case Screen::title:
            babyscreen();  // returns only when the title prompt lets the intro go on
            return Screen::wipe;
        case Screen::wipe:
            clear_screen();
            return Screen::main_screen;
        case Screen::main_screen:
            return main_screen();
        case Screen::menu:
            return main_menu();
        case Screen::menu_loop:
            return select(MenuEntry::fresh);
        case Screen::menu_resumed:
            return select(MenuEntry::resumed);
        case Screen::instruction:
            return instruction();
        case Screen::prediction:
            return calc_days(month_h, month_w, day_h, day_w);
        case Screen::cursor:
            return move_cursor();
        case Screen::end_screen:
            end();
    }
    return Screen::end_screen;
}

}  // namespace nascora

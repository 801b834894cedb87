// Placeholder until the menu is built: the status text, page 1 shown, and a
// key loop in which Enter leads to the end screen and ESC beeps.
#include "menu/menu.h"

#include "platform/graphics.h"
#include "shell/shell.h"

namespace nascora {

Screen main_menu() {
    message("Use menu to Change data.");
    setvisualpage(1);
    return Screen::menu_loop;
}

Screen select(MenuEntry entry) {
    if (entry == MenuEntry::fresh) month_h = day_h = month_w = day_w = 0;
    for (;;) {
        char c1, c2;
        clr_kbr();
        kbr_reply(&c1, &c2);
        if (c1 == 13) return Screen::end_screen;
        if (c1 == 27) signal();
    }
}

}  // namespace nascora

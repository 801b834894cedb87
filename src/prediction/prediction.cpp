// Placeholder until the prediction is built: the status text, and a cursor
// screen that only knows ESC.
#include "prediction/prediction.h"

#include "platform/graphics.h"
#include "shell/shell.h"

namespace nascora {

Screen calc_days(int16_t, int16_t, int16_t, int16_t) { return calc_y(1, 1); }

Screen calc_y(int16_t, int16_t) {
    message("Use LEFT or RIGHT arrows to move cursor. ESC abort.");
    return Screen::cursor;
}

Screen move_cursor() {
    for (;;) {
        char c1, c2;
        clr_kbr();
        kbr_reply(&c1, &c2);
        if (c1 == 27) break;
    }
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(3, 30, MaxX - 1, MaxY - 70);
    setvisualpage(0);
    return Screen::main_screen;
}

}  // namespace nascora

// SPDX-License-Identifier: MIT
// The conception-date cursor: a yellow line over one graph column, moved by
// Left and Right over the ring of columns 137 to 501. The column under it is
// saved before the line is drawn and put back before the cursor moves on, so
// the graph is never redrawn.
#include "common/keys.h"
#include "platform/graphics.h"
#include "prediction/prediction.h"

namespace nascora {

namespace {

constexpr char kEsc = 27;
constexpr char kLeft = 75;
constexpr char kRight = 77;

}  // namespace

Screen move_cursor() {
    const int16_t y_top = 45;
    const int16_t y_bottom = MaxY - 85;
    int16_t x_days = 137;
    uint16_t size = 0;
    void* buf = nullptr;
    char c1 = 0, c2 = 0;

    for (;;) {
        date_day(x_days - 136);
        size = imagesize(x_days, y_top, x_days, y_bottom);
        buf = malloc(size);
        // Without a block the column cannot be saved, so the line is not
        // drawn over it either: the step then leaves the graph as it is and
        // only the readout names the day.
        if (buf != nullptr) {
            getimage(x_days, y_top, x_days, y_bottom, buf);
            setcolor(YELLOW);
            line(x_days, y_top, x_days, y_bottom);
        }

        int16_t direction = 0;
        while (direction == 0) {
            clr_kbr();  // keys typed while the step was drawn are dropped
            kbr_reply(&c1, &c2);
            if (c1 == kEsc) {
                // The bar below covers the column, so it is not put back.
                free(buf);
                setfillstyle(SOLID_FILL, LIGHTGRAY);
                bar(3, 30, MaxX - 1, MaxY - 70);
                setvisualpage(0);
                return Screen::main_screen;
            }
            if (c1 != 0) continue;  // ordinary keys pass silently
            if (c2 == kLeft) {
                direction = -1;
            } else if (c2 == kRight) {
                direction = 1;
            } else {
                signal();
            }
        }

        if (buf != nullptr) putimage(x_days, y_top, buf, COPY_PUT);
        free(buf);
        buf = nullptr;
        x_days += direction;
        if (x_days < 137) x_days = 501;
        if (x_days > 501) x_days = 137;
    }
}

}  // namespace nascora

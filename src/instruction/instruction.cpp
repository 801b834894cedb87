// SPDX-License-Identifier: MIT
// The instruction window: a framed cyan window over the menu with the text
// on how to use the program, removed again on any key.
#include "instruction/instruction.h"

#include "common/main_screen.h"
#include "common/status_line.h"
#include "instruction/instruction_text.h"
#include "menu/menu.h"
#include "platform/graphics.h"

namespace nascora {

namespace {

void draw_text() {
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    int16_t h = textheight("H");
    setcolor(RED);
    outtextxy(MaxX / 2, 13 * h - 4, "INSTRUCTION");
    outtextxy(MaxX / 2, 13 * h - 3, "___________");  // one pixel lower: the underline
    settextjustify(LEFT_TEXT, CENTER_TEXT);
    for (const InstructionLine& line : instruction_lines) {
        setcolor(line.color);
        outtextxy(75, line.row * h, line.text);  // blanks leave the heading alone
    }
}

}  // namespace

Screen instruction() {
    static const char msg[] = "Press Any key to Return to menu.";
    static const char msg_b[] = "Use menu to change data.";
    message(msg);
    int16_t x_l = 60;
    int16_t y_t = MaxY / 2 - 85;
    int16_t x_r = MaxX - 60;
    int16_t y_b = MaxY / 2 + 45;
    uint16_t size = imagesize(x_l, y_t, x_r, y_b);
    void* buf = malloc(size);
    if (buf) getimage(x_l, y_t, x_r, y_b, buf);
    setfillstyle(SOLID_FILL, CYAN);
    bar(x_l, y_t, x_r, y_b);
    setcolor(BLACK);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    rectangle(x_l + 1, y_t + 1, x_r - 1, y_b - 1);
    draw_text();
    getch();  // any key; not flushed, so a key typed ahead closes it at once
    if (buf) {
        putimage(x_l, y_t, buf, COPY_PUT);
        free(buf);
    } else {
        // Nothing was saved: draw the picture under the window again, the
        // main screen with the menu as the key loop left it. Its outlines
        // are thin.
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        main_screen();
        redraw_menu();
    }
    message(msg_b);
    settextjustify(LEFT_TEXT, CENTER_TEXT);  // what the menu's row redraws expect
    return Screen::menu_resumed;
}

}  // namespace nascora

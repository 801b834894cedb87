// SPDX-License-Identifier: MIT
// Everything the program calls to draw, read keys, beep, hold saved images
// and end: the graphics, console and machine calls of an old DOS program,
// provided by a software framebuffer and a small backend.
//
// Integers are 16-bit as the program expects; divisions in callers truncate
// toward zero. Before initgraph has opened graphics, every graphics call
// prints "BGI Error: Graphics not initialized (use 'initgraph')" and ends the
// program with exit code -1.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nascora {

// Driver detection.
constexpr int16_t DETECT = 0;

enum : int16_t {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE,
};

// Fill patterns.
constexpr int16_t EMPTY_FILL = 0;
constexpr int16_t SOLID_FILL = 1;
constexpr int16_t CLOSE_DOT_FILL = 11;

// Line styles and widths.
constexpr int16_t SOLID_LINE = 0;
constexpr int16_t DASHED_LINE = 3;
constexpr int16_t NORM_WIDTH = 1;
constexpr int16_t THICK_WIDTH = 3;

// Fonts, direction, justification.
constexpr int16_t DEFAULT_FONT = 0;
constexpr int16_t TRIPLEX_FONT = 1;
constexpr int16_t HORIZ_DIR = 0;
constexpr int16_t LEFT_TEXT = 0;
constexpr int16_t CENTER_TEXT = 1;
constexpr int16_t RIGHT_TEXT = 2;
constexpr int16_t BOTTOM_TEXT = 0;
constexpr int16_t TOP_TEXT = 2;

// putimage operation.
constexpr int16_t COPY_PUT = 0;

// The EGA/VGA driver and the triplex font, linked into the program.
void EGAVGA_driver();
void triplex_font();

// Setup. Both register calls return a non-negative number on success.
int16_t registerbgidriver(void (*driver)());
int16_t registerbgifont(void (*font)());
// Opens the window; on failure *graphdriver becomes negative and graphics
// stay not installed.
void initgraph(int16_t* graphdriver, int16_t* graphmode, const char* path);
void closegraph();

int16_t getmaxx();
int16_t getmaxy();
int16_t getmaxcolor();

void setactivepage(int16_t page);
void setvisualpage(int16_t page);
void cleardevice();

// Drawing state; each setting stays until set again.
void setcolor(int16_t color);
void setfillstyle(int16_t pattern, int16_t color);
void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness);
void settextstyle(int16_t font, int16_t direction, int16_t size);
void settextjustify(int16_t horiz, int16_t vert);

// Drawing; corners are inclusive and may come in either order, and
// everything is clipped to the screen.
void bar(int16_t left, int16_t top, int16_t right, int16_t bottom);
void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void fillpoly(int16_t count, const int16_t* points);
void putpixel(int16_t x, int16_t y, int16_t color);
void outtextxy(int16_t x, int16_t y, const char* text);
int16_t textheight(const char* text);
int16_t textwidth(const char* text);

// Saved images. imagesize is the exact number of bytes getimage writes, or
// kImageTooLarge when the area cannot be held in 16 bits; getimage then
// writes nothing.
constexpr uint16_t kImageTooLarge = 0xFFFF;
uint16_t imagesize(int16_t left, int16_t top, int16_t right, int16_t bottom);
void getimage(int16_t left, int16_t top, int16_t right, int16_t bottom, void* buffer);
void putimage(int16_t left, int16_t top, const void* buffer, int16_t op);

// Console and machine.
int16_t getch();
uint16_t peek(uint16_t segment, uint16_t offset);
void poke(uint16_t segment, uint16_t offset, uint16_t value);
void sound(uint16_t hz);
void nosound();
void delay(uint16_t ms);
void* malloc(size_t size);
void free(void* block);
[[noreturn]] void exit(int16_t code);

}  // namespace nascora

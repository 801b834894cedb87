// SPDX-License-Identifier: MIT
#include "icon_picture.h"

#include <algorithm>

#include "backends/headless/headless_backend.h"
#include "platform/graphics.h"
#include "platform/platform.h"

namespace nascora::icon {

namespace {

constexpr char kMark[] = "?";
constexpr int kLargestFontSize = 10;

struct Box {
    int left, top, right, bottom;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Where the glyph's pixels fall when the text's box has its top left
// corner at (0, 0). The box holds blank space above and beside the glyph,
// so the glyph is drawn on the hidden page and looked at.
Box glyph_box(int font_size) {
    setactivepage(1);
    cleardevice();
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, static_cast<int16_t>(font_size));
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(WHITE);
    outtextxy(0, 0, kMark);
    const Page& page = framebuffer().page(1);
    Box box = {kScreenWidth, kScreenHeight, -1, -1};
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (page.at(x, y) != BLACK) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    setactivepage(0);
    return box;
}

// The icon of `side` pixels with its top left corner at (at, at) on page 0.
void draw_on_page(int side, int at) {
    setactivepage(0);
    setvisualpage(0);
    setcolor(WHITE);
    rectangle(static_cast<int16_t>(at), static_cast<int16_t>(at),
              static_cast<int16_t>(at + side - 1), static_cast<int16_t>(at + side - 1));
    setfillstyle(CLOSE_DOT_FILL, DARKGRAY);
    bar(static_cast<int16_t>(at + 1), static_cast<int16_t>(at + 1),
        static_cast<int16_t>(at + side - 2), static_cast<int16_t>(at + side - 2));

    // The largest font size whose glyph fills at most three quarters of the
    // side (the smallest when even that is taller).
    int font_size = 1;
    Box box = glyph_box(1);
    for (int size = 2; size <= kLargestFontSize; ++size) {
        Box bigger = glyph_box(size);
        if (bigger.height() * 4 > side * 3) break;
        font_size = size;
        box = bigger;
    }
    // As in the title, the blue copy lies a little to the right and up; the
    // light cyan one goes on top, where it shows best on the dark dots.
    int dx = font_size < 3 ? 1 : 2;
    int dy = font_size < 3 ? 0 : 1;
    int left = at + (side - box.width() - dx) / 2 - box.left;
    int top = at + (side - box.height() - dy) / 2 + dy - box.top;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, static_cast<int16_t>(font_size));
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(BLUE);
    outtextxy(static_cast<int16_t>(left + dx), static_cast<int16_t>(top - dy), kMark);
    setcolor(LIGHTCYAN);
    outtextxy(static_cast<int16_t>(left), static_cast<int16_t>(top), kMark);
}

// Runs `draw_page` with graphics open, then scales the top left square of
// `size / factor` pixels of page 0 up by `factor` into a picture.
template <typename Draw>
Picture drawn(int size, int factor, Draw draw_page) {
    HeadlessBackend backend;
    run_program(backend, [&draw_page] {
        registerbgidriver(EGAVGA_driver);
        registerbgifont(triplex_font);
        int16_t driver = DETECT, mode;
        initgraph(&driver, &mode, " ");
        setactivepage(0);
        cleardevice();
        draw_page();
    });
    const Page& page = framebuffer().page(0);
    Picture picture{size, std::vector<uint8_t>(static_cast<size_t>(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture.pixels[static_cast<size_t>(y) * size + x] = page.at(x / factor, y / factor);
    return picture;
}

// The launcher's icon of `side` pixels at (0, 0) on page 0: the mark as
// tall as `fill` of the side, its strokes thickened by drawing it at every
// offset within a small disc.
void draw_bold_on_page(int side, double fill) {
    setactivepage(0);
    setvisualpage(0);
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, static_cast<int16_t>(side - 1), static_cast<int16_t>(side - 1));
    int pen = std::max(1, side / 24);
    int font_size = 1;
    Box box = glyph_box(1);
    for (int size = 2; size <= kLargestFontSize; ++size) {
        Box bigger = glyph_box(size);
        if (bigger.height() + 2 * pen > side * fill) break;
        font_size = size;
        box = bigger;
    }
    int left = (side - box.width()) / 2 - box.left;
    int top = (side - box.height()) / 2 - box.top;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, static_cast<int16_t>(font_size));
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(YELLOW);
    for (int dy = -pen; dy <= pen; ++dy)
        for (int dx = -pen; dx <= pen; ++dx)
            if (dx * dx + dy * dy <= pen * pen)
                outtextxy(static_cast<int16_t>(left + dx), static_cast<int16_t>(top + dy), kMark);
}

}  // namespace

Picture draw_launcher(int size, bool maskable) {
    int factor = (size + kLargestDrawn - 1) / kLargestDrawn;
    int side = size / factor;
    return drawn(size, factor, [side, maskable] { draw_bold_on_page(side, maskable ? 0.6 : 0.8); });
}

Picture draw(int size) {
    int factor = (size + kLargestDrawn - 1) / kLargestDrawn;
    int side = size / factor;
    return drawn(size, factor, [side] { draw_on_page(side, 0); });
}

}  // namespace nascora::icon

// SPDX-License-Identifier: MIT
#include "platform/framebuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/text.h"

namespace nascora {

namespace {

// Fill patterns, one byte a row, bit 7 the leftmost of eight pixels; a set
// bit paints the fill colour, a clear bit colour 0.
constexpr uint8_t kSolidPattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Clear bits paint colour 0, so this pattern blanks an area rather than leaving it as it was.
constexpr uint8_t kEmptyPattern[8] = {0, 0, 0, 0, 0, 0, 0, 0};
// 0x44 sets pixels 1 and 5 of eight, 0x11 pixels 3 and 7, and the rows between are clear, which
// staggers the dots.
constexpr uint8_t kCloseDotPattern[8] = {0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11, 0x00};

// Callers index the result with y & 7 and pattern_span uses x & 7, so a pattern is fixed to the
// screen and neighbouring areas join without a seam. Pattern 1 takes the default branch.
const uint8_t* fill_rows(int pattern) {
    switch (pattern) {
        case 0:
            return kEmptyPattern;
        case 11:
            return kCloseDotPattern;
        default:
            return kSolidPattern;
    }
}

// Not inlined: where the caller's clipping bounds the length, GCC turns the
// memset into a "rep stos", several times slower than the library's.
[[gnu::noinline]] void fill_bytes(uint8_t* at, uint8_t color, int count) {
    std::memset(at, color, count);
}

// Pixels x1 to x2 of a row, both on the screen, in a fill pattern's row:
// pixel x takes bit 7 - (x & 7), the fill colour where it is set, colour 0
// where it is clear.
void pattern_span(uint8_t* row, int x1, int x2, uint8_t bits, uint8_t color) {
    // A row of one colour needs no pattern work: all bits set is the fill colour, all clear is
    // colour 0.
    if (bits == 0xFF || bits == 0) {
        fill_bytes(row + x1, bits ? color : 0, x2 - x1 + 1);
        return;
    }
    // Eight pixels at a time from the first x that is a multiple of 8.
    uint8_t eight[8];
    for (int i = 0; i < 8; ++i) eight[i] = (bits >> (7 - i)) & 1 ? color : 0;
    int x = x1;
    // For x1 = 5 and x2 = 20, pixels 5 to 7 are set singly, 8 to 15 by one copy and 16 to 20
    // singly. A span that ends before the next multiple of 8 is finished by this first loop.
    for (; x <= x2 && (x & 7); ++x) row[x] = eight[x & 7];
    for (; x + 7 <= x2; x += 8) std::memcpy(row + x, eight, 8);
    for (; x <= x2; ++x) row[x] = eight[x & 7];
}

// The patterns fill_rows can tell apart; set_fill_style refuses the others, so they never reach
// its default branch from there.
bool is_known_fill(int pattern) {
    return pattern == 0 || pattern == 1 || pattern == 11;
}

constexpr int kHeaderBytes = 4;

// Two pixels share a byte, rounded up: a row of 5 pixels takes 3 bytes, and the low nibble of the
// last is padding.
int image_stride(int width) {
    return (width + 1) / 2;
}

// For each pattern of eight bits, eight bytes with 0xFF where a bit is set,
// the byte of bit 7 first in memory: a glyph row painted in one word.
const uint64_t* byte_masks() {
    // Built on the first call and kept for the rest of the run.
    static const auto masks = [] {
        std::array<uint64_t, 256> table{};
        for (int bits = 0; bits < 256; ++bits) {
            uint8_t bytes[8];
            for (int i = 0; i < 8; ++i) bytes[i] = (bits >> (7 - i)) & 1 ? 0xFF : 0;
            // Copying bytes instead of shifting fixes their order in memory, whatever the
            // machine's byte order, so byte i of a mask matches pixel i of a row.
            std::memcpy(&table[bits], bytes, 8);
        }
        return table;
    }();
    return masks.data();
}

}  // namespace

// Versions are raised, not set back to 0, so that a version remembered from before the reset
// cannot match the blank page. The callers' image buffers keep their pixels, but the texts saved
// beside them are dropped.
void Framebuffer::reset() {
    for (Page& page : pages_) page.pixels.fill(0);
    for (PageTexts& texts : texts_) texts.clear();
    saved_images_.clear();
    for (uint64_t& version : versions_) ++version;
    active_ = 0;
    visual_ = 0;
    state_ = DrawState{};
}

// A page number out of range is ignored, which keeps active_ a valid index for the drawing methods
// that use it unchecked.
void Framebuffer::set_active_page(int page) {
    if (page >= 0 && page < kPageCount) active_ = page;
}

// Only the choice of page changes, not its pixels, so no version is raised; a watcher has to
// compare the visible page number too.
void Framebuffer::set_visual_page(int page) {
    if (page >= 0 && page < kPageCount) visual_ = page;
}

// The low four bits count: 17 becomes 1 and -1 becomes 15.
void Framebuffer::set_color(int color) {
    state_.color = static_cast<uint8_t>(color & 15);
}

void Framebuffer::set_fill_style(int pattern, int color) {
    // An unknown pattern leaves the colour unchanged as well.
    if (!is_known_fill(pattern)) return;
    state_.fill_pattern = pattern;
    state_.fill_color = static_cast<uint8_t>(color & 15);
}

void Framebuffer::set_line_style(int style, uint16_t /*pattern*/, int thickness) {
    // The call is taken whole or not at all: a valid style with thickness 2 changes nothing. The
    // caller's own pattern is not used; the style alone picks solid or dashed.
    if (style != 0 && style != 3) return;
    if (thickness != 1 && thickness != 3) return;
    state_.line_style = style;
    state_.line_pattern = style == 3 ? kDashedPattern : 0xFFFF;
    state_.thickness = thickness;
}

// Any font but 1 becomes the bitmap font, and the size is brought into 1 to 10, so text drawing
// gets a valid style from here.
void Framebuffer::set_text_style(int font, int size) {
    state_.text.font = font == 1 ? 1 : 0;
    state_.text.size = std::clamp(size, 1, 10);
}

// Each direction is checked by itself, so a bad value for one does not stop the other from being
// set.
void Framebuffer::set_text_justify(int horiz, int vert) {
    if (horiz >= 0 && horiz <= 2) state_.justify_h = horiz;
    if (vert >= 0 && vert <= 2) state_.justify_v = vert;
}

// Pixels and recorded texts go together, so no text is reported on a blank page. The drawing state
// stays.
void Framebuffer::clear() {
    target().pixels.fill(0);
    texts_[active_].clear();
    touch();
}

// Clips but does not raise the version; callers set their pixels and then call touch() once.
void Framebuffer::plot(int x, int y, uint8_t color) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    target().row(y)[x] = color;
}

void Framebuffer::fill_rect(int left, int top, int right, int bottom, uint8_t color) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // Clipping after sorting makes a rectangle wholly off the screen come out reversed: columns -9
    // to -5 become 0 to -5, and the call returns without raising the version.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kScreenWidth - 1);
    bottom = std::min(bottom, kScreenHeight - 1);
    if (left > right || top > bottom) return;
    Page& page = target();
    if (left == right) {  // a column, as vertical lines are: no call per pixel
        uint8_t* pixel = page.row(top) + left;
        // Stepping by kScreenWidth relies on the rows of a page lying one after another without
        // gaps.
        for (int y = top; y <= bottom; ++y, pixel += kScreenWidth) *pixel = color;
    } else {
        for (int y = top; y <= bottom; ++y) fill_bytes(page.row(y) + left, color, right - left + 1);
    }
    touch();
}

// Paints one screen row of a glyph row. x moves on by `scale` for clear bits too, since the step
// is in the loop header: at scale 3, bit 7 covers x to x + 2 and bit 6 x + 3 to x + 5. Only a
// pixel really set raises the version.
void Framebuffer::paint_mask(int x, int y, uint8_t bits, int scale, uint8_t color) {
    if (bits == 0 || y < 0 || y >= kScreenHeight) return;
    uint8_t* row = target().row(y);
    bool painted = false;
    for (int bit = 7; bit >= 0; --bit, x += scale) {
        if (!((bits >> bit) & 1)) continue;
        int from = std::max(x, 0);
        int to = std::min(x + scale, kScreenWidth);
        for (int px = from; px < to; ++px) row[px] = color;
        painted |= from < to;
    }
    if (painted) touch();
}

void Framebuffer::paint_glyph(int x, int y, const uint8_t* rows, int scale, uint8_t color) {
    // The fast path rewrites eight whole bytes a row, clear bits included, so the entire 8x8 cell
    // must be on the page. Scaled or partly hidden glyphs go through paint_mask, which clips each
    // pixel run.
    bool inside = x >= 0 && x + 8 <= kScreenWidth && y >= 0 && y + 8 <= kScreenHeight;
    if (scale != 1 || !inside) {
        for (int row = 0; row < 8; ++row)
            for (int dy = 0; dy < scale; ++dy)
                paint_mask(x, y + row * scale + dy, rows[row], scale, color);
        return;
    }
    const uint64_t* masks = byte_masks();
    // The multiplication repeats the colour in all eight bytes: 0x0F becomes 0x0F0F0F0F0F0F0F0F.
    const uint64_t colors = 0x0101010101010101ULL * color;
    Page& page = target();
    bool painted = false;
    for (int row = 0; row < 8; ++row) {
        if (rows[row] == 0) continue;
        uint8_t* pixels = page.row(y + row) + x;
        uint64_t word;
        // x need not be a multiple of 8, so the word is read and written with memcpy rather than
        // through a cast pointer.
        std::memcpy(&word, pixels, 8);
        uint64_t mask = masks[rows[row]];
        // Bytes under clear bits keep the page's pixels, and those under set bits take the colour.
        word = (word & ~mask) | (colors & mask);
        std::memcpy(pixels, &word, 8);
        painted = true;
    }
    if (painted) touch();
}

// Takes its ends in either order and clips them. It leaves the version to fill_poly, which raises
// it once after all spans.
void Framebuffer::fill_span(int y, int x1, int x2) {
    if (y < 0 || y >= kScreenHeight) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    if (x1 > x2) return;
    pattern_span(target().row(y), x1, x2, fill_rows(state_.fill_pattern)[y & 7], state_.fill_color);
}

// Clipped once, then row by row.
void Framebuffer::bar(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kScreenWidth - 1);
    bottom = std::min(bottom, kScreenHeight - 1);
    const uint8_t* rows = fill_rows(state_.fill_pattern);
    Page& page = target();
    if (left <= right)
        for (int y = top; y <= bottom; ++y)
            pattern_span(page.row(y), left, right, rows[y & 7], state_.fill_color);
    // Every pixel of the rectangle is overwritten, with colour 0 where the pattern is clear, so
    // texts under it are reported as covered. The clipped rectangle is passed only when it is not
    // empty.
    if (left <= right && top <= bottom) texts_[active_].cover({left, top, right, bottom});
    touch();
}

// Bresenham's line from the first point to the second, both included. Bit 15
// of the pattern goes to the first pixel. The pixels are worked out from the
// left end, so that a line drawn either way covers the same pixels. A thick
// line is three pixels across: above and below each pixel of a flat line,
// left and right of each pixel of a steep one.
void Framebuffer::pattern_line(int x1, int y1, int x2, int y2, uint16_t pattern, int thickness) {
    uint8_t color = state_.color;
    // A solid horizontal or vertical line is a filled rectangle, which is faster than going pixel
    // by pixel. `half` is 0 for thickness 1 and 1 for thickness 3; fill_rect sorts the ends, clips
    // and raises the version.
    if (pattern == 0xFFFF && (y1 == y2 || x1 == x2)) {
        int half = thickness / 2;
        if (y1 == y2) {
            fill_rect(x1, y1 - half, x2, y1 + half, color);
        } else {
            fill_rect(x1 - half, y1, x1 + half, y2, color);
        }
        return;
    }
    // A vertical line has no left end, so it is worked out from its top.
    bool reversed = x1 > x2 || (x1 == x2 && y1 > y2);
    if (reversed) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    int dx = x2 - x1;
    // dy is kept negative, so that a single error term `err` serves lines of any slope.
    int dy = -std::abs(y2 - y1);
    bool flat = dx >= -dy;
    int last = std::max(dx, -dy);  // the index of the last pixel
    int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (int i = 0;; ++i) {
        // The pattern counts from the caller's first point although the pixels run from the left.
        // In a reversed line of 10 pixels the leftmost has step 9, so with 0xFF00 the two leftmost
        // pixels, steps 9 and 8, stay off.
        int step = reversed ? last - i : i;
        if ((pattern >> (15 - step % 16)) & 1) {
            plot(x1, y1, color);
            if (thickness > 1) {
                if (flat) {
                    plot(x1, y1 - 1, color);
                    plot(x1, y1 + 1, color);
                } else {
                    plot(x1 - 1, y1, color);
                    plot(x1 + 1, y1, color);
                }
            }
        }
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        // From (0, 0) to (3, 1), dx is 3, dy -1 and err starts at 2. The doubled errors 4, 2 and 6
        // each move x, and only 2 is small enough to move y as well, giving (0, 0), (1, 0), (2,
        // 1), (3, 1).
        if (e2 >= dy) {
            err += dy;
            ++x1;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
    touch();
}

void Framebuffer::line(int x1, int y1, int x2, int y2) {
    pattern_line(x1, y1, x2, y2, state_.line_pattern, state_.thickness);
}

// pattern_line takes its colour from the state, so the given one is put there for the call and the
// program's colour is restored afterwards. The line is solid and thin whatever line style is set.
void Framebuffer::segment(int x1, int y1, int x2, int y2, uint8_t color) {
    uint8_t saved = state_.color;
    state_.color = color;
    pattern_line(x1, y1, x2, y2, 0xFFFF, 1);
    state_.color = saved;
}

// The sides run round the rectangle, each starting where the last one ended. The pattern starts
// afresh on each side, so a dashed side begins with its dash at its first corner.
void Framebuffer::thin_rectangle(int left, int top, int right, int bottom) {
    uint16_t pattern = state_.line_pattern;
    pattern_line(left, top, right, top, pattern, 1);
    pattern_line(right, top, right, bottom, pattern, 1);
    pattern_line(right, bottom, left, bottom, pattern, 1);
    pattern_line(left, bottom, left, top, pattern, 1);
}

void Framebuffer::rectangle(int left, int top, int right, int bottom) {
    // The offsets below mean outward and inward only when the corners are in order: columns 10 to
    // 20 give outlines at 11 to 19, 10 to 20 and 9 to 21.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (state_.thickness == 1) {
        thin_rectangle(left, top, right, bottom);
        return;
    }
    // A thick outline is the outline and the two around it, one pixel
    // outside and one inside, so that the corners are square.
    for (int d = -1; d <= 1; ++d) thin_rectangle(left - d, top - d, right + d, bottom + d);
}

// `points` holds `count` pairs x, y; the last point is joined to the first, so callers need not
// repeat it. The inside is filled in the fill style first, then the outline is drawn over it in
// the line style.
void Framebuffer::fill_poly(int count, const int16_t* points) {
    if (count < 2 || points == nullptr) return;
    int ymin = points[1], ymax = points[1];
    for (int i = 1; i < count; ++i) {
        ymin = std::min<int>(ymin, points[2 * i + 1]);
        ymax = std::max<int>(ymax, points[2 * i + 1]);
    }
    // Clipping the rows here keeps the scan loop on the screen however far the points lie outside;
    // columns are clipped by fill_span.
    ymin = std::max(ymin, 0);
    ymax = std::min(ymax, kScreenHeight - 1);
    int xmin = points[0], xmax = points[0];
    for (int i = 1; i < count; ++i) {
        xmin = std::min<int>(xmin, points[2 * i]);
        xmax = std::max<int>(xmax, points[2 * i]);
    }
    if (ymin <= ymax)
        texts_[active_].cover({std::max(xmin, 0), ymin, std::min(xmax, kScreenWidth - 1), ymax});
    // Even-odd fill through the rows' centres; each edge covers its rows
    // half-open, so a vertex shared by two edges counts once.
    std::vector<int> crossings;
    for (int y = ymin; y <= ymax; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            int j = (i + 1) % count;
            int xa = points[2 * i], ya = points[2 * i + 1];
            int xb = points[2 * j], yb = points[2 * j + 1];
            // A horizontal edge has no single crossing with a row and would divide by zero below.
            if (ya == yb) continue;
            // An edge from y = 10 to 20 counts for rows 10 to 19.
            if (y < std::min(ya, yb) || y >= std::max(ya, yb)) continue;
            // The edge from (0, 0) to (10, 4) crosses row 1 at x = 2.5, which rounds to 3.
            double x = xa + static_cast<double>(y - ya) * (xb - xa) / (yb - ya);
            crossings.push_back(static_cast<int>(std::lround(x)));
        }
        std::sort(crossings.begin(), crossings.end());
        // A closed outline crosses a row an even number of times, so sorted crossings pair up as
        // the start and end of each inside stretch.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            fill_span(y, crossings[k], crossings[k + 1]);
        }
    }
    touch();
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        pattern_line(points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1],
                     state_.line_pattern, state_.thickness);
    }
}

void Framebuffer::put_pixel(int x, int y, int color) {
    plot(x, y, static_cast<uint8_t>(color & 15));
    touch();
}

// A null text is measured as an empty one, here and in text_width.
int Framebuffer::text_height(const char* text) const {
    return text::measure(state_.text, text ? text : "").height;
}

int Framebuffer::text_width(const char* text) const {
    return text::measure(state_.text, text ? text : "").width;
}

void Framebuffer::out_text(int x, int y, const char* text) {
    if (text == nullptr) return;
    text::Extent extent = text::measure(state_.text, text);
    // With a width of 16 and x = 100, centring starts the text at 92 and right alignment at 85, so
    // that its last column is 100 itself. The rows work the same way: bottom alignment puts the
    // last row on y.
    int left = x;
    if (state_.justify_h == 1) left = x - extent.width / 2;
    if (state_.justify_h == 2) left = x - extent.width + 1;
    int top = y;
    if (state_.justify_v == 1) top = y - extent.height / 2;
    if (state_.justify_v == 0) top = y - extent.height + 1;
    // The rows a text sets are worked out only when something asks.
    text::Glyphs glyphs = text::draw(*this, state_.text, left, top, text, state_.color);
    // A text that set no pixels, such as one wholly off the screen, is not recorded.
    if (glyphs.box.empty()) return;
    // Where the first character that sets pixels begins; only the 8x8
    // font's rows are left for later.
    int from = left + 8 * state_.text.size * glyphs.first;
    // Only the stretch from the first to the last character that set pixels is recorded: with
    // first 2 and last 4, three characters from text + 2.
    texts_[active_].draw(text + glyphs.first, static_cast<size_t>(glyphs.last - glyphs.first + 1),
                         state_.text.font, state_.text.size, state_.color,
                         {glyphs.box, glyphs.rows_known, from, top});
}

// Works in long so that a size beyond 16 bits is noticed instead of wrapping round. Corners 0 to 9
// both ways need 4 + 5 * 10 = 54 bytes. A size of exactly 0xFFFF also counts as too large, because
// that value is the marker.
uint16_t Framebuffer::image_size(int left, int top, int right, int bottom) {
    long width = std::labs(static_cast<long>(right) - left) + 1;
    long height = std::labs(static_cast<long>(bottom) - top) + 1;
    long bytes = kHeaderBytes + image_stride(static_cast<int>(width)) * height;
    return bytes >= kImageTooLarge ? kImageTooLarge : static_cast<uint16_t>(bytes);
}

void Framebuffer::get_image(int left, int top, int right, int bottom, void* buffer) {
    // An image that is too large leaves the buffer untouched. Otherwise the buffer must have room
    // for image_size bytes of the same corners.
    if (buffer == nullptr || image_size(left, top, right, bottom) == kImageTooLarge) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // The texts are filed under the buffer's address, which is how put_image finds them again.
    texts_[active_].save(pages_[active_], {left, top, right, bottom},
                         saved_images_.save_into(buffer));
    int width = right - left + 1;
    int height = bottom - top + 1;
    auto* out = static_cast<uint8_t*>(buffer);
    // A width of 320 is stored as 319, the bytes 0x3F and 0x01.
    out[0] = static_cast<uint8_t>((width - 1) & 0xFF);
    out[1] = static_cast<uint8_t>((width - 1) >> 8);
    out[2] = static_cast<uint8_t>((height - 1) & 0xFF);
    out[3] = static_cast<uint8_t>((height - 1) >> 8);
    uint8_t* bytes = out + kHeaderBytes;
    int stride = image_stride(width);
    const Page& page = pages_[active_];
    bool inside_x = left >= 0 && right < kScreenWidth;
    // Pixels off the screen are saved as colour 0.
    if (!inside_x || top < 0 || bottom >= kScreenHeight)
        std::memset(bytes, 0, static_cast<size_t>(stride) * height);
    int first = std::max(top, 0), last = std::min(bottom, kScreenHeight - 1);
    int pairs = width / 2;
    for (int y = first; y <= last; ++y) {
        // Rows are placed by their distance from the unclipped top: with top = -2, screen row 0
        // becomes row 2 of the image, after two rows of zeros.
        uint8_t* dest = bytes + static_cast<long>(y - top) * stride;
        const uint8_t* src = page.row(y);
        // When all columns are on the screen the pixels are packed without a check for each:
        // colours 3 and 10 become 0x3A. An odd last pixel goes into the high nibble with 0 below
        // it.
        if (inside_x) {
            const uint8_t* from = src + left;
            for (int i = 0; i < pairs; ++i)
                dest[i] = static_cast<uint8_t>(from[2 * i] << 4 | from[2 * i + 1]);
            if (width % 2) dest[pairs] = static_cast<uint8_t>(from[width - 1] << 4);
            continue;
        }
        // Gives 0 for columns off the screen and for the padding pixel past an odd width, which
        // the loop below asks for.
        auto pixel = [&](int col) -> uint8_t {
            int x = left + col;
            return col < width && x >= 0 && x < kScreenWidth ? src[x] : 0;
        };
        for (int col = 0; col < width; col += 2)
            dest[col / 2] = static_cast<uint8_t>(pixel(col) << 4 | pixel(col + 1));
    }
}

// The size comes from the buffer's header, so the buffer must hold an image laid out as get_image
// writes it. Pixels are copied as they are: colour 0 overwrites the page too.
void Framebuffer::put_image(int left, int top, const void* buffer) {
    if (buffer == nullptr) return;
    const auto* in = static_cast<const uint8_t*>(buffer);
    int width = (in[0] | in[1] << 8) + 1;
    int height = (in[2] | in[3] << 8) + 1;
    const uint8_t* bytes = in + kHeaderBytes;
    int stride = image_stride(width);
    Page& page = target();
    int first = std::max(top, 0), last = std::min(top + height - 1, kScreenHeight - 1);
    // An image that fits across the page is unpacked two pixels at a time; one that sticks out at
    // a side is checked column by column.
    if (left >= 0 && left + width <= kScreenWidth) {
        int pairs = width / 2;
        for (int y = first; y <= last; ++y) {
            const uint8_t* src = bytes + static_cast<long>(y - top) * stride;
            uint8_t* to = page.row(y) + left;
            for (int i = 0; i < pairs; ++i) {
                to[2 * i] = src[i] >> 4;
                to[2 * i + 1] = src[i] & 15;
            }
            if (width % 2) to[width - 1] = src[pairs] >> 4;
        }
    } else {
        for (int y = first; y <= last; ++y) {
            const uint8_t* src = bytes + static_cast<long>(y - top) * stride;
            uint8_t* dest = page.row(y);
            for (int col = 0; col < width; ++col) {
                int x = left + col;
                if (x < 0 || x >= kScreenWidth) continue;
                // Which nibble to take depends on the column within the image, not on x, so an
                // image cut off at the left still reads correctly.
                dest[x] = col % 2 ? src[col / 2] & 15 : src[col / 2] >> 4;
            }
        }
    }
    // Texts come back only if their recorded size matches the header, since the buffer may have
    // been filled with another image in the meantime. Otherwise the area on the screen is reported
    // as overwritten.
    const SavedTexts* saved = saved_images_.find(buffer);
    if (saved && saved->width == width && saved->height == height) {
        texts_[active_].restore(page, *saved, left, top);
    } else {
        texts_[active_].overwrite({std::max(left, 0), std::max(top, 0),
                                   std::min(left + width - 1, kScreenWidth - 1),
                                   std::min(top + height - 1, kScreenHeight - 1)});
    }
    touch();
}

}  // namespace nascora

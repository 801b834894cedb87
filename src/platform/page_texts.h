// SPDX-License-Identifier: MIT
// The texts on each page, kept beside its pixels: what outtextxy drew and a
// sighted reader could still read there. A fill over a text (bar, fillpoly,
// cleardevice), another text over it or a putimage of other pixels takes it
// away; thin lines and single pixels leave it. A putimage that brings back
// saved pixels brings back the texts saved with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/page.h"

namespace nascora {

struct ShownText {
    std::string text;              // as drawn, blanks at either end dropped
    int font, size, colour;        // text style and colour it was drawn in
    int left, top, right, bottom;  // box of its glyph pixels, inclusive
};

// The texts on the visible page, in reading order (reading_order.h gives
// them line by line).
std::vector<ShownText> visible_texts();

// The texts one getimage saved, with where it saved them from.
struct SavedTexts {
    struct Saved {
        ShownText shown;
        uint64_t id;
        bool inside;                  // wholly inside the saved rectangle
        std::vector<uint8_t> pixels;  // of its box as saved, when not inside
    };
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<Saved> texts;
};

// A text's glyphs as outtextxy hands them over: their box, and where the
// text (from its first character that sets pixels) was drawn. When
// `rows_known` is false the box is exact across but spans the characters'
// whole height; the rows it really sets are worked out when first needed.
struct DrawnGlyphs {
    PixelBox box;
    bool rows_known;
    int left, top;
};

class PageTexts {
public:
    // The texts in drawing order.
    std::vector<ShownText> shown() const;
    bool empty() const { return live_ == 0; }

    void clear();
    // A fill over the rectangle (inclusive, on the screen).
    void cover(const PixelBox& area);
    // A text drawn: `length` characters from its first to its last that
    // sets pixels. The same text drawn again a pixel or two away (a shadow,
    // a bold copy) stays one text; any other text under it is gone.
    void draw(const char* text, size_t length, int font, int size, int colour,
              const DrawnGlyphs& glyphs);

    // getimage of the rectangle from `page`, whose texts these are.
    void save(const Page& page, const PixelBox& area, SavedTexts& into) const;
    // putimage of pixels `saved` was taken with, its top left corner at
    // (left, top) of `page`, the pixels already written.
    void restore(const Page& page, const SavedTexts& saved, int left, int top);
    // putimage of pixels nothing is known of, over the rectangle.
    void overwrite(const PixelBox& area) { cover(area); }

private:
    struct Record {
        ShownText shown;
        uint64_t id = 0;
        bool rows_known = true;
        int left = 0, top = 0;  // where the text was drawn
    };
    // A slot for a new text, reusing a gone one's storage.
    size_t free_slot();
    void kill(size_t slot);
    void set_box(size_t slot, const PixelBox& box) const;
    void mark(size_t slot, const PixelBox& box, bool standing) const;
    // The slot's box, its rows worked out if they were not yet.
    const PixelBox& exact_box(size_t slot) const;
    // The slots whose texts' boxes overlap the area, into hits_; how many.
    size_t overlapping(const PixelBox& area) const;

    static constexpr int kBandRows = 4;
    static constexpr int kMostBands = 8;  // an area over more is scanned slot by slot
    static constexpr size_t kBandedSlots = 64;

    // Slot by slot: the boxes apart, for the scans every fill and text
    // makes; a gone text's box lies off every rectangle. Boxes whose rows
    // are worked out later change when asked for, hence mutable.
    mutable std::vector<PixelBox> boxes_;
    mutable std::vector<Record> records_;
    // The slots among the first 64 that stand in each band of rows.
    mutable std::array<uint64_t, (kScreenHeight + kBandRows - 1) / kBandRows> bands_{};
    std::vector<uint32_t> gone_;          // slots free for the next texts
    mutable std::vector<uint32_t> hits_;  // the slots the last scan found
    size_t live_ = 0;
};

// What getimage saved of the texts, by the image buffer it wrote, until the
// buffer is put back elsewhere, saved into again or released.
class SavedImages {
public:
    SavedTexts& save_into(const void* buffer);
    const SavedTexts* find(const void* buffer) const;
    void forget(const void* buffer);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        const void* buffer;
        SavedTexts saved;
    };
    std::vector<Entry> entries_;
};

}  // namespace nascora

// SPDX-License-Identifier: MIT
#include "platform/page_texts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/text.h"

namespace nascora {

namespace {

// Saved images held at once; the program never holds more than one.
constexpr size_t kMostSavedImages = 8;

// Characters of the 8x8 font across the screen.
constexpr size_t kLineLength = kScreenWidth / 8;

// The furthest a shadow or bold copy of a text lies from the text.
constexpr int kCopyOffset = 2;

uint64_t next_id() {
    static uint64_t last = 0;
    return ++last;
}

// The box of a slot whose text is gone: it overlaps no rectangle.
constexpr PixelBox kGone{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};

// Without branches: the scans over every text run through at full speed.
bool overlap(const PixelBox& t, const PixelBox& b) {
    return (t.left <= b.right) & (b.left <= t.right) & (t.top <= b.bottom) & (b.top <= t.bottom);
}

bool inside(const ShownText& t, const PixelBox& b) {
    return t.left >= b.left && t.right <= b.right && t.top >= b.top && t.bottom <= b.bottom;
}

bool is_copy(const ShownText& t, const char* text, size_t length, int font, int size,
             const PixelBox& box) {
    return t.font == font && t.size == size && t.text.size() == length &&
           std::memcmp(t.text.data(), text, length) == 0 &&
           std::abs(t.left - box.left) <= kCopyOffset &&
           std::abs(t.right - box.right) <= kCopyOffset &&
           std::abs(t.top - box.top) <= kCopyOffset &&
           std::abs(t.bottom - box.bottom) <= kCopyOffset;
}

void copy_box(const Page& page, const ShownText& t, std::vector<uint8_t>& into) {
    int width = t.right - t.left + 1;
    into.resize(static_cast<size_t>(width) * (t.bottom - t.top + 1));
    uint8_t* out = into.data();
    for (int y = t.top; y <= t.bottom; ++y, out += width)
        std::memcpy(out, page.row(y) + t.left, width);
}

bool box_is(const Page& page, const ShownText& t, const std::vector<uint8_t>& pixels) {
    int width = t.right - t.left + 1;
    if (pixels.size() != static_cast<size_t>(width) * (t.bottom - t.top + 1)) return false;
    const uint8_t* expected = pixels.data();
    for (int y = t.top; y <= t.bottom; ++y, expected += width)
        if (std::memcmp(expected, page.row(y) + t.left, width) != 0) return false;
    return true;
}

bool on_screen(const ShownText& t) {
    return t.left >= 0 && t.top >= 0 && t.right < kScreenWidth && t.bottom < kScreenHeight;
}

}  // namespace

std::vector<ShownText> PageTexts::shown() const {
    // Slots are reused, so drawing order is the order of the ids: an
    // insertion sort of the few live ones.
    std::vector<const Record*> live;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (boxes_[i].left == kGone.left) continue;
        exact_box(i);
        const Record* r = &records_[i];
        live.push_back(r);
        size_t j = live.size() - 1;
        for (; j > 0 && live[j - 1]->id > r->id; --j) live[j] = live[j - 1];
        live[j] = r;
    }
    std::vector<ShownText> texts;
    texts.reserve(live.size());
    for (const Record* r : live) texts.push_back(r->shown);
    return texts;
}

void PageTexts::clear() {
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].left != kGone.left) kill(i);
}

// Which slots stand in each band of rows, for the first 64 slots: a scan
// looks only at those in the bands its area spans.
void PageTexts::mark(size_t slot, const PixelBox& box, bool standing) const {
    if (slot >= kBandedSlots) return;
    int first = std::clamp(box.top, 0, kScreenHeight - 1) / kBandRows;
    int last = std::clamp(box.bottom, 0, kScreenHeight - 1) / kBandRows;
    uint64_t bit = uint64_t{1} << slot;
    for (int band = first; band <= last; ++band) {
        if (standing) {
            bands_[band] |= bit;
        } else {
            bands_[band] &= ~bit;
        }
    }
}

void PageTexts::kill(size_t slot) {
    mark(slot, boxes_[slot], false);
    boxes_[slot] = kGone;
    gone_.push_back(static_cast<uint32_t>(slot));
    --live_;
}

void PageTexts::set_box(size_t slot, const PixelBox& box) const {
    if (boxes_[slot].left != kGone.left) mark(slot, boxes_[slot], false);
    boxes_[slot] = box;
    mark(slot, box, true);
    ShownText& t = records_[slot].shown;
    t.left = box.left;
    t.top = box.top;
    t.right = box.right;
    t.bottom = box.bottom;
}

const PixelBox& PageTexts::exact_box(size_t slot) const {
    Record& r = records_[slot];
    if (!r.rows_known) {
        r.rows_known = true;
        set_box(slot,
                text::glyph_box({r.shown.font, r.shown.size}, r.left, r.top, r.shown.text.c_str()));
    }
    return boxes_[slot];
}

size_t PageTexts::free_slot() {
    ++live_;
    if (!gone_.empty()) {
        size_t slot = gone_.back();
        gone_.pop_back();
        return slot;
    }
    boxes_.push_back(kGone);
    // Room for any line of the screen, so that a slot passed from one text
    // to another is never grown while the program draws.
    records_.emplace_back().shown.text.reserve(kLineLength);
    return boxes_.size() - 1;
}

// A box whose rows are not known yet spans the characters' whole height:
// an area over all of that height overlaps it as the exact box would.
size_t PageTexts::overlapping(const PixelBox& area) const {
    if (hits_.size() < boxes_.size()) hits_.resize(boxes_.size());
    size_t found = 0;
    auto check = [&](size_t slot) {
        const PixelBox& b = boxes_[slot];
        if (!overlap(b, area)) return;
        bool sure = records_[slot].rows_known || (area.top <= b.top && area.bottom >= b.bottom);
        if (sure || overlap(exact_box(slot), area)) hits_[found++] = static_cast<uint32_t>(slot);
    };
    if (area.bottom >= 0 && area.top < kScreenHeight) {
        int first = std::max(area.top, 0) / kBandRows;
        int last = std::min(area.bottom, kScreenHeight - 1) / kBandRows;
        if (last - first >= kMostBands) {  // tall: the bands would name most texts anyway
            for (size_t i = 0; i < boxes_.size(); ++i) check(i);
            return found;
        }
        uint64_t candidates = 0;
        for (int band = first; band <= last; ++band) candidates |= bands_[band];
        for (; candidates; candidates &= candidates - 1)
            check(static_cast<size_t>(__builtin_ctzll(candidates)));
    }
    for (size_t i = kBandedSlots; i < boxes_.size(); ++i) check(i);
    return found;
}

void PageTexts::cover(const PixelBox& area) {
    if (live_ == 0) return;
    size_t found = overlapping(area);
    for (size_t k = 0; k < found; ++k) kill(hits_[k]);
}

void PageTexts::draw(const char* text, size_t length, int font, int size, int colour,
                     const DrawnGlyphs& glyphs) {
    PixelBox box = glyphs.box;
    if (box.empty()) return;
    bool rows_known = glyphs.rows_known;
    size_t found = live_ ? overlapping(box) : 0;
    if (found && !rows_known) {
        // Over another text, perhaps: the rows decide.
        std::string trimmed(text, length);
        box = text::glyph_box({font, size}, glyphs.left, glyphs.top, trimmed.c_str());
        rows_known = true;
        found = overlapping(box);
    }
    size_t copy_of = boxes_.size();
    for (size_t k = 0; k < found; ++k) {
        size_t i = hits_[k];
        if (copy_of == boxes_.size() &&
            is_copy(records_[i].shown, text, length, font, size, exact_box(i))) {
            copy_of = i;
        } else {
            kill(i);
        }
    }
    if (copy_of < boxes_.size()) {
        const PixelBox& was = boxes_[copy_of];
        records_[copy_of].shown.colour = colour;
        set_box(copy_of, {std::min(was.left, box.left), std::min(was.top, box.top),
                          std::max(was.right, box.right), std::max(was.bottom, box.bottom)});
        return;
    }
    size_t slot = free_slot();
    Record& fresh = records_[slot];
    ShownText& t = fresh.shown;
    t.text.assign(text, length);
    t.font = font;
    t.size = size;
    t.colour = colour;
    fresh.id = next_id();
    fresh.rows_known = rows_known;
    fresh.left = glyphs.left;
    fresh.top = glyphs.top;
    set_box(slot, box);
}

void PageTexts::save(const Page& page, const PixelBox& area, SavedTexts& into) const {
    into.left = area.left;
    into.top = area.top;
    into.width = area.right - area.left + 1;
    into.height = area.bottom - area.top + 1;
    size_t found = overlapping(area);
    into.texts.resize(found);
    for (size_t k = 0; k < found; ++k) {
        size_t i = hits_[k];
        exact_box(i);
        SavedTexts::Saved& saved = into.texts[k];
        saved.shown = records_[i].shown;
        saved.id = records_[i].id;
        saved.inside = inside(saved.shown, area);
        if (saved.inside) {
            saved.pixels.clear();
        } else {
            copy_box(page, saved.shown, saved.pixels);
        }
    }
}

// The pixels inside the rectangle are those saved; a text that reaches out
// of it comes back only if its pixels outside are still as they were.
void PageTexts::restore(const Page& page, const SavedTexts& saved, int left, int top) {
    int dx = left - saved.left, dy = top - saved.top;
    bool in_place = dx == 0 && dy == 0;
    PixelBox area{left, top, left + saved.width - 1, top + saved.height - 1};
    auto saved_here = [&](uint64_t id) {
        if (!in_place) return false;
        for (const SavedTexts::Saved& s : saved.texts)
            if (s.id == id) return true;
        return false;
    };
    std::vector<uint64_t> kept;
    size_t found = overlapping(area);
    for (size_t k = 0; k < found; ++k) {
        size_t i = hits_[k];
        if (saved_here(records_[i].id)) {
            kept.push_back(records_[i].id);
        } else {
            kill(i);
        }
    }
    for (const SavedTexts::Saved& s : saved.texts) {
        if (std::find(kept.begin(), kept.end(), s.id) != kept.end()) continue;
        ShownText moved = s.shown;
        moved.left += dx;
        moved.right += dx;
        moved.top += dy;
        moved.bottom += dy;
        if (!on_screen(moved)) continue;
        if (!s.inside && !box_is(page, moved, s.pixels)) continue;
        size_t slot = free_slot();
        Record& r = records_[slot];
        r.shown = std::move(moved);
        r.id = in_place ? s.id : next_id();
        r.rows_known = true;
        const ShownText& t = r.shown;
        set_box(slot, {t.left, t.top, t.right, t.bottom});
    }
}

SavedTexts& SavedImages::save_into(const void* buffer) {
    for (Entry& e : entries_)
        if (e.buffer == buffer) return e.saved;
    if (entries_.size() >= kMostSavedImages) entries_.erase(entries_.begin());
    return entries_.emplace_back(Entry{buffer, {}}).saved;
}

const SavedTexts* SavedImages::find(const void* buffer) const {
    for (const Entry& e : entries_)
        if (e.buffer == buffer) return &e.saved;
    return nullptr;
}

void SavedImages::forget(const void* buffer) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].buffer == buffer) {
            entries_.erase(entries_.begin() + static_cast<long>(i));
            return;
        }
    }
}

}  // namespace nascora

#include "platform/page_texts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace nascora {

namespace {

// Saved images held at once; the program never holds more than one.
constexpr size_t kMostSavedImages = 8;

// The furthest a shadow or bold copy of a text lies from the text.
constexpr int kCopyOffset = 2;

uint64_t next_id() {
    static uint64_t last = 0;
    return ++last;
}

// The box of a slot whose text is gone: it overlaps no rectangle.
constexpr PixelBox kGone{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};

bool overlap(const PixelBox& t, const PixelBox& b) {
    return t.left <= b.right && b.left <= t.right && t.top <= b.bottom && b.top <= t.bottom;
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
    std::fill(boxes_.begin(), boxes_.end(), kGone);
    live_ = 0;
}

void PageTexts::kill(size_t slot) {
    boxes_[slot] = kGone;
    --live_;
}

void PageTexts::set_box(size_t slot, const PixelBox& box) {
    boxes_[slot] = box;
    ShownText& t = records_[slot].shown;
    t.left = box.left;
    t.top = box.top;
    t.right = box.right;
    t.bottom = box.bottom;
}

size_t PageTexts::free_slot() {
    ++live_;
    if (live_ <= boxes_.size())
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i].left == kGone.left) return i;
    boxes_.push_back(kGone);
    records_.emplace_back();
    return boxes_.size() - 1;
}

void PageTexts::cover(const PixelBox& area) {
    if (live_ == 0) return;
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (overlap(boxes_[i], area)) kill(i);
}

void PageTexts::draw(const char* text, int font, int size, int colour, const PixelBox& box) {
    if (box.empty()) return;
    // The text without the blanks at either end, which set no pixels.
    const char* first = text;
    while (*first == ' ') ++first;
    const char* end = first + std::strlen(first);
    while (end > first && end[-1] == ' ') --end;
    size_t length = static_cast<size_t>(end - first);

    size_t copy_of = boxes_.size();
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (!overlap(boxes_[i], box)) continue;
        if (copy_of == boxes_.size() &&
            is_copy(records_[i].shown, first, length, font, size, box)) {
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
    t.text.assign(first, length);
    t.font = font;
    t.size = size;
    t.colour = colour;
    set_box(slot, box);
    fresh.id = next_id();
}

void PageTexts::save(const Page& page, const PixelBox& area, SavedTexts& into) const {
    into.left = area.left;
    into.top = area.top;
    into.width = area.right - area.left + 1;
    into.height = area.bottom - area.top + 1;
    size_t count = 0;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (!overlap(boxes_[i], area)) continue;
        if (count == into.texts.size()) into.texts.emplace_back();
        SavedTexts::Saved& saved = into.texts[count++];
        saved.shown = records_[i].shown;
        saved.id = records_[i].id;
        saved.inside = inside(saved.shown, area);
        if (saved.inside) {
            saved.pixels.clear();
        } else {
            copy_box(page, saved.shown, saved.pixels);
        }
    }
    into.texts.resize(count);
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
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (!overlap(boxes_[i], area)) continue;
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
        records_[slot].shown = std::move(moved);
        records_[slot].id = in_place ? s.id : next_id();
        const ShownText& t = records_[slot].shown;
        boxes_[slot] = {t.left, t.top, t.right, t.bottom};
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

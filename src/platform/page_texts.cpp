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

bool overlap(const ShownText& t, const PixelBox& b) {
    return t.left <= b.right && b.left <= t.right && t.top <= b.bottom && b.top <= t.bottom;
}

bool inside(const ShownText& t, const PixelBox& b) {
    return t.left >= b.left && t.right <= b.right && t.top >= b.top && t.bottom <= b.bottom;
}

bool is_copy(const ShownText& t, const std::string& text, int font, int size, const PixelBox& box) {
    return t.font == font && t.size == size && t.text == text &&
           std::abs(t.left - box.left) <= kCopyOffset &&
           std::abs(t.right - box.right) <= kCopyOffset &&
           std::abs(t.top - box.top) <= kCopyOffset &&
           std::abs(t.bottom - box.bottom) <= kCopyOffset;
}

// The text without the blanks at either end.
void trimmed(const char* text, std::string& into) {
    const char* first = text;
    while (*first == ' ') ++first;
    const char* end = first + std::strlen(first);
    while (end > first && end[-1] == ' ') --end;
    into.assign(first, end);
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
    std::vector<const Record*> live;
    for (const Record& r : records_)
        if (r.live) live.push_back(&r);
    std::sort(live.begin(), live.end(),
              [](const Record* a, const Record* b) { return a->id < b->id; });
    std::vector<ShownText> texts;
    texts.reserve(live.size());
    for (const Record* r : live) texts.push_back(r->shown);
    return texts;
}

void PageTexts::clear() {
    for (Record& r : records_) r.live = false;
    live_ = 0;
}

void PageTexts::cover(const PixelBox& area) {
    if (live_ == 0) return;
    for (Record& r : records_) {
        if (r.live && overlap(r.shown, area)) {
            r.live = false;
            --live_;
        }
    }
}

PageTexts::Record& PageTexts::free_record() {
    for (Record& r : records_)
        if (!r.live) return r;
    return records_.emplace_back();
}

void PageTexts::draw(const char* text, int font, int size, int colour, const PixelBox& box) {
    if (box.empty()) return;
    Record& fresh = free_record();
    trimmed(text, fresh.shown.text);
    Record* copy_of = nullptr;
    for (Record& r : records_) {
        if (!r.live || !overlap(r.shown, box)) continue;
        if (!copy_of && is_copy(r.shown, fresh.shown.text, font, size, box)) {
            copy_of = &r;
        } else {
            r.live = false;
            --live_;
        }
    }
    if (copy_of) {
        ShownText& t = copy_of->shown;
        t.colour = colour;
        t.left = std::min(t.left, box.left);
        t.top = std::min(t.top, box.top);
        t.right = std::max(t.right, box.right);
        t.bottom = std::max(t.bottom, box.bottom);
        return;
    }
    // `fresh` may have been killed above only if it was live, which it was not.
    ShownText& t = fresh.shown;
    t.font = font;
    t.size = size;
    t.colour = colour;
    t.left = box.left;
    t.top = box.top;
    t.right = box.right;
    t.bottom = box.bottom;
    fresh.id = next_id();
    fresh.live = true;
    ++live_;
}

void PageTexts::save(const Page& page, const PixelBox& area, SavedTexts& into) const {
    into.left = area.left;
    into.top = area.top;
    into.width = area.right - area.left + 1;
    into.height = area.bottom - area.top + 1;
    size_t count = 0;
    for (const Record& r : records_) {
        if (!r.live || !overlap(r.shown, area)) continue;
        if (count == into.texts.size()) into.texts.emplace_back();
        SavedTexts::Saved& saved = into.texts[count++];
        saved.shown = r.shown;
        saved.id = r.id;
        saved.inside = inside(r.shown, area);
        if (saved.inside) {
            saved.pixels.clear();
        } else {
            copy_box(page, r.shown, saved.pixels);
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
    for (Record& r : records_) {
        if (!r.live || !overlap(r.shown, area)) continue;
        if (saved_here(r.id)) {
            kept.push_back(r.id);
        } else {
            r.live = false;
            --live_;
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
        Record& r = free_record();
        r.shown = std::move(moved);
        r.id = in_place ? s.id : next_id();
        r.live = true;
        ++live_;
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

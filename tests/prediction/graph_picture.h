// SPDX-License-Identifier: MIT
// What the prediction tests ask of the graph screen on a 640 x 350 screen
// (MaxY 349, so the vertical reference M is 174).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "support/pixels.h"

namespace nascora::testing {

constexpr int kCentreLine = 154;  // M - 20
constexpr int kTopReference = 54;
constexpr int kBottomReference = 254;
constexpr int kFirstColumn = 137;
constexpr int kLastColumn = 501;
constexpr int kCursorTop = 45;
constexpr int kCursorBottom = 264;  // MaxY - 85

// The insides of side boxes 3 and 4, which the readout repaints.
constexpr Box kDateBox{524, 162, 624, 184};
constexpr Box kSexBox{524, 202, 624, 224};

// The column whose rows 45 to 264 are all yellow, or -1 when there is none.
inline int cursor_column(const Page& page) {
    int found = -1;
    for (int x = 0; x < kScreenWidth; ++x) {
        if (all_color(page, {x, kCursorTop, x, kCursorBottom}, YELLOW)) {
            if (found != -1) return -2;
            found = x;
        }
    }
    return found;
}

// Pixels that differ between the pages outside the excluded boxes.
inline int differences_outside(const Page& a, const Page& b, const std::vector<Box>& excluded) {
    int count = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            bool skip = false;
            for (const Box& box : excluded) {
                skip |= x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
            }
            count += !skip && a.at(x, y) != b.at(x, y);
        }
    }
    return count;
}

inline int differences_inside(const Page& a, const Page& b, const Box& area) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) count += a.at(x, y) != b.at(x, y);
    }
    return count;
}

// Boxes and texts drawn on a page of their own, to compare with what the
// program drew.
class Reference {
public:
    Reference() : fb_(std::make_unique<Framebuffer>()) {}
    Reference& box(const Box& area, uint8_t color = BLUE) {
        fb_->fill_rect(area.left, area.top, area.right, area.bottom, color);
        return *this;
    }
    // Left-aligned (h 0), centred (h 1) or right-aligned (h 2), vertically
    // centred, in the 8x8 font.
    Reference& text(int x, int y, int justify_h, const std::string& s, uint8_t color = WHITE,
                    int size = 1) {
        fb_->set_color(color);
        fb_->set_text_style(DEFAULT_FONT, size);
        fb_->set_text_justify(justify_h, CENTER_TEXT);
        fb_->out_text(x, y, s.c_str());
        return *this;
    }
    const Page& page() const { return fb_->page(0); }

private:
    std::unique_ptr<Framebuffer> fb_;
};

// The readout boxes as they must look, drawn at their worked positions.
inline Reference expected_readout(const std::string& month, const std::string& day,
                                  const std::string& sex, const std::string& percent) {
    Reference r;
    r.box(kDateBox).text(572, 169, CENTER_TEXT, month).text(572, 179, CENTER_TEXT, day);
    r.box(kSexBox).text(572, 209, CENTER_TEXT, "Here may be");
    r.text(559, 219, CENTER_TEXT, sex).text(589, 219, CENTER_TEXT, percent);
    r.text(604, 219, CENTER_TEXT, "%");
    return r;
}

// Both readout boxes of `page` as `expected` has them.
inline bool readout_shows(const Page& page, const Reference& expected) {
    return differences_inside(page, expected.page(), kDateBox) == 0 &&
           differences_inside(page, expected.page(), kSexBox) == 0;
}

}  // namespace nascora::testing

// SPDX-License-Identifier: MIT
// Running the main screen, the menu and the instruction window on their own,
// and reading the menu off a page.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/shared.h"
#include "common/status_line.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/pixels.h"
#include "support/program_run.h"

namespace nascora::testing {

// Centre line of menu row n with the 8 x 8 font.
inline int menu_row_y(int n) {
    return 70 + 14 * n;
}

struct HubRun {
    Run run;
    // The screen the menu left for, if the script led out of it.
    std::optional<Screen> left_for;
};

// The main screen and the menu with the instruction window, run until the
// menu leaves for the prediction or the end screen, or the script ends.
inline HubRun run_hub(const std::string& script, const std::function<void(int)>& at_wait = {}) {
    HubRun result;
    result.run = run_with(
        script,
        [&] {
            Screen next = Screen::main_screen;
            while (next != Screen::prediction && next != Screen::end_screen)
                next = run_screen(next);
            result.left_for = next;
        },
        at_wait);
    return result;
}

// The rows drawn highlighted: their bar, left of the label, is light green.
inline std::vector<int> highlighted_rows(const Page& page) {
    std::vector<int> rows;
    for (int n = 0; n < 13; ++n)
        if (page.at(143, menu_row_y(n)) == LIGHTGREEN) rows.push_back(n);
    return rows;
}

// True when the value column of `row` shows exactly `text` in `color`.
inline bool shows_value(const Page& page, int row, const char* text, uint8_t color) {
    auto expected = std::make_unique<Framebuffer>();
    expected->set_text_style(DEFAULT_FONT, 1);
    expected->set_text_justify(LEFT_TEXT, CENTER_TEXT);
    expected->set_color(color);
    int y = menu_row_y(row);
    expected->out_text(374, y, text);
    for (int py = y - 7; py <= y + 5; ++py)
        for (int px = 365; px <= 492; ++px)
            if ((page.at(px, py) == color) != (expected->page(0).at(px, py) == color)) return false;
    return true;
}

// The smallest box holding the pixels of `color` inside `area`.
inline Box bounds_in(const Page& page, const Box& area, uint8_t color) {
    Box found;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            if (page.at(x, y) != color) continue;
            if (found.empty()) found = {x, y, x, y};
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
            found.top = std::min(found.top, y);
            found.bottom = std::max(found.bottom, y);
        }
    return found;
}

// Pixels that differ above the status line (rows 0 to 336).
inline int differing_above_status(const Page& a, const Page& b) {
    int count = 0;
    for (int y = 0; y < 337; ++y)
        for (int x = 0; x < kScreenWidth; ++x) count += a.at(x, y) != b.at(x, y);
    return count;
}

// The status line `message` draws for `text`, on a page of its own.
inline Page status_line(const char* text) {
    Page page;
    run_with("", [&] {
        message(text);
        page = framebuffer().page(0);
    });
    return page;
}

// True when the bottom 13 rows of both pages agree.
inline bool same_status(const Page& a, const Page& b) {
    for (int y = 337; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

}  // namespace nascora::testing

// SPDX-License-Identifier: MIT
// Which rows of a page differ from the page shown before, so that a window
// copies only those (a cursor step changes a few).
#pragma once

#include <cstring>

#include "platform/page.h"

namespace nascora {

struct RowSpan {
    int first;
    int last;  // first > last: no row changed
    bool empty() const { return first > last; }
};

// The rows from the first to the last that differ between `now` and
// `before`.
inline RowSpan changed_rows(const Page& now, const Page& before) {
    int first = 0, last = kScreenHeight - 1;
    auto same = [&](int y) { return std::memcmp(now.row(y), before.row(y), kScreenWidth) == 0; };
    while (first <= last && same(first)) ++first;
    while (last >= first && same(last)) --last;
    return {first, last};
}

}  // namespace nascora

// SPDX-License-Identifier: MIT
// A saved image that cannot be had, at each place the program allocates one
// (the instruction window's area, the cursor's column), alone or with every
// allocation after it failing too: the screens go on working, and apart from
// the cursor line that could not be drawn every picture is the one of the
// run without failures. Under AddressSanitizer this also shows that nothing
// is read or written outside a block.
#include <gtest/gtest.h>

#include <vector>

#include "screen_watch.h"
#include "watched_run.h"

namespace nascora::robustness {
namespace {

// Title, values set, the window opened and closed with an extended key, the
// graph with steps round the ring's seam, back, the window again with the
// values held, and out. Every allocation follows one of these keys.
constexpr const char* kSession =
    "Space Down Right Right Up Enter Up Up Up Enter Left Left Right Right Right Esc "
    "Enter F1 End Enter Space";

struct Session {
    std::vector<Page> waits;
    std::vector<size_t> blocks;  // saved images alive at each wait
    std::string problem;
    bool out_of_keys = false;
    size_t blocks_after = 0;
};

// The session, with `failures` allocations failing from the first one after
// wait `fail_after` (-1: none).
Session run_session(int fail_after, int failures) {
    std::string error;
    HeadlessBackend backend(*parse_key_script(kSession, error));
    WaitWatch watch({.allocations_may_fail = fail_after >= 0});
    Session session;
    session.problem = run_watched(backend, watch, [&](WaitWatch& w, const Page& page) {
        session.waits.push_back(page);
        session.blocks.push_back(heap().live_blocks());
        if (static_cast<int>(session.waits.size()) - 1 == fail_after) heap().fail_next(failures);
        return w.check(page);
    });
    session.out_of_keys = backend.out_of_keys();
    session.blocks_after = heap().live_blocks();
    return session;
}

// The pixels in which two pictures differ lie on the cursor line of the
// first (rows 45 to 264 of one column), and the second has no yellow there.
bool differs_only_by_the_cursor_line(const Page& with_line, const Page& without) {
    std::vector<int> columns = cursor_columns(with_line);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (with_line.at(x, y) == without.at(x, y)) continue;
            bool on_line = columns.size() == 1 && x == columns[0] && y >= kCursorTop &&
                           y <= kCursorBottom && without.at(x, y) != YELLOW;
            if (!on_line) return false;
        }
    }
    return true;
}

TEST(AllocationFailure, EveryPlaceThatAllocatesGoesOnWithoutItsBlock) {
    const Session normal = run_session(-1, 0);
    ASSERT_EQ(normal.problem, "");
    ASSERT_FALSE(normal.out_of_keys) << "the session ends at the end screen";
    for (int failures : {1, 1000}) {
        for (int wait = 0; wait + 1 < static_cast<int>(normal.waits.size()); ++wait) {
            const Session failed = run_session(wait, failures);
            SCOPED_TRACE(say(failures == 1 ? "the first allocation" : "every allocation",
                             " after wait ", wait, " fails"));
            EXPECT_EQ(failed.problem, "");
            EXPECT_FALSE(failed.out_of_keys);
            EXPECT_EQ(failed.blocks_after, 0u);
            ASSERT_EQ(failed.waits.size(), normal.waits.size());
            int lines_missing = 0, blocks_missing = 0, blocks_to_come = 0;
            for (size_t i = 0; i < normal.waits.size(); ++i) {
                if (normal.waits[i].pixels != failed.waits[i].pixels) {
                    EXPECT_TRUE(differs_only_by_the_cursor_line(normal.waits[i], failed.waits[i]))
                        << "wait " << i;
                    ++lines_missing;
                }
                blocks_missing += failed.blocks[i] < normal.blocks[i];
                blocks_to_come += static_cast<int>(i) > wait && normal.blocks[i] > 0;
            }
            // The failure took effect where a block was to come, and one
            // failed allocation costs one block and at most one cursor line.
            EXPECT_EQ(blocks_missing > 0, blocks_to_come > 0);
            if (failures == 1) {
                EXPECT_LE(blocks_missing, 1);
                EXPECT_LE(lines_missing, 1);
            }
        }
    }
}

}  // namespace
}  // namespace nascora::robustness

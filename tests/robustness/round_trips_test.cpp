// SPDX-License-Identifier: MIT
// Ten thousand round trips from the menu to the graph and back: the screens
// follow one another in a loop, so the stack stays where it was, and no
// saved image or other heap memory is left behind.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "screen_watch.h"
#include "watched_run.h"

namespace nascora::robustness {
namespace {

// The menu's fresh start has row 1 selected: End, Up selects "MAKE PICTURE",
// Enter draws the graph, Esc goes back to a fresh menu.
const pc_keys::Key kRoundTrip[] = {pc_keys::extended(pc_keys::kEnd),
                                   pc_keys::extended(pc_keys::kUp), pc_keys::kEnter, pc_keys::kEsc};
constexpr int kRoundTrips = 10000;

TEST(RoundTrips, TenThousandTripsToTheGraphGrowNeitherStackNorHeap) {
    // Space at the title, the trips, and out through the end screen.
    std::vector<pc_keys::Key> keys = {pc_keys::kSpace};
    for (int trip = 0; trip < kRoundTrips; ++trip)
        keys.insert(keys.end(), std::begin(kRoundTrip), std::end(kRoundTrip));
    keys.insert(keys.end(), {pc_keys::extended(pc_keys::kEnd), pc_keys::kEnter, pc_keys::kSpace});
    // The whole script up front: keys typed later would grow the heap.
    KeyScript script;
    for (pc_keys::Key key : keys) script.push_back({{key}, false});
    HeadlessBackend backend(script);
    WaitWatch watch;
    int waits = 0;

    // At the start of each trip: the fresh menu's wait.
    uintptr_t first_stack = 0;
    size_t heap_in_use = 0;
    int trips_seen = 0, stack_moved = 0, heap_grew = 0, blocks_left = 0;
    auto at_trip_start = [&] {
        auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        size_t in_use = mallinfo2().uordblks;
        ++trips_seen;
        if (trips_seen == 1) first_stack = here;
        if (trips_seen == 10) heap_in_use = in_use;  // after the first trips settled
        stack_moved += here != first_stack;
        heap_grew += trips_seen > 10 && in_use > heap_in_use;
        blocks_left += heap().live_blocks() != 0;
    };
    std::string problem = run_watched(backend, watch, [&](WaitWatch& w, const Page& page) {
        std::string found = w.check(page);
        // Wait 0 is the title's, then four a trip.
        if (w.last() == Seen::menu && waits % 4 == 1 && waits <= 4 * kRoundTrips + 1)
            at_trip_start();
        ++waits;
        return found;
    });

    EXPECT_EQ(problem, "");
    EXPECT_FALSE(backend.out_of_keys()) << "the end screen ends the program";
    EXPECT_EQ(trips_seen, kRoundTrips + 1);
    EXPECT_EQ(stack_moved, 0) << "menu waits at another stack depth";
    EXPECT_EQ(heap_grew, 0) << "heap memory in use grew from trip to trip";
    EXPECT_EQ(blocks_left, 0) << "saved images alive at the menu";
    EXPECT_EQ(heap().live_blocks(), 0u);
}

}  // namespace
}  // namespace nascora::robustness

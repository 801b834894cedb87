// SPDX-License-Identifier: MIT
// A hundred thousand seeded random keys of every kind through the whole
// program, from the title to the end screen and round again, with what must
// hold checked at every wait. A failure names the seed and the shortest key
// script that still shows it. NASCORA_SEED chooses another seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "screen_watch.h"
#include "script_text.h"
#include "watched_run.h"

namespace nascora::robustness {
namespace {

using pc_keys::Key;

// Keys chosen by the screen that waits, biased so that every screen comes
// round often: Enter on the menu's command rows, Left and Right on the graph,
// now and then Esc. About one key in six has a group typed after it.
class KeyChooser {
public:
    explicit KeyChooser(uint32_t seed) : rng_(seed) {}

    // Keys that lead out of the program from wherever it waits.
    bool leaving = false;

    KeyScript next(const WaitWatch& watch) {
        if (leaving) return {{{way_out(watch)}, false}};
        // A group comes right after a key, typed while the program handles
        // it, as a group in a key script does: so a run replays as its script.
        KeyScript items = {{{screen_key(watch)}, false}};
        if (percent() < 16) items.push_back(group(watch));
        return items;
    }

private:
    int percent() { return below(100); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    Key any_key() {
        static const Key kNamed[] = {pc_keys::kEnter, pc_keys::kEsc, pc_keys::kSpace, pc_keys::kTab,
                                     pc_keys::kBackspace};
        static const uint8_t kExtended[] = {pc_keys::kUp,    pc_keys::kDown, pc_keys::kLeft,
                                            pc_keys::kRight, pc_keys::kHome, pc_keys::kEnd,
                                            pc_keys::kPgUp,  pc_keys::kPgDn, pc_keys::kIns,
                                            pc_keys::kDel,   pc_keys::kF11,  pc_keys::kF12};
        int roll = percent();
        if (roll < 25) return pc_keys::character(static_cast<char>(33 + below(94)));
        if (roll < 35) return kNamed[below(5)];
        if (roll < 40) return pc_keys::control(static_cast<char>('a' + below(26)));
        if (roll < 43) return {static_cast<uint8_t>(128 + below(128)), 0};
        if (roll < 78) return pc_keys::extended(kExtended[below(std::size(kExtended))]);
        if (roll < 88) return pc_keys::extended(static_cast<uint8_t>(pc_keys::kF1 + below(10)));
        return pc_keys::extended(static_cast<uint8_t>(below(256)));  // any scan code, 0 too
    }

    Key screen_key(const WaitWatch& watch) {
        switch (watch.last()) {
            case Seen::title: {
                Key key = any_key();
                if (key.code == 27 && percent() >= 30) key = pc_keys::kSpace;  // Esc ends it
                return key;
            }
            case Seen::menu:
                return menu_key(watch.selected_row());
            case Seen::cursor: {
                int roll = percent();
                if (roll < 60)
                    return pc_keys::extended(roll % 2 ? pc_keys::kLeft : pc_keys::kRight);
                if (roll < 66) return pc_keys::kEsc;
                return any_key();
            }
            default:
                return any_key();
        }
    }

    // Heads for a command row, chosen afresh after each Enter on one, and
    // presses Enter on it; changes values and types anything on the way.
    Key menu_key(int row) {
        int roll = percent();
        if (roll < 55) {
            if (row == goal_) {
                int pick = percent();
                goal_ = pick < 35 ? 1 : pick < 85 ? 9 : 11;
                return pc_keys::kEnter;
            }
            static const uint8_t kMoves[] = {pc_keys::kUp,  pc_keys::kDown, pc_keys::kHome,
                                             pc_keys::kEnd, pc_keys::kPgUp, pc_keys::kPgDn};
            if (percent() < 50)
                return pc_keys::extended(row < goal_ ? pc_keys::kDown : pc_keys::kUp);
            return pc_keys::extended(kMoves[below(6)]);
        }
        if (roll < 80) return pc_keys::extended(roll % 2 ? pc_keys::kLeft : pc_keys::kRight);
        return any_key();
    }

    ScriptItem group(const WaitWatch& watch) {
        ScriptItem item{{}, true};
        int size = 2 + below(4);
        for (int i = 0; i < size; ++i)
            item.keys.push_back(percent() < 50 ? any_key() : screen_key(watch));
        return item;
    }

    static Key way_out(const WaitWatch& watch) {
        switch (watch.last()) {
            case Seen::title:
            case Seen::cursor:
                return pc_keys::kEsc;
            case Seen::menu:
                return watch.selected_row() == 11 ? pc_keys::kEnter
                                                  : pc_keys::extended(pc_keys::kEnd);
            default:
                return pc_keys::kSpace;
        }
    }

    std::mt19937 rng_;
    int goal_ = 9;
};

uint32_t seed() {
    const char* chosen = std::getenv("NASCORA_SEED");
    return chosen ? static_cast<uint32_t>(std::strtoul(chosen, nullptr, 10)) : 20260107u;
}

struct Tally {
    long keys = 0;
    int runs = 0;
    int seen[7] = {};     // waits by screen
    int entries[7] = {};  // arrivals at a screen from another one
};

// Runs the program again and again with keys from `chooser` until `limit`
// keys were typed; returns the first problem with the keys of its run.
std::string type_randomly(KeyChooser& chooser, long limit, Tally& tally, KeyScript& failing_run,
                          const WaitCheck& check = watch_checks) {
    while (tally.keys < limit) {
        HeadlessBackend backend;
        WaitWatch watch;
        KeyScript typed;
        backend.on_script_end = [&] {
            if (tally.keys >= limit) return false;
            Seen at = watch.last();
            ++tally.seen[static_cast<int>(at)];
            for (const ScriptItem& item : chooser.next(watch)) {
                tally.keys += static_cast<long>(item.keys.size());
                typed.push_back(item);
                backend.type_later(item);
            }
            return true;
        };
        Seen previous = Seen::none;
        std::string problem = run_watched(backend, watch, [&](WaitWatch& w, const Page& page) {
            std::string found = check(w, page);
            if (w.last() != previous) ++tally.entries[static_cast<int>(w.last())];
            previous = w.last();
            return found;
        });
        ++tally.runs;
        if (!problem.empty()) {
            failing_run = typed;
            return problem;
        }
    }
    return "";
}

std::string failure_report(uint32_t seed, const std::string& problem, const KeyScript& run) {
    KeyScript shortest = shrink(run);
    return say("seed ", seed, ": ", problem, "\nafter ", run.size(),
               " items of its run; the shortest script that shows it (", problem_of(shortest),
               "):\n  ", script_text(shortest));
}

TEST(RandomKeys, HundredThousandKeysThroughEveryScreenKeepEveryInvariant) {
    const uint32_t chosen = seed();
    KeyChooser chooser(chosen);
    Tally tally;
    KeyScript failing_run;
    std::string problem = type_randomly(chooser, 100000, tally, failing_run);
    ASSERT_TRUE(problem.empty()) << failure_report(chosen, problem, failing_run);
    std::printf("seed %u: %ld keys, %d runs; arrivals:", chosen, tally.keys, tally.runs);
    for (Seen screen : {Seen::title, Seen::menu, Seen::instruction, Seen::cursor, Seen::end_screen})
        std::printf(" %s %d (%d waits)", name_of(screen), tally.entries[static_cast<int>(screen)],
                    tally.seen[static_cast<int>(screen)]);
    std::printf("\n");

    // Every screen came round many times, and the program ended through
    // its exits again and again.
    EXPECT_GE(tally.runs, 100);
    const std::pair<Seen, int> kAtLeast[] = {{Seen::title, 100},
                                             {Seen::menu, 2000},
                                             {Seen::instruction, 500},
                                             {Seen::cursor, 500},
                                             {Seen::end_screen, 100}};
    for (auto [screen, count] : kAtLeast)
        EXPECT_GE(tally.entries[static_cast<int>(screen)], count) << name_of(screen);

    // Wherever the last run stopped, the program still answers: a few keys
    // lead it out through an exit.
    chooser.leaving = true;
    HeadlessBackend backend;
    WaitWatch watch;
    int keys = 0;
    backend.on_script_end = [&] {
        if (++keys > 12) return false;
        for (const ScriptItem& item : chooser.next(watch)) backend.type_later(item);
        return true;
    };
    std::string leaving = run_watched(backend, watch);
    EXPECT_EQ(leaving, "");
    EXPECT_FALSE(backend.out_of_keys()) << "the exit was not reached in 12 keys";
}

// The failure report is only as good as its shrinking: a problem planted at
// the wait where the husband's month shows March shrinks from a long random
// run to the four keys that lead there.
TEST(RandomKeys, AFailingRunShrinksToTheShortestScriptThatShowsIt) {
    WaitCheck march = [](WaitWatch& watch, const Page& page) -> std::string {
        std::string problem = watch.check(page);
        if (problem.empty() && watch.last() == Seen::menu && month_h == 2) return "March";
        return problem;
    };
    KeyChooser chooser(5);
    Tally tally;
    KeyScript run;
    ASSERT_EQ(type_randomly(chooser, 100000, tally, run, march), "March");
    ASSERT_EQ(problem_of(run, march), "March") << script_text(run);
    KeyScript shortest = shrink(run, march);
    EXPECT_EQ(problem_of(shortest, march), "March");
    EXPECT_EQ(shortest.size(), 4u) << script_text(shortest);
}

// A run replays from the script of its keys picture for picture, so the
// script a failure report shows is the one that failed.
TEST(RandomKeys, ARunReplaysFromItsScriptPictureForPicture) {
    auto fingerprint = [](const Page& page) {
        return std::hash<std::string_view>()(std::string_view(
            reinterpret_cast<const char*>(page.pixels.data()), page.pixels.size()));
    };
    KeyChooser chooser(11);
    KeyScript typed;
    std::vector<size_t> live, replayed;
    HeadlessBackend backend;
    WaitWatch watch;
    backend.on_script_end = [&] {
        if (typed.size() >= 3000) return false;
        for (const ScriptItem& item : chooser.next(watch)) {
            typed.push_back(item);
            backend.type_later(item);
        }
        return true;
    };
    EXPECT_EQ(run_watched(backend, watch,
                          [&](WaitWatch& w, const Page& page) {
                              live.push_back(fingerprint(page));
                              return w.check(page);
                          }),
              "");
    HeadlessBackend replay(typed);
    WaitWatch replay_watch;
    run_watched(replay, replay_watch, [&](WaitWatch& w, const Page& page) {
        replayed.push_back(fingerprint(page));
        return w.check(page);
    });
    EXPECT_GT(live.size(), 100u);
    EXPECT_EQ(replayed, live);
}

// Failing scripts are shown in the syntax nascora-headless reads.
TEST(RandomKeys, FailingScriptsAreWrittenInTheSyntaxTheyAreReadIn) {
    const char* kScript = "Space Right*5 { Enter Up x } x F11 PgDn*2";
    std::string error;
    std::optional<KeyScript> script = parse_key_script(kScript, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script_text(*script), kScript);
    script->push_back({{pc_keys::control('a')}, false});
    script->push_back({{pc_keys::control('a')}, false});
    EXPECT_EQ(script_text(*script), std::string(kScript) + " <1:30> <1:30>");
}

}  // namespace
}  // namespace nascora::robustness

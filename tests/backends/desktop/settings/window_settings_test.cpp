// SPDX-License-Identifier: MIT
// The window's settings file: its lines read and written, the command line
// over it, a damaged file ignored and written anew.
#include "backends/desktop/settings/window_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/command.h"

namespace nascora {
namespace {

// Builds the expected values of the tests below. Without `at`, has_position, x and y keep their
// defaults, so the result equals a parsed file that names no place.
WindowPlace place(int w, int h, std::optional<std::pair<int, int>> at, bool full) {
    WindowPlace p;
    p.width = w;
    p.height = h;
    if (at) {
        p.has_position = true;
        p.x = at->first;
        p.y = at->second;
    }
    p.full_screen = full;
    return p;
}

// Damage anywhere gives no window at all, never the lines that were good. The description is
// matched by a part of it only, often just the line number, so its wording can change without
// breaking most cases.
TEST(WindowSettingsText, ReadsTheWindowOrNamesTheDamage) {
    struct Case {
        std::string text;
        std::optional<WindowPlace> read;  // nothing: damaged
        const char* why = "";             // in the damage's description
    };
    const auto none = std::nullopt;
    // The bounds are tried on both sides: 320 x 240 is the smallest window and 32767 the largest
    // width taken, while 319, 239 and 32768 are refused. The NUL case passes its length, as a
    // string made from the bare literal would end at the NUL: 11 characters, the NUL, a newline
    // and the 12 of the height line make 25. The escape character must come out as the text \x1b,
    // so that the message cannot control a terminal.
    const Case cases[] = {
        {"", place(0, 0, none, false)},
        {"width = 800\nheight = 600\nx = 10\ny = -20\nfullscreen = true\n",
         place(800, 600, std::pair(10, -20), true)},
        {"# a comment\n\n  width=1024\t\n\theight =768\nfullscreen= false",
         place(1024, 768, none, false)},
        {"x = 5\ny = 6\n", place(0, 0, std::pair(5, 6), false)},
        {"width = 320\nheight = 32767\n", place(320, 32767, none, false)},
        {"width = 800\r\nheight = 600\r\n# saved on Windows\r\nfullscreen = true\r\n",
         place(800, 600, none, true)},
        {"width = 800\nheight = 600\nwidth = 900\n",
         place(900, 600, none, false)},  // the last counts
        {"colour = blue\nwidth = 640\nheight = 480\n",
         place(640, 480, none, false)},  // a later key
        // Damaged.
        {"garbage\n", none, "line 1: \"garbage\" is no key = value"},
        {"width = 800\n= 600\n", none, "line 2"},
        {"width = 0\nheight = 600\n", none, "line 1: \"width = 0\" has a bad value"},
        // Too small to use: a file cut in a number, a window shrunk to nothing.
        {"width = 900\nheight = 6", none,
         "line 2: \"height = 6\" is below the smallest window, 320 x 240"},
        {"width = 1\nheight = 1\n", none, "line 1: \"width = 1\" is below the smallest"},
        {"width = 319\nheight = 240\n", none, "line 1"},
        {"width = 320\nheight = 239\n", none, "line 2"},
        {"width = 800\r\r\nheight = 600\n", none, "line 1"},
        {"width = 32768\nheight = 600\n", none, "line 1"},
        {"width = 80O\nheight = 600\n", none, "line 1"},
        {"width = 800 px\nheight = 600\n", none, "line 1"},
        {"x = 40000\ny = 0\n", none, "line 1"},
        {"fullscreen = yes\n", none, "line 1"},
        {"width = 800\n", none, "width and height do not come together"},
        {"y = 3\n", none, "x and y do not come together"},
        {std::string("width = 800\0\nheight = 600\n", 25), none, "a NUL byte"},
        {"fullscreen = \x1b[31mtrue\n", none, "\"fullscreen = \\x1b[31mtrue\" has a bad value"},
        {std::string(200, 'w') + "\n", none, "\"wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\"..."},
        {"# " + std::string(kLargestSettingsFile, 'x'), none, "64 KiB or more"},
    };
    for (const Case& c : cases) {
        std::string why;
        std::optional<WindowPlace> read = parse_window_settings(c.text, &why);
        // Cut to 80 characters so that the case of more than 64 KiB does not flood a failure
        // message.
        std::string shown = c.text.substr(0, 80);
        EXPECT_EQ(read, c.read) << shown;
        if (!c.read) {
            EXPECT_NE(why.find(c.why), std::string::npos) << shown << " gave " << why;
        }
    }
}

// Covers the optional parts in both states: no position, no size (0 x 0) with full screen, and a
// negative x. Passing null for the description is allowed here, as these texts are not expected to
// be damaged.
TEST(WindowSettingsText, WhatIsWrittenReadsBack) {
    for (const WindowPlace& p :
         {place(800, 600, std::pair(100, 120), false), place(1280, 960, std::nullopt, true),
          place(0, 0, std::nullopt, true), place(640, 480, std::pair(-30, 2000), false)}) {
        std::string text = format_window_settings(p);
        EXPECT_EQ(parse_window_settings(text, nullptr), p) << text;
        EXPECT_EQ(text.back(), '\n');
    }
    // Pins the exact text, key order included. The heading starts with #, so the parser skips it
    // when the file is read back.
    EXPECT_EQ(format_window_settings(place(800, 600, std::pair(1, 2), true)),
              "# The nascora window as it was left; written when it settles.\n"
              "width = 800\nheight = 600\nx = 1\ny = 2\nfullscreen = true\n");
}

TEST(WindowSettingsOpening, TheRememberedSizeWhereItFitsThePlaceWhereItLiesOnADisplay) {
    // Two displays side by side: the second covers x from 1920 to 3199 and is 1024 high, a little
    // less than the first.
    const std::vector<Rect> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    const Size usable = {1920, 1050}, fallback = {1280, 960};
    struct Case {
        const char* what;
        WindowPlace remembered;
        int scale;
        std::vector<Rect> displays;
        bool takes_places;
        WindowOpening opens;
    };
    // An 800 x 600 window left at x, y.
    auto at = [](int x, int y) { return place(800, 600, std::pair(x, y), false); };
    const Size small = {800, 600};
    // An opening given by its size alone has no position, which means centred. A place counts only
    // if the whole window lies on one display: at x = 1500 the right edge is 2300, past 1920,
    // while at 2000, 300 the window ends at 2800, 900, inside the second display. The place is
    // judged with the size the window opens at, not the remembered one: 1280 x 960 at y = 50 ends
    // at 1010, within 1050, but at y = 120 it ends at 1080 and is centred.
    const Case cases[] = {
        {"nothing remembered", {}, 0, two, true, {fallback}},
        {"the size", place(800, 600, std::nullopt, false), 0, two, true, {small}},
        {"the size and place", at(100, 120), 0, two, true, {small, true, 100, 120}},
        {"on the second display", at(2000, 300), 0, two, true, {small, true, 2000, 300}},
        {"across two displays: centred", at(1500, 0), 0, two, true, {small}},
        {"off every display", at(-900, 0), 0, two, true, {small}},
        {"a display gone", at(2000, 300), 0, {two[0]}, true, {small}},
        {"a desktop that takes no places", at(100, 120), 0, two, false, {small}},
        {"larger than the desktop",
         place(2000, 1500, std::pair(0, 0), false),
         0,
         two,
         true,
         {fallback, true, 0, 0}},
        {"--scale over the size", at(100, 50), 2, two, true, {fallback, true, 100, 50}},
        {"--scale's window beyond the display there", at(100, 120), 2, two, true, {fallback}},
    };
    for (const Case& c : cases) {
        WindowOptions options;
        options.remembered = c.remembered;
        options.scale = c.scale;
        EXPECT_EQ(window_opening(options, usable, fallback, c.displays, c.takes_places), c.opens)
            << c.what;
    }
    // refused_place() gives the line that tells the user why the window is not where it was left.
    // It compares the remembered place with the opening already worked out, so window_opening()
    // has to run first.
    WindowOptions off;
    off.remembered = at(-900, 0);
    WindowOpening centred = window_opening(off, usable, fallback, two, true);
    EXPECT_EQ(refused_place(off, centred, two, true),
              "nascora: the window's remembered place -900, 0 lies on no display; it opens in "
              "the middle");
    // Such a desktop would ignore any place, so the remembered one is not to blame and nothing is
    // said.
    EXPECT_EQ(refused_place(off, centred, two, false), "") << "a desktop that takes no places";
    // A place that was taken needs no message either.
    off.remembered = at(100, 120);
    EXPECT_EQ(refused_place(off, window_opening(off, usable, fallback, two, true), two, true), "");

    // A usable size of 0 x 0 means unknown, not tiny. Taken as a limit it would refuse every
    // remembered size and open the fallback.
    WindowOptions unknown;
    unknown.remembered = place(4000, 3000, std::nullopt, false);
    EXPECT_EQ(window_opening(unknown, {0, 0}, fallback, {}, true).size, (Size{4000, 3000}))
        << "a desktop of unknown size takes any size";
}

TEST(WindowSettingsPlace, InTheStateFolderMovedFromTheConfigurationFolder) {
    // The folder has to exist, because a missing home is itself one of the cases below.
    std::string home = testing::fresh_directory("settings_home");
    std::map<std::string, std::string> env;
    // Hides the function place() within this test. It holds env by reference, so a new map
    // assigned in the loop is what the next call sees.
    auto place = [&env] {
        return window_settings_place([&env](const char* name) -> const char* {
            auto found = env.find(name);
            return found == env.end() ? nullptr : found->second.c_str();
        });
    };
    // A missing home turns the settings off only when the path depends on it: with an absolute
    // XDG_STATE_HOME the file has its place, though the old path still lies under the home that is
    // gone. Without HOME or any XDG variable both paths are empty and nothing is said.
    struct Case {
        std::map<std::string, std::string> env;
        std::string path, old_path, off;
    } cases[] = {
        {{}, "", "", ""},
        {{{"HOME", home}},
         home + "/.local/state/nascora/nascora.conf",
         home + "/.config/nascora/nascora.conf",
         ""},
        {{{"HOME", home}, {"XDG_STATE_HOME", "/srv/state"}, {"XDG_CONFIG_HOME", "/srv/config"}},
         "/srv/state/nascora/nascora.conf",
         "/srv/config/nascora/nascora.conf",
         ""},
        {{{"HOME", home}, {"XDG_STATE_HOME", "state"}, {"XDG_CONFIG_HOME", "config"}},
         home + "/.local/state/nascora/nascora.conf",
         home + "/.config/nascora/nascora.conf",
         ""},  // relative ones count for nothing
        {{{"HOME", home + "/gone"}},
         "",
         "",
         "nascora: the home folder \"" + home +
             "/gone\" does not exist; the window's settings are neither read nor saved"},
        {{{"HOME", home + "/gone"}, {"XDG_STATE_HOME", "/srv/state"}},
         "/srv/state/nascora/nascora.conf",
         home + "/gone/.config/nascora/nascora.conf",
         ""},
    };
    for (const Case& c : cases) {
        // The whole map is replaced, so no variable of the case before is left over.
        env = c.env;
        SettingsPlace got = place();
        // The count comes first because operator[] would add an empty HOME to the map.
        std::string shown = env.count("HOME") ? env["HOME"] : "no home";
        EXPECT_EQ(got.path, c.path) << shown;
        EXPECT_EQ(got.old_path, c.old_path) << shown;
        EXPECT_EQ(got.off, c.off) << shown;
    }
}

// Each test gets a fresh root and a path two folders below it. Those folders do not exist until
// put() or a write makes them, so a test can also start from nothing.
class WindowSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        root = testing::fresh_directory("window_settings");
        path = root + "/config/nascora/nascora.conf";
    }
    // Opening follows links, so for a link this is the text of its target; a missing file gives
    // empty text.
    static std::string text_of(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Tells a file replaced by a new one from a file left alone, which the text cannot show when
    // it is the same. stat() follows links, and 0 stands for no file.
    static ino_t inode_of(const std::string& file) {
        struct stat info {};
        return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    std::string contents() {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Can be called again: mkdir() then fails because the folder is there, and the result is
    // ignored. The stream writes through a link at the path into its target, so tests that need a
    // new file there unlink the path first.
    void put(const std::string& text) {
        mkdir((root + "/config").c_str(), 0700);
        mkdir((root + "/config/nascora").c_str(), 0700);
        std::ofstream(path) << text;
    }
    ino_t inode() {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // What the options become from the file, and what standard error said.
    WindowOptions read(WindowSettings& settings, WindowOptions options, std::string& said) {
        ::testing::internal::CaptureStderr();
        // Fills in this function's own copy, so the options a test passed stay as they were asked
        // for. Only this call runs under the capture, which keeps other output out of `said`.
        settings.read_into(options);
        said = ::testing::internal::GetCapturedStderr();
        return options;
    }

    std::string root;
    std::string path;
};

TEST_F(WindowSettingsFile, WrittenWholeInFoldersOfTheUsersOwnThenReadBack) {
    std::string said;
    WindowSettings first(path);
    WindowOptions options = read(first, {}, said);
    EXPECT_EQ(said, "") << "a missing file is no damage";
    EXPECT_EQ(options.remembered, WindowPlace{});
    first.write(place(800, 600, std::pair(100, 120), true));
    EXPECT_EQ(contents(), format_window_settings(place(800, 600, std::pair(100, 120), true)));
    // Both levels are looked at, because the write had to make the parent folder as well.
    for (const std::string& folder : {root + "/config", root + "/config/nascora"}) {
        struct stat info {};
        ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }

    // A new object knows nothing of what the first one wrote, so these values come from the file.
    WindowSettings second(path);
    options = read(second, {}, said);
    EXPECT_EQ(said, "");
    EXPECT_EQ(options.remembered, place(800, 600, std::pair(100, 120), true));
    EXPECT_TRUE(options.full_screen);
    // A real write brings in a new file with another inode, so an unchanged inode shows that the
    // write was skipped.
    ino_t before = inode();
    second.write(options.remembered);
    EXPECT_EQ(inode(), before) << "the same settings are not written again";
}

TEST_F(WindowSettingsFile, TheCommandLineWinsOverTheFile) {
    put("width = 800\nheight = 600\nx = 1\ny = 2\nfullscreen = false\n");
    std::string said;
    WindowOptions asked;
    asked.full_screen = true;
    asked.scale = 2;
    WindowSettings settings(path);
    WindowOptions options = read(settings, asked, said);
    EXPECT_TRUE(options.full_screen) << "--fullscreen over fullscreen = false";
    EXPECT_EQ(options.scale, 2);
    // The remembered window keeps the file's own values, fullscreen = false included. The command
    // line wins in the options beside it and does not alter what was remembered.
    EXPECT_EQ(options.remembered, place(800, 600, std::pair(1, 2), false));

    // The other direction: asking for a scale means asking for a window, so full screen from the
    // file is dropped although the command line never mentioned it.
    put("width = 800\nheight = 600\nfullscreen = true\n");
    WindowOptions scaled;
    scaled.scale = 1;
    WindowSettings again(path);
    EXPECT_FALSE(read(again, scaled, said).full_screen) << "--scale over fullscreen = true";
    // The options of the first half are used again: scale 2 sets aside 800 x 600 for the fallback,
    // and 1280 x 960 at 1, 2 ends at 1281, 962, inside the display.
    EXPECT_EQ(window_opening(options, {1920, 1080}, {1280, 960}, {{0, 0, 1920, 1080}}, true),
              (WindowOpening{{1280, 960}, true, 1, 2}))
        << "--scale over the size; the place stays";
}

TEST_F(WindowSettingsFile, ADamagedFileIsIgnoredWithOneLineAndWrittenAnew) {
    // Only the second line is bad. The good lines around it must be dropped too, so that no half
    // of a damaged file takes effect.
    put("width = 800\nheight = lots\nfullscreen = true\n");
    std::string said;
    WindowSettings settings(path);
    WindowOptions options = read(settings, {}, said);
    EXPECT_EQ(said, "nascora: ignored the damaged settings file \"" + path +
                        "\" (line 2: \"height = lots\" has a bad value); it is written anew\n");
    EXPECT_EQ(options.remembered, WindowPlace{});
    EXPECT_FALSE(options.full_screen);
    // The object that met the damage can still save; the damage does not turn the settings off for
    // the run.
    settings.write(place(1280, 960, std::nullopt, false));
    EXPECT_EQ(contents(), format_window_settings(place(1280, 960, std::nullopt, false)));
}

TEST_F(WindowSettingsFile, NoPathReadsAndWritesNothingAndAFifoIsNotWaitedOn) {
    put("width = 800\nheight = 600\n");
    // An empty path is how settings are turned off. A good file lies at the fixture's path, so a
    // read or a write that went there would show.
    WindowSettings none("");
    std::string said;
    EXPECT_EQ(read(none, {}, said).remembered, WindowPlace{});
    none.write(place(1280, 960, std::nullopt, true));
    EXPECT_EQ(contents(), "width = 800\nheight = 600\n");

    // The name has to be free, since mkfifo() fails on one that exists. A plain open for reading
    // would then wait for a writer that never comes.
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    WindowSettings fifo(path);
    EXPECT_EQ(read(fifo, {}, said).remembered, WindowPlace{}) << "read as no file";
    EXPECT_EQ(said, "");
}

TEST_F(WindowSettingsFile, AFailedWriteIsOneLine) {
    // A file where the program's folder should be.
    mkdir((root + "/config").c_str(), 0700);
    // With a plain file in the middle of the path, no folder can be made and no file opened below
    // it, for any user. write() reports that on standard error and returns, so the program goes
    // on.
    std::ofstream(root + "/config/nascora") << "not a folder";
    WindowSettings settings(path);
    ::testing::internal::CaptureStderr();
    settings.write(place(800, 600, std::nullopt, false));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "nascora: cannot save the window's settings in \"" + path + "\": Not a directory\n");
}

// The settings file as a dotfile manager keeps it, a link to a file of its
// own: the link stays, and its target is replaced whole by a new file (a new
// inode), never written in place. A link to anything else is replaced by a
// plain file, and what it named is left as it was.
TEST_F(WindowSettingsFile, ALinkToSettingsStaysALinkToAnythingElseIsReplaced) {
    std::string kept = root + "/dotfiles/nascora.conf";
    std::string other = root + "/passwd";
    std::string fifo = root + "/fifo";
    mkdir((root + "/dotfiles").c_str(), 0700);
    std::ofstream(other) << "root:x:0:0:root:/root:/bin/bash\n";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // What the target holds decides, not whose file it is: an empty file passes for settings,
    // while a line of another format, a FIFO or a missing target does not.
    struct Case {
        const char* what;
        std::string target;
        std::string before;  // the target's text; none for a fifo or nothing
        bool stays_a_link;
    } cases[] = {
        {"settings of the user's", kept, "width = 800\nheight = 600\n", true},
        {"an empty file of the user's", kept, "", true},
        {"another file", other, "root:x:0:0:root:/root:/bin/bash\n", false},
        {"a fifo", fifo, "", false},
        {"nothing", root + "/missing", "", false},
    };
    const WindowPlace left = place(1000, 700, std::pair(5, 6), false);
    for (const Case& c : cases) {
        // Makes the folders, then clears the name for the link. If the case before left its link
        // standing, this empties `kept` through it, so a case that uses `kept` writes its text
        // again below.
        put("");
        ASSERT_EQ(unlink(path.c_str()), 0);
        if (c.target == kept) std::ofstream(kept) << c.before;
        ASSERT_EQ(symlink(c.target.c_str(), path.c_str()), 0);
        // Taken before the read and the write, to be compared after them; a missing target gives
        // 0.
        ino_t target_before = inode_of(c.target);
        WindowSettings settings(path);
        std::string said;
        read(settings, {}, said);
        settings.write(left);
        struct stat info {};
        // lstat() looks at the link itself, where text_of() below goes through it, so the two
        // checks together show both what lies at the path and what it leads to.
        ASSERT_EQ(lstat(path.c_str(), &info), 0) << c.what;
        EXPECT_EQ(S_ISLNK(info.st_mode), c.stays_a_link) << c.what;
        EXPECT_EQ(text_of(path), format_window_settings(left)) << c.what;
        if (c.stays_a_link) {
            EXPECT_NE(inode_of(c.target), target_before) << c.what << ": written in place";
        } else if (c.target == other) {
            EXPECT_EQ(text_of(other), c.before) << c.what << ": touched";
            EXPECT_EQ(inode_of(other), target_before) << c.what;
        } else if (c.target == fifo) {
            ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
            EXPECT_TRUE(S_ISFIFO(info.st_mode)) << c.what;
        } else {
            // Opening a dangling link for writing would create the file it names, so the target
            // must still be missing.
            EXPECT_NE(lstat(c.target.c_str(), &info), 0) << c.what << ": made";
        }
        if (c.stays_a_link) {
            EXPECT_EQ(said, "") << c.what;
        }
    }
}

// A run killed while it wrote leaves nothing but its part beside the file:
// the settings are whole, as before, and the next start removes the part,
// where a part of a run still going stays.
TEST_F(WindowSettingsFile, APartAKilledRunLeftIsRemovedAtTheNextStart) {
    // Whole settings that must survive, with values unlike the cut text in the parts, so a part
    // read by mistake would show.
    put("width = 800\nheight = 600\n");
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Reaps the child, as its id would name a process until then.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    std::string folder = root + "/config/nascora/";
    // The three parts differ in one respect each: this one has the settings file's name and a dead
    // process's id, the next the id of the test program's parent, which is still running, and the
    // last a dead id but another file's name.
    std::string left = folder + ".nascora.conf." + std::to_string(gone) + "-0.part";
    std::string running = folder + ".nascora.conf." + std::to_string(getppid()) + "-0.part";
    std::string others = folder + ".other.conf." + std::to_string(gone) + "-0.part";
    for (const std::string& part : {left, running, others}) std::ofstream(part) << "width = 8";
    WindowSettings settings(path);
    std::string said;
    EXPECT_EQ(read(settings, {}, said).remembered, place(800, 600, std::nullopt, false));
    EXPECT_EQ(said, "");
    struct stat info {};
    EXPECT_NE(lstat(left.c_str(), &info), 0) << "the killed run's part";
    EXPECT_EQ(lstat(running.c_str(), &info), 0) << "a running process's part";
    EXPECT_EQ(lstat(others.c_str(), &info), 0) << "a part of another name";
}

// Settings an earlier version kept in the configuration folder are read from
// there once and moved: the next start finds them in the state folder, and
// the old file is gone. A link there is read through, and the link alone
// goes.
TEST_F(WindowSettingsFile, SettingsInTheOldPlaceAreMovedOnce) {
    // With an old path given, the first read finds nothing at `path`, takes the settings from
    // `old_path` and puts them in the new place.
    SettingsPlace place_of;
    place_of.path = root + "/state/nascora/nascora.conf";
    place_of.old_path = path;
    for (bool linked : {false, true}) {
        // The second round needs a state folder without settings, or the file moved in the first
        // would be found and the link never looked at.
        std::filesystem::remove_all(root + "/state");
        std::string dotfile = root + "/dotfile.conf";
        if (linked) {
            // put() is used for the folders it makes; its file goes at once to free the name for
            // the link.
            put("");
            unlink(path.c_str());
            std::ofstream(dotfile) << "width = 900\nheight = 700\n";
            ASSERT_EQ(symlink(dotfile.c_str(), path.c_str()), 0);
        } else {
            put("width = 900\nheight = 700\n");
        }
        std::string said;
        WindowSettings first(place_of);
        EXPECT_EQ(read(first, {}, said).remembered, place(900, 700, std::nullopt, false)) << linked;
        EXPECT_EQ(said, "");
        struct stat info {};
        // lstat() would still find a link whose target is gone, so a failure here means that the
        // name itself was removed.
        EXPECT_NE(lstat(path.c_str(), &info), 0) << linked << ": the old file stays";
        // The text arrives as it was, without the heading that format_window_settings() adds: it
        // is moved, not written anew.
        EXPECT_EQ(text_of(place_of.path), "width = 900\nheight = 700\n") << linked;
        ASSERT_EQ(stat((root + "/state").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        if (linked) {
            // Only the link was removed; the user's own file behind it is untouched.
            EXPECT_EQ(text_of(dotfile), "width = 900\nheight = 700\n");
        }
        // The old place holds other values again. Once the state folder has a file, that one
        // counts, so the window stays 900 x 700 and not 1000 x 800.
        put("width = 1000\nheight = 800\n");  // an earlier version run since
        WindowSettings second(place_of);
        EXPECT_EQ(read(second, {}, said).remembered, place(900, 700, std::nullopt, false))
            << linked << ": moved once, never again";
        unlink(path.c_str());
    }
}

}  // namespace
}  // namespace nascora

// SPDX-License-Identifier: MIT
// The window's settings file: its lines read and written, the command line
// over it, a damaged file ignored and written anew.
#include "backends/desktop/settings/window_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "support/command.h"

namespace nascora {
namespace {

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

TEST(WindowSettingsText, ReadsTheWindowOrNamesTheDamage) {
    struct Case {
        std::string text;
        std::optional<WindowPlace> read;  // nothing: damaged
        const char* why = "";             // in the damage's description
    };
    const auto none = std::nullopt;
    const Case cases[] = {
        {"", place(0, 0, none, false)},
        {"width = 800\nheight = 600\nx = 10\ny = -20\nfullscreen = true\n",
         place(800, 600, std::pair(10, -20), true)},
        {"# a comment\n\n  width=1024\t\n\theight =768\nfullscreen= false",
         place(1024, 768, none, false)},
        {"x = 5\ny = 6\n", place(0, 0, std::pair(5, 6), false)},
        {"width = 1\nheight = 32767\n", place(1, 32767, none, false)},
        {"width = 800\nheight = 600\nwidth = 900\n",
         place(900, 600, none, false)},  // the last counts
        {"colour = blue\nwidth = 640\nheight = 480\n",
         place(640, 480, none, false)},  // a later key
        // Damaged.
        {"garbage\n", none, "line 1: \"garbage\" is no key = value"},
        {"width = 800\n= 600\n", none, "line 2"},
        {"width = 0\nheight = 600\n", none, "line 1: \"width = 0\" has a bad value"},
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
        std::string shown = c.text.substr(0, 80);
        EXPECT_EQ(read, c.read) << shown;
        if (!c.read) {
            EXPECT_NE(why.find(c.why), std::string::npos) << shown << " gave " << why;
        }
    }
}

TEST(WindowSettingsText, WhatIsWrittenReadsBack) {
    for (const WindowPlace& p :
         {place(800, 600, std::pair(100, 120), false), place(1280, 960, std::nullopt, true),
          place(0, 0, std::nullopt, true), place(640, 480, std::pair(-30, 2000), false)}) {
        std::string text = format_window_settings(p);
        EXPECT_EQ(parse_window_settings(text, nullptr), p) << text;
        EXPECT_EQ(text.back(), '\n');
    }
    EXPECT_EQ(format_window_settings(place(800, 600, std::pair(1, 2), true)),
              "# The nascora window as it was left; written when the program ends.\n"
              "width = 800\nheight = 600\nx = 1\ny = 2\nfullscreen = true\n");
}

TEST(WindowSettingsOpening, TheRememberedSizeWhereItFitsThePlaceWhereItLiesOnADisplay) {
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
    WindowOptions unknown;
    unknown.remembered = place(4000, 3000, std::nullopt, false);
    EXPECT_EQ(window_opening(unknown, {0, 0}, fallback, {}, true).size, (Size{4000, 3000}))
        << "a desktop of unknown size takes any size";
}

TEST(WindowSettingsPath, InTheConfigurationFolder) {
    std::map<std::string, std::string> env;
    auto path = [&env] {
        return window_settings_path([&env](const char* name) -> const char* {
            auto found = env.find(name);
            return found == env.end() ? nullptr : found->second.c_str();
        });
    };
    EXPECT_EQ(path(), "") << "no home, no configuration folder";
    env["HOME"] = "/home/ann";
    EXPECT_EQ(path(), "/home/ann/.config/nascora/nascora.conf");
    env["XDG_CONFIG_HOME"] = "/srv/config";
    EXPECT_EQ(path(), "/srv/config/nascora/nascora.conf");
    env["XDG_CONFIG_HOME"] = "config";
    EXPECT_EQ(path(), "/home/ann/.config/nascora/nascora.conf")
        << "a relative one counts for nothing";
}

class WindowSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        root = testing::fresh_directory("window_settings");
        path = root + "/config/nascora/nascora.conf";
    }
    std::string contents() {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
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
    for (const std::string& folder : {root + "/config", root + "/config/nascora"}) {
        struct stat info {};
        ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }

    WindowSettings second(path);
    options = read(second, {}, said);
    EXPECT_EQ(said, "");
    EXPECT_EQ(options.remembered, place(800, 600, std::pair(100, 120), true));
    EXPECT_TRUE(options.full_screen);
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
    EXPECT_EQ(options.remembered, place(800, 600, std::pair(1, 2), false));
    EXPECT_EQ(window_opening(options, {1920, 1080}, {1280, 960}, {{0, 0, 1920, 1080}}, true),
              (WindowOpening{{1280, 960}, true, 1, 2}))
        << "--scale over the size; the place stays";
}

TEST_F(WindowSettingsFile, ADamagedFileIsIgnoredWithOneLineAndWrittenAnew) {
    put("width = 800\nheight = lots\nfullscreen = true\n");
    std::string said;
    WindowSettings settings(path);
    WindowOptions options = read(settings, {}, said);
    EXPECT_EQ(said, "nascora: ignored the damaged settings file \"" + path +
                        "\" (line 2: \"height = lots\" has a bad value); it is written anew at "
                        "exit\n");
    EXPECT_EQ(options.remembered, WindowPlace{});
    EXPECT_FALSE(options.full_screen);
    settings.write(place(1280, 960, std::nullopt, false));
    EXPECT_EQ(contents(), format_window_settings(place(1280, 960, std::nullopt, false)));
}

TEST_F(WindowSettingsFile, NoPathReadsAndWritesNothingAndAFifoIsNotWaitedOn) {
    put("width = 800\nheight = 600\n");
    WindowSettings none("");
    std::string said;
    EXPECT_EQ(read(none, {}, said).remembered, WindowPlace{});
    none.write(place(1280, 960, std::nullopt, true));
    EXPECT_EQ(contents(), "width = 800\nheight = 600\n");

    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    WindowSettings fifo(path);
    EXPECT_EQ(read(fifo, {}, said).remembered, WindowPlace{}) << "read as no file";
    EXPECT_EQ(said, "");
}

TEST_F(WindowSettingsFile, AFailedWriteIsOneLine) {
    // A file where the program's folder should be.
    mkdir((root + "/config").c_str(), 0700);
    std::ofstream(root + "/config/nascora") << "not a folder";
    WindowSettings settings(path);
    ::testing::internal::CaptureStderr();
    settings.write(place(800, 600, std::nullopt, false));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "nascora: cannot save the window's settings in \"" + path + "\": Not a directory\n");
}

}  // namespace
}  // namespace nascora

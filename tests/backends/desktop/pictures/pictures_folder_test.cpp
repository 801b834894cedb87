// SPDX-License-Identifier: MIT
// The pictures folder as xdg-user-dir finds it, and nothing else.
#include "backends/desktop/pictures/pictures_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "support/command.h"

namespace nascora {
namespace {

// The parser gets the file's text, the bare name PICTURES and a home as arguments, so no file or
// variable has to be set up. The key must match whole: XDG_PICTURES_DIRS is another one.
TEST(PicturesFolder, UserDirsEntriesAsTheShellReadsThem) {
    struct Case {
        const char* text;
        std::optional<std::string> folder;
    };
    // Two layers of escaping meet here: \\\" in the C++ literal is \" in the file and must come
    // out as a plain quote, and \\$ is \$ there, a dollar sign that starts no variable.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
        {"XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures"},
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_PICTURES_DIR = \"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n",
         "/home/ann/Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" \\$pictures\"",
         "/home/ann/My \"best\" $pictures"},
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b"},  // the last one counts
        // Any other form is no setting.
        {"", std::nullopt},
        {"XDG_PICTURES_DIR=\"Pictures\"", std::nullopt},      // relative
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", std::nullopt},   // another variable
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"", std::nullopt},   // no shell is run
        {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},    // unquoted
        {"XDG_PICTURES_DIR=\"/unfinished", std::nullopt},     // no closing quote
        {"# XDG_PICTURES_DIR=\"/commented\"", std::nullopt},  //
        {"XDG_PICTURES_DIRS=\"/other\"", std::nullopt},       //
        {"XDG_MUSIC_DIR=\"/music\"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(user_dirs_entry(c.text, "PICTURES", "/home/ann"), c.folder) << c.text;
    // "$HOME" means nothing without a home.
    EXPECT_EQ(user_dirs_entry("XDG_PICTURES_DIR=\"$HOME/P\"", "PICTURES", ""), std::nullopt);
}

// Real directories under a made-up environment: lookups are answered from env, so a test sets
// variables without touching the process's own.
class PicturesFolderIn : public ::testing::Test {
protected:
    // mkdir() makes one level at a time, so parents come first. HOME alone is set and no
    // user-dirs.dirs exists yet, the bare start each test builds on.
    void SetUp() override {
        root = testing::fresh_directory("pictures_folder");
        mkdir((root + "/home").c_str(), 0755);
        mkdir((root + "/home/.config").c_str(), 0755);
        mkdir((root + "/home/Pictures").c_str(), 0755);
        mkdir((root + "/elsewhere").c_str(), 0755);
        env["HOME"] = root + "/home";
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // folder() looks; a further call replaces it.
    void write_user_dirs(const std::string& config, const std::string& text) {
        std::ofstream(config + "/user-dirs.dirs") << text;
    }
    // Looks everything up anew on each call, so a change to env or the files shows in the next
    // result. Like getenv(), the lookup gives null for an unset name.
    std::string folder() {
        return pictures_folder([this](const char* name) -> const char* {
            auto found = env.find(name);
            return found == env.end() ? nullptr : found->second.c_str();
        });
    }

    std::string root;
    std::map<std::string, std::string> env;
};

// The steps build on each other. Each new source names a different folder from the one it has to
// beat, so the result shows which source was used.
TEST_F(PicturesFolderIn, TheUserDirsFileFirstThenTheEnvironmentElseHome) {
    EXPECT_EQ(folder(), root + "/home") << "nothing set";

    env["XDG_PICTURES_DIR"] = root + "/elsewhere";
    EXPECT_EQ(folder(), root + "/elsewhere") << "the environment alone";

    write_user_dirs(root + "/home/.config", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    EXPECT_EQ(folder(), root + "/home/Pictures") << "the file over the environment";

    // The file in .config is still there, but the lookup has moved to a folder without one and
    // falls to the environment, not back to .config.
    env["XDG_CONFIG_HOME"] = root + "/elsewhere";
    EXPECT_EQ(folder(), root + "/elsewhere") << "no file in XDG_CONFIG_HOME: the environment";
    write_user_dirs(root + "/elsewhere", "XDG_PICTURES_DIR=\"" + root + "/home\"\n");
    EXPECT_EQ(folder(), root + "/home") << "the file in XDG_CONFIG_HOME";

    env["XDG_CONFIG_HOME"] = "elsewhere";
    EXPECT_EQ(folder(), root + "/home/Pictures") << "a relative XDG_CONFIG_HOME counts for nothing";
}

// A folder named but missing is made, with its parents; a name that is no
// folder, nor can be made one, leaves the home folder, and no home leaves
// none.
TEST_F(PicturesFolderIn, AMissingFolderIsMadeAndAnUnusableOneLeavesTheHome) {
    write_user_dirs(root + "/home/.config", "XDG_PICTURES_DIR=\"$HOME/New/Pictures\"\n");
    EXPECT_EQ(folder(), root + "/home/New/Pictures");
    struct stat made;
    EXPECT_TRUE(stat((root + "/home/New/Pictures").c_str(), &made) == 0 && S_ISDIR(made.st_mode));
    write_user_dirs(root + "/home/.config", "XDG_PICTURES_DIR=\"$HOME/.config/user-dirs.dirs\"\n");
    EXPECT_EQ(folder(), root + "/home") << "a file, not a folder";
    // /dev/null is a device, so mkdir() below it fails for every user, root included.
    write_user_dirs(root + "/home/.config", "XDG_PICTURES_DIR=\"/dev/null/Pictures\"\n");
    EXPECT_EQ(folder(), root + "/home") << "a folder that cannot be made";
    write_user_dirs(root + "/home/.config", "");
    env["XDG_PICTURES_DIR"] = "Pictures";
    EXPECT_EQ(folder(), root + "/home") << "nor a relative path from the environment";
    env["HOME"] = "home";
    EXPECT_EQ(folder(), "") << "a relative home is none";
    env.erase("HOME");
    EXPECT_EQ(folder(), "") << "no home";
}

// Only a plain file is read, never waited on, and only its first 64 KiB: a
// FIFO nobody writes into and a link to /dev/zero count as no file, as does
// a folder; a link to a plain file is read.
TEST_F(PicturesFolderIn, OnlyAPlainSettingsFileIsReadAndOnlySoFar) {
    // The environment's folder is the marker: elsewhere means the settings file counted for
    // nothing, home/Pictures that it was read.
    std::string config = root + "/home/.config", settings = config + "/user-dirs.dirs";
    env["XDG_PICTURES_DIR"] = root + "/elsewhere";
    // A plain open of a FIFO for reading blocks until a writer comes, which would hang the test
    // here.
    ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
    EXPECT_EQ(folder(), root + "/elsewhere") << "a FIFO";
    unlink(settings.c_str());
    ASSERT_EQ(symlink("/dev/zero", settings.c_str()), 0);
    EXPECT_EQ(folder(), root + "/elsewhere") << "/dev/zero";
    unlink(settings.c_str());
    mkdir(settings.c_str(), 0755);
    EXPECT_EQ(folder(), root + "/elsewhere") << "a folder";
    rmdir(settings.c_str());

    write_user_dirs(root, "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    ASSERT_EQ(symlink((root + "/user-dirs.dirs").c_str(), settings.c_str()), 0);
    EXPECT_EQ(folder(), root + "/home/Pictures") << "a link to a plain file";
    unlink(settings.c_str());

    // The padding is one comment line. With its newline it fills exactly kLargestSettingsFile
    // bytes, so the setting starts at the first byte past the limit.
    std::string padding(kLargestSettingsFile - 1, '#');
    write_user_dirs(config, padding + "\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    EXPECT_EQ(folder(), root + "/elsewhere") << "a setting past 64 KiB is not read";
    EXPECT_EQ(settings_text(settings).size(), kLargestSettingsFile);
    // One byte less puts only the X of XDG_PICTURES_DIR within the limit.
    write_user_dirs(config, padding.substr(1) + "\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    EXPECT_EQ(folder(), root + "/elsewhere") << "cut inside the setting";
    // The comment line now ends 64 bytes before the limit, and the setting needs 34 with its
    // newline, so all of it is read.
    write_user_dirs(config, padding.substr(64) + "\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    EXPECT_EQ(folder(), root + "/home/Pictures") << "within 64 KiB";
}

}  // namespace
}  // namespace nascora

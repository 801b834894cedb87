// SPDX-License-Identifier: MIT
// PrtSc's picture: the page as the window shows it, in a new file that
// replaces nothing.
#include "backends/desktop/pictures/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/command.h"
#include "window_check.h"

namespace nascora {
namespace {

// Every colour in stripes and single pixels, so that each scale mixes
// neighbours of different colours.
Page sample_page() {
    Page page;
    // Each step right adds 7, so the five pixels that share an x / 5 have five different indexes,
    // and the product shifts the pattern from block to block. At x = 5, y = 3 the sum is 35 + 9 +
    // 1 = 45, index 13.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            page.row(y)[x] = static_cast<uint8_t>((x * 7 + y * 3 + (x / 5) * (y / 3)) % 16);
    return page;
}

TEST(Screenshot, PicturePassesTheChecksOfAWindowShowingThePage) {
    Page page = sample_page();
    e2e::IndexedImage indexed{
        kScreenWidth, kScreenHeight, {page.pixels.begin(), page.pixels.end()}};
    // All five sizes are 4:3. 1276 x 957 falls just short of double 640 x 480 and 1440 x 1080 is
    // 2.25 times it, so whole and broken scales are both tried.
    const Size sizes[] = {{640, 480}, {1276, 957}, {1280, 960}, {1440, 1080}, {2000, 1500}};
    for (Size size : sizes) {
        std::vector<uint32_t> picture = scaled_picture(page, kEgaPalette, size);
        ASSERT_EQ(picture.size(), static_cast<size_t>(size.w) * size.h);
        e2e::RgbImage shot{size.w, size.h, {}};
        // Red, green and blue lie from bit 16 down, and each cast keeps the low eight bits:
        // 0xAA5500 gives 0xAA, 0x55 and 0.
        for (uint32_t rgb : picture)
            shot.pixel.push_back({uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
        e2e::WindowCheck check = e2e::check_window(indexed, shot);
        EXPECT_TRUE(check.passed()) << size.w << " x " << size.h << ": " << check.summary() << "\n"
                                    << check.first_faults;
        // Asks for at least one exact centre, so that a pass needs more than the absence of
        // faults.
        EXPECT_GT(check.centres_exact, 0) << size.w << " x " << size.h;
    }
}

// A fixed time makes the file names predictable. tm_year counts from 1900 and tm_mon from 0, so
// these fields mean 2026-01-02 03:04:05.
std::tm moment() {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;  // January
    when.tm_mday = 2;
    when.tm_hour = 3;
    when.tm_min = 4;
    when.tm_sec = 5;
    return when;
}

// A file that cannot be opened reads as empty text, so callers compare with text that is not
// empty.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Screenshot, FileNameIsTheLocalDateAndTime) {
    EXPECT_EQ(picture_file_name(moment()), "nascora-20260102-030405.png");
}

TEST(Screenshot, NewFileNeverReplacesOneThatIsThere) {
    std::string folder = testing::fresh_directory("screenshot_files");
    const std::vector<unsigned char> first = {'o', 'n', 'e'}, second = {'t', 'w', 'o'};
    SavedFile a = save_new_file(folder, moment(), first);
    ASSERT_TRUE(a.saved) << a.error;
    EXPECT_EQ(a.path, folder + "/nascora-20260102-030405.png");
    // The moment is the same, so the plain name is taken and the numbering starts at 2.
    SavedFile b = save_new_file(folder, moment(), second);
    ASSERT_TRUE(b.saved) << b.error;
    EXPECT_EQ(b.path, folder + "/nascora-20260102-030405-2.png");
    EXPECT_EQ(contents(a.path), "one");
    EXPECT_EQ(contents(b.path), "two");

    // Nor a file that a link of the same name points at.
    std::string target = folder + "/target";
    std::ofstream(target) << "kept";
    // The link takes the name that would come next. Writing through it would replace "kept", so
    // the picture has to go on to -4.
    ASSERT_EQ(symlink(target.c_str(), (folder + "/nascora-20260102-030405-3.png").c_str()), 0);
    SavedFile c = save_new_file(folder, moment(), second);
    ASSERT_TRUE(c.saved) << c.error;
    EXPECT_EQ(c.path, folder + "/nascora-20260102-030405-4.png");
    EXPECT_EQ(contents(target), "kept");
}

TEST(Screenshot, PictureFileNamesAreTheSavedOnesAlone) {
    for (const char* name : {"nascora-20260102-030405.png", "nascora-20260102-030405-2.png",
                             "nascora-20260102-030405-100.png"})
        EXPECT_TRUE(is_picture_file_name(name)) << name;
    // Each name breaks the pattern in one place, such as a date of seven digits, a suffix without
    // a number, or the letter o for a zero.
    for (const char* name :
         {"nascora-20260102-030405", "nascora-2026010-030405.png", "nascora-20260102_030405.png",
          "nascora-20260102-030405-.png", "nascora-20260102-030405-2a.png",
          "nascora-2026o102-030405.png", "nascora.conf", "Nascora-20260102-030405.png"})
        EXPECT_FALSE(is_picture_file_name(name)) << name;
}

// A picture a killed program was writing stays a part: the next picture
// saved there removes it, and nothing else.
TEST(Screenshot, ThePartsOfKilledWritersGoWithTheNextPicture) {
    std::string folder = testing::fresh_directory("screenshot_parts");
    // The child only provides the id of a process that has ended. It leaves by _exit() so that it
    // runs none of the test program's own cleanup, and waitpid() reaps it, since until then its id
    // would still name a process.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    std::string dead = std::to_string(gone) + "-0.part";
    std::string left = folder + "/.nascora-20250101-010101.png." + dead;
    // The parent of the test program stands for a writer still at work. The part below has the
    // dead id instead, but belongs to no picture name, so each of the two differs from the
    // removable part in one respect.
    std::string running =
        folder + "/.nascora-20250101-010101-2.png." + std::to_string(getppid()) + "-0.part";
    std::string others = folder + "/.holiday.png." + dead;
    for (const std::string& part : {left, running, others}) std::ofstream(part) << "half";
    ASSERT_TRUE(save_new_file(folder, moment(), {'x'}).saved);
    struct stat info {};
    EXPECT_NE(lstat(left.c_str(), &info), 0) << "the killed run's part";
    EXPECT_EQ(lstat(running.c_str(), &info), 0) << "a running process's part";
    EXPECT_EQ(lstat(others.c_str(), &info), 0) << "a part of another name";
}

TEST(Screenshot, FolderThatCannotTakeTheFileSaysWhy) {
    std::string folder = testing::fresh_directory("screenshot_files") + "/missing";
    SavedFile saved = save_new_file(folder, moment(), {'x'});
    EXPECT_FALSE(saved.saved);
    // The folder is not made here, and the path is filled in even on failure, so a message can
    // name the file that was tried.
    EXPECT_EQ(saved.path, folder + "/nascora-20260102-030405.png");
    EXPECT_EQ(saved.error, "No such file or directory");
}

}  // namespace
}  // namespace nascora

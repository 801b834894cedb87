// SPDX-License-Identifier: MIT
// The command-line interface of nascora-headless and the window program's
// answer when there is no display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/command.h"

namespace nascora {
namespace {

using testing::fresh_directory;
using testing::run_command;

// Reads in binary mode, so no byte is translated. A file that cannot be opened gives an empty
// vector rather than an error, so callers check the size before they index.
std::vector<unsigned char> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The single quotes keep a script with spaces or a `*` as one shell argument, so `keys` itself
// must hold no single quote. `out` goes in bare and must be a path the shell leaves as one word.
std::string headless(const std::string& keys, const std::string& out) {
    return std::string(NASCORA_HEADLESS_BIN) + " --keys '" + keys + "' --out " + out;
}

TEST(HeadlessCli, EscAtTheTitleEndsWithCodeOneAfterOneWait) {
    std::string out = fresh_directory("esc") + "/pictures";  // made if missing
    testing::CommandResult run = run_command(headless("Esc", out));
    // Code 1 is the program's ordinary ending, not a failure.
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output, "wait 000\nexit 1\n");
    EXPECT_TRUE(std::filesystem::exists(out + "/000.png"));
    EXPECT_TRUE(std::filesystem::exists(out + "/final.png"));
    EXPECT_FALSE(std::filesystem::exists(out + "/001.png"));
}

TEST(HeadlessCli, PicturesAreIndexedPngsWithTheEgaPalette) {
    std::string out = fresh_directory("png");
    run_command(headless("Esc", out));
    std::vector<unsigned char> png = read_file(out + "/000.png");
    // The fixed offsets below need this much: 8 signature bytes and 25 for the IHDR chunk make 33,
    // then 12 for the palette chunk's length, type and checksum, and 48 for its colours. ASSERT
    // leaves the test here, because `png[at]` does not check its index.
    ASSERT_GT(png.size(), 33u + 12 + 48);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    // PNG stores numbers with the high byte first: a width of 640 is 00 00 02 80, read as 2 << 8 |
    // 0x80.
    auto word = [&](size_t at) {
        return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(word(16), 640);
    EXPECT_EQ(word(20), 350);
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 3) << "colour type: indexed";
    // The chunk after IHDR starts at 33 with its length, has its type at 37 and its data at 41. A
    // length of 48 is 16 entries of 3 bytes.
    EXPECT_EQ(std::string(png.begin() + 37, png.begin() + 41), "PLTE");
    EXPECT_EQ(word(33), 48) << "16 entries";
    // The EGA's 16 colours as red, green, blue bytes, written out here
    // rather than taken from the program's table.
    const unsigned char ega[16][3] = {
        {0x00, 0x00, 0x00} /* black */,       {0x00, 0x00, 0xAA} /* blue */,
        {0x00, 0xAA, 0x00} /* green */,       {0x00, 0xAA, 0xAA} /* cyan */,
        {0xAA, 0x00, 0x00} /* red */,         {0xAA, 0x00, 0xAA} /* magenta */,
        {0xAA, 0x55, 0x00} /* brown */,       {0xAA, 0xAA, 0xAA} /* light grey */,
        {0x55, 0x55, 0x55} /* dark grey */,   {0x55, 0x55, 0xFF} /* light blue */,
        {0x55, 0xFF, 0x55} /* light green */, {0x55, 0xFF, 0xFF} /* light cyan */,
        {0xFF, 0x55, 0x55} /* light red */,   {0xFF, 0x55, 0xFF} /* light magenta */,
        {0xFF, 0xFF, 0x55} /* yellow */,      {0xFF, 0xFF, 0xFF} /* white */,
    };
    // Entry 15, channel 2 is the last byte read, at 41 + 45 + 2 = 88.
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(png[41 + 3 * i + c], ega[i][c]) << "entry " << i << ", channel " << c;
}

TEST(HeadlessCli, EnterGoesOnPastTheTitlePrompt) {
    testing::CommandResult run = run_command(headless("Enter", fresh_directory("enter")));
    // Enter answers wait 000; wait 001 then finds the script empty, which ends the run with code
    // 3.
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_EQ(run.output, "wait 000\nwait 001\nout of keys\n");
}

TEST(HeadlessCli, RefusesABadScriptBeforeStartingNamingTheToken) {
    struct Case {
        // In the first script a valid key comes before the bad one, so a run that checked keys
        // only as it used them would print a wait first.
        const char* keys;
        const char* named;
    } cases[] = {{"Enter Bogus", "Bogus"}, {"Down*x", "Down*x"}};
    for (const Case& c : cases) {
        std::string out = fresh_directory("bad");
        // Standard error is joined in, so one string shows both the refusal and any event line.
        testing::CommandResult run = run_command(headless(c.keys, out) + " 2>&1");
        EXPECT_EQ(run.exit_code, 2) << c.keys;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("wait"), std::string::npos) << "the program did not start";
    }
}

TEST(WindowProgram, WithoutADisplayPrintsTheGraphicsErrorAndExits255) {
    // Standard error goes to a file of its own, so that each stream can be compared whole.
    std::string errors = fresh_directory("no_display") + "/stderr";
    testing::CommandResult run =
        run_command(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                    NASCORA_BIN + " 2>" + errors);
    EXPECT_EQ(run.output, "BGI Error: Graphics not initialized (use 'initgraph')\n");
    EXPECT_EQ(run.exit_code, 255);
    // And one line for the user beside it: what is missing, what to do.
    testing::CommandResult said = run_command("cat " + errors);
    EXPECT_EQ(said.output,
              "nascora: cannot open a window: there is no display (neither DISPLAY nor "
              "WAYLAND_DISPLAY is set); start Nascora from a desktop session\n");
}

}  // namespace
}  // namespace nascora

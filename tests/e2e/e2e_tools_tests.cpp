// SPDX-License-Identifier: MIT
// The end-to-end tests' own tools: the picture readers, the window check
// and the beep analysis must accept what is right and catch what is wrong,
// or the tests that use them prove nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "backends/png/png.h"
#include "images.h"
#include "platform/graphics.h"
#include "tone_analysis.h"
#include "window_check.h"
#include "window_model.h"

namespace nascora::e2e {
namespace {

// ---- Pictures -------------------------------------------------------------

// A page with something in every colour and edges in both directions.
Page sample_page() {
    Page page;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            page.row(y)[x] = static_cast<uint8_t>((x / 7 + y / 5 + (x * y) % 3) % 16);
    return page;
}

IndexedImage as_image(const Page& page) {
    std::string why;
    auto image = decode_indexed_png(encode_png(page, kEgaPalette), why);
    EXPECT_TRUE(image) << why;
    return image.value_or(IndexedImage{});
}

TEST(E2ePictures, IndexedPngReadsBackThePageTheProgramWrote) {
    Page page = sample_page();
    IndexedImage image = as_image(page);
    ASSERT_EQ(image.width, kScreenWidth);
    ASSERT_EQ(image.height, kScreenHeight);
    EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), image.index.begin()));
}

TEST(E2ePictures, DamagedFilesAreRefusedWithAReason) {
    std::string why;
    std::vector<unsigned char> png = encode_png(sample_page(), kEgaPalette);
    std::vector<unsigned char> cut(png.begin(), png.begin() + png.size() / 2);
    EXPECT_FALSE(decode_indexed_png(cut, why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(decode_indexed_png({'G', 'I', 'F'}, why));
    std::vector<unsigned char> short_ppm = {'P', '6', ' ', '2',  ' ', '2', ' ',
                                            '2', '5', '5', '\n', 1,   2,   3};
    EXPECT_FALSE(decode_ppm(short_ppm, why));
    EXPECT_EQ(why, "PPM cut short");
}

TEST(E2ePictures, PpmOfEightAndSixteenBitChannelsWithAComment) {
    std::string header8 = "P6\n# made by a test\n2 1\n255\n";
    std::vector<unsigned char> ppm8(header8.begin(), header8.end());
    ppm8.insert(ppm8.end(), {0xAA, 0x55, 0x00, 0xFF, 0xFF, 0x55});
    std::string why;
    auto image8 = decode_ppm(ppm8, why);
    ASSERT_TRUE(image8) << why;
    EXPECT_EQ(image8->at(0, 0), (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(image8->at(1, 0), (Rgb{0xFF, 0xFF, 0x55}));

    std::string header16 = "P6 1 1 65535\n";
    std::vector<unsigned char> ppm16(header16.begin(), header16.end());
    ppm16.insert(ppm16.end(), {0xAA, 0xAA, 0x55, 0x55, 0x00, 0x00});
    auto image16 = decode_ppm(ppm16, why);
    ASSERT_TRUE(image16) << why;
    EXPECT_EQ(image16->at(0, 0), (Rgb{0xAA, 0x55, 0x00}));
}

// ---- The window's geometry --------------------------------------------------

TEST(E2eWindowModel, PictureAreaIsTheLargestCentredFourByThree) {
    EXPECT_EQ(picture_area(1280, 960), (Area{0, 0, 1280, 960}));
    EXPECT_EQ(picture_area(1280, 1024), (Area{0, 32, 1280, 960}));
    EXPECT_EQ(picture_area(1100, 720), (Area{70, 0, 960, 720}));
    EXPECT_EQ(picture_area(700, 800), (Area{0, 137, 700, 525}));
    EXPECT_EQ(picture_area(801, 600), (Area{0, 0, 800, 600}));
    EXPECT_EQ(picture_area(0, 600), (Area{}));
}

TEST(E2eWindowModel, WholeFactorScalesShowEveryPagePixelAlone) {
    // 1280 x 960: twice across, 350 rows up to 1050 and linearly down.
    AxisScale across(1280, 640), down(960, 350);
    for (int s = 0; s < 640; ++s) {
        AxisScale::Span span = across.sources(across.window_pixel(s));
        EXPECT_EQ(span.first, s);
        EXPECT_EQ(span.last, s);
    }
    for (int s = 0; s < 350; ++s) {
        AxisScale::Span span = down.sources(down.window_pixel(s));
        EXPECT_EQ(span.first, s);
        EXPECT_EQ(span.last, s);
    }
}

TEST(E2eWindowModel, WindowPixelsBetweenTwoPagePixelsMayShowBoth) {
    // 800 wide: 1280 texels down to 800, each page pixel 1.25 window
    // pixels; some window pixels straddle two page pixels.
    AxisScale across(800, 640);
    int straddling = 0;
    for (int i = 0; i < 800; ++i) {
        AxisScale::Span span = across.sources(i);
        EXPECT_LE(span.last - span.first, 1) << i;
        straddling += span.last != span.first;
    }
    EXPECT_GT(straddling, 0);
}

// A window as a correct renderer would draw it: black, the page scaled up by
// whole factors with nearest neighbour into the 4:3 area, then linearly down.
RgbImage render_window(const Page& page, int w, int h) {
    RgbImage window;
    window.width = w;
    window.height = h;
    window.pixel.assign(static_cast<size_t>(w) * h, Rgb{});
    Area area = picture_area(w, h);
    int fx = (area.w + kScreenWidth - 1) / kScreenWidth;
    int fy = (area.h + kScreenHeight - 1) / kScreenHeight;
    int tw = kScreenWidth * fx, th = kScreenHeight * fy;
    auto texel = [&](int tx, int ty, int channel) {
        tx = std::clamp(tx, 0, tw - 1);
        ty = std::clamp(ty, 0, th - 1);
        const Rgb& c = kEga[page.at(tx / fx, ty / fy)];
        return channel == 0 ? c.r : channel == 1 ? c.g : c.b;
    };
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) {
            double u = (x + 0.5) * tw / area.w - 0.5, v = (y + 0.5) * th / area.h - 0.5;
            int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            double a = u - x0, b = v - y0;
            uint8_t mixed[3];
            for (int ch = 0; ch < 3; ++ch) {
                double value =
                    (1 - a) * (1 - b) * texel(x0, y0, ch) + a * (1 - b) * texel(x0 + 1, y0, ch) +
                    (1 - a) * b * texel(x0, y0 + 1, ch) + a * b * texel(x0 + 1, y0 + 1, ch);
                mixed[ch] = static_cast<uint8_t>(std::lround(value));
            }
            window.at(area.x + x, area.y + y) = {mixed[0], mixed[1], mixed[2]};
        }
    return window;
}

struct WindowShape {
    int w, h;
};

class E2eWindowCheck : public ::testing::TestWithParam<WindowShape> {};

TEST_P(E2eWindowCheck, AcceptsTheRightPictureAndCatchesWrongOnes) {
    const auto [w, h] = GetParam();
    Page page = sample_page();
    IndexedImage expected = as_image(page);
    RgbImage right = render_window(page, w, h);
    WindowCheck good = check_window(expected, right);
    EXPECT_TRUE(good.passed()) << good.summary() << "\n" << good.first_faults;
    EXPECT_GT(good.centres_exact, good.centres_checked / 4);

    // The page one pixel to the right.
    Page shifted;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 1; x < kScreenWidth; ++x) shifted.row(y)[x] = page.at(x - 1, y);
    EXPECT_FALSE(check_window(expected, render_window(shifted, w, h)).passed());

    // One palette entry swapped for its bright sibling.
    Page recoloured = page;
    for (uint8_t& index : recoloured.pixels)
        if (index == CYAN) index = LIGHTCYAN;
    EXPECT_FALSE(check_window(expected, render_window(recoloured, w, h)).passed());

    // A single wrong pixel.
    Page speck = page;
    speck.row(200)[300] = speck.at(300, 200) == WHITE ? BLACK : WHITE;
    EXPECT_FALSE(check_window(as_image(speck), right).passed());

    // A border that is not black.
    Area area = picture_area(w, h);
    if (area.x > 0 || area.y > 0) {
        RgbImage grey = right;
        grey.at(0, 0) = {8, 8, 8};
        WindowCheck border = check_window(expected, grey);
        EXPECT_EQ(border.border_wrong, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, E2eWindowCheck,
                         ::testing::Values(WindowShape{1280, 960}, WindowShape{1280, 1024},
                                           WindowShape{1100, 720}, WindowShape{700, 800}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

TEST(E2eWindowCheck, PictureStretchedToTheWholeWindowFails) {
    Page page = sample_page();
    RgbImage stretched = render_window(page, 1280, 960);
    // The 4:3 picture drawn into a 1280 x 1024 window without borders.
    RgbImage tall = render_window(page, 1280, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1280; ++x) tall.at(x, y) = stretched.at(x, y * 960 / 1024);
    EXPECT_FALSE(check_window(as_image(page), tall).passed());
}

// ---- The beep ----------------------------------------------------------------

constexpr int kRate = 48000;

// Silence, then a square wave of `hz` for `ms`, then silence.
std::vector<int16_t> recording(double hz, int ms, int before_ms = 200, int after_ms = 200) {
    std::vector<int16_t> samples(static_cast<size_t>(before_ms) * kRate / 1000, 0);
    long count = static_cast<long>(ms) * kRate / 1000;
    for (long i = 0; i < count; ++i)
        samples.push_back(std::fmod(i * hz / kRate, 1.0) < 0.5 ? 5000 : -5000);
    samples.resize(samples.size() + static_cast<size_t>(after_ms) * kRate / 1000, 0);
    return samples;
}

TEST(E2eBeep, TheRightBeepIsMeasuredAndAccepted) {
    std::vector<Sound> sounds = find_sounds(recording(4000, 100), kRate);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, 9600);
    EXPECT_EQ(sounds[0].count, 4800);
    EXPECT_NEAR(sounds[0].hz, 4000, 1);
    EXPECT_TRUE(judge_beep(recording(4000, 100), kRate, 4000, 100, 50, 50).right);
    EXPECT_TRUE(judge_beep(recording(3950, 92), kRate, 4000, 100, 50, 50).right);
    // The device opened one block before the beep, as on a busy machine.
    EXPECT_TRUE(judge_beep(recording(4000, 100, 11, 200), kRate, 4000, 100, 1, 20).right);
    // The device opened as the beep came: the beep starts the recording,
    // whole; one whose start was cut off is short.
    EXPECT_TRUE(judge_beep(recording(4000, 100, 0, 200), kRate, 4000, 100, 0, 20).right);
    EXPECT_FALSE(judge_beep(recording(4000, 85, 0, 200), kRate, 4000, 100, 0, 20).right);
}

TEST(E2eBeep, WrongPitchLengthSilenceOrCountFails) {
    EXPECT_FALSE(judge_beep(recording(4100, 100), kRate, 4000, 100, 50, 50).right);
    EXPECT_FALSE(judge_beep(recording(3900, 100), kRate, 4000, 100, 50, 50).right);
    EXPECT_FALSE(judge_beep(recording(4000, 115), kRate, 4000, 100, 50, 50).right);
    EXPECT_FALSE(judge_beep(recording(4000, 85), kRate, 4000, 100, 50, 50).right);
    EXPECT_FALSE(judge_beep(recording(4000, 100, 200, 20), kRate, 4000, 100, 50, 50).right);
    EXPECT_FALSE(judge_beep(recording(4000, 100, 0, 200), kRate, 4000, 100, 50, 50).right);
    EXPECT_FALSE(judge_beep(std::vector<int16_t>(kRate, 0), kRate, 4000, 100, 50, 50).right);
    // Only a beep right but for its length over is one held longer.
    EXPECT_TRUE(judge_beep(recording(4000, 131), kRate, 4000, 100, 50, 50).held_longer);
    EXPECT_FALSE(judge_beep(recording(4000, 100), kRate, 4000, 100, 50, 50).held_longer);
    EXPECT_FALSE(judge_beep(recording(4000, 85), kRate, 4000, 100, 50, 50).held_longer);
    EXPECT_FALSE(judge_beep(recording(4100, 131), kRate, 4000, 100, 50, 50).held_longer);
    EXPECT_FALSE(judge_beep(recording(4000, 131, 0, 200), kRate, 4000, 100, 50, 50).held_longer);

    // Two beeps, or one broken by a gap of silence.
    std::vector<int16_t> twice = recording(4000, 50, 200, 5);
    std::vector<int16_t> second = recording(4000, 50, 0, 200);
    twice.insert(twice.end(), second.begin(), second.end());
    Verdict broken = judge_beep(twice, kRate, 4000, 100, 50, 50);
    EXPECT_FALSE(broken.right);
    EXPECT_NE(broken.heard.find("2 sounds"), std::string::npos) << broken.heard;
}

}  // namespace
}  // namespace nascora::e2e

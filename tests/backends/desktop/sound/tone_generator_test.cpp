// SPDX-License-Identifier: MIT
// The speaker's square wave: a tone lasts exactly as many samples as the
// program held it, at its pitch, however the audio device asks for blocks.
#include "backends/desktop/sound/tone_generator.h"

#include <gtest/gtest.h>

#include <vector>

namespace nascora {
namespace {

constexpr int16_t kAmplitude = 5000;

// An audio device: it keeps `lead` samples queued ahead of what it plays,
// and wakes every `period` samples to ask for as many blocks as that takes,
// all asked for at the same moment.
class Device {
public:
    Device(int rate, int block, int lead, int period)
        : generator(rate, kAmplitude), block_(block), lead_(lead), period_(period) {}

    // Runs the device until its clock reaches `until`.
    void run_until(int64_t until) {
        while (clock_ < until) {
            while (static_cast<int64_t>(samples.size()) < clock_ + lead_) {
                std::vector<int16_t> out(block_, 12345);
                generator.fill(out.data(), block_, clock_);
                samples.insert(samples.end(), out.begin(), out.end());
            }
            clock_ += period_;
        }
    }

    ToneGenerator generator;
    std::vector<int16_t> samples;

private:
    int block_;
    int lead_;
    int period_;
    int64_t clock_ = 0;
};

// A stretch of tone between silence.
struct ToneRun {
    size_t start;
    size_t length;
    int crossings;  // sign changes within the run
};

std::vector<ToneRun> tone_runs(const std::vector<int16_t>& samples) {
    std::vector<ToneRun> runs;
    for (size_t i = 0; i < samples.size();) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        ToneRun run{i, 0, 0};
        for (; i < samples.size() && samples[i] != 0; ++i) {
            if (i > run.start && (samples[i] < 0) != (samples[i - 1] < 0)) ++run.crossings;
        }
        run.length = i - run.start;
        runs.push_back(run);
    }
    return runs;
}

TEST(ToneGenerator, ABeepLastsExactlyAsLongAsItWasHeldWhateverTheBlockSize) {
    struct Case {
        int rate, block, lead, period;
    };
    const Case cases[] = {
        {48000, 64, 64, 64},      {48000, 512, 512, 512},    {48000, 512, 2048, 512},
        {48000, 1024, 1024, 100}, {48000, 1024, 4096, 3072}, {48000, 4096, 8192, 4096},
        {44100, 441, 882, 441},   {44100, 2048, 2048, 2048}, {48000, 8192, 8192, 1000},
        {48000, 256, 1024, 768},  {48000, 512, 1536, 1024},  {48000, 480, 960, 960},
        {48000, 512, 2048, 1536},
    };
    for (const Case& c : cases) {
        Device device(c.rate, c.block, c.lead, c.period);
        const int64_t on = 12345, held = c.rate / 10;  // 100 ms
        device.run_until(on);
        device.generator.start(4000, on);
        device.run_until(on + held);
        device.generator.stop(on + held);
        device.run_until(on + held + 4 * c.block + c.rate / 10);
        EXPECT_FALSE(device.generator.busy());

        std::vector<ToneRun> runs = tone_runs(device.samples);
        ASSERT_EQ(runs.size(), 1u) << "one unbroken tone; block " << c.block;
        EXPECT_EQ(runs[0].length, static_cast<size_t>(held)) << "block " << c.block;
        EXPECT_GE(runs[0].start, static_cast<size_t>(on)) << "never before it was asked for";
        double hz = runs[0].crossings / 2.0 * c.rate / static_cast<double>(runs[0].length);
        EXPECT_NEAR(hz, 4000, 40) << "block " << c.block;
        for (size_t i = runs[0].start; i < runs[0].start + runs[0].length; ++i)
            ASSERT_TRUE(device.samples[i] == kAmplitude || device.samples[i] == -kAmplitude);
    }
}

TEST(ToneGenerator, ADeviceAskingFarAheadNeverGetsMoreToneThanWasHeld) {
    // Sixteen blocks at a time: the tone may come in pieces, but its length
    // stays exact.
    Device device(48000, 256, 4096, 4096);
    device.run_until(1000);
    device.generator.start(4000, 1000);
    device.run_until(4500);  // a burst at 4096 asks for more than will be held
    device.generator.stop(4500);
    device.run_until(20000);
    size_t tone = 0;
    for (const ToneRun& run : tone_runs(device.samples)) tone += run.length;
    EXPECT_EQ(tone, 3500u);
}

TEST(ToneGenerator, At48000HzA4000HzToneIsSixSamplesUpAndSixDown) {
    Device device(48000, 480, 480, 480);
    device.generator.start(4000, 0);
    device.generator.stop(24);
    device.run_until(960);
    std::vector<int16_t> expected(24);
    for (int i = 0; i < 24; ++i) expected[i] = (i / 6) % 2 ? -kAmplitude : kAmplitude;
    std::vector<int16_t> got(device.samples.begin(), device.samples.begin() + 24);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(device.samples[24], 0);
}

TEST(ToneGenerator, SuccessiveTonesEachKeepTheirLengthAndPitch) {
    struct Case {
        int block, lead, period;
    };
    for (Case c : {Case{256, 256, 256}, Case{512, 1536, 512}, Case{1024, 2048, 3072},
                   Case{2048, 2048, 500}}) {
        Device device(48000, c.block, c.lead, c.period);
        // A beep, a pause, then 2000 Hz changing straight to 1000 Hz.
        device.generator.start(4000, 1000);
        device.run_until(5800);
        device.generator.stop(5800);
        device.run_until(20000);
        device.generator.start(2000, 20000);
        device.generator.start(2000, 21000);  // the same pitch again goes on sounding
        device.run_until(29600);
        device.generator.start(1000, 29600);
        device.run_until(39200);
        device.generator.stop(39200);
        device.run_until(60000);

        std::vector<ToneRun> runs = tone_runs(device.samples);
        ASSERT_EQ(runs.size(), 2u) << "the change of pitch leaves no gap; block " << c.block;
        EXPECT_EQ(runs[0].length, 4800u);
        EXPECT_NEAR(runs[0].crossings, 800, 1);
        EXPECT_EQ(runs[1].length, 9600u + 9600u);
        // 2000 Hz for 200 ms and 1000 Hz for 200 ms: 400 + 200 periods.
        EXPECT_NEAR(runs[1].crossings, 2 * (400 + 200), 2);
    }
}

TEST(ToneGenerator, AToneShorterThanABlockAndSilenceAlone) {
    Device device(48000, 4096, 4096, 4096);
    device.generator.stop(10);  // nothing sounds: nothing to stop
    device.generator.start(0, 20);
    device.run_until(8192);
    EXPECT_TRUE(tone_runs(device.samples).empty());
    EXPECT_EQ(device.samples[100], 0) << "silence is zero, not left over";

    device.generator.start(4000, 8192);
    device.generator.stop(8192 + 100);
    device.run_until(3 * 8192);
    std::vector<ToneRun> runs = tone_runs(device.samples);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].length, 100u);
}

}  // namespace
}  // namespace nascora

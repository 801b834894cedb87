// SPDX-License-Identifier: MIT
// The speaker's square wave, as the audio device asks for it block by block.
//
// A tone lasts exactly as long as the program held it: from start() to
// stop() on the caller's clock, counted in samples. While a tone is still
// sounding its end is unknown, so the generator keeps one block behind the
// clock and starts a tone only once it has been held for three blocks
// (a change of pitch goes straight on); it then never has more tone out than
// the program has held, whatever the block size, and stop() leaves exactly
// the rest to play.
#pragma once

#include <array>
#include <cstdint>

namespace nascora {

class ToneGenerator {
public:
    ToneGenerator(int rate, int16_t amplitude) : rate_(rate), amplitude_(amplitude) {}

    // Times are in samples of the caller's steady clock.
    void start(int hz, int64_t now);
    void stop(int64_t now);

    // The next `count` samples, asked for at `now`.
    void fill(int16_t* out, int count, int64_t now);

    // True while some tone is still to be played out.
    bool busy() const { return size_ > 0; }

private:
    struct Tone {
        int hz;
        int64_t start;
        int64_t length;  // -1 while it sounds
        int64_t played;
        bool begun;  // sounding, or going on from the tone before it
        int phase;   // 0 to rate - 1 through each period
    };
    static constexpr int kQueued = 8;

    Tone& at(int i) { return queue_[(head_ + i) % kQueued]; }
    // Plays up to `count` samples of the tone into out; returns how many.
    int play(Tone& tone, int16_t* out, int count);

    int rate_;
    int16_t amplitude_;
    std::array<Tone, kQueued> queue_{};
    int head_ = 0;
    int size_ = 0;
};

}  // namespace nascora

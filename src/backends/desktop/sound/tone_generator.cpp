// SPDX-License-Identifier: MIT
#include "backends/desktop/sound/tone_generator.h"

#include <algorithm>

namespace nascora {

void ToneGenerator::start(int hz, int64_t now) {
    if (hz <= 0) return stop(now);
    // A change of pitch while sounding goes on without a break.
    bool follows_on = size_ > 0 && at(size_ - 1).length < 0;
    if (follows_on) {
        if (at(size_ - 1).hz == hz) return;  // the speaker already sounds this pitch
        stop(now);
    }
    if (size_ == kQueued) return;  // cannot happen at the program's pace; the tone is lost
    at(size_++) = Tone{hz, now, -1, 0, follows_on, 0};
}

void ToneGenerator::stop(int64_t now) {
    if (size_ == 0) return;
    Tone& last = at(size_ - 1);
    if (last.length < 0) last.length = std::max<int64_t>(0, now - last.start);
}

int ToneGenerator::play(Tone& tone, int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = tone.phase < rate_ / 2 ? amplitude_ : static_cast<int16_t>(-amplitude_);
        tone.phase = (tone.phase + tone.hz) % rate_;
    }
    tone.played += count;
    return count;
}

void ToneGenerator::fill(int16_t* out, int count, int64_t now) {
    int done = 0;
    while (done < count && size_ > 0) {
        Tone& tone = at(0);
        if (tone.length >= 0) {
            // Its length is known: play the rest, then the next tone.
            int64_t rest = std::max<int64_t>(0, tone.length - tone.played);
            done += play(tone, out + done, static_cast<int>(std::min<int64_t>(count - done, rest)));
            if (tone.played >= tone.length) {
                head_ = (head_ + 1) % kQueued;
                --size_;
            }
            continue;
        }
        int64_t held = now - tone.start;
        if (!tone.begun && held < 3 * static_cast<int64_t>(count)) break;
        tone.begun = true;
        // Stay one block behind what has been held, so the tone never
        // outlasts it.
        int64_t ahead = held - count - tone.played;
        done +=
            play(tone, out + done, static_cast<int>(std::clamp<int64_t>(ahead, 0, count - done)));
        break;
    }
    std::fill(out + done, out + count, 0);
}

}  // namespace nascora

// The PC speaker through SDL audio: a square wave while a tone is on. With
// no audio device the speaker stays silent, without a word.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

#include "backends/sdl/sdl_tone.h"

namespace nascora {

class SdlAudio {
public:
    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() { close(); }

    // Opens the audio subsystem and a device, apart from video.
    void open();
    void close();
    // A tone of `hz`, or silence for 0.
    void tone(int hz);

private:
    static void callback(void* self, Uint8* stream, int len);
    // Samples of the steady clock since the device was opened.
    int64_t now() const;

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    std::optional<ToneGenerator> generator_;
    std::chrono::steady_clock::time_point epoch_;
};

}  // namespace nascora

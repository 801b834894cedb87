#include "backends/sdl/sdl_audio.h"

#include "backends/sdl/sdl_quiet_stderr.h"

namespace nascora {

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;  // samples a callback; about 11 ms
// A moderate volume, about a sixth of full scale, like a small speaker.
constexpr int16_t kAmplitude = 5000;
// The longest close waits for a stopped beep to play out.
constexpr int kDrainMs = 250;

}  // namespace

void SdlAudio::open() {
    if (device_) return;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBlock;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    generator_.emplace(kRate, kAmplitude);
    epoch_ = std::chrono::steady_clock::now();
    // No changes allowed: SDL converts to whatever the device takes, so the
    // callback always sees 48000 mono samples a second.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::close() {
    if (!subsystem_) return;
    if (device_) {
        // A beep that was just stopped still has its last blocks to play;
        // let it finish rather than cut it short.
        tone(0);
        for (int waited = 0; waited < kDrainMs; waited += 5) {
            SDL_LockAudioDevice(device_);
            bool busy = generator_->busy();
            SDL_UnlockAudioDevice(device_);
            if (!busy) break;
            SDL_Delay(5);
        }
    }
    QuietStderr quiet;
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudio::tone(int hz) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    if (hz > 0)
        generator_->start(hz, now());
    else
        generator_->stop(now());
    SDL_UnlockAudioDevice(device_);
}

int64_t SdlAudio::now() const {
    auto passed = std::chrono::steady_clock::now() - epoch_;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(passed).count();
    constexpr int64_t kSecond = 1'000'000'000;
    return ns / kSecond * kRate + ns % kSecond * kRate / kSecond;
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->generator_->fill(reinterpret_cast<int16_t*>(stream), len / 2, audio->now());
}

}  // namespace nascora

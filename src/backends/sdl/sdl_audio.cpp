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

SdlAudio::SdlAudio() : generator_(kRate, kAmplitude), epoch_(std::chrono::steady_clock::now()) {}

void SdlAudio::open_in_background() {
    if (opener_.joinable()) return;
    {
        std::lock_guard lock(tones_);
        stopping_ = false;
    }
    opener_ = std::thread([this] { open_and_keep(); });
}

void SdlAudio::open_and_keep() {
    SDL_AudioDeviceID device = 0;
    {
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
        // No changes allowed: SDL converts to whatever the device takes, so
        // the callback always sees 48000 mono samples a second. The device
        // opens paused.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    }
    if (!device) return;
    {
        std::lock_guard control(control_);
        device_ = device;
        bool resume;
        {
            std::lock_guard lock(tones_);
            resume = running_;  // a tone came first
        }
        if (resume) SDL_PauseAudioDevice(device_, 0);
    }
    std::unique_lock lock(tones_);
    for (;;) {
        quiet_.wait(lock, [this] { return stopping_ || (running_ && !generator_.busy()); });
        if (stopping_) return;
        lock.unlock();
        {
            std::lock_guard control(control_);
            bool pause;
            {
                std::lock_guard again(tones_);
                pause = running_ && !generator_.busy();
                if (pause) running_ = false;
            }
            if (pause) SDL_PauseAudioDevice(device_, 1);
        }
        lock.lock();
    }
}

void SdlAudio::close() {
    if (!opener_.joinable()) return;
    tone(0);
    // A beep that was just stopped still has its last blocks to play; let
    // it finish rather than cut it short.
    for (int waited = 0; waited < kDrainMs; waited += 5) {
        {
            std::lock_guard control(control_);
            std::lock_guard lock(tones_);
            if (!device_ || !generator_.busy()) break;
        }
        SDL_Delay(5);
    }
    {
        std::lock_guard lock(tones_);
        stopping_ = true;
        quiet_.notify_all();
    }
    opener_.join();
    QuietStderr quiet;
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    std::lock_guard lock(tones_);
    running_ = false;
    generator_ = ToneGenerator(kRate, kAmplitude);
}

void SdlAudio::tone(int hz) {
    std::lock_guard control(control_);
    bool resume = false;
    {
        std::lock_guard lock(tones_);
        if (hz > 0) {
            generator_.start(hz, now());
            resume = !running_;
            running_ = true;
        } else {
            generator_.stop(now());
        }
    }
    if (resume && device_) SDL_PauseAudioDevice(device_, 0);
}

int64_t SdlAudio::now() const {
    auto passed = std::chrono::steady_clock::now() - epoch_;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(passed).count();
    constexpr int64_t kSecond = 1'000'000'000;
    return ns / kSecond * kRate + ns % kSecond * kRate / kSecond;
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::lock_guard lock(audio->tones_);
    audio->generator_.fill(reinterpret_cast<int16_t*>(stream), len / 2, audio->now());
    if (!audio->generator_.busy()) audio->quiet_.notify_all();
}

}  // namespace nascora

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
// How long a paused device stays open for the next beep.
constexpr auto kKeptOpen = std::chrono::seconds(1);

}  // namespace

SdlAudio::SdlAudio() : generator_(kRate, kAmplitude), epoch_(std::chrono::steady_clock::now()) {}

void SdlAudio::open_in_background() {
    if (keeper_.joinable()) return;
    stopping_ = false;
    keeper_ = std::thread([this] { keep(); });
}

bool SdlAudio::start_subsystem() {
    QuietStderr quiet;
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void SdlAudio::keep() {
    subsystem_ = start_subsystem();
    bool playing = false;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        bool sounding = generator_.busy();
        if (sounding && !device_) {
            lock.unlock();
            if (!subsystem_) subsystem_ = start_subsystem();
            SDL_AudioDeviceID device = 0;
            if (subsystem_) {
                SDL_AudioSpec want{};
                want.freq = kRate;
                want.format = AUDIO_S16SYS;
                want.channels = 1;
                want.samples = kBlock;
                want.callback = &SdlAudio::callback;
                want.userdata = this;
                // No changes allowed: SDL converts to whatever the device
                // takes, so the callback always sees 48000 mono samples a
                // second. The device opens paused.
                QuietStderr quiet;
                device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            }
            lock.lock();
            device_ = device;
            // No device: this tone stays silent, and nothing is left to
            // play out. The next tone tries again.
            if (!device) generator_ = ToneGenerator(kRate, kAmplitude);
        } else if (sounding != playing && device_) {
            // Never under the lock: pausing waits for the callback, which
            // takes it.
            lock.unlock();
            SDL_PauseAudioDevice(device_, sounding ? 0 : 1);
            lock.lock();
            playing = sounding;
        } else if (!sounding && (device_ || subsystem_)) {
            if (changed_.wait_for(lock, kKeptOpen,
                                  [this] { return stopping_ || generator_.busy(); }))
                continue;
            // A second of silence: the device and the subsystem go, for
            // some of SDL's drivers keep a thread that looks for new
            // devices several times a second.
            lock.unlock();
            if (device_) SDL_CloseAudioDevice(device_);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            lock.lock();
            device_ = 0;
            subsystem_ = false;
            playing = false;
        } else {
            changed_.wait(lock);
        }
    }
}

void SdlAudio::close() {
    if (!keeper_.joinable()) return;
    tone(0);
    // A beep that was just stopped still has its last blocks to play; let
    // it finish rather than cut it short.
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(kDrainMs),
                          [this] { return !generator_.busy() || !device_; });
        stopping_ = true;
        changed_.notify_all();
    }
    keeper_.join();
    QuietStderr quiet;
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    generator_ = ToneGenerator(kRate, kAmplitude);
}

void SdlAudio::tone(int hz) {
    std::lock_guard lock(mutex_);
    if (hz > 0)
        generator_.start(hz, now());
    else
        generator_.stop(now());
    changed_.notify_all();
}

int64_t SdlAudio::now() const {
    auto passed = std::chrono::steady_clock::now() - epoch_;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(passed).count();
    constexpr int64_t kSecond = 1'000'000'000;
    return ns / kSecond * kRate + ns % kSecond * kRate / kSecond;
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::lock_guard lock(audio->mutex_);
    audio->generator_.fill(reinterpret_cast<int16_t*>(stream), len / 2, audio->now());
    if (!audio->generator_.busy()) audio->changed_.notify_all();
}

}  // namespace nascora

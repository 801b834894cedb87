// SPDX-License-Identifier: MIT
#include "backends/sdl/sound/sdl_audio.h"

#include <algorithm>

#include "backends/sdl/window/sdl_quiet_stderr.h"

namespace nascora {

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;  // samples a callback; about 11 ms
// A moderate volume, about a sixth of full scale, like a small speaker.
constexpr int16_t kAmplitude = 5000;
// The longest close waits for a stopped beep to play out (a tone leaves at
// most three blocks, some 32 ms, once stopped), as long as the device keeps
// asking for blocks: one that has asked for none in a while is stuck ...
constexpr auto kDrain = std::chrono::milliseconds(100);
constexpr auto kStalled = std::chrono::milliseconds(40);
// ... and then for the device and the subsystem to close, which takes a
// few milliseconds unless the sound server hangs.
constexpr auto kClosing = std::chrono::milliseconds(50);
// How long a paused device stays open for the next beep.
constexpr auto kKeptOpen = std::chrono::seconds(1);

// Starts SDL's audio subsystem, the sound library silenced first; false
// when it cannot.
bool start_subsystem() {
    quiet_sound_library();
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

}  // namespace

SdlAudio::Speaker::Speaker()
    : generator(kRate, kAmplitude), epoch(std::chrono::steady_clock::now()) {}

void SdlAudio::Speaker::close_all() {
    if (device) SDL_CloseAudioDevice(device);
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::SdlAudio() : speaker_(std::make_shared<Speaker>()) {}

void SdlAudio::open_in_background() {
    if (keeper_.joinable() || left_behind_) return;
    {
        std::lock_guard lock(speaker_->mutex);
        speaker_->stopping = false;
        speaker_->ended = false;
    }
    // The thread holds the speaker too, in case it is left behind.
    keeper_ = std::thread([speaker = speaker_] { speaker->keep(); });
}

void SdlAudio::Speaker::keep() {
    subsystem = start_subsystem();
    bool playing = false;
    std::unique_lock lock(mutex);
    while (!stopping) {
        bool sounding = generator.busy();
        if (sounding && !device) {
            lock.unlock();
            if (!subsystem) subsystem = start_subsystem();
            SDL_AudioDeviceID opened = 0;
            if (subsystem) {
                SDL_AudioSpec want{};
                want.freq = kRate;
                want.format = AUDIO_S16SYS;
                want.channels = 1;
                want.samples = kBlock;
                want.callback = &Speaker::callback;
                want.userdata = this;
                // No changes allowed: SDL converts to whatever the device
                // takes, so the callback always sees 48000 mono samples a
                // second. The device opens paused.
                opened = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            }
            lock.lock();
            device = opened;
            // No device: this tone stays silent, and nothing is left to
            // play out. The next tone tries again.
            if (!device) generator = ToneGenerator(kRate, kAmplitude);
        } else if (sounding != playing && device) {
            // Never under the lock: pausing waits for the callback, which
            // takes it.
            lock.unlock();
            SDL_PauseAudioDevice(device, sounding ? 0 : 1);
            lock.lock();
            playing = sounding;
            last_sign_of_life = std::chrono::steady_clock::now();
        } else if (!sounding && (device || subsystem)) {
            if (changed.wait_for(lock, kKeptOpen, [this] { return stopping || generator.busy(); }))
                continue;
            // A second of silence: the device and the subsystem go, for
            // some of SDL's drivers keep a thread that looks for new
            // devices several times a second.
            lock.unlock();
            close_all();
            lock.lock();
            device = 0;
            subsystem = false;
            playing = false;
        } else {
            changed.wait(lock);
        }
    }
    lock.unlock();
    close_all();
    lock.lock();
    device = 0;
    subsystem = false;
    generator = ToneGenerator(kRate, kAmplitude);
    ended = true;
    changed.notify_all();
}

bool SdlAudio::close() {
    if (!keeper_.joinable()) return !left_behind_;
    tone(0);
    Speaker& speaker = *speaker_;
    std::unique_lock lock(speaker.mutex);
    // A beep that was just stopped still has its last blocks to play; let
    // it finish rather than cut it short.
    using Clock = std::chrono::steady_clock;
    Clock::time_point give_up = Clock::now() + kDrain;
    while (speaker.generator.busy() && speaker.device) {
        Clock::time_point stalled = speaker.last_sign_of_life + kStalled;
        Clock::time_point now = Clock::now();
        if (now >= give_up || now >= stalled) break;
        speaker.changed.wait_until(lock, std::min(give_up, stalled));
    }
    speaker.stopping = true;
    speaker.changed.notify_all();
    if (!speaker.changed.wait_for(lock, kClosing, [&] { return speaker.ended; })) {
        // Stuck in the sound library: nothing here can free it.
        keeper_.detach();
        left_behind_ = true;
        return false;
    }
    lock.unlock();
    keeper_.join();
    return true;
}

void SdlAudio::tone(int hz) {
    Speaker& speaker = *speaker_;
    std::lock_guard lock(speaker.mutex);
    if (hz > 0)
        speaker.generator.start(hz, speaker.now());
    else
        speaker.generator.stop(speaker.now());
    speaker.changed.notify_all();
}

int64_t SdlAudio::Speaker::now() const {
    auto passed = std::chrono::steady_clock::now() - epoch;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(passed).count();
    constexpr int64_t kSecond = 1'000'000'000;
    return ns / kSecond * kRate + ns % kSecond * kRate / kSecond;
}

void SdlAudio::Speaker::callback(void* self, Uint8* stream, int len) {
    auto* speaker = static_cast<Speaker*>(self);
    std::lock_guard lock(speaker->mutex);
    speaker->last_sign_of_life = std::chrono::steady_clock::now();
    speaker->generator.fill(reinterpret_cast<int16_t*>(stream), len / 2, speaker->now());
    if (!speaker->generator.busy()) speaker->changed.notify_all();
}

}  // namespace nascora

// SPDX-License-Identifier: MIT
#include "backends/win32/win32_speaker.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <array>
#include <chrono>
#include <vector>

namespace nascora::win32 {

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;  // samples a buffer; about 11 ms
constexpr int kBuffers = 4;  // queued at once
constexpr int16_t kAmplitude = 5000;
// A beep just stopped has a few blocks to play out; the longest close waits
// for that, and then for the thread to end.
constexpr auto kClosing = std::chrono::milliseconds(150);
constexpr auto kKeptOpen = std::chrono::seconds(1);

// 48000 signed 16-bit mono samples a second.
WAVEFORMATEX speaker_format() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kRate * 2;
    return format;
}

}  // namespace

struct Speaker::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    ToneGenerator generator{kRate, kAmplitude};
    bool stopping = false;
    bool ended = false;
    std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();

    int64_t now() const {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now() - epoch)
                      .count();
        constexpr int64_t kSecond = 1'000'000'000;
        return ns / kSecond * kRate + ns % kSecond * kRate / kSecond;
    }

    // The speaker's thread: the device while tones sound, until stopping.
    void keep();
    // Plays what the generator has until it is idle for a second; false
    // when no device opens.
    bool play(std::unique_lock<std::mutex>& lock);
};

bool Speaker::Shared::play(std::unique_lock<std::mutex>& lock) {
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    WAVEFORMATEX format = speaker_format();
    HWAVEOUT device = nullptr;
    // No call into the device holds the lock: a driver that hangs (Wine
    // with no sound device, say) holds this thread, never a tone's caller.
    lock.unlock();
    MMRESULT opened = waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done),
                                  0, CALLBACK_EVENT);
    std::array<std::vector<int16_t>, kBuffers> samples;
    std::array<WAVEHDR, kBuffers> headers{};
    if (opened == MMSYSERR_NOERROR) {
        for (int i = 0; i < kBuffers; ++i) {
            samples[i].resize(kBlock);
            headers[i].lpData = reinterpret_cast<LPSTR>(samples[i].data());
            headers[i].dwBufferLength = kBlock * 2;
            waveOutPrepareHeader(device, &headers[i], sizeof(WAVEHDR));
            headers[i].dwFlags |= WHDR_DONE;
        }
    }
    lock.lock();
    if (opened != MMSYSERR_NOERROR) {
        CloseHandle(done);
        generator = ToneGenerator(kRate, kAmplitude);  // this tone stays silent
        return false;
    }
    auto idle_since = std::chrono::steady_clock::now();
    while (!stopping || generator.busy()) {
        if (generator.busy()) idle_since = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - idle_since > kKeptOpen) break;
        for (WAVEHDR& header : headers) {
            if (!(header.dwFlags & WHDR_DONE)) continue;
            int16_t* out = reinterpret_cast<int16_t*>(header.lpData);
            generator.fill(out, kBlock, now());
            header.dwFlags &= ~WHDR_DONE;
            lock.unlock();
            waveOutWrite(device, &header, sizeof(WAVEHDR));
            lock.lock();
        }
        lock.unlock();
        WaitForSingleObject(done, 20);
        lock.lock();
    }
    lock.unlock();
    waveOutReset(device);
    for (WAVEHDR& header : headers) waveOutUnprepareHeader(device, &header, sizeof(WAVEHDR));
    waveOutClose(device);
    CloseHandle(done);
    lock.lock();
    return true;
}

void Speaker::Shared::keep() {
    // Finding the devices loads Windows' audio drivers, which takes long the
    // first time: done now, not when the first beep waits for it.
    waveOutGetNumDevs();
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (generator.busy())
            play(lock);
        else
            changed.wait(lock);
    }
    ended = true;
    changed.notify_all();
}

Speaker::Speaker() : shared_(std::make_shared<Shared>()) {}

void Speaker::open_in_background() {
    if (keeper_.joinable() || left_behind_) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = false;
        shared_->ended = false;
    }
    keeper_ = std::thread([shared = shared_] { shared->keep(); });
}

void Speaker::tone(int hz) {
    std::lock_guard lock(shared_->mutex);
    if (hz > 0)
        shared_->generator.start(hz, shared_->now());
    else
        shared_->generator.stop(shared_->now());
    shared_->changed.notify_all();
}

bool Speaker::close() {
    if (!keeper_.joinable()) return !left_behind_;
    std::unique_lock lock(shared_->mutex);
    shared_->generator.stop(shared_->now());
    shared_->stopping = true;
    shared_->changed.notify_all();
    if (!shared_->changed.wait_for(lock, kClosing, [&] { return shared_->ended; })) {
        keeper_.detach();
        left_behind_ = true;
        return false;
    }
    lock.unlock();
    keeper_.join();
    return true;
}

}  // namespace nascora::win32

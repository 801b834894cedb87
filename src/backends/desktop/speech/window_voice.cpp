// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/window_voice.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>

#include "backends/desktop/speech/screen_reader_setting.h"
#include "backends/desktop/speech/speech_dispatcher.h"
#include "backends/screen_text/spoken_sentences.h"

namespace nascora {

namespace {

// The longest the program's end waits for the voice: as long as it waits
// for the sound device.
constexpr std::chrono::milliseconds kClosing{150};

}  // namespace

WindowVoice::WindowVoice(WindowOptions::Speech speech)
    : speech_(speech), shared_(std::make_shared<Shared>()) {}

void WindowVoice::start() {
    if (speech_ == WindowOptions::Speech::off || thread_.joinable() || closed_) return;
    thread_ = std::thread(&WindowVoice::speak, shared_, speech_);
}

void WindowVoice::begin_closing() {
    if (closed_) return;
    closed_ = true;
    closing_since_ = std::chrono::steady_clock::now();
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
}

void WindowVoice::close() {
    begin_closing();
    if (!thread_.joinable()) return;
    std::unique_lock lock(shared_->mutex);
    if (!shared_->changed.wait_until(lock, closing_since_ + kClosing,
                                     [this] { return shared_->ended; })) {
        // Waiting on a server that does not answer: nothing here can free it.
        lock.unlock();
        thread_.detach();
        return;
    }
    lock.unlock();
    thread_.join();
}

void WindowVoice::program_waits(const ScreenReading* reading, bool keys_behind) {
    if (speech_ == WindowOptions::Speech::off) return;
    std::lock_guard lock(shared_->mutex);
    shared_->spoken.program_waits(reading, keys_behind);
    shared_->changed.notify_all();
}

void WindowVoice::program_woke() {
    if (speech_ == WindowOptions::Speech::off) return;
    std::lock_guard lock(shared_->mutex);
    shared_->spoken.program_woke();
}

void WindowVoice::key_down(int key) {
    if (speech_ == WindowOptions::Speech::off) return;
    std::lock_guard lock(shared_->mutex);
    shared_->spoken.key_down(key, SpokenScreen::Clock::now());
}

void WindowVoice::key_up(int key) {
    if (speech_ == WindowOptions::Speech::off) return;
    std::lock_guard lock(shared_->mutex);
    shared_->spoken.key_up(key);
    shared_->changed.notify_all();
}

void WindowVoice::all_keys_up() {
    if (speech_ == WindowOptions::Speech::off) return;
    std::lock_guard lock(shared_->mutex);
    shared_->spoken.all_keys_up();
    shared_->changed.notify_all();
}

void WindowVoice::speak(std::shared_ptr<Shared> shared, WindowOptions::Speech speech) {
    // A server that goes away while it is written to must not end the
    // program: the write fails on this thread alone.
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);

    bool told = speech == WindowOptions::Speech::on;
    SpeechDispatcher server;
    std::string why;
    bool speaking = told || desktop_screen_reader_on();
    if (speaking && !server.open(why)) {
        speaking = false;
        if (told) std::fprintf(stderr, "nascora: no speech: %s\n", why.c_str());
    }
    std::unique_lock lock(shared->mutex);
    while (speaking && !shared->stopping) {
        std::string text = shared->spoken.take(SpokenScreen::Clock::now());
        if (!text.empty()) {
            lock.unlock();
            bool said = server.say(spoken_sentences(text));
            lock.lock();
            if (!said) {
                speaking = false;
                if (told)
                    std::fprintf(stderr,
                                 "nascora: no speech: speech-dispatcher stopped answering\n");
            }
            continue;
        }
        if (auto due = shared->spoken.due())
            shared->changed.wait_until(lock, *due);
        else
            shared->changed.wait(lock);
    }
    lock.unlock();
    // The program ends: what it was saying ends with it.
    server.cancel();
    server.close();
    lock.lock();
    shared->ended = true;
    shared->changed.notify_all();
}

}  // namespace nascora

// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/window_voice.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "backends/desktop/speech/reconnection.h"
#include "backends/desktop/speech/screen_reader_watch.h"
#include "backends/desktop/speech/speech_dispatcher.h"
#include "backends/desktop/speech/spoken_words.h"
#include "backends/screen_text/spoken_sentences.h"

namespace nascora {

namespace {

// The longest the program's end waits for the voice: as long as it waits
// for the sound device.
constexpr std::chrono::milliseconds kClosing{150};
// How long an announcement waits for the desktop's word on the screen
// reader: the first, and the others.
constexpr std::chrono::milliseconds kFirstLook{1000};
constexpr std::chrono::milliseconds kLook{300};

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

void WindowVoice::screen_reader_reads_window(bool listening) {
    if (speech_ != WindowOptions::Speech::desktop) return;
    std::lock_guard lock(shared_->mutex);
    shared_->reader_reads_window = listening;
}

void WindowVoice::speak(std::shared_ptr<Shared> shared, WindowOptions::Speech speech) {
    // A server that goes away while it is written to must not end the
    // program: the write fails on this thread alone.
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);

    bool told = speech == WindowOptions::Speech::on;
    std::optional<ScreenReaderWatch> watch;
    if (!told) watch.emplace();
    // The first look loads the bus's library: given longer.
    std::chrono::milliseconds look_limit = kFirstLook;
    SpeechDispatcher server;
    Reconnection reconnection;
    std::string unsaid;  // an announcement waiting for the server
    std::unique_lock lock(shared->mutex);
    while (!shared->stopping) {
        auto now = SpokenScreen::Clock::now();
        std::string text = shared->spoken.take(now);
        if (!text.empty() && watch) {
            // Said only while the desktop's screen reader is on, as it is
            // now, and does not read the window itself.
            bool read_by_reader = shared->reader_reads_window;
            lock.unlock();
            bool wanted = !read_by_reader && watch->on(look_limit);
            if (!read_by_reader) look_limit = kLook;
            if (!wanted && server.connected()) {
                server.cancel();
                server.close();
            }
            lock.lock();
            if (!wanted) {
                unsaid.clear();
                continue;
            }
        }
        if (!text.empty()) unsaid = text;
        if (!unsaid.empty() && reconnection.may_try(now)) {
            std::vector<std::string> sentences;
            for (const std::string& sentence : spoken_sentences(unsaid))
                sentences.push_back(spoken_words(sentence));
            unsaid.clear();
            lock.unlock();
            std::string why;
            bool lost = server.connected();
            bool said = server.open(why) && server.say(sentences);
            // A broken connection may be a server restarted: once more,
            // afresh.
            lost = lost && !said;
            if (lost) said = server.open(why) && server.say(sentences);
            lock.lock();
            if (said) {
                reconnection.succeeded();
            } else if (reconnection.failed(SpokenScreen::Clock::now()) && told) {
                if (lost || why.empty()) why = "speech-dispatcher stopped answering";
                std::fprintf(stderr, "nascora: no speech: %s\n", why.c_str());
            }
            continue;
        }
        // A burst of keys: the desktop is asked meanwhile, its answer
        // ready when the burst has settled.
        if (watch && shared->spoken.due()) watch->look_soon();
        std::optional<SpokenScreen::Clock::time_point> wake = shared->spoken.due();
        if (!unsaid.empty()) wake = reconnection.next_try();
        if (wake)
            shared->changed.wait_until(lock, *wake);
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

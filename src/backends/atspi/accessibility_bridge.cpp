// SPDX-License-Identifier: MIT
#include "backends/atspi/accessibility_bridge.h"

#include <cstdio>
#include <cstdlib>

#include "backends/atspi/accessible_screen.h"
#include "backends/atspi/atk_key_listeners.h"
#include "backends/atspi/atk_library.h"
#include "backends/atspi/atk_widgets.h"
#include "backends/atspi/bus_key_listeners.h"
#include "platform/quoted.h"

namespace nascora {

// What the other threads leave for the bridge's, under the lock.
struct AccessibilityBridge::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<ScreenReading> reading;
    std::optional<std::string> title;
    std::optional<bool> focused;
    bool told = false;     // an update is on its way to the main loop
    bool running = false;  // the main loop runs and takes updates
    bool stopping = false;
    bool stopped = false;
    const AtkLibrary* atk = nullptr;
    GMainLoop* loop = nullptr;
    std::unique_ptr<AtkWidgets> widgets;
    AccessibleScreen screen;
    ScreenReading read;  // the last reading of a screen
    BusKeyListeners key_listeners;
    // The keys asked of and not yet answered to the window, from
    // `answered` on: shown one after the other from `next_key` on, each
    // taken (1) or not (0) once shown, -1 before; each the program's once
    // past its bound.
    std::vector<KeyStroke> keys;
    std::vector<int> taken;
    std::vector<std::chrono::steady_clock::time_point> due;
    size_t next_key = 0;
    size_t answered = 0;
    unsigned batch = 0;  // changes when the keys are withdrawn
    bool window_waiting = false;
    std::function<void()> key_answered;
    bool showing_keys = false;  // on the bridge's thread only
};

namespace {

// On the main loop: everything left since the last time.
gboolean apply(gpointer data) {
    auto& shared = *static_cast<AccessibilityBridge::Shared*>(data);
    std::optional<ScreenReading> reading;
    std::optional<std::string> title;
    std::optional<bool> focused;
    {
        std::lock_guard lock(shared.mutex);
        shared.told = false;
        if (shared.stopping) {
            shared.atk->main_loop_quit(shared.loop);
            return G_SOURCE_REMOVE;
        }
        reading.swap(shared.reading);
        title.swap(shared.title);
        focused.swap(shared.focused);
    }
    if (title) shared.widgets->retitle(*title);
    if (reading) {
        shared.screen = accessible_screen(*reading, shared.read, shared.screen);
        if (!reading->screen.empty()) shared.read = std::move(*reading);
        shared.widgets->show(shared.screen);
    }
    if (focused) shared.widgets->window_focused(*focused);
    return G_SOURCE_REMOVE;
}

// On the main loop: the keys the window waits on, in order. Showing one
// runs a main loop of the bridge's while the bus answers, where this is
// called again; the outer call goes on with the keys.
gboolean show_keys(gpointer data) {
    auto& shared = *static_cast<AccessibilityBridge::Shared*>(data);
    if (shared.showing_keys) return G_SOURCE_REMOVE;
    shared.showing_keys = true;
    for (;;) {
        KeyStroke key;
        size_t index;
        unsigned batch;
        {
            std::lock_guard lock(shared.mutex);
            if (shared.next_key >= shared.keys.size()) break;
            index = shared.next_key++;
            key = shared.keys[index];
            batch = shared.batch;
        }
        bool taken = key_taken(key);
        std::lock_guard lock(shared.mutex);
        // Given to the program meanwhile: too late.
        if (batch != shared.batch) continue;
        shared.taken[index] = taken ? 1 : 0;
        shared.changed.notify_all();
        if (!shared.window_waiting && shared.key_answered) shared.key_answered();
    }
    shared.showing_keys = false;
    return G_SOURCE_REMOVE;
}

void say(bool verbose, const std::string& line) {
    if (verbose) std::fprintf(stderr, "nascora: %s\n", line.c_str());
}

// What the libraries would print themselves (a display already gone, a
// bus that went) is the bridge's business alone: one line of ours with
// --verbose, nothing otherwise, so that the program's own lines stay the
// only ones on its standard error.
void libraries_said(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer verbose) {
    if (*static_cast<const bool*>(verbose))
        std::fprintf(stderr, "nascora: the accessibility bus's %s said %s\n",
                     domain ? domain : "library", in_quotes(message ? message : "").c_str());
}

void serve(std::shared_ptr<AccessibilityBridge::Shared> shared, bool verbose) {
    const AtkLibrary& atk = atk_library();
    auto give_up = [&](const std::string& why) {
        say(verbose, "the window is not on the accessibility bus: " + why);
        std::lock_guard lock(shared->mutex);
        shared->stopped = true;
        shared->changed.notify_all();
    };
    if (!atk.loaded()) return give_up(atk.error);
    static bool verbose_logs;
    verbose_logs = verbose;
    atk.log_set_default_handler(libraries_said, &verbose_logs);
    shared->atk = &atk;
    shared->widgets = std::make_unique<AtkWidgets>(atk);
    shared->loop = atk.main_loop_new(nullptr, false);
    // Asked to stay off the bus, the window does not go near it.
    if (std::getenv("NO_AT_BRIDGE")) return give_up("NO_AT_BRIDGE is set");
    std::string why;
    bool watching = shared->key_listeners.listen(why);
    // The bridge finds the bus and registers the application; it says
    // nothing of why it could not.
    if (atk.bridge_init(nullptr, nullptr) != 0) return give_up("no accessibility bus answers");
    say(verbose, "the window is on the accessibility bus");
    if (watching)
        shared->key_listeners.start();
    else
        say(verbose, "keys go to the window without a screen reader's look: " + why);
    {
        std::lock_guard lock(shared->mutex);
        shared->running = true;
        if (!shared->told) {
            shared->told = true;
            atk.idle_add(apply, shared.get());
        }
    }
    atk.main_loop_run(shared->loop);
    atk.bridge_cleanup();
    std::lock_guard lock(shared->mutex);
    shared->running = false;
    shared->stopped = true;
    shared->changed.notify_all();
}

}  // namespace

AccessibilityBridge::AccessibilityBridge(bool verbose)
    : verbose_(verbose), shared_(std::make_shared<Shared>()) {}

void AccessibilityBridge::start() {
    if (thread_.joinable() || started_) return;
    started_ = true;
    thread_ = std::thread(serve, shared_, verbose_);
}

void AccessibilityBridge::tell() {
    // Under the lock: at most one update on its way to the main loop.
    if (shared_->running && !shared_->told) {
        shared_->told = true;
        shared_->atk->idle_add(apply, shared_.get());
    }
}

void AccessibilityBridge::screen_now(const ScreenReading& reading) {
    std::lock_guard lock(shared_->mutex);
    shared_->reading = reading;
    tell();
}

void AccessibilityBridge::retitled(const std::string& title) {
    std::lock_guard lock(shared_->mutex);
    shared_->title = title;
    tell();
}

void AccessibilityBridge::window_focused(bool focused) {
    std::lock_guard lock(shared_->mutex);
    shared_->focused = focused;
    tell();
}

bool AccessibilityBridge::keys_listened() const {
    if (!shared_->key_listeners.listening()) return false;
    std::lock_guard lock(shared_->mutex);
    return shared_->running && !shared_->stopping;
}

void AccessibilityBridge::ask_about_keys(const std::vector<KeyStroke>& keys,
                                         std::chrono::milliseconds bound) {
    if (keys.empty()) return;
    auto due = std::chrono::steady_clock::now() + bound;
    std::lock_guard lock(shared_->mutex);
    bool showing = shared_->running && !shared_->stopping;
    for (const KeyStroke& key : keys) {
        shared_->keys.push_back(key);
        // Without the bus, at once the program's.
        shared_->taken.push_back(showing ? -1 : 0);
        shared_->due.push_back(due);
    }
    if (showing)
        shared_->atk->idle_add(show_keys, shared_.get());
    else
        shared_->next_key = shared_->keys.size();
}

std::vector<bool> AccessibilityBridge::keys_answered(bool wait) {
    std::vector<bool> verdicts;
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    auto unanswered = [&] {
        return shared.answered < shared.keys.size() && shared.taken[shared.answered] < 0;
    };
    if (!unanswered()) wait = false;
    if (wait) {
        shared.window_waiting = true;
        shared.changed.wait_until(lock, shared.due[shared.answered], [&] { return !unanswered(); });
        shared.window_waiting = false;
    }
    if (unanswered() && std::chrono::steady_clock::now() >= shared.due[shared.answered]) {
        // What was not shown in time is the program's, and what is still
        // to be shown with it.
        ++shared.batch;
        for (size_t i = shared.answered; i < shared.keys.size(); ++i)
            if (shared.taken[i] < 0) shared.taken[i] = 0;
        shared.next_key = shared.keys.size();
    }
    while (shared.answered < shared.keys.size() && shared.taken[shared.answered] >= 0)
        verdicts.push_back(shared.taken[shared.answered++] == 1);
    if (shared.answered == shared.keys.size() && shared.next_key == shared.keys.size()) {
        shared.keys.clear();
        shared.taken.clear();
        shared.due.clear();
        shared.next_key = shared.answered = 0;
    }
    return verdicts;
}

std::optional<std::chrono::steady_clock::time_point> AccessibilityBridge::keys_due() const {
    std::lock_guard lock(shared_->mutex);
    if (shared_->answered >= shared_->keys.size()) return std::nullopt;
    return shared_->due[shared_->answered];
}

void AccessibilityBridge::when_key_answered(std::function<void()> call) {
    std::lock_guard lock(shared_->mutex);
    shared_->key_answered = std::move(call);
}

void AccessibilityBridge::close() {
    if (!thread_.joinable()) return;
    bool stopped;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
        shared_->key_answered = nullptr;  // a bus that hangs keeps the thread
        if (shared_->running && !shared_->told) {
            shared_->told = true;
            shared_->atk->idle_add(apply, shared_.get());
        }
        // A bus that hangs holds only the bridge's thread, left behind
        // with what it shares kept alive for it.
        stopped = shared_->changed.wait_for(lock, std::chrono::seconds(1),
                                            [&] { return shared_->stopped; });
    }
    if (stopped)
        thread_.join();
    else
        thread_.detach();
}

}  // namespace nascora

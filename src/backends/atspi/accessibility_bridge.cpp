// SPDX-License-Identifier: MIT
#include "backends/atspi/accessibility_bridge.h"

#include <cstdio>
#include <cstdlib>

#include "backends/atspi/accessible_screen.h"
#include "backends/atspi/atk_library.h"
#include "backends/atspi/atk_widgets.h"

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
        shared.screen = accessible_screen(*reading, shared.screen);
        shared.widgets->show(shared.screen);
    }
    if (focused) shared.widgets->window_focused(*focused);
    return G_SOURCE_REMOVE;
}

void say(bool verbose, const std::string& line) {
    if (verbose) std::fprintf(stderr, "nascora: %s\n", line.c_str());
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
    shared->atk = &atk;
    shared->widgets = std::make_unique<AtkWidgets>(atk);
    shared->loop = atk.main_loop_new(nullptr, false);
    // The bridge finds the bus and registers the application; it says
    // nothing of why it could not.
    if (atk.bridge_init(nullptr, nullptr) != 0)
        return give_up(std::getenv("NO_AT_BRIDGE") ? "NO_AT_BRIDGE is set"
                                                   : "no accessibility bus answers");
    say(verbose, "the window is on the accessibility bus");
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

void AccessibilityBridge::close() {
    if (!thread_.joinable()) return;
    bool stopped;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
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

// SPDX-License-Identifier: MIT
// The window on SDL: SDL events become PC keys handed to the program's
// thread; pictures go to the screen, tones to the audio device.
#include "backends/sdl/sdl_backend.h"

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "backends/atspi/accessibility_bridge.h"
#include "backends/desktop/speech/window_voice.h"
#include "backends/desktop/window_title.h"
#include "backends/sdl/pictures/sdl_print_screen.h"
#include "backends/sdl/sdl_keymap.h"
#include "backends/sdl/sdl_screen.h"
#include "backends/sdl/sound/sdl_audio.h"
#include "backends/sdl/window/display_lost.h"
#include "backends/sdl/window/keys_for_screen_reader.h"
#include "backends/sdl/window/sdl_pointer.h"
#include "backends/sdl/window/sdl_quiet_stderr.h"
#include "backends/sdl/window/sdl_video_driver.h"
#include "backends/sdl/window/sdl_window_show.h"
#include "backends/sdl/window/x_key_stroke.h"
#include "backends/sdl/window/x_window_resized.h"

namespace nascora {

namespace {

// The sooner of two waits in milliseconds, -1 standing for none.
int soonest(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return a < b ? a : b;
}

class SdlDisplay : public Display {
public:
    explicit SdlDisplay(const WindowOptions& options)
        : options_(options), voice_(options.speech), bridge_(options.verbose) {}
    // Not close(): a virtual call in the destructor would not dispatch.
    ~SdlDisplay() override { close_all(); }

    bool open(std::string& why) override;
    bool finish_opening(std::string& why) override;
    void close() override { close_all(); }
    void show(const Page& page, const Palette& palette) override;
    void pump(DisplayLink& link) override;
    void wake() override;
    void tone(int hz) override { audio_.tone(hz); }
    void program_waits(const ScreenReading* reading, bool keys_behind) override;
    void program_woke() override { voice_.program_woke(); }

private:
    // Ends the sound, the speech and the window; nothing once they are gone.
    void close_all();
    void handle(const SDL_Event& event);
    void take_in(const SDL_Event& event);
    void handle_taken_in();
    void handle_window(const SDL_WindowEvent& event);
    void handle_key(const SDL_KeyboardEvent& event);
    void handle_text(const SDL_TextInputEvent& event);
    void retitle();

    WindowOptions options_;
    bool video_ = false;
    // Whether SDL's event queue takes wake events now.
    std::mutex wake_mutex_;
    bool wakeable_ = false;
    Uint32 wake_event_ = 0;
    SdlScreen screen_;
    WindowShowing showing_;
    PointerHiding pointer_;
    SdlAudio audio_;
    WindowVoice voice_;
    AccessibilityBridge bridge_;
    XWindowResized x_resized_;
    // A window whose size changed is drawn whole once more when it has kept
    // its size this long: whatever a busy machine did to the pictures drawn
    // while the size was on its way (the X server carrying it out after
    // SDL took it, the OpenGL driver sizing its buffers at its own time),
    // the last one on the screen is then drawn at the size it shows.
    static constexpr Uint64 kSettleMs = 500;
    Uint64 settle_at_ = 0;
    void size_changing() { settle_at_ = SDL_GetTicks64() + kSettleMs; }
    int settle_wait_ms() const;
    // The window's size, place and full screen, told to the options'
    // `settled` once they have held as long as a size takes to settle:
    // one write for each change that holds, none for the steps between.
    bool place_may_have_changed_ = false;
    Uint64 place_settle_at_ = 0;
    WindowPlace place_pending_;
    WindowPlace place_told_;
    void place_changing();
    void tell_settled_place();
    // The screen the program last waited on, for the title; handed over by
    // the program's thread.
    std::mutex screen_mutex_;
    std::string screen_name_;
    bool screen_renamed_ = false;
    // What one pump heard.
    std::vector<pc_keys::Key> typed_;
    // While a screen reader listens to keys: the events one pump heard,
    // handled once it has seen the keys, and how long it may take.
    static constexpr std::chrono::milliseconds kScreenReaderBound{500};
    bool screen_reader_keys_ = false;
    std::vector<SDL_Event> heard_;
    std::vector<WindowEventKind> heard_kinds_;
    // Those waiting for a key's verdict, in order, and how long they may.
    std::vector<SDL_Event> held_;
    KeysForScreenReader screen_reader_;
    int held_wait_ms() const;
    bool closed_ = false;
    // PrtSc saves the page last shown.
    PrintScreen print_screen_;
    Page shown_page_{};
    Palette shown_palette_{};
    bool shown_ = false;
};

void SdlDisplay::handle(const SDL_Event& event) {
    if (print_screen_.handle(event)) {
        screen_.repaint();  // without the note of where the picture went
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            return;
        case SDL_WINDOWEVENT:
            return handle_window(event.window);
        case SDL_KEYDOWN:
            return handle_key(event.key);
        case SDL_KEYUP:
            voice_.key_up(event.key.keysym.scancode);
            return;
        case SDL_TEXTINPUT:
            return handle_text(event.text);
        case SDL_MOUSEMOTION:
            if (screen_.owns(event.motion.windowID))
                pointer_.moved(screen_.window(), event.motion.x, event.motion.y);
            return;
        case SDL_RENDER_TARGETS_RESET:
            screen_.repaint();
            return;
        case SDL_SYSWMEVENT:
            if (x_resized_.resized(event, screen_.window())) {
                screen_.repaint();
                size_changing();
                place_may_have_changed_ = true;
            }
            return;
        default:
            return;
    }
}

void SdlDisplay::take_in(const SDL_Event& event) {
    // Behind held events, an event waits its turn.
    if (!screen_reader_keys_ && !screen_reader_.holding() && heard_.empty()) return handle(event);
    // The window system's own event lives only until the next is polled.
    WindowEventKind kind = window_event_kind(event);
    if (event.type == SDL_SYSWMEVENT) handle(event);
    if (event.type == SDL_SYSWMEVENT && kind.kind != WindowEventKind::keyboard_key) return;
    heard_.push_back(event);
    heard_kinds_.push_back(std::move(kind));
}

void SdlDisplay::handle_taken_in() {
    // The first key heard now is waited for; one heard before, whose
    // verdict is still to come, wakes the window when it comes.
    bool fresh = !screen_reader_.holding();
    bridge_.ask_about_keys(screen_reader_.hold(heard_kinds_), kScreenReaderBound);
    heard_kinds_.clear();
    held_.insert(held_.end(), heard_.begin(), heard_.end());
    heard_.clear();
    if (!screen_reader_.holding()) return;
    std::vector<bool> reaching = screen_reader_.decided(bridge_.keys_answered(fresh));
    for (size_t i = 0; i < reaching.size(); ++i)
        if (reaching[i] && held_[i].type != SDL_SYSWMEVENT) handle(held_[i]);
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(reaching.size()));
}

int SdlDisplay::held_wait_ms() const {
    if (!screen_reader_.holding()) return -1;
    auto due = bridge_.keys_due();
    if (!due) return 0;
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

void SdlDisplay::handle_window(const SDL_WindowEvent& event) {
    if (!screen_.owns(event.windowID)) return;
    screen_.fit_frame_once();
    screen_.keep_place();
    place_may_have_changed_ = true;
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
            showing_.shown();
            return;
        case SDL_WINDOWEVENT_ENTER: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            pointer_.moved(screen_.window(), x, y);
            return;
        }
        case SDL_WINDOWEVENT_LEAVE:
            pointer_.left();
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            bridge_.window_focused(true);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            voice_.all_keys_up();  // their releases go elsewhere
            bridge_.window_focused(false);
            return;
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            size_changing();
            screen_.repaint();
            return;
        case SDL_WINDOWEVENT_EXPOSED:
            screen_.repaint();
            return;
        default:
            return;
    }
}

void SdlDisplay::handle_key(const SDL_KeyboardEvent& event) {
    if (toggles_full_screen(event.keysym.scancode, event.keysym.mod)) {
        if (!event.repeat) screen_.toggle_full_screen();
        place_may_have_changed_ = true;
        return;
    }
    if (saves_picture(event.keysym.scancode, event.keysym.mod)) {
        if (!event.repeat && shown_) {
            std::string said = print_screen_.save(event.windowID, shown_page_, shown_palette_);
            screen_.note_in_full_screen(said, print_screen_.said_until());
        }
        return;
    }
    // Held, it is heard only once released (a character comes as text).
    voice_.key_down(event.keysym.scancode);
    auto key = key_of_press(event.keysym.scancode, event.keysym.sym, event.keysym.mod);
    if (key) typed_.push_back(*key);
}

void SdlDisplay::handle_text(const SDL_TextInputEvent& event) {
    for (char c : single_byte_characters(event.text)) typed_.push_back(pc_keys::character(c));
}

// What kept SDL from the display: the want of file descriptors, when few
// are left, else `otherwise`.
std::string display_detail(const std::string& otherwise) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    return unreached_display_detail(free_descriptors(kDescriptorsToReachADisplay),
                                    static_cast<long>(files.rlim_cur), otherwise);
}

bool SdlDisplay::open(std::string& why) {
    if (video_) return true;
    // A program that only waits for a key must not keep the screen from
    // blanking (SDL's default does); SDL_VIDEO_ALLOW_SCREENSAVER=0 in the
    // environment still asks for that.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL reads the Wayland app id from the environment alone; one given
    // there wins.
    if (options_.app_id) setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.app_id, 0);
    // From the first connection on, which SDL_Init makes.
    end_when_x_display_lost(std::getenv("DISPLAY"));
    let_harmless_x_errors_pass();
    int failed;
    {
        QuietStderr quiet;
        failed = SDL_Init(SDL_INIT_VIDEO);
    }
    if (failed != 0) {
        why = no_window_reason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                               display_detail(SDL_GetError()));
        SDL_Quit();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (unwanted_stand_in_driver(driver, std::getenv("SDL_VIDEODRIVER"))) {
        why = no_window_reason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                               display_detail(kDisplayNotReached));
        SDL_Quit();
        return false;
    }
    watch_x_connection();
    XWindowResized::listen();
    x_resized_ = {};
    if (!screen_.open(options_, why)) {
        stop_watching_x_connection();
        SDL_Quit();
        return false;
    }
    showing_.show(screen_.window());
    video_ = true;
    closed_ = false;
    wake_event_ = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    // A key's verdict that comes while the window waits for events.
    bridge_.when_key_answered([this] { wake(); });
    std::lock_guard lock(wake_mutex_);
    wakeable_ = wake_event_ != static_cast<Uint32>(-1);
    return true;
}

bool SdlDisplay::finish_opening(std::string& why) {
    if (!screen_.make_renderer(why)) return false;
    showing_.ask_again();
    return true;
}

void SdlDisplay::close_all() {
    if (!video_) return;
    {
        std::lock_guard lock(wake_mutex_);
        wakeable_ = false;
    }
    voice_.begin_closing();  // meanwhile the speaker closes
    bool sound_closed = audio_.close();
    voice_.close();
    bridge_.close();
    showing_.forget();
    pointer_.forget();
    screen_.close();
    stop_watching_x_connection();
    // With the speaker's thread stuck in the sound library, SDL_Quit would
    // wait for it as long as the sound server hangs: the window goes alone.
    if (sound_closed)
        SDL_Quit();
    else
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ = false;
}

void SdlDisplay::show(const Page& page, const Palette& palette) {
    shown_page_ = page;
    shown_palette_ = palette;
    shown_ = true;
    screen_.show(page, palette);
    // The speaker is opened once the first picture is up: probing for sound
    // devices takes long on a machine without any, and a beep waits for it.
    audio_.open_in_background();
    voice_.start();
    bridge_.start();
}

void SdlDisplay::program_waits(const ScreenReading* reading, bool keys_behind) {
    voice_.program_waits(reading, keys_behind);
    if (!reading) return;
    bridge_.screen_now(*reading);
    {
        std::lock_guard lock(screen_mutex_);
        if (screen_name_ == reading->screen) return;
        screen_name_ = reading->screen;
        screen_renamed_ = true;
    }
    wake();
}

void SdlDisplay::retitle() {
    std::string title;
    {
        std::lock_guard lock(screen_mutex_);
        if (!screen_renamed_) return;
        screen_renamed_ = false;
        title = window_title(screen_name_);
    }
    print_screen_.set_title(screen_.window(), title);
    bridge_.retitled(title);
}

int SdlDisplay::settle_wait_ms() const {
    if (settle_at_ == 0) return -1;
    Uint64 now = SDL_GetTicks64();
    return now >= settle_at_ ? 0 : static_cast<int>(settle_at_ - now);
}

void SdlDisplay::place_changing() {
    if (!place_may_have_changed_ || !options_.settled) return;
    place_may_have_changed_ = false;
    WindowPlace now = screen_.place_now();
    if (now == place_pending_) return;
    place_pending_ = now;
    place_settle_at_ = SDL_GetTicks64() + kSettleMs;
}

void SdlDisplay::tell_settled_place() {
    if (place_settle_at_ == 0 || SDL_GetTicks64() < place_settle_at_) return;
    place_settle_at_ = 0;
    if (place_pending_ == place_told_) return;
    place_told_ = place_pending_;
    options_.settled(place_told_);
}

void SdlDisplay::pump(DisplayLink& link) {
    SDL_Event event;
    int place_wait = -1;
    if (place_settle_at_ != 0) {
        Uint64 now = SDL_GetTicks64();
        place_wait = now >= place_settle_at_ ? 0 : static_cast<int>(place_settle_at_ - now);
    }
    int wait = soonest(soonest(soonest(showing_.wait_ms(), pointer_.wait_ms()), settle_wait_ms()),
                       soonest(place_wait, held_wait_ms()));
    bool woken = wait < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, wait);
    // A screen reader's keys are its own: it sees every key first, from
    // the first key after it began to listen while the window waited.
    screen_reader_keys_ = bridge_.keys_listened();
    // Where a screen reader reads the window, its voice alone is heard.
    voice_.screen_reader_reads_window(screen_reader_keys_);
    if (woken) {
        // Every event already there, so that keys that came together reach
        // the link together.
        do {
            take_in(event);
        } while (SDL_PollEvent(&event));
    }
    handle_taken_in();
    if (!woken && wait < 0) {
        SDL_Delay(10);  // an error in the event queue: do not spin
    }
    showing_.ask_again();
    if (settle_at_ != 0 && SDL_GetTicks64() >= settle_at_) {
        settle_at_ = 0;
        screen_.repaint();
    }
    place_changing();
    tell_settled_place();
    pointer_.update(screen_.window());
    retitle();
    if (!typed_.empty()) link.keys_typed(typed_);
    typed_.clear();
    if (closed_) link.window_closed();
}

void SdlDisplay::wake() {
    std::lock_guard lock(wake_mutex_);
    if (!wakeable_) return;
    SDL_Event event{};
    event.type = wake_event_;
    SDL_PushEvent(&event);
}

}  // namespace

SdlBackend::SdlBackend(const WindowOptions& options)
    : DisplayBackend(std::make_unique<SdlDisplay>(options)) {}

}  // namespace nascora

// The window backend: SDL events become PC keys in a queue of their own
// until the platform collects them into the keyboard ring; pictures go to
// the screen, tones to the audio device.
#include "backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <deque>

#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_keymap.h"
#include "backends/sdl/sdl_quiet_stderr.h"
#include "backends/sdl/sdl_screen.h"
#include "backends/sdl/sdl_video_driver.h"

namespace nascora {

struct SdlBackend::Impl {
    explicit Impl(const WindowOptions& with) : options(with) {}

    enum class Outcome { nothing, key, repainted };

    WindowOptions options;
    bool video = false;
    bool closed = false;
    SdlScreen screen;
    SdlAudio audio;
    std::deque<pc_keys::Key> typed;

    Outcome handle(const SDL_Event& event);
    Outcome handle_window(const SDL_WindowEvent& event);
    Outcome handle_key(const SDL_KeyboardEvent& event);
    Outcome handle_text(const SDL_TextInputEvent& event);
};

SdlBackend::Impl::Outcome SdlBackend::Impl::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed = true;
            return Outcome::nothing;
        case SDL_WINDOWEVENT:
            return handle_window(event.window);
        case SDL_KEYDOWN:
            return handle_key(event.key);
        case SDL_TEXTINPUT:
            return handle_text(event.text);
        case SDL_RENDER_TARGETS_RESET:
            screen.repaint();
            return Outcome::repainted;
        default:
            return Outcome::nothing;
    }
}

SdlBackend::Impl::Outcome SdlBackend::Impl::handle_window(const SDL_WindowEvent& event) {
    if (!screen.owns(event.windowID)) return Outcome::nothing;
    screen.fit_frame_once();
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed = true;
            return Outcome::nothing;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            screen.repaint();
            return Outcome::repainted;
        default:
            return Outcome::nothing;
    }
}

SdlBackend::Impl::Outcome SdlBackend::Impl::handle_key(const SDL_KeyboardEvent& event) {
    if (toggles_full_screen(event.keysym.scancode, event.keysym.mod)) {
        if (!event.repeat) screen.toggle_full_screen();
        return Outcome::nothing;
    }
    auto key = key_of_press(event.keysym.scancode, event.keysym.sym, event.keysym.mod);
    if (!key) return Outcome::nothing;
    typed.push_back(*key);
    return Outcome::key;
}

SdlBackend::Impl::Outcome SdlBackend::Impl::handle_text(const SDL_TextInputEvent& event) {
    std::string characters = single_byte_characters(event.text);
    for (char c : characters) typed.push_back(pc_keys::character(c));
    return characters.empty() ? Outcome::nothing : Outcome::key;
}

SdlBackend::SdlBackend(const WindowOptions& options) : impl_(std::make_unique<Impl>(options)) {}
SdlBackend::~SdlBackend() {
    close();
}

bool SdlBackend::open(std::string& why) {
    Impl& s = *impl_;
    if (s.video) return true;
    s.closed = false;
    s.typed.clear();
    int failed;
    {
        QuietStderr quiet;
        failed = SDL_Init(SDL_INIT_VIDEO);
    }
    if (failed != 0) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (unwanted_stand_in_driver(driver, std::getenv("SDL_VIDEODRIVER"))) {
        why = std::string("cannot open a window: no display (SDL offers only its \"") +
              (driver ? driver : "") + "\" video driver)";
        SDL_Quit();
        return false;
    }
    if (!s.screen.open(why, s.options)) {  // window options
        SDL_Quit();
        return false;
    }
    s.video = true;
    SDL_StartTextInput();
    s.audio.open();
    return true;
}

void SdlBackend::close() {
    Impl& s = *impl_;
    if (!s.video) return;
    s.audio.close();
    s.screen.close();
    SDL_Quit();
    s.video = false;
    s.typed.clear();
}

void SdlBackend::present(const Page& page, const Palette& palette) {
    impl_->screen.show(page, palette);
}

bool SdlBackend::collect(KeyRing& ring) {
    Impl& s = *impl_;
    if (!s.video) return true;
    SDL_Event event;
    while (!s.closed && SDL_PollEvent(&event)) s.handle(event);
    if (s.closed) return false;
    // A full ring drops the keys that do not fit, as the keyboard interrupt
    // would have.
    for (pc_keys::Key key : s.typed) ring.push(key.code, key.scan);
    s.typed.clear();
    return true;
}

bool SdlBackend::wait(int ms) {
    Impl& s = *impl_;
    if (!s.video) return true;
    if (s.closed) return false;
    if (!s.typed.empty()) return true;
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    for (;;) {
        SDL_Event event;
        int got;
        if (ms < 0) {
            got = SDL_WaitEvent(&event);
            if (!got) SDL_Delay(10);  // an error in the event queue: do not spin
        } else {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now());
            if (left.count() <= 0) return true;
            got = SDL_WaitEventTimeout(&event, static_cast<int>(left.count()));
        }
        if (!got) continue;
        Impl::Outcome outcome = s.handle(event);
        if (s.closed) return false;
        if (outcome != Impl::Outcome::nothing) return true;
    }
}

void SdlBackend::tone(int hz) {
    impl_->audio.tone(hz);
}

uint64_t SdlBackend::ticks() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace nascora

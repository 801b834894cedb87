// SPDX-License-Identifier: MIT
// The C++ half of the web backend. The page half (canvas, keys, audio,
// waits) lives in page/*.js, bundled into nascora.js; the functions here
// call it through EM_JS.
#include "backends/web/web_backend.h"

#include <emscripten.h>

#include <cmath>
#include <string>

#include "backends/web/page_announcement.h"
#include "platform/changed_rows.h"
#include "platform/display.h"

namespace nascora {

namespace {

WebBackend* the_backend = nullptr;

// clang-format off
EM_JS(void, page_open, (), { NascoraPage.open(); });
EM_JS(void, page_show, (const uint32_t* pixels, int first, int last), {
    NascoraPage.show(pixels, first, last);
});
EM_JS(void, page_read, (const char* screen, const char* lines, int current, const char* body), {
    NascoraPage.read(UTF8ToString(screen), UTF8ToString(lines), current, UTF8ToString(body));
});
EM_JS(void, page_say, (const char* text), { NascoraPage.say(UTF8ToString(text)); });
EM_JS(void, page_tone, (int hz, double now), { NascoraPage.tone(hz, now); });
EM_JS(void, page_tone_timed_from, (double now), { NascoraPage.toneTimedFrom(now); });
EM_JS(void, page_hold_tone, (double until), { NascoraPage.holdTone(until); });
EM_ASYNC_JS(void, page_wait_for_key, (), { await NascoraPage.waitForKey(); });
EM_ASYNC_JS(void, page_sleep, (int ms), { await NascoraPage.sleep(ms); });
EM_ASYNC_JS(void, page_ended, (int code), { await NascoraPage.ended(code); });
// clang-format on

// The canvas takes bytes in the order red, green, blue, alpha: on this
// little-endian machine that is a 0xAABBGGRR word, so the shared conversion
// is given the palette with red and blue swapped.
Palette canvas_order(const Palette& palette) {
    Palette swapped;
    for (size_t i = 0; i < palette.size(); ++i) {
        uint32_t c = palette[i];
        swapped[i] = (c & 0x00FF00) | (c & 0xFF) << 16 | (c >> 16 & 0xFF);
    }
    return swapped;
}

bool same_reading(const ScreenReading& a, const ScreenReading& b) {
    return a.screen == b.screen && a.lines == b.lines;
}

}  // namespace

WebBackend::WebBackend() : pixels_(kScreenWidth * kScreenHeight) {
    the_backend = this;
}

WebBackend::~WebBackend() {
    if (the_backend == this) the_backend = nullptr;
}

bool WebBackend::open(std::string& /*why*/) {
    if (open_) return true;
    typed_.clear();
    have_shown_ = false;  // the page starts with an empty canvas
    read_ = said_ = ScreenReading{};
    texts_unread_ = false;
    page_open();
    open_ = true;
    return true;
}

void WebBackend::close() {
    if (!open_) return;
    tone(0);
    open_ = false;
    typed_.clear();
}

// Only the rows that changed since the last picture are converted and put
// on the canvas: a menu move changes a few dozen.
void WebBackend::present(const Page& page, const Palette& palette) {
    RowSpan rows = {0, kScreenHeight - 1};
    if (have_shown_ && palette == shown_palette_) {
        rows = changed_rows(page, shown_);
        if (rows.empty()) return;
    }
    page_rows_to_argb(page, canvas_order(palette), pixels_.data(), kScreenWidth, rows.first,
                      rows.last);
    shown_ = page;
    shown_palette_ = palette;
    have_shown_ = true;
    page_show(pixels_.data(), rows.first, rows.last);
    texts_unread_ = true;
}

// Texts change only with the pixels, so only a picture that changed is
// read, and only once the program waits for a key: pictures on the way
// (the title's animation) cost the program nothing. The page hears of the
// texts when they changed.
void WebBackend::hand_over_texts() {
    ScreenReading reading = read_screen();
    if (same_reading(reading, read_)) return;
    std::string body = instruction_text(read_, reading);
    read_ = std::move(reading);
    std::string lines;
    int current = -1;
    for (size_t i = 0; i < read_.lines.size(); ++i) {
        if (i > 0) lines += '\n';
        lines += read_.lines[i].text;
        if (read_.lines[i].current) current = static_cast<int>(i);
    }
    page_read(read_.screen.c_str(), lines.c_str(), current, body.c_str());
}

void WebBackend::speak() {
    std::string text = page_announcement(said_, read_, told_);
    said_ = read_;
    if (!text.empty()) page_say(text.c_str());
}

bool WebBackend::collect(KeyRing& ring) {
    // A full ring drops the keys that do not fit, as the keyboard interrupt
    // would have.
    for (pc_keys::Key key : typed_) ring.push(key.code, key.scan);
    typed_.clear();
    return true;
}

bool WebBackend::wait(int ms) {
    if (!open_ || !typed_.empty()) return true;
    if (ms < 0) {
        if (texts_unread_) hand_over_texts();
        texts_unread_ = false;
        page_wait_for_key();
    } else {
        // A tone sounding now is held until this wait ends (the program
        // asks for the rest of its delay, counted from its last clock
        // reading); the page schedules the tone's end on the audio clock
        // ahead of time.
        page_hold_tone(static_cast<double>(last_ticks_ + ms));
        page_sleep(ms);
    }
    return true;
}

void WebBackend::tone(int hz) {
    if (hz < 0) hz = 0;
    if (hz == tone_hz_) return;  // the speaker already sounds this
    tone_hz_ = hz;
    page_tone(hz, static_cast<double>(now()));
    tone_start_unread_ = hz > 0;
}

// A tone is timed from the program's next look at the clock: that is the
// delay holding it, so the tone lasts the delay's length to the
// millisecond, whichever millisecond the two calls fall in.
uint64_t WebBackend::ticks() {
    last_ticks_ = now();
    if (tone_start_unread_) {
        page_tone_timed_from(static_cast<double>(last_ticks_));
        tone_start_unread_ = false;
    }
    return last_ticks_;
}

uint64_t WebBackend::now() {
    return static_cast<uint64_t>(std::floor(emscripten_get_now()));
}

void WebBackend::ended(int code) {
    page_ended(code);
}

WebKeyResult::Action WebBackend::key_down(const WebKeyEvent& event) {
    // Between runs the page asks too: the keys the program would take start
    // it again.
    WebKeyResult result = web_key_of(event);
    if (result.action == WebKeyResult::Action::key && open_) typed_.push_back(result.key);
    return result.action;
}

}  // namespace nascora

namespace {

// The strings of one key event (KeyboardEvent.key, then .code), written
// here by the page as UTF-8 before it calls nascora_key_down.
constexpr int kKeyTextSize = 32;
char key_text[2][kKeyTextSize];

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* nascora_key_text() {
    return &key_text[0][0];
}

// Called by the page once the keys have stopped and the program waits.
extern "C" EMSCRIPTEN_KEEPALIVE void nascora_speak() {
    if (nascora::the_backend) nascora::the_backend->speak();
}

// Called by the page for every keydown; tells it whether to keep the key
// from the browser (1), to switch full screen (2) or to leave it alone (0).
extern "C" EMSCRIPTEN_KEEPALIVE int nascora_key_down(int modifiers) {
    using nascora::WebKeyResult;
    if (!nascora::the_backend) return 0;
    for (char* text : key_text) text[kKeyTextSize - 1] = 0;
    nascora::WebKeyEvent event{key_text[0],          key_text[1],          (modifiers & 1) != 0,
                               (modifiers & 2) != 0, (modifiers & 4) != 0, (modifiers & 8) != 0};
    switch (nascora::the_backend->key_down(event)) {
        case WebKeyResult::Action::key:
            return 1;
        case WebKeyResult::Action::toggle_full_screen:
            return 2;
        default:
            return 0;
    }
}

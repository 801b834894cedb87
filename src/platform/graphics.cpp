// SPDX-License-Identifier: MIT
// The calls of graphics.h over one platform state: a framebuffer, the
// keyboard ring, the heap and the backend of the program that runs.
#include "platform/graphics.h"

#include <cstdio>

#include "platform/platform.h"

namespace nascora {

namespace {

// The driver and mode initgraph reports: EGA, its 640 x 350 two-page mode.
constexpr int16_t kEgaDriver = 3;
constexpr int16_t kEgaHiMode = 1;
constexpr int16_t kNotDetected = -2;
constexpr int16_t kTriplexFontNumber = 1;

// The backend is borrowed from run_program and null outside a run. `installed` becomes true only
// once the backend has opened, so code that has checked it may use the backend without a null
// test.
struct Platform {
    Backend* backend = nullptr;
    bool installed = false;
    bool driver_registered = false;
    bool font_registered = false;
    Framebuffer fb;
    KeyRing ring;
    // Second half of a key whose character code was 0, kept for the next getch. 0 could be a scan
    // code, so -1 stands for none.
    int pending_scan = -1;
    Heap heap;
    int presented_page = -1;
    uint64_t presented_version = 0;

    void reset(Backend* with) {
        backend = with;
        installed = false;
        driver_registered = false;
        font_registered = false;
        fb.reset();
        ring.reset();
        pending_scan = -1;
        heap.release_all();
        // Cancels failures a previous run asked for but did not use up, which would otherwise hit
        // this program's first allocations.
        heap.fail_next(0);
        // No page has this number, so the next present is not skipped; that is why
        // presented_version can keep its old value.
        presented_page = -1;
    }
};

// Made before main, so that no call has to ask whether it is made yet.
Platform the_platform;

Platform& platform() {
    return the_platform;
}

// Every graphics call starts here: without initgraph there is nothing to
// draw on, and the program ends the way the old graphics library ended it.
Framebuffer& graphics() {
    Platform& p = platform();
    if (!p.installed) {
        std::fputs(kNotInitializedMessage, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        // This is nascora::exit, which throws ProgramExit, so callers get the framebuffer only
        // while graphics are installed.
        exit(-1);
    }
    return p.fb;
}

// Ends the program with code 1 by unwinding to run_program. It also serves when graphics were
// never opened, since closegraph then does nothing.
[[noreturn]] void window_closed() {
    closegraph();
    exit(1);
}

// Drawing calls do not show anything themselves: the picture reaches the backend from
// setvisualpage, getch and delay. Page and version are both compared, because two pages may carry
// the same version number.
void present_if_changed() {
    Platform& p = platform();
    if (!p.installed) return;
    int page = p.fb.visual_page();
    uint64_t version = p.fb.version(page);
    if (page == p.presented_page && version == p.presented_version) return;
    p.backend->present(p.fb.visible(), kEgaPalette);
    p.presented_page = page;
    p.presented_version = version;
}

// What the keyboard interrupt would have stored by now.
void collect_keys() {
    Platform& p = platform();
    // A false result from the backend ends the program here, so any caller may be left by an
    // exception. Without a backend the ring is used as it stands.
    if (p.backend && !p.backend->collect(p.ring)) window_closed();
}

// Real-mode addressing, wrapped to 20 bits: 0x0040:0x001A gives 0x400 + 0x1A = 0x41A, and
// 0xFFFF:0x0010 gives 0x100000, which wraps to 0.
uint32_t linear_address(uint16_t segment, uint16_t offset) {
    return (static_cast<uint32_t>(segment) * 16 + offset) & 0xFFFFF;
}

}  // namespace

// ---- Host side ------------------------------------------------------------

int run_program(Backend& backend, const std::function<void()>& entry) {
    Platform& p = platform();
    p.reset(&backend);
    int code = 0;
    try {
        entry();
    } catch (const ProgramExit& end) {
        code = end.code;
    }
    // Still true when the program returned or exited without closegraph; the tone must stop and
    // the window close before the backend pointer is dropped.
    if (p.installed) {
        backend.tone(0);
        backend.close();
        p.installed = false;
    }
    p.heap.release_all();
    p.backend = nullptr;
    return code;
}

Framebuffer& framebuffer() {
    return platform().fb;
}
KeyRing& key_ring() {
    return platform().ring;
}
Heap& heap() {
    return platform().heap;
}
bool graphics_installed() {
    return platform().installed;
}
int pending_scan_code() {
    return platform().pending_scan;
}

// ---- Setup ----------------------------------------------------------------

void EGAVGA_driver() {}
void triplex_font() {}

// The driver is recognised by its address and not called; the flag set here is what initgraph
// requires.
int16_t registerbgidriver(void (*driver)()) {
    if (driver != &EGAVGA_driver) return -1;
    platform().driver_registered = true;
    return kEgaDriver;
}

int16_t registerbgifont(void (*font)()) {
    if (font != &triplex_font) return -1;
    platform().font_registered = true;
    return kTriplexFontNumber;
}

void initgraph(int16_t* graphdriver, int16_t* graphmode, const char* /*path*/) {
    Platform& p = platform();
    if (p.installed) return;
    // Stands if the backend is never asked to open; open receives it by reference and can put its
    // own reason there. An empty reason prints nothing.
    std::string why = "the EGA/VGA driver is not registered";
    if (p.driver_registered && p.backend && p.backend->open(why)) {
        p.installed = true;
        p.fb.reset();
        p.presented_page = -1;
        if (graphdriver) *graphdriver = kEgaDriver;
        if (graphmode) *graphmode = kEgaHiMode;
        return;
    }
    if (!why.empty()) std::fputs(("nascora: " + why + "\n").c_str(), stderr);
    // Only the driver number reports the failure; *graphmode keeps the caller's value.
    if (graphdriver) *graphdriver = kNotDetected;
}

void closegraph() {
    Platform& p = platform();
    if (!p.installed) return;
    p.backend->tone(0);
    p.backend->close();
    p.installed = false;
}

// The comma expression calls graphics() just for its installed check and then yields 640 - 1 =
// 639. getmaxy and getmaxcolor work the same way.
int16_t getmaxx() {
    return (graphics(), kScreenWidth - 1);
}
int16_t getmaxy() {
    return (graphics(), kScreenHeight - 1);
}
int16_t getmaxcolor() {
    return (graphics(), 15);
}

// ---- Pages and drawing ----------------------------------------------------

void setactivepage(int16_t page) {
    graphics().set_active_page(page);
}

void setvisualpage(int16_t page) {
    graphics().set_visual_page(page);
    // Shows a page flip at once, without waiting for the next delay or getch.
    present_if_changed();
}

void cleardevice() {
    graphics().clear();
}
void setcolor(int16_t color) {
    graphics().set_color(color);
}
void setfillstyle(int16_t pattern, int16_t color) {
    graphics().set_fill_style(pattern, color);
}

void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness) {
    graphics().set_line_style(style, pattern, thickness);
}

void settextstyle(int16_t font, int16_t /*direction*/, int16_t size) {
    Framebuffer& fb = graphics();
    // A stroked font that was never registered would be looked for on disk;
    // there is none, so the text stays in the bitmap font.
    if (font == TRIPLEX_FONT && !platform().font_registered) font = DEFAULT_FONT;
    fb.set_text_style(font, size);
}

void settextjustify(int16_t horiz, int16_t vert) {
    graphics().set_text_justify(horiz, vert);
}

void bar(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    graphics().bar(left, top, right, bottom);
}

void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    graphics().rectangle(left, top, right, bottom);
}

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    graphics().line(x1, y1, x2, y2);
}
void fillpoly(int16_t count, const int16_t* points) {
    graphics().fill_poly(count, points);
}
void putpixel(int16_t x, int16_t y, int16_t color) {
    graphics().put_pixel(x, y, color);
}
void outtextxy(int16_t x, int16_t y, const char* text) {
    graphics().out_text(x, y, text);
}
int16_t textheight(const char* text) {
    return graphics().text_height(text);
}
int16_t textwidth(const char* text) {
    return graphics().text_width(text);
}

uint16_t imagesize(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    // Called for its check alone, as image_size is static and needs no framebuffer.
    graphics();
    return Framebuffer::image_size(left, top, right, bottom);
}

void getimage(int16_t left, int16_t top, int16_t right, int16_t bottom, void* buffer) {
    graphics().get_image(left, top, right, bottom, buffer);
}

void putimage(int16_t left, int16_t top, const void* buffer, int16_t /*op*/) {
    graphics().put_image(left, top, buffer);
}

// ---- Console and machine --------------------------------------------------

int16_t getch() {
    Platform& p = platform();
    // Served before the ring is looked at, so the two halves of one key stay together even if more
    // keys have arrived.
    if (p.pending_scan >= 0) {
        int16_t scan = static_cast<int16_t>(p.pending_scan);
        p.pending_scan = -1;
        return scan;
    }
    for (;;) {
        collect_keys();
        uint16_t key;
        if (p.ring.pop(key)) {
            uint8_t code = key & 0xFF;
            // A key without a character takes two calls: 0x4800 returns 0 now and leaves 0x48, so
            // the next getch returns 72.
            if (code == 0) p.pending_scan = key >> 8;
            return code;
        }
        // Without graphics there is no window to type into.
        if (!p.installed) window_closed();
        // Drawing done since the last present would otherwise stay unseen while the program waits
        // for a key.
        present_if_changed();
        if (!p.backend->wait(-1)) window_closed();
    }
}

uint16_t peek(uint16_t segment, uint16_t offset) {
    uint32_t linear = linear_address(segment, offset);
    if (!KeyRing::covers(linear)) return 0;
    // Keys are collected before the read, so a program polling the head and tail words sees new
    // ones without calling getch.
    collect_keys();
    return platform().ring.read(linear);
}

void poke(uint16_t segment, uint16_t offset, uint16_t value) {
    uint32_t linear = linear_address(segment, offset);
    if (!KeyRing::covers(linear)) return;
    // Collecting first puts keys already typed into the ring before the write. A program that
    // empties the ring by poking head or tail thus drops them too, instead of finding them
    // afterwards.
    collect_keys();
    platform().ring.write(linear, value);
}

void sound(uint16_t hz) {
    if (platform().backend) platform().backend->tone(hz);
}

void nosound() {
    if (platform().backend) platform().backend->tone(0);
}

void delay(uint16_t ms) {
    Platform& p = platform();
    if (!p.backend) return;
    // The clock starts first: a tone started just before lasts `ms`, however
    // long showing the picture takes.
    uint64_t start = p.backend->ticks();
    present_if_changed();
    // The wait may end early, so the time left is worked out anew each round: with `ms` 50 and 20
    // passed, it waits 30. Even delay(0) presents and collects keys once before returning.
    for (;;) {
        collect_keys();
        uint64_t passed = p.backend->ticks() - start;
        if (passed >= ms) return;
        if (!p.backend->wait(static_cast<int>(ms - passed))) window_closed();
    }
}

void* malloc(size_t size) {
    return platform().heap.allocate(size);
}
void free(void* block) {
    // A later allocation may get the same address, and texts saved for the old block must not be
    // taken for its own.
    platform().fb.forget_image(block);
    platform().heap.release(block);
}

void exit(int16_t code) {
    // Unwinds to run_program, which turns the code into its return value; the host process goes
    // on.
    throw ProgramExit{code};
}

}  // namespace nascora

// SPDX-License-Identifier: MIT
// Libraries SDL loads print to stderr while SDL probes them: ALSA naming
// sound cards that are not there; Wayland missing its runtime directory and
// Xlib refusing a display, beside the program's own line that says why no
// window opened. Such probes are not worth a word.
//
// The sound library is probed on the speaker's thread while the program
// runs, and SDL's ALSA driver probes again on threads of its own, so its
// lines are hidden at the source: ALSA gets a message handler that says
// nothing. Only ALSA is silenced (a failure of the sound is silent anyway:
// the speaker then says nothing), and a line any other part of the program
// writes meanwhile is never lost.
//
// The display is opened before anything else of the program runs (its
// thread waits for the answer), and Xlib prints without a handler, so there
// stderr itself goes to /dev/null for the time: QuietStderr. Descriptor 2 is
// always stderr then, since main opens /dev/null on any standard descriptor
// the program was started without.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace nascora {

namespace quiet_detail {

extern "C" {
// ALSA's snd_lib_error_handler_t, and what sets it.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int error,
                             const char* format, ...);
using SetAlsaHandler = int (*)(AlsaHandler handler);

inline void say_nothing(const char*, int, const char*, int, const char*, ...) {}
}

// Sets the handler of the library `soname` through `setter`, if the library
// is installed; it stays loaded, and SDL loading it shares this copy.
template <typename Setter, typename Handler>
void hand_over(const char* soname, const char* setter, Handler handler) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    auto set = reinterpret_cast<Setter>(dlsym(library, setter));
    if (set) set(handler);
}

}  // namespace quiet_detail

// Silences ALSA for the whole process, from the first call on; before SDL
// loads the library (the same copy, so SDL's use is silent too).
inline void quiet_sound_library() {
    static std::once_flag once;
    std::call_once(once, [] {
        quiet_detail::hand_over<quiet_detail::SetAlsaHandler>(
            "libasound.so.2", "snd_lib_error_set_handler", &quiet_detail::say_nothing);
    });
}

// While one lives, stderr goes to /dev/null, for the whole process.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace nascora

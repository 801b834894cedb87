// Libraries SDL loads print to stderr while SDL probes them: ALSA naming
// sound cards that are not there, Wayland missing its runtime directory.
// Such probes are not worth a word (the program reports a failure that
// matters itself).
//
// The sound library's lines are hidden at their source, by giving ALSA an
// error handler that says nothing, so that nothing another thread writes
// meanwhile is lost. The display's are hidden by sending stderr to
// /dev/null while the display opens, when no other thread of the program
// runs; stderr is always ours to redirect there, since main opens
// /dev/null on any standard descriptor it was started without.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace nascora {

namespace quiet_detail {

// ALSA's snd_lib_error_handler_t.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);
inline void say_nothing(const char*, int, const char*, int, const char*, ...) {}
}

}  // namespace quiet_detail

// Silences ALSA's error messages for the whole process, once, before SDL
// loads the library (the same library, so SDL's use is silent too). Does
// nothing where ALSA is not installed.
inline void quiet_sound_library() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept loaded for good: SDL loads it again and shares this copy.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return;
        auto set = reinterpret_cast<quiet_detail::SetAlsaErrorHandler>(
            dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(&quiet_detail::say_nothing);
    });
}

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

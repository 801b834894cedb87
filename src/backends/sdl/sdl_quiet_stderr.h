// Libraries SDL loads print to stderr while SDL probes them: ALSA naming
// sound cards that are not there, Wayland missing its runtime directory.
// Such probes are not worth a word (the program reports a failure that
// matters itself).
//
// Their lines are hidden at the source, on the probing thread only: each
// library gets a message handler of ours that says nothing while a
// QuietLibrary lives on the thread the message comes from, and otherwise
// prints as the library would. Nothing else is silenced, and stderr itself
// is never touched, so that a line any other thread writes meanwhile is
// never lost.
#pragma once

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace nascora {

namespace quiet_detail {

inline thread_local int quiet_depth = 0;

extern "C" {
// ALSA's snd_lib_error_handler_t, and what sets it.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int error,
                             const char* format, ...);
using SetAlsaHandler = int (*)(AlsaHandler handler);
// Wayland's wl_log_func_t, and what sets it for clients.
using WaylandHandler = void (*)(const char* format, va_list arguments);
using SetWaylandHandler = void (*)(WaylandHandler handler);

// As ALSA's own handler prints, unless this thread is quiet.
inline void alsa_says(const char* file, int line, const char* function, int error,
                      const char* format, ...) {
    if (quiet_depth > 0) return;
    std::fprintf(stderr, "ALSA lib %s:%i:(%s) ", file, line, function);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    if (error) std::fprintf(stderr, ": %s", std::strerror(error < 0 ? -error : error));
    std::fputc('\n', stderr);
}

// As Wayland's own handler prints, unless this thread is quiet.
inline void wayland_says(const char* format, va_list arguments) {
    if (quiet_depth > 0) return;
    std::vfprintf(stderr, format, arguments);
}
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

class QuietLibrary {
public:
    enum Which { sound, display };

    explicit QuietLibrary(Which which) {
        using namespace quiet_detail;
        if (which == sound) {
            static std::once_flag once;
            std::call_once(once, [] {
                hand_over<SetAlsaHandler>("libasound.so.2", "snd_lib_error_set_handler",
                                          &alsa_says);
            });
        } else {
            static std::once_flag once;
            std::call_once(once, [] {
                hand_over<SetWaylandHandler>("libwayland-client.so.0", "wl_log_set_handler_client",
                                             &wayland_says);
            });
        }
        ++quiet_depth;
    }
    ~QuietLibrary() { --quiet_detail::quiet_depth; }
    QuietLibrary(const QuietLibrary&) = delete;
    QuietLibrary& operator=(const QuietLibrary&) = delete;
};

}  // namespace nascora

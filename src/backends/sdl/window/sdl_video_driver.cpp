// SPDX-License-Identifier: MIT
#include "backends/sdl/window/sdl_video_driver.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "platform/quoted.h"

namespace nascora {

namespace {

// Judges the video driver SDL chose and words the reason when no window opens.
// unwanted_stand_in_driver() looks the driver up among these names, then in the user's own list;
// no_window_reason() builds the sentence, and unreached_display_detail() picks a detail for it by
// a count such as free_descriptors() gives.
constexpr const char* kStandIns[] = {"dummy", "offscreen", "evdev"};

// Matches whole items in any case, without trimming: "dummy" is found in "x11,Dummy" but not in
// "x11, dummy".
bool named_in(std::string_view name, const char* list) {
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        // An item is not null-terminated at its comma, so the sizes are compared first and bound
        // the comparison.
        if (item.size() == name.size() && strncasecmp(item.data(), name.data(), name.size()) == 0)
            return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

std::string no_window_reason(const char* display, const char* wayland_display,
                             const std::string& detail) {
    // A variable set to the empty string counts as unset.
    auto named = [](const char* value) { return value && *value; };
    if (!named(display) && !named(wayland_display))
        return "cannot open a window: there is no display (neither DISPLAY nor WAYLAND_DISPLAY "
               "is set); start Nascora from a desktop session";
    std::string tried =
        named(wayland_display) ? "WAYLAND_DISPLAY=" + in_quotes(wayland_display) : std::string();
    if (named(display)) tried += (tried.empty() ? "DISPLAY=" : " or DISPLAY=") + in_quotes(display);
    // SDL's words name what the environment asked for (SDL_VIDEODRIVER's
    // drivers, a display's name).
    return "cannot open a window on " + tried + ": " + as_text(detail);
}

std::string unreached_display_detail(int free_descriptors, long limit,
                                     const std::string& otherwise) {
    // Seven free descriptors give the message about the limit, eight give `otherwise`.
    if (free_descriptors < kDescriptorsToReachADisplay)
        return "too few file descriptors are left to reach it (the limit is " +
               std::to_string(limit) + " open files; raise it with ulimit -n)";
    return otherwise;
}

int free_descriptors(int enough) {
    int opened[64];
    int count = 0;
    // The array's size caps the count, so the answer is at most 64.
    if (enough > 64) enough = 64;
    while (count < enough) {
        // Each file stays open until the count is done; closed at once, its descriptor would be
        // handed out again and counted twice.
        int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) break;
        opened[count++] = fd;
    }
    for (int i = 0; i < count; ++i) ::close(opened[i]);
    return count;
}

// No driver at all is unwanted too. "offscreen" is accepted when `requested` is "x11,OFFSCREEN",
// and unwanted when it is null.
bool unwanted_stand_in_driver(const char* driver, const char* requested) {
    if (!driver) return true;
    for (const char* stand_in : kStandIns)
        if (strcasecmp(driver, stand_in) == 0) return !named_in(driver, requested);
    return false;
}

}  // namespace nascora

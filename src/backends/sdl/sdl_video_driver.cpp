/*
 * Counts a driver as unwanted when there is none, or when it is in kStandIns and named_in does not
 * find it in the requested list; a driver outside kStandIns passes whatever was requested.
 */
#include "backends/sdl/sdl_video_driver.h"

#include <strings.h>

#include <cstring>
#include <string_view>

namespace nascora {

namespace {

constexpr const char* kStandIns[] = {"dummy", "offscreen", "evdev"};

bool named_in(std::string_view name, const char* list) {
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        // An item is a slice with no NUL at its end, so the sizes must agree first: "dummy2" is
        // not "dummy".
        if (item.size() == name.size() && strncasecmp(item.data(), name.data(), name.size()) == 0)
            return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

bool unwanted_stand_in_driver(const char* driver, const char* requested) {
    if (!driver) return true;
    for (const char* stand_in : kStandIns)
        if (strcasecmp(driver, stand_in) == 0) return !named_in(driver, requested);
    return false;
}

}  // namespace nascora

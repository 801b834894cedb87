// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/screen_reader_setting.h"

#include <unistd.h>

#include <optional>

#include "backends/desktop/speech/accessibility_bus.h"
#include "backends/desktop/speech/gnome_setting.h"
#include "backends/desktop/speech/orca_process.h"

namespace nascora {

bool screen_reader_look(int limit_ms, uid_t user) {
    std::optional<bool> on = accessibility_bus_says(limit_ms);
    // A false from the bus is an answer and keeps gsettings from being run. Orca is searched for
    // unless one of the two said true.
    if (!on) on = gnome_setting_says(limit_ms);
    return on.value_or(false) || orca_runs(user, this_desktop());
}

}  // namespace nascora

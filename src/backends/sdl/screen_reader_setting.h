// Whether the desktop's screen reader is on: the accessibility bus's
// org.a11y.Status.ScreenReaderEnabled, which the bus's launcher keeps equal
// to GNOME's screen-reader-enabled setting, else that setting itself where
// no accessibility bus answers.
//
// The session bus is reached through libdbus, loaded when asked, and the
// setting through the gsettings tool: neither is needed to run, and
// neither starts a bus or a launcher that does not run already. Each look
// waits `limit_ms` at most; a desktop that does not answer in time has no
// screen reader on.
#pragma once

#include <optional>
#include <string>

namespace nascora {

bool desktop_screen_reader_on(int limit_ms = 500);

// The parts, for tests: nothing when there is no answer.
std::optional<bool> accessibility_bus_says(int limit_ms);
std::optional<bool> gnome_setting_says(int limit_ms);

// The session bus's address, as libdbus would find it without starting a
// bus: DBUS_SESSION_BUS_ADDRESS, else the user's runtime folder's "bus"
// socket where there is one; "" for none.
std::string session_bus_address(const char* bus_address, const char* runtime_dir);

}  // namespace nascora

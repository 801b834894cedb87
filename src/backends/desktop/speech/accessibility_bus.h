// SPDX-License-Identifier: MIT
// The accessibility bus's word on the screen reader: its launcher's
// org.a11y.Status.ScreenReaderEnabled on the session bus, which it keeps
// equal to GNOME's screen-reader-enabled setting. libdbus is loaded when
// asked, and neither a bus nor a launcher is started for the question.
#pragma once

#include <optional>
#include <string>

namespace nascora {

// Nothing when no bus or launcher answers within `limit_ms` (libdbus's
// greeting of the bus itself may take longer: see screen_reader_setting.h).
std::optional<bool> accessibility_bus_says(int limit_ms);

// The session bus's address, as libdbus would find it without starting a
// bus: DBUS_SESSION_BUS_ADDRESS, else the user's runtime folder's "bus"
// socket where there is one; "" for none.
std::string session_bus_address(const char* bus_address, const char* runtime_dir);

}  // namespace nascora

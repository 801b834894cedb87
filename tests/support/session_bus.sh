# SPDX-License-Identifier: MIT
# Sourced by the scripts that start an X server of their own: the session
# bus that D-Bus's autolaunch (as SDL's start asks for, where no bus is
# set) starts on the server outlives the server and its programs, unless
# ended. Autolaunch leaves the bus's process id on the root window, as
# _DBUS_SESSION_BUS_PID.

# autolaunched_bus_pid: that process id on this DISPLAY, if any.
autolaunched_bus_pid() {
    command -v xprop >/dev/null || return 0
    xprop -root _DBUS_SESSION_BUS_PID 2>/dev/null |
        sed -n 's/^_DBUS_SESSION_BUS_PID([A-Z]*) = \([0-9][0-9]*\)$/\1/p'
}

# end_bus PID: ends PID if it is a dbus-daemon of this user's.
end_bus() {
    [ -n "${1:-}" ] && [ "$(cat "/proc/$1/comm" 2>/dev/null)" = dbus-daemon ] &&
        [ -O "/proc/$1" ] && kill "$1" 2>/dev/null
    return 0
}

# end_autolaunched_bus: ends the bus autolaunched on this DISPLAY.
end_autolaunched_bus() {
    end_bus "$(autolaunched_bus_pid)"
}

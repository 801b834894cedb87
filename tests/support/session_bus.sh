# SPDX-License-Identifier: MIT
# Sourced by the scripts that start an X server of their own.
#
# end_autolaunched_bus: ends the session bus that D-Bus's autolaunch (as
# SDL's start asks for, where no bus is set) started on this DISPLAY: the
# bus outlives the X server and its programs otherwise. Autolaunch leaves
# the bus's process id on the root window, as _DBUS_SESSION_BUS_PID; only
# a dbus-daemon of this user's is ended.
end_autolaunched_bus() {
    command -v xprop >/dev/null || return 0
    local pid
    pid=$(xprop -root _DBUS_SESSION_BUS_PID 2>/dev/null | sed -n 's/^_DBUS_SESSION_BUS_PID([A-Z]*) = \([0-9][0-9]*\)$/\1/p')
    [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = dbus-daemon ] &&
        [ -O "/proc/$pid" ] && kill "$pid" 2>/dev/null
    return 0
}

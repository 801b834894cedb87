#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the window program on an X server of its own and does one thing to
# it once its window is up:
#
#   on_own_display.sh WORK ACTION PROGRAM [ARGUMENT...]
#
# ACTION is kill-server (the server killed under the window), kill-server-in-flood
# (the same while keys pour in), kill-server-at-MS (killed MS milliseconds
# after the program started, whatever it is doing then, without waiting for
# its window) or print-screen (PrtSc until the title says where the picture
# went, then SIGTERM). The server's number is the one
# Xvfb finds free. Leaves in WORK: program.stdout, program.stderr, code
# (the program's exit status) and, for print-screen, title.
set -uo pipefail
work=$1 action=$2
shift 2
mkdir -p "$work"
server_pid= program_pid= flood_pid= bus_pid=
source "$(dirname "$0")/../support/session_bus.sh"
cleanup() {
    for pid in $flood_pid $program_pid $server_pid; do kill -KILL "$pid" 2>/dev/null; done
    end_bus "$bus_pid"
}
trap cleanup EXIT
give_up() { echo "on_own_display: $*" >&2; exit 1; }
# Long enough for a loaded machine; reached only when something is wrong.
limit=$((SECONDS + 120))

Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>"$work/xvfb.log" &
server_pid=$!
until [ -s "$work/display" ]; do
    [ $SECONDS -lt $limit ] && kill -0 "$server_pid" 2>/dev/null || give_up "Xvfb did not start"
    sleep 0.05
done
export DISPLAY=:$(head -n 1 "$work/display")
unset WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_RENDER_DRIVER
export SDL_AUDIODRIVER=dummy

if [[ "$action" == kill-server-at-* ]]; then
    # No bus to autolaunch: one started on the server could not be asked
    # for afterwards, the server being gone, and would outlive the test.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
fi
"$@" >"$work/program.stdout" 2>"$work/program.stderr" &
program_pid=$!
if [[ "$action" == kill-server-at-* ]]; then
    ms=${action#kill-server-at-}
    sleep "$(printf '0.%03d' "$ms")"
    kill -KILL "$server_pid"
    wait "$program_pid"
    echo $? >"$work/code"
    program_pid=
    exit 0
fi
# A window that goes while xdotool looks at it (SDL's come and go as it
# starts) ends that search with an X error: the next one is made.
until window=$(xdotool search --name '^Nascora' 2>>"$work/xdotool.log" | head -n 1) && [ -n "$window" ]; do
    [ $SECONDS -lt $limit ] || give_up "no window appeared"
    sleep 0.05
done
# A session bus the program's start autolaunched, ended with the rest
# (asked now: some actions kill the server that holds its number).
bus_pid=$(autolaunched_bus_pid)

case "$action" in
    kill-server)
        kill -KILL "$server_pid"
        ;;
    kill-server-in-flood)
        xdotool key --delay 1 --repeat 400 Right >/dev/null 2>&1 &
        flood_pid=$!
        sleep 0.2
        kill -KILL "$server_pid"
        ;;
    print-screen)
        # Until a picture is up to save, PrtSc does nothing: asked again
        # until the title says where the picture went, or why it did not.
        title=
        while [[ "$title" != *"picture saved"* ]]; do
            [ $SECONDS -lt $limit ] || give_up "the title never changed"
            xdotool key Print
            sleep 0.2
            title=$(xdotool getwindowname "$window")
        done
        echo "$title" >"$work/title"
        kill -TERM "$program_pid"
        ;;
    *) give_up "unknown action $action" ;;
esac
while kill -0 "$program_pid" 2>/dev/null; do
    [ $SECONDS -lt $limit ] || give_up "the program did not end"
    sleep 0.05
done
wait "$program_pid"
echo $? >"$work/code"
program_pid=

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end scenarios of the window's settings file, remembered across
# runs, each on a fresh Xvfb server of its own (1400 x 1100, under openbox)
# whose display number the server picks itself:
#
#   settings_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS
#
# The scenario's pictures, screenshots and logs stay in
# BUILD_OUTPUT/SCENARIO.
set -uo pipefail
[ $# -eq 5 ] || {
    echo "usage: settings_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS" >&2
    exit 2
}
scenario=$1
export WORK=$2/$scenario NASCORA=$3 HEADLESS=$4 TOOLS=$5 PROBE=
rm -rf "$WORK"
mkdir -p "$WORK"
for tool in Xvfb xdotool import xprop xwininfo openbox; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
unset SDL_AUDIODRIVER SDL_VIDEODRIVER SDL_RENDER_DRIVER PULSE_SERVER AUDIODEV XDG_CONFIG_HOME
export SCREEN_SIZE=1400x1100

source "$(dirname "$0")/lib.sh"

# An X server on the first free display, which it names once it takes
# connections.
start_x_server() {
    local end named="$WORK/display.txt"
    : >"$named"
    Xvfb -displayfd 3 -noreset -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp 3>"$named" >"$WORK/xvfb.log" 2>&1 &
    X_SERVER_PID=$!
    HELPER_PIDS+=("$X_SERVER_PID")
    end=$(deadline)
    until [ -s "$named" ] && grep -q '^[0-9][0-9]*$' "$named"; do
        before "$end" && kill -0 "${HELPER_PIDS[-1]}" 2>/dev/null ||
            fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        sleep 0.05
    done
    export DISPLAY=:$(cat "$named")
    note "display $DISPLAY"
}

CONFIG=$WORK/config
STATE=$WORK/state
SETTINGS=$STATE/nascora/nascora.conf

# has_setting KEY VALUE: the settings file holds the line `KEY = VALUE`.
has_setting() {
    grep -qx "$1 = $2" "$SETTINGS" || fail "the settings file lacks \"$1 = $2\": $(cat "$SETTINGS" 2>&1)"
}

# run_to_title SIZE [OPTIONS...]: starts the program with the settings in
# $STATE and waits for the title's prompt in a window of SIZE.
run_to_title() {
    local size=$1
    shift
    start_program "XDG_CONFIG_HOME=$CONFIG" "XDG_STATE_HOME=$STATE" "$NASCORA" "$@"
    LAST_PAGE=""  # a new run: the title again
    expect_title_prompt "$size"
}

# expect_frame_at X Y: the window manager puts the window's frame with its
# top left corner at X, Y.
expect_frame_at() {
    local end info x y left top
    end=$(deadline)
    while :; do
        info=$(xwininfo -id "$WINDOW" 2>/dev/null)
        x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
        y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
        read -r left _ top _ < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS 2>/dev/null |
            sed -n 's/.*= *//p' | tr -d ,)
        [ -n "$x" ] && [ -n "${left:-}" ] && [ $((x - left)) = "$1" ] && [ $((y - top)) = "$2" ] &&
            break
        before "$end" || fail "the frame is not at $1, $2: window at $x, $y, frame ${left:-?} ${top:-?}"
        sleep 0.1
    done
    note "frame at $1, $2"
}

quit_from_title() {
    press Esc
    expect_exit 1
}

# The window's size and place, and full screen, come back at the next start; a
# command-line option wins over them; --no-settings neither reads nor
# writes the file.
settings_come_back() {
    start_openbox
    run_to_title 1280x960
    xdotool windowsize "$WINDOW" 800 600
    expect_headless same 800x600
    xdotool windowmove "$WINDOW" 100 120
    expect_frame_at 100 120
    quit_from_title
    has_setting width 800
    has_setting height 600
    has_setting x 100
    has_setting y 120
    has_setting fullscreen false

    run_to_title 800x600
    expect_frame_at 100 120
    xdotool key alt+Return
    expect_headless same "$SCREEN_SIZE"
    quit_from_title
    has_setting fullscreen true
    has_setting width 800   # the size out of full screen

    run_to_title "$SCREEN_SIZE"
    xdotool key alt+Return
    expect_headless same 800x600
    quit_from_title
    has_setting fullscreen false

    cp "$SETTINGS" "$WORK/before.conf"
    run_to_title 1280x960 --no-settings
    xdotool windowsize "$WINDOW" 700 525
    expect_headless same 700x525
    quit_from_title
    cmp -s "$SETTINGS" "$WORK/before.conf" || fail "--no-settings wrote the file: $(cat "$SETTINGS")"

    run_to_title 640x480 --scale 1
    quit_from_title
    has_setting width 640
    run_to_title 640x480
    quit_from_title
}

# TEXT as the program's messages quote it: bytes outside printable ASCII
# (a path's non-ASCII letters among them) as \xNN.
escaped() {
    local LC_ALL=C text=$1 out= char i
    for ((i = 0; i < ${#text}; i++)); do
        char=${text:i:1}
        if [[ "$char" == [[:print:]] ]]; then out+=$char; else out+=$(printf '\\x%02x' "'$char"); fi
    done
    printf '%s' "$out"
}

# A damaged file: one line on standard error, the window as without it, and
# the file written anew at exit.
damaged_settings_file() {
    mkdir -p "$STATE/nascora"
    printf 'width = 800\nheight = \001\002 lots\nfullscreen = true\n' >"$SETTINGS"
    run_to_title 1280x960
    quit_from_title
    local said
    said=$(cat "$WORK/program.stderr")
    [ "$said" = "nascora: ignored the damaged settings file \"$(escaped "$SETTINGS")\" (line 2: \"height = \\x01\\x02 lots\" has a bad value); it is written anew" ] ||
        fail "standard error said: $said"
    has_setting width 1280
    has_setting height 960
    has_setting fullscreen false
    run_to_title 1280x960
    quit_from_title
    [ ! -s "$WORK/program.stderr" ] || fail "the file written anew is damaged: $(cat "$WORK/program.stderr")"
}

# await_setting KEY VALUE: the settings file comes to hold `KEY = VALUE`
# once the window has settled, while the program still runs.
await_setting() {
    local end
    end=$(deadline)
    until grep -qx "$1 = $2" "$SETTINGS" 2>/dev/null; do
        before "$end" || fail "the settings file never held \"$1 = $2\": $(cat "$SETTINGS" 2>&1)"
        running || fail "the program ended before \"$1 = $2\" was saved"
        sleep 0.1
    done
}

# A size below and one above the default, left in every way a window is
# ended: its own Esc, SIGTERM, xkill (the display lost to it), the close
# button (the window manager's close asked for), the X server killed (the
# next start on a fresh one, under a fresh window manager), and Esc in
# full screen. The next start opens at that size, in full screen after the
# full-screen quit with the size out of it kept for Alt+Enter; under a
# window manager, after the server's end, at the place it had too.
sizes_survive_every_ending() {
    local manager=${1:-}
    [ "$manager" = openbox ] && start_openbox
    local size ending w h
    for size in 700x525 1300x1000; do
        w=${size%x*} h=${size#*x}
        for ending in Esc TERM xkill close server fullscreen; do
            note "$size ended by $ending"
            rm -rf "$STATE"
            run_to_title 1280x960
            xdotool windowsize "$WINDOW" "$w" "$h"
            expect_headless same "$size"
            await_setting width "$w"
            await_setting height "$h"
            case $ending in
                Esc) quit_from_title ;;
                TERM)
                    kill -TERM "$(pgrep -P "$PROGRAM_PID" | head -n 1)"
                    expect_exit 1
                    ;;
                xkill)
                    xkill -id "$WINDOW" >/dev/null 2>&1
                    expect_exit 5
                    ;;
                close)
                    "$TOOLS/e2e_close_window" "$WINDOW" || fail "could not ask the window to close"
                    expect_exit 1
                    ;;
                server)
                    if [ "$manager" = openbox ]; then
                        xdotool windowmove "$WINDOW" 60 80
                        expect_frame_at 60 80
                        await_setting x 60
                        await_setting y 80
                    fi
                    { kill -KILL "$X_SERVER_PID" && wait "$X_SERVER_PID"; } 2>/dev/null
                    expect_exit 5
                    start_x_server
                    [ "$manager" = openbox ] && start_openbox
                    ;;
                fullscreen)
                    xdotool key alt+Return
                    expect_headless same "$SCREEN_SIZE"
                    await_setting fullscreen true
                    quit_from_title
                    ;;
            esac
            has_setting width "$w"
            has_setting height "$h"
            if [ "$ending" = fullscreen ]; then
                run_to_title "$SCREEN_SIZE"
                xdotool key alt+Return
                expect_headless same "$size"
            else
                run_to_title "$size"
            fi
            [ "$ending" = server ] && [ "$manager" = openbox ] && expect_frame_at 60 80
            quit_from_title
        done
    done
}
sizes_survive_every_ending_with_openbox() { sizes_survive_every_ending openbox; }

start_x_server
case "$scenario" in
    settings_come_back | damaged_settings_file | sizes_survive_every_ending | \
        sizes_survive_every_ending_with_openbox) "$scenario" ;;
    *) fail "no scenario $scenario" ;;
esac
note "passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window as the command line and the package start it, each case on a
# fresh Xvfb server, on a display the server chose:
#
#   window.sh CASE WORK NASCORA PACKAGE_ROOT
#
#   icon_from_package  the unpacked package's nascora sets its icon
#                      (_NET_WM_ICON), the same pixels as its 64 x 64 PNG
#   scale              --scale 2 on a 2560 x 1440 screen: a 1280 x 960 window
#   fullscreen         --fullscreen under openbox: full screen from the start
set -euo pipefail
case=$1 work=$2/$1 nascora=$3 root=$4

if [ -z "${NASCORA_INSIDE_XVFB:-}" ]; then
    for tool in Xvfb xauth xdotool xprop xwininfo; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
    done
    case $case in
        scale) screen=2560x1440 ;;
        fullscreen) screen=1400x1100 ;;
        *) screen=1280x1024 ;;
    esac
    rm -rf "$work"
    mkdir -p "$work"
    unset SDL_VIDEODRIVER SDL_AUDIODRIVER SDL_RENDER_DRIVER
    # The window's settings file in the case's own folder, never the user's.
    export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
    export NASCORA_INSIDE_XVFB=1 SCREEN=$screen
    exec bash "$(dirname "$0")/../support/with_xvfb.sh" "$work/xvfb.log" "-screen 0 ${screen}x24 -nolisten tcp" \
        bash "$0" "$@"
fi

LIMIT=60
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do
        if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
    done
    return 0
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/program.stderr" ] && { echo "program stderr:" >&2; cat "$work/program.stderr" >&2; }
    exit 1
}

# start PROGRAM [ARGS...]: the program on this display, no sound.
start() {
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout -s KILL 240 "$@" \
        >"$work/program.stdout" 2>"$work/program.stderr" &
    PIDS+=($!)
}

# The program's window, searched for again until the limit: a window that
# goes away while xdotool looks at it ends that search with an X error.
window_id() {
    local end=$((SECONDS + LIMIT))
    until WINDOW=$(xdotool search --name '^Nascora( - |$)' 2>>"$work/xdotool.log" | head -n 1) && [ -n "$WINDOW" ]; do
        [ $SECONDS -lt $end ] || fail "no window called Nascora appeared within $LIMIT s"
        sleep 0.05
    done
}

size_of() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

# until_true SECONDS COMMAND...: polls COMMAND until it succeeds.
until_true() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}

has_size() { [ "$(size_of "$WINDOW")" = "$1" ]; }
is_full_screen() { xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

case $case in
    icon_from_package)
        start "$root/usr/games/nascora"
        window_id
        icon=$root/usr/share/icons/hicolor/64x64/apps/nascora.png
        # The PNG's pixels as the 0xAARRGGBB words of _NET_WM_ICON.
        expected=$(convert "$icon" -depth 8 RGBA:- | od -An -v -tx1 -w4 |
            awk 'BEGIN { printf "0x40, 0x40" } { printf ", 0x%s%s%s%s", $4, $1, $2, $3 }')
        got() { xprop -id "$WINDOW" -f _NET_WM_ICON 32x ' $0+' _NET_WM_ICON | sed 's/^[^ ]* //'; }
        has_icon() { got 2>/dev/null | grep -q '^0x'; }
        until_true "$LIMIT" has_icon || fail "the window has no _NET_WM_ICON"
        [ "$(got)" = "$expected" ] || fail "_NET_WM_ICON is not the 64 x 64 icon: $(got | head -c 200)"
        echo "icon set: 64 x 64, the package's PNG"
        ;;
    scale)
        start "$nascora" --scale 2
        window_id
        until_true "$LIMIT" has_size 1280x960 || fail "window of $(size_of "$WINDOW"), not 1280x960"
        echo "window 1280x960 on a $SCREEN screen"
        ;;
    fullscreen)
        openbox --sm-disable >"$work/openbox.log" 2>&1 &
        PIDS+=($!)
        until_true "$LIMIT" bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
            fail "openbox did not start"
        start "$nascora" --fullscreen
        window_id
        until_true "$LIMIT" is_full_screen || fail "the window is not full screen"
        until_true "$LIMIT" has_size "$SCREEN" || fail "window of $(size_of "$WINDOW"), not $SCREEN"
        echo "full screen: $SCREEN, _NET_WM_STATE_FULLSCREEN"
        ;;
    *)
        fail "no case $case"
        ;;
esac

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Win32 window under Wine remembers how it was left, in
# %APPDATA%\Nascora\nascora.conf: the size and full screen across a
# restart, the place written back as it was read, a damaged file rewritten,
# nothing read or written with --no-settings. Its title names the screen
# shown, as on Linux.
#
#   settings_under_wine.sh NASCORA_EXE HEADLESS TOOLS WORK
set -uo pipefail
exe=$1
export HEADLESS=$2 TOOLS=$3 WORK=$4
here=$(dirname "$0")
. "$here/wine_lib.sh"
[ -f "$exe" ] || missing "no $exe: make it with tools/dev.sh windows"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || missing "no $tool"
done
rm -rf "$WORK" && mkdir -p "$WORK"

SCREEN_SIZE=1600x1200
exec 3>"$WORK/display"
Xvfb -displayfd 3 -noreset -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 300); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export HOME=$WORK/home
mkdir -p "$HOME"
export DISPLAY=:$(head -n 1 "$WORK/display")
start_wine "$WORK/wineprefix"
. "$here/../e2e/lib.sh"
trap 'cleanup; "$WINESERVER" -k 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
WAIT_LIMIT=120
xdotool mousemove 800 600

# The roaming application data of the prefix's user, as Wine names it.
roaming=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path "*/AppData/Roaming" -not -path "*/Public/*" | head -n 1)
[ -d "$roaming" ] || fail "Wine made no AppData\\Roaming in $WINEPREFIX"
conf=$roaming/Nascora/nascora.conf

expect_title() {
    local end title
    end=$(deadline)
    until title=$(xdotool getwindowname "$WINDOW" 2>/dev/null) && [ "$title" = "$1" ]; do
        running && before "$end" || fail "the title is \"$title\", not \"$1\""
        sleep 0.05
    done
    note "title: $title"
}

# expect_setting KEY VALUE: the file says so, once the window has written it.
expect_setting() {
    local end
    end=$(deadline)
    until grep -qx "$1 = $2" "$conf" 2>/dev/null; do
        before "$end" || fail "$conf does not say $1 = $2: $(cat "$conf" 2>&1)"
        sleep 0.1
    done
}

note "the title follows the screen; the size is written as it was left"
start_program "$WINE" "$exe" --scale 1
expect_title_prompt 640x480
expect_title "Nascora - Title"
step Enter 640x480
expect_title "Nascora - Menu"
step Enter 640x480      # INSTRUCTION
expect_title "Nascora - Instruction"
step Space 640x480
expect_title "Nascora - Menu"
step Up 640x480         # EXIT
step Up 640x480         # MAKE PICTURE
step Enter 640x480
expect_title "Nascora - Graph"
step Esc 640x480
step End 640x480
step Enter 640x480
expect_title "Nascora - End"
press Space
expect_exit 1
for setting in "width 640" "height 480" "fullscreen false"; do expect_setting $setting; done
grep -Eq "^x = -?[0-9]+$" "$conf" && grep -Eq "^y = -?[0-9]+$" "$conf" ||
    fail "no place in $conf: $(cat "$conf")"

note "remembered: the size, then full screen, and the place as read"
printf 'width = 640\r\nheight = 480\r\nx = 100\r\ny = 50\r\nfullscreen = false\r\n' >"$conf"
# Without a window manager the keys go to the window under the pointer.
xdotool mousemove 300 300
LAST_PAGE=
start_program "$WINE" "$exe"
expect_title_prompt 640x480
xdotool key alt+Return
expect_headless same "$SCREEN_SIZE"
expect_setting fullscreen true
for setting in "width 640" "height 480" "x 100" "y 50"; do expect_setting $setting; done
press Esc
expect_exit 1
LAST_PAGE=
start_program "$WINE" "$exe"
expect_title_prompt "$SCREEN_SIZE"
xdotool key F11
expect_headless same 640x480
expect_setting fullscreen false
press Esc
expect_exit 1
xdotool mousemove 800 600

note "a damaged file: ignored with one line, and written anew"
printf 'width = wide\n' >"$conf"
LAST_PAGE=
start_program "$WINE" "$exe"
expect_title_prompt 1280x960
press Esc
expect_exit 1
# The path as Windows writes it: one backslash between names.
grep -qE '^nascora: ignored the damaged settings file "C:\\users\\[^"\\]+\\AppData\\Roaming\\Nascora\\nascora\.conf" \(.*\); it is written anew' \
    "$WORK/program.stderr" || fail "no line on the damaged file: $(cat "$WORK/program.stderr")"
for setting in "width 1280" "height 960" "fullscreen false"; do expect_setting $setting; done

note "--no-settings: neither read nor written"
printf 'width = 640\nheight = 480\nfullscreen = true\n' >"$conf"
cp "$conf" "$WORK/before.conf"
LAST_PAGE=
start_program "$WINE" "$exe" --no-settings
expect_title_prompt 1280x960
press Esc
expect_exit 1
cmp -s "$conf" "$WORK/before.conf" || fail "--no-settings changed $conf: $(cat "$conf")"
rm -r "$roaming/Nascora"
LAST_PAGE=
start_program "$WINE" "$exe" --no-settings
expect_title_prompt 1280x960
press Esc
expect_exit 1
[ ! -e "$roaming/Nascora" ] || fail "--no-settings made $roaming/Nascora"

note "the window under Wine keeps its settings"

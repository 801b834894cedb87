#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Win32 window under Wine on an X server of its own: a session typed
# through XTEST, the window's picture compared at every key wait with the
# headless program's by the window's rule, at a whole multiple (1280 x 960)
# and at a size between, in full screen and back (Alt+Enter, F11); PrtSc's
# and Ctrl+F5's files, and the note in full screen; closing the window; the
# pointer hidden over the picture; a refused key's beep with no sound device
# (the program plays on; the key typed after it is typed again until taken,
# since keys typed during the beep are dropped).
#
#   window_under_wine.sh NASCORA_EXE HEADLESS TOOLS WORK
#
# HEADLESS is this build's headless program, TOOLS the folder of the
# window tests' e2e_* tools.
set -uo pipefail
exe=$1
export HEADLESS=$2 TOOLS=$3 WORK=$4
here=$(dirname "$0")
. "$here/wine_lib.sh"
[ -f "$exe" ] || missing "no $exe: make it with tools/dev.sh windows"
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || missing "no $tool"
done
rm -rf "$WORK" && mkdir -p "$WORK"

# The X server on a display it chooses itself.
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

# A home of the test's own, so that Wine's folders (Pictures among them) are
# the prefix's and nothing of the user's is touched.
export HOME=$WORK/home
mkdir -p "$HOME"
export DISPLAY=:$(head -n 1 "$WORK/display")
start_wine "$WORK/wineprefix"
. "$here/../e2e/lib.sh"
trap 'cleanup; "$WINESERVER" -k 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
# The prefix made on the first start takes its time: the first window may
# take longer to come than a picture.
WAIT_LIMIT=120

# The user's Pictures folder in the prefix, which Wine names after the user.
pictures=$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -name Pictures -not -path "*/Public/*" | head -n 1)
[ -d "$pictures" ] || fail "Wine made no Pictures folder in $WINEPREFIX"

# Each start opens at the size that fits: the size a session left is not
# remembered for the next (settings_under_wine.sh tests that).
note "a session at 1280 x 960"
# With no window manager the keys go to the window under the pointer: the
# middle of the screen lies in every window here.
xdotool mousemove 800 600
start_program "$WINE" "$exe" --no-settings
expect_title_prompt 1280x960
step Enter 1280x960
step Down 1280x960
step Right 1280x960
step End 1280x960
step Up 1280x960
step Enter 1280x960     # the graph
step Right 1280x960
step Right 1280x960
step Left 1280x960
step Esc 1280x960       # back to the menu

note "PrtSc"
# The title says where the picture went for two seconds, which a busy
# machine can let pass before the file is seen: every title is noted from
# the key on.
(while :; do xdotool getwindowname "$WINDOW" 2>/dev/null; sleep 0.02; done) >"$WORK/titles.txt" &
titles_pid=$!
xdotool key Print
end=$(deadline)
until SAVED=$(ls "$pictures"/nascora-*.png 2>/dev/null | head -n 1) && [ -n "$SAVED" ]; do
    running && before "$end" || { kill "$titles_pid"; fail "no picture appeared in $pictures"; }
    sleep 0.1
done
[[ "$(basename "$SAVED")" =~ ^nascora-[0-9]{8}-[0-9]{6}\.png$ ]] || { kill "$titles_pid"; fail "the picture is called $SAVED"; }
until title=$(grep -m 1 -F "picture saved as" "$WORK/titles.txt"); do
    running && before "$end" || { kill "$titles_pid"; fail "the title never said where the picture went: $(sort -u "$WORK/titles.txt" | tr '\n' '|')"; }
    sleep 0.1
done
kill "$titles_pid"
wait "$titles_pid" 2>/dev/null
[[ "$title" == "Nascora - picture saved as C:\\users\\"*"\\Pictures\\$(basename "$SAVED")" ]] ||
    fail "the title said \"$title\""
note "title: $title"
convert "$SAVED" -depth 8 "ppm:$WORK/saved.ppm" || fail "$SAVED is no picture"
"$TOOLS/e2e_window_check" "$LAST_PAGE" "$WORK/saved.ppm" 1280x960 >"$WORK/check.txt" 2>&1 ||
    fail "the saved picture is not the headless picture: $(cat "$WORK/check.txt")"
import -silent -window "$WINDOW" -depth 8 "ppm:$WORK/shown.ppm" || fail "no screenshot"
differ=$(compare -metric AE "$WORK/saved.ppm" "$WORK/shown.ppm" null: 2>&1)
[ "$differ" = 0 ] || fail "the saved picture differs from the window in $differ pixels"
note "the saved picture is the window's"
step Down 1280x960      # PrtSc reached the program as no key

note "a size between"
xdotool windowsize "$WINDOW" 1000 700
expect_headless same 1000x700
step Down 1000x700

note "full screen and back"
xdotool key alt+Return
expect_headless same "$SCREEN_SIZE"
step Up "$SCREEN_SIZE"  # were Alt+Enter an Enter, a command would have run

note "Ctrl+F5 in full screen: a note over the picture, where no title shows"
first_saved=$SAVED
xdotool key ctrl+F5
end=$(deadline 2)
until import -silent -window "$WINDOW" -depth 8 "ppm:$WORK/note.ppm" 2>/dev/null &&
    ! "$TOOLS/e2e_window_check" "$LAST_PAGE" "$WORK/note.ppm" "$SCREEN_SIZE" >"$WORK/check.txt" 2>&1; do
    before "$end" || fail "no note over the picture within 2 s of PrtSc"
done
end=$(deadline)
until SAVED=$(ls "$pictures"/nascora-*.png 2>/dev/null | grep -vxF "$first_saved" | head -n 1) &&
    [ -n "$SAVED" ]; do
    running && before "$end" || fail "no second picture appeared in $pictures"
    sleep 0.1
done
# The name is there before the file is whole.
end=$(deadline)
until convert "$SAVED" -depth 8 "ppm:$WORK/saved-full.ppm" 2>/dev/null; do
    before "$end" || fail "$SAVED is no picture"
    sleep 0.1
done
"$TOOLS/e2e_window_check" "$LAST_PAGE" "$WORK/saved-full.ppm" "$SCREEN_SIZE" >"$WORK/check.txt" 2>&1 ||
    fail "the picture saved in full screen is not the headless picture (or holds the note): $(cat "$WORK/check.txt")"
expect_headless same "$SCREEN_SIZE"   # the note has gone after its two seconds
import -silent -window "$WINDOW" -depth 8 "ppm:$WORK/after.ppm" || fail "no screenshot"
w=${SCREEN_SIZE%x*} h=${SCREEN_SIZE#*x}
below=$(compare -metric AE -crop "${w}x$((h - h / 5))+0+$((h / 5))" "$WORK/note.ppm" "$WORK/after.ppm" null: 2>&1)
[ "$below" = 0 ] || fail "the note changed $below pixels below the top fifth"
note "the note lay in the top fifth, and went"
xdotool key F11
expect_headless same 1000x700

note "closing the window"
"$TOOLS/e2e_close_window" "$WINDOW" || fail "could not ask the window to close"
expect_exit 1

note "the pointer over the picture"
# It hides once it has rested there, comes back when it moves, and hides in
# full screen.
expect_pointer() {
    local end
    end=$(deadline)
    until "$TOOLS/e2e_pointer_check" >"$WORK/pointer.txt" 2>&1
        [ "$(cut -d' ' -f1 "$WORK/pointer.txt")" = "$1" ]; do
        running && before "$end" || fail "the pointer is not $1: $(cat "$WORK/pointer.txt")"
        sleep 0.1
    done
    note "pointer: $(cat "$WORK/pointer.txt")"
}
LAST_PAGE=
start_program "$WINE" "$exe" --no-settings
expect_title_prompt 1280x960
xdotool mousemove --window "$WINDOW" 300 300
expect_pointer hidden
xdotool mousemove --window "$WINDOW" 320 310
expect_pointer shown
expect_pointer hidden
xdotool mousemove --window "$WINDOW" 340 320
expect_pointer shown
xdotool key alt+Return
expect_headless same "$SCREEN_SIZE"
expect_pointer hidden
xdotool mousemove 100 100
expect_pointer shown
press Esc
expect_exit 1

note "a refused key's beep with no sound device"
# The prefix has no sound: Wine finds no server and no card. The speaker
# stays silent, and the program plays on as if it had beeped. Windows is
# asked for the 48000 Hz, 16-bit mono stream all the same.
xdotool mousemove 800 600
LAST_PAGE=
start_program WINEDEBUG=trace+winmm "$WINE" "$exe" --no-settings
expect_title_prompt 1280x960
step Enter 1280x960
press Esc               # refused on the menu: a beep, and the menu stays
expect_headless same 1280x960
end=$(deadline)
until grep -q "waveOutOpen" "$WORK/program.stderr"; do
    running && before "$end" || fail "no sound was asked for"
    sleep 0.1
done
step_after_beep End 1280x960
step Enter 1280x960     # the end screen
press Space
expect_exit 1

note "the window under Wine is the headless program's"

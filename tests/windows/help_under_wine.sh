#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window program's help on Windows, and its answers when it has no
# console: from a console its help names Windows' things and none of
# Linux's; started as a double-click starts it (no console, no standard
# handles) its help and its refusals come in a message box, whose text
# Wine's trace shows, with the exit code a console would have had.
#
#   help_under_wine.sh NASCORA_EXE TOOLS WORK
set -uo pipefail
exe=$1 TOOLS=$2 WORK=$3
here=$(dirname "$0")
. "$here/wine_lib.sh"
[ -f "$exe" ] || missing "no $exe: make it with tools/dev.sh windows"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || missing "no $tool"
done
rm -rf "$WORK" && mkdir -p "$WORK"
exec 3>"$WORK/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 300); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=:$(head -n 1 "$WORK/display") HOME=$WORK/home
mkdir -p "$HOME"
start_wine "$WORK/wineprefix"
trap '"$WINESERVER" -k 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT

# From a console: the help, word by word.
"$WINE" "$exe" --help >"$WORK/help.txt" 2>"$WORK/help.err" || fail "--help ended with $?"
for word in speech-dispatcher xdg-user-dir XDG_ SIGTERM SIGHUP 'nascora(6)' README.md 'keeps no settings' \
    '~/.' 'the display was lost'; do
    grep -qF -- "$word" "$WORK/help.txt" && fail "the Windows help names \"$word\""
done
for word in README.txt Pictures '/?' 'Alt+F4' 'Ctrl+Break' '%APPDATA%\Nascora\nascora.conf'; do
    grep -qF -- "$word" "$WORK/help.txt" || fail "the Windows help does not name \"$word\""
done
"$WINE" "$exe" '/?' >"$WORK/slash.txt" 2>&1 || fail "/? ended with $?"
cmp -s "$WORK/help.txt" "$WORK/slash.txt" || fail "/? is not the help: $(head -n 2 "$WORK/slash.txt")"
echo "the help names Windows' things; /? shows it"

# in_a_box CODE TEXT ARGUMENTS...: started without a console, the program
# shows TEXT (as Wine's trace writes it) in a box, and ends with CODE once
# the box is closed.
in_a_box() {
    local code=$1 text=$2 box end
    shift 2
    WINEDEBUG=+msgbox "$WINE" start /wait /unix "$exe" "$@" >"$WORK/box.out" 2>"$WORK/box.err" &
    local pid=$!
    end=$(($(date +%s) + 60))
    until grep -aq "MSGBOX_OnInit" "$WORK/box.err" && box=$(xdotool search --name '^Nascora$' | head -n 1) &&
        [ -n "$box" ]; do
        kill -0 "$pid" 2>/dev/null || fail "$*: ended with no box: $(tail -n 3 "$WORK/box.err")"
        [ "$(date +%s)" -lt "$end" ] || { kill "$pid"; fail "$*: no box within 60 s"; }
        sleep 0.1
    done
    grep -aF "MSGBOX_OnInit" "$WORK/box.err" | grep -qF -- "$text" ||
        { kill "$pid"; fail "$*: the box says $(grep -a MSGBOX_OnInit "$WORK/box.err")"; }
    "$TOOLS/e2e_close_window" "$box" || { kill "$pid"; fail "$*: cannot close the box"; }
    wait "$pid"
    local ended=$?
    [ "$ended" = "$code" ] || fail "$*: ended with $ended, not $code"
    echo "$*: in a box, exit $code"
}
in_a_box 2 'nascora: --scale takes a whole number from 1 to 16, not \"20\"; try --help' --scale 20
in_a_box 2 'unknown option \"--frobnicate\"' --frobnicate
in_a_box 0 'Usage: nascora [OPTION]...' --help
in_a_box 0 'Usage: nascora [OPTION]...' '/?'

# Later lines come in a box too: a damaged settings file's, while the
# window comes up all the same. The box is left open; the prefix's end
# closes both.
roaming=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path "*/AppData/Roaming" -not -path "*/Public/*" | head -n 1)
[ -d "$roaming" ] || fail "Wine made no AppData\\Roaming in $WINEPREFIX"
mkdir -p "$roaming/Nascora" && printf 'width = wide\n' >"$roaming/Nascora/nascora.conf"
WINEDEBUG=+msgbox "$WINE" start /wait /unix "$exe" >"$WORK/later.out" 2>"$WORK/later.err" &
pid=$!
end=$(($(date +%s) + 60))
until grep -aF "MSGBOX_OnInit" "$WORK/later.err" | grep -qF "ignored the damaged settings file" &&
    xdotool search --name '^Nascora - ' >/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "no box on the damaged settings: $(tail -n 3 "$WORK/later.err")"
    [ "$(date +%s)" -lt "$end" ] || { kill "$pid"; fail "no box on the damaged settings and window within 60 s"; }
    sleep 0.1
done
box=$(grep -aF "MSGBOX_OnInit" "$WORK/later.err" | grep -F "ignored the damaged settings file")
# The trace doubles each backslash of the text.
[[ "$box" == *'\\AppData\\Roaming\\Nascora\\nascora.conf\" (line 1: \"width = wide\"'* ]] ||
    fail "the box names the file otherwise: $box"
echo "a damaged settings file without a console: in a box, the window up all the same"
"$WINESERVER" -k 2>/dev/null
wait "$pid" 2>/dev/null
echo "the Windows help and the answers without a console hold"

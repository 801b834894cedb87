#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Win32 window's figures under Wine (standing in for Windows) on an X
# server of its own: from a key to its picture, and the processor time each
# picture costs, at 1280 x 960, beside a minimal Win32 program that
# stretches one 640 x 350 bitmap over its window, in the same run.
#
#   figures.sh NASCORA_EXE MINIMAL_EXE E2E_TIMING WORK
set -uo pipefail
exe=$1 minimal=$2 timing=$3 work=$4
here=$(dirname "$0")
. "$here/wine_lib.sh"
for file in "$exe" "$minimal" "$timing"; do
    [ -f "$file" ] || missing "no $file"
done
rm -rf "$work" && mkdir -p "$work" && work=$(cd "$work" && pwd)
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n 1 "$work/display") HOME=$work/home
mkdir -p "$HOME"
start_wine "$work/wineprefix"
trap '"$WINESERVER" -k 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
echo "Under Wine $("$WINE" --version 2>/dev/null) on Xvfb, 1280 x 960 (Wine stands in for Windows)"
"$timing" keys 20 "nascora=$(printf %q "$WINE") $(printf %q "$exe") --no-settings" \
    "minimal=$(printf %q "$WINE") $(printf %q "$minimal") 1280x960"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the pictures of docs/gallery/ anew with the headless program:
#
#   tools/gallery.sh
#
# builds nascora-headless in build/release when needed and writes each
# screen as a 640 x 480 PNG, the 4:3 shape the window shows: the 640 x 350
# page scaled up by whole factors with nearest neighbour (1 across, 2 down),
# then linearly down to 640 x 480, as the window scales it. Needs cmake and
# the build packages of tools/dev.sh, and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target nascora-headless -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
headless=$build/nascora-headless

# Husband born on 10 May, wife on 23 August.
birthdays="Enter Down Right*4 Down Right*9 Down Right*7 Down Right*22"

# shot NAME SCRIPT: the picture at the program's last wait for a key.
shot() {
    local name=$1 script=$2 dir
    dir=$(mktemp -d)
    "$headless" --keys "$script" --out "$dir" >/dev/null || true
    local page
    page=$(ls "$dir"/[0-9][0-9][0-9].png | sort | tail -n 1)
    convert "$page" -sample 640x700! -filter Point -interpolate Bilinear -distort Resize 640x480! \
        -strip "docs/gallery/$name.png"
    rm -rf "$dir"
    echo "docs/gallery/$name.png"
}

mkdir -p docs/gallery
shot title ""
shot menu "$birthdays"
shot instruction "Enter Enter"
shot graph "$birthdays Down Enter Right*130"
shot graph-girl "$birthdays Down Enter Right*80"
shot end "Enter End Enter"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one end-to-end scenario on a fresh Xvfb server (1280 x 1024, 24-bit,
# unless the scenario needs more room), on a display the server chose:
#
#   run.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE
#
# The pictures, screenshots and logs of the run stay in BUILD_OUTPUT/SCENARIO.
set -euo pipefail
[ $# -eq 6 ] || {
    echo "usage: run.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE" >&2
    exit 2
}
scenario=$1
export WORK=$2/$scenario NASCORA=$3 HEADLESS=$4 TOOLS=$5 PROBE=$6
rm -rf "$WORK"
mkdir -p "$WORK"
for tool in Xvfb xauth xdotool import xprop; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
# The window manager's frame needs room around the 1280 x 960 window, or
# part of the window lies off the screen, out of the screenshots.
export SCREEN_SIZE=1280x1024
if [ "$scenario" = fast_keys_large_screen ]; then
    SCREEN_SIZE=3200x2400
fi
if [ "$scenario" = timing ]; then
    SCREEN_SIZE=3840x2880
fi
depth=24 server_options=
case "$scenario" in
    pictures_without_glx) server_options="-extension GLX" ;;
    no_renderer_for_the_display) depth=8 ;;
    no_renderer_for_30_bits_without_glx) depth=30 server_options="-extension GLX" ;;
esac
if [ "$scenario" = full_screen ]; then
    SCREEN_SIZE=1400x1100
    command -v openbox >/dev/null ||
        { echo "FAIL: openbox is not installed (tests/e2e/packages.txt)" >&2; exit 1; }
fi
# Input and output of the scenario alone: no sound server, no settings of
# the user's desktop.
unset SDL_AUDIODRIVER SDL_VIDEODRIVER SDL_RENDER_DRIVER PULSE_SERVER AUDIODEV
here=$(dirname "$0")
exec bash "$here/../support/with_xvfb.sh" "$WORK/xvfb.log" "-screen 0 ${SCREEN_SIZE}x$depth -nolisten tcp $server_options" \
    bash "$here/scenarios.sh" "$scenario"

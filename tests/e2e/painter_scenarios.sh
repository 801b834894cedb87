#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end scenarios of what paints the window and where: the processor's
# painter on an X server without GLX, and full screen on screens that are
# not 4:3, with and without a window manager. Each starts its own Xvfb on a
# display the server picks (-displayfd), and checks every pixel of the
# screen against the window's sharp scaling of the headless program's page:
#
#   painter_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE
#
# The scenario's pictures, screenshots and logs stay in BUILD_OUTPUT/SCENARIO.
set -uo pipefail

[ $# -eq 6 ] || {
    echo "usage: painter_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE" >&2
    exit 2
}
scenario=$1
export WORK=$2/$scenario NASCORA=$3 HEADLESS=$4 TOOLS=$5 PROBE=$6
rm -rf "$WORK"
mkdir -p "$WORK"
for tool in Xvfb xdotool import convert compare xwininfo xprop openbox; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
unset SDL_AUDIODRIVER SDL_VIDEODRIVER SDL_RENDER_DRIVER PULSE_SERVER AUDIODEV DISPLAY

source "$(dirname "$0")/lib.sh"

# start_server WIDTHxHEIGHT [XVFB OPTIONS...]: a 24-bit Xvfb of this
# scenario's own, on the display it picks; DISPLAY names it.
start_server() {
    local size=$1 end
    shift
    SCREEN_SIZE=$size
    Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp "$@" \
        3>"$WORK/display.txt" >"$WORK/xvfb.log" 2>&1 &
    HELPER_PIDS+=("$!")
    end=$(deadline)
    # The number comes, a line of its own, once the server takes clients.
    until grep -q '^[0-9][0-9]*$' "$WORK/display.txt" 2>/dev/null; do
        before "$end" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        sleep 0.05
    done
    export DISPLAY=":$(head -n 1 "$WORK/display.txt")"
    note "Xvfb on $DISPLAY, ${size}x24 $*"
}

# What the screenshots show: the program's window, or the whole screen
# (where a picture cut off or out of place would show).
SHOT_OF=window

# expect_rule [same] LEVELS [WIDTHxHEIGHT]: the window (or the screen) shows
# the headless program's picture after the keys so far, every pixel within
# LEVELS of the sharp scaling's (0: the very pixels), at that size if
# given. Unless told `same`, the picture must differ from the last step's.
expect_rule() {
    local same=no
    if [ "$1" = same ]; then
        same=yes
        shift
    fi
    local levels=$1 size=${2:-} end shot="$WORK/screen.ppm" target=$WINDOW
    [ "$SHOT_OF" = screen ] && target=root
    STEP=$((STEP + 1))
    headless_page
    if [ -n "$LAST_PAGE" ]; then
        if cmp -s "$PAGE" "$LAST_PAGE"; then
            [ $same = yes ] || fail "step $STEP (keys \"$KEYS\"): the headless picture did not change"
        else
            [ $same = no ] || fail "step $STEP (keys \"$KEYS\"): the headless picture changed"
        fi
    fi
    end=$(deadline)
    until timeout 30 import -silent -window "$target" -depth 8 "ppm:$shot" 2>/dev/null &&
        "$TOOLS/e2e_rule_check" "$PAGE" "$shot" "$levels" $size >"$WORK/check.txt" 2>&1; do
        if ! running || ! before "$end"; then
            cp "$shot" "$WORK/wrong-$STEP.ppm" 2>/dev/null
            fail "step $STEP (keys \"$KEYS\"): the $SHOT_OF never showed $PAGE within $levels" \
                "levels: $(cat "$WORK/check.txt"); screenshot kept as $WORK/wrong-$STEP.ppm"
        fi
        sleep 0.1
    done
    note "step $STEP, $SHOT_OF: $(head -n 1 "$WORK/check.txt")"
    LAST_PAGE=$PAGE
}

# rule_step KEY LEVELS [WIDTHxHEIGHT]: one key, then its picture.
rule_step() {
    press "$1"
    shift
    expect_rule "$@"
}

# The window's place and size on the screen, "X,Y WxH".
geometry() {
    local info
    info=$(xwininfo -id "$WINDOW") || fail "xwininfo could not read window $WINDOW"
    printf '%s,%s %sx%s\n' "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")" \
        "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
        "$(sed -n 's/^ *Width: *//p' <<<"$info")" "$(sed -n 's/^ *Height: *//p' <<<"$info")"
}

# expect_geometry "X,Y WxH": the window comes to lie there.
expect_geometry() {
    local end
    end=$(deadline)
    until [ "$(geometry)" = "$1" ]; do
        before "$end" || fail "the window lies at $(geometry), not at $1"
        sleep 0.05
    done
}

# Levels the picture may be off from the sharp scaling's at a picture area
# of the screen WIDTHxHEIGHT: none at a whole multiple of 640 x 480, one
# between (OpenGL blends in one step, without rounding in between).
levels_at() {
    local w=${1%x*} h=${1#*x}
    if [ $((w * 3)) -ge $((h * 4)) ]; then w=$(((h * 4 + 1) / 3)); else h=$(((w * 3 + 2) / 4)); fi
    [ $((w % 640)) -eq 0 ] && [ $((h % 480)) -eq 0 ] && echo 0 || echo 1
}

# ---- The processor's painter ------------------------------------------------------

# pictures_painted_by WHAT [XVFB OPTIONS...]: --verbose says WHAT paints
# the window (the line's words after "painted by"), and its pictures are
# the sharp scaling's, pixel for pixel at 1280 x 960 and within a level at
# sizes between, the changes of single keys included.
pictures_painted_by() {
    local what=$1
    shift
    start_server 1280x1024 "$@"
    start_program "$NASCORA" --verbose
    expect_title_prompt_by_rule 0 1280x960
    grep -q "^nascora: the window is painted by $what" "$WORK/program.stderr" ||
        fail "--verbose did not say $what paints: $(cat "$WORK/program.stderr")"
    note "$(cat "$WORK/program.stderr")"
    rule_step Enter 0 1280x960
    rule_step Enter 0 1280x960 # the instruction window
    rule_step Space 0 1280x960
    rule_step Down 0 1280x960
    rule_step Right 0 1280x960
    rule_step End 0 1280x960
    rule_step Up 0 1280x960
    rule_step Enter 0 1280x960 # the graph
    rule_step Right 0 1280x960
    local size
    for size in 1100x825 700x800 1279x959; do
        xdotool windowsize "$WINDOW" "${size%x*}" "${size#*x}"
        expect_rule same 1 "$size"
        rule_step Left 1 "$size"
    done
}

# Without GLX the processor paints; with it, OpenGL, within a level of the
# processor's picture.
painter_without_glx() { pictures_painted_by "the processor" -extension GLX; }
painter_with_opengl() { pictures_painted_by OpenGL; }

# In full screen without GLX PrtSc's note shows over the top of the
# picture, painted by the processor too, and goes after two seconds; the
# saved file is the sharp scaling's picture, pixel for pixel.
painter_note_without_glx() {
    start_server 1366x768 -extension GLX
    mkdir -p "$WORK/home" "$WORK/here"
    cd "$WORK/here" || fail "no folder $WORK/here"
    unset XDG_CONFIG_HOME XDG_PICTURES_DIR
    start_program "HOME=$WORK/home" "$NASCORA" --fullscreen
    SHOT_OF=screen
    expect_title_prompt_by_rule 1 1366x768
    rule_step Enter 1 1366x768
    xdotool key Print
    local end shot="$WORK/note.ppm" saved
    end=$(deadline 2)
    until timeout 30 import -silent -window root -depth 8 "ppm:$shot" 2>/dev/null &&
        ! "$TOOLS/e2e_rule_check" "$LAST_PAGE" "$shot" 1 >"$WORK/check.txt" 2>&1; do
        before "$end" || fail "no note over the picture within 2 s of PrtSc"
    done
    note "with the note: $(head -n 1 "$WORK/check.txt")"
    expect_rule same 1 1366x768 # the note has gone
    # The note lay within the top fifth: below it the screen showed the
    # picture all along.
    local below
    below=$(compare -metric AE -crop 1366x615+0+153 "$shot" "$WORK/screen.ppm" null: 2>&1)
    [ "$below" = 0 ] || fail "the note changed $below pixels below the top fifth"
    saved=$(ls "$WORK/home"/nascora-*.png 2>/dev/null | head -n 1)
    [ -n "$saved" ] || fail "PrtSc saved no picture in $WORK/home"
    convert "$saved" -depth 8 "ppm:$WORK/saved.ppm" || fail "$saved is no picture"
    "$TOOLS/e2e_rule_check" "$LAST_PAGE" "$WORK/saved.ppm" 0 1024x768 >"$WORK/check.txt" 2>&1 ||
        fail "the saved picture is not the sharp scaling's: $(cat "$WORK/check.txt")"
    note "saved picture: $(head -n 1 "$WORK/check.txt")"
}

expect_title_prompt_by_rule() {
    find_window
    KEYS=""
    expect_rule "$@"
}

# The window's figures without GLX beside the minimal SDL program (window,
# SDL's default renderer, one 640 x 350 texture scaled to the window,
# copied in anew at each key) on the same server, in the same run, as
# the timing scenario measures them with OpenGL: start-up to the first
# picture of a 1280 x 960 window, and at 1280 x 960 and 3840 x 2880 the
# time from a key to its picture, the processor time per picture and the
# resident memory at the title. Medians of 20; printed, not judged.
timing_without_glx() {
    start_server 3840x2880 -extension GLX
    export SDL_VIDEODRIVER=x11
    "$TOOLS/e2e_minimal_sdl" --describe | tee "$WORK/timing.txt" ||
        fail "the minimal SDL program did not start"
    "$TOOLS/e2e_timing" startup 20 "nascora=$(printf %q "$NASCORA") --scale 2" \
        "minimal=$(printf %q "$TOOLS/e2e_minimal_sdl") 1280x960" | tee -a "$WORK/timing.txt" ||
        fail "the start-up timing failed"
    local scale size
    for scale in 2 6; do
        size=$((640 * scale))x$((480 * scale))
        echo "window $size:" | tee -a "$WORK/timing.txt"
        "$TOOLS/e2e_timing" keys 20 "nascora=$(printf %q "$NASCORA") --scale $scale" \
            "minimal=$(printf %q "$TOOLS/e2e_minimal_sdl") $size" | tee -a "$WORK/timing.txt" ||
            fail "the key timing failed"
    done
}

# ---- Full screen ----------------------------------------------------------------

# full_screen_on SIZE WINDOW_MANAGER GLX: full screen fills the whole
# screen and letterboxes inside it, and leaves it for the window as it
# was; by Alt+Enter and by F11. Without a window manager the program starts
# in full screen (where SDL alone would leave the window as it was made),
# with one it starts in the window.
full_screen_on() {
    local size=$1 manager=$2 glx=$3 levels windowed
    if [ "$glx" = yes ]; then start_server "$size"; else start_server "$size" -extension GLX; fi
    levels=$(levels_at "$size")
    if [ "$manager" = yes ]; then
        start_openbox
        start_program "$NASCORA" --verbose
        expect_title_prompt_by_rule 1
        rule_step Enter 1
        windowed=$(geometry)
        xdotool key alt+Return
    else
        start_program "$NASCORA" --verbose --fullscreen
        find_window
        KEYS=""
    fi
    note "$(cat "$WORK/program.stderr")"
    expect_geometry "0,0 $size"
    SHOT_OF=screen
    if [ "$manager" = yes ]; then expect_rule same "$levels" "$size"; else expect_rule "$levels" "$size"; fi
    rule_step Enter "$levels" "$size"
    rule_step Down "$levels" "$size"
    if [ "$manager" = yes ]; then xdotool key F11; else xdotool key alt+Return; fi
    SHOT_OF=window
    expect_rule same 1
    if [ -n "${windowed:-}" ]; then
        expect_geometry "$windowed"
    else
        windowed=$(geometry)
        [ "$windowed" != "0,0 $size" ] || fail "the window stayed as large as the screen"
    fi
    note "window at $windowed"
    rule_step Down 1
    if [ "$manager" = yes ]; then xdotool key alt+Return; else xdotool key F11; fi
    expect_geometry "0,0 $size"
    SHOT_OF=screen
    expect_rule same "$levels" "$size"
    rule_step Up "$levels" "$size"
    xdotool key alt+Return
    SHOT_OF=window
    expect_geometry "$windowed"
    expect_rule same 1
}

full_screen_1366x768_without_window_manager() { full_screen_on 1366x768 no yes; }
full_screen_1366x768_with_window_manager() { full_screen_on 1366x768 yes yes; }
full_screen_1280x1024_without_window_manager() { full_screen_on 1280x1024 no yes; }
full_screen_1280x1024_with_window_manager() { full_screen_on 1280x1024 yes yes; }
full_screen_1366x768_without_window_manager_or_glx() { full_screen_on 1366x768 no no; }
full_screen_1280x1024_with_window_manager_without_glx() { full_screen_on 1280x1024 yes no; }

declare -F "$scenario" >/dev/null || fail "no scenario called $scenario"
"$scenario"
cleanup
PROGRAM_PID=
echo "PASS: $scenario"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The end-to-end scenarios, one function each; run.sh runs one of them on a
# fresh X server:  scenarios.sh NAME
set -uo pipefail
source "$(dirname "$0")/lib.sh"

# ---- The program's screens ---------------------------------------------------

title_prompt_esc_quits() {
    start_program "$NASCORA"
    expect_title_prompt 1280x960
    press Esc
    expect_exit 1
}

menu_values() {
    start_program "$NASCORA"
    expect_title_prompt
    step Enter   # the wipe, then the menu
    step Down    # husband's month selected
    step Right   # February
    step Right   # March
    step Down    # husband's day selected
    step Right   # 2
    step Left    # 1 again
}

instruction_window() {
    start_program "$NASCORA"
    expect_title_prompt
    step Enter
    step Enter   # INSTRUCTION opens the window
    step Space   # any key closes it
    step Down    # and the menu answers keys again
}

graph_cursor() {
    start_program "$NASCORA"
    expect_title_prompt
    step Enter
    step Down
    step Right   # husband born in February
    step End     # EXIT
    step Up      # MAKE PICTURE
    step Enter   # the graph with its cursor on the first day
    step Right
    step Right
    step Left
    step Esc     # back to a fresh menu
    step Down
}

exit_from_menu() {
    start_program "$NASCORA"
    expect_title_prompt
    step Enter
    step End     # EXIT
    step Enter   # the end screen
    press Space
    expect_exit 1
}

# ---- The window ---------------------------------------------------------------

# Keys reach the program as the (code, scan) pairs a PC keyboard gives:
# the probe reads them through the program's own window backend.
key_pairs() {
    start_program "$PROBE"
    find_window
    probe_hears_marker
    xdotool key shift+a shift+5 Up Next F1 Return alt+Return Escape
    expect_exit 1
    local heard expected
    heard=$(grep -vx "122 0" "$WORK/program.stdout")
    # 'A', '%', Up, PgDn, F1, Enter, nothing for Alt+Enter, Esc.
    expected=$(printf '%s\n' "65 0" "37 0" "0 72" "0 81" "0 59" "13 0" "27 0")
    one_line() { tr '\n' ' ' <<<"$1"; }
    [ "$heard" = "$expected" ] ||
        fail "the probe heard \"$(one_line "$heard")\" instead of \"$(one_line "$expected")\""
    note "heard: $(one_line "$heard")"
}

# Alt+Enter fills the screen and back, and is no key: the menu takes the
# next key as if Alt+Enter had not been typed. Needs a window manager.
full_screen() {
    start_openbox
    start_program "$NASCORA"
    expect_title_prompt
    step Enter 1280x960
    xdotool key alt+Return
    expect_headless same "$SCREEN_SIZE"
    step Down "$SCREEN_SIZE"   # were Alt+Enter an Enter, INSTRUCTION would have opened
    xdotool key alt+Return
    expect_headless same 1280x960
    step Down 1280x960
}

close_window() {
    start_program "$NASCORA"
    expect_title_prompt
    step Enter
    "$TOOLS/e2e_close_window" "$WINDOW" || fail "could not ask the window to close"
    expect_exit 1
}

# A resized window shows the picture at 4:3, centred between black borders,
# and goes on drawing there.
resize() {
    start_program "$NASCORA"
    expect_title_prompt
    step Enter
    xdotool windowsize "$WINDOW" 1100 720
    expect_headless same 1100x720
    step Down 1100x720
    xdotool windowsize "$WINDOW" 700 800
    expect_headless same 700x800
    step Down 700x800
}

# Keys typed at xdotool's pace all reach the program on a window as large as
# 3200 x 2400, where each picture takes long to show: five Downs and Return
# at the default 12 ms apart open the graph, thirty Rights 5 ms apart move
# its cursor thirty days. Then the time from a key to its picture there.
# A watcher on the window (xev) counts the key presses the X server
# delivered to it, so that a key lost before the window is told from one
# the program lost.
fast_keys_large_screen() {
    start_program "$NASCORA"
    expect_title_prompt 3200x2400
    step Enter
    watch_keys
    xdotool key Down Down Down Down Down Return
    KEYS="$KEYS Down Down Down Down Down Enter"
    expect_delivered 6
    expect_headless
    xdotool key --delay 5 $(printf 'Right %.0s' $(seq 30))
    KEYS="$KEYS Right*30"
    expect_delivered 36
    expect_headless
    cleanup
    PROGRAM_PID=
    SDL_VIDEODRIVER=x11 "$TOOLS/e2e_timing" keys 20 "nascora=$(printf %q "$NASCORA")" | tee "$WORK/timing.txt" ||
        fail "the key timing failed"
}

# The window's figures beside a minimal SDL program (window, renderer, one
# 640 x 350 texture scaled to the window, copied in anew at each key) in the
# same run, on a 3840 x 2880 screen: start-up to the first picture (a
# 1280 x 960 window), and at 1280 x 960 and 3840 x 2880 the time from a key
# to its picture, the processor time per picture and the resident memory at
# the title; the program also with SDL's software renderer, the other way
# it could draw. Medians of 20; printed, not judged: the figures of a shared
# machine vary. With no sound device named, as on a machine without sound.
timing() {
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
            "nascora-sdl-software=env SDL_RENDER_DRIVER=software $(printf %q "$NASCORA") --scale $scale" \
            "minimal=$(printf %q "$TOOLS/e2e_minimal_sdl") $size" | tee -a "$WORK/timing.txt" ||
            fail "the key timing failed"
    done
}

# ---- Without OpenGL ---------------------------------------------------------------

# Every kind of picture, at a whole multiple and at a size between, the
# changes of single keys included.
pictures_of_every_kind() {
    start_program "$@" "$NASCORA"
    expect_title_prompt 1280x960
    step Enter
    step Enter   # the instruction window
    step Space
    step Down
    step Right
    step End
    step Up
    step Enter   # the graph
    step Right
    step Left
    xdotool windowsize "$WINDOW" 1100 720
    expect_headless same 1100x720
    step Right 1100x720
    step Esc 1100x720
}

# The pictures OpenGL's shader draws, drawn by SDL's renderer where
# SDL_RENDER_DRIVER names one, and on an X server without GLX, where no
# OpenGL is to be had (run.sh starts that one so).
pictures_drawn_by_sdl_renderer() { pictures_of_every_kind SDL_RENDER_DRIVER=software; }
pictures_without_glx() { pictures_of_every_kind; }

# On a display no renderer can draw on (8 bits a pixel; 30 bits without
# GLX; run.sh starts them so) no window can be shown: one line says so, the
# code is 255, and the old library's line comes on stdout, as with every
# 255.
no_renderer_for_the_display() {
    start_program "$NASCORA"
    expect_exit 255
    grep -q '^nascora: cannot open a window on DISPLAY="[^"]*": SDL can draw nothing' \
        "$WORK/program.stderr" || fail "the program said \"$(cat "$WORK/program.stderr")\""
    [ "$(wc -l <"$WORK/program.stderr")" = 1 ] || fail "more than one line on stderr"
    [ "$(cat "$WORK/program.stdout")" = "BGI Error: Graphics not initialized (use 'initgraph')" ] ||
        fail "stdout: $(cat "$WORK/program.stdout")"
    note "said: $(cat "$WORK/program.stderr")"
}
no_renderer_for_30_bits_without_glx() { no_renderer_for_the_display; }

# ---- The speaker ----------------------------------------------------------------

# The recording must hold one good beep; waits until it does.
# Returns 3 when the beep was right but for lasting longer: the program held
# it so long, its 100 ms delay having ended late on a busy machine.
expect_beep() {
    local end
    end=$(deadline)
    until "$TOOLS/e2e_tone_check" "$WORK/audio.raw" 48000 >"$WORK/tone.txt" 2>&1; do
        [ $? = 3 ] && { note "held longer: $(cat "$WORK/tone.txt")"; return 3; }
        running && before "$end" || fail "no good beep was recorded: $(cat "$WORK/tone.txt")"
        sleep 0.1
    done
    note "recorded $(cat "$WORK/tone.txt")"
}

# A refused key (Esc in the menu) beeps once: 4000 Hz for 100 ms, written
# by SDL's disk audio driver in the format the program opened: 48000
# signed 16-bit mono samples a second. A beep held longer, as a program
# whose delay ended late holds it, is tried once more, and fails the second
# time as a fault of the set-up.
beep_heard() {
    local attempt
    for attempt in 1 2; do
        rm -f "$WORK/audio.raw"
        LAST_PAGE=""
        start_program SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$WORK/audio.raw" "$NASCORA"
        expect_title_prompt
        step Enter
        press Esc
        expect_headless same
        if expect_beep; then
            step End
            step Enter
            press Space
            expect_exit 1
            expect_beep || fail "the beep changed after it was heard: $(cat "$WORK/tone.txt")"  # and nothing more until the end
            return 0
        fi
        cleanup
        PROGRAM_PID=
    done
    fail "set-up fault: twice the program held its beep longer than its delay: $(cat "$WORK/tone.txt")"
}

# Without a sound device the program behaves the same, silently, and says
# nothing about it.
silent() {
    start_program "$@" "$NASCORA"
    expect_title_prompt
    step Enter
    press Esc
    expect_headless same
    step_after_beep End
    step Enter
    press Space
    expect_exit 1
    [ ! -s "$WORK/program.stderr" ] || fail "the program wrote to stderr"
    [ ! -s "$WORK/program.stdout" ] || fail "the program wrote to stdout: $(cat "$WORK/program.stdout")"
}

silent_without_audio_driver() { silent SDL_AUDIODRIVER=no_such_driver; }
silent_without_sound_server() {
    silent SDL_AUDIODRIVER=pulseaudio "PULSE_SERVER=unix:$WORK/no-server"
}
silent_without_sound_card() { silent SDL_AUDIODRIVER=alsa AUDIODEV=no_such_card; }

# ---------------------------------------------------------------------------------

[ $# -eq 1 ] && declare -F "$1" >/dev/null || {
    echo "usage: scenarios.sh SCENARIO" >&2
    exit 2
}
"$1"
echo "PASS: $1"

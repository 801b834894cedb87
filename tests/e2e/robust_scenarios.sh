#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end scenarios of the window against faults around it: a sound
# server that hangs, standard descriptors closed at start, a settings file
# that is no file, a picture's save killed, too few file descriptors. Each
# runs on a fresh Xvfb server of its own:
#
#   robust_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE
#
# The arguments are those of run.sh; the scenario's pictures, screenshots
# and logs stay in BUILD_OUTPUT/SCENARIO.
set -uo pipefail

if [ "${ROBUST_SCENARIO_SERVER:-}" != started ]; then
    [ $# -eq 6 ] || {
        echo "usage: robust_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE" >&2
        exit 2
    }
    scenario=$1
    export WORK=$2/$scenario NASCORA=$3 HEADLESS=$4 TOOLS=$5 PROBE=$6
    rm -rf "$WORK"
    mkdir -p "$WORK"
    for tool in Xvfb xauth xdotool import xprop; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
    done
    export SCREEN_SIZE=1280x1024 ROBUST_SCENARIO_SERVER=started
    unset SDL_AUDIODRIVER SDL_VIDEODRIVER SDL_RENDER_DRIVER PULSE_SERVER PULSE_RUNTIME_PATH AUDIODEV
    exec bash "$(dirname "$0")/../support/with_xvfb.sh" "$WORK/xvfb.log" "-screen 0 ${SCREEN_SIZE}x24 -nolisten tcp" \
        bash "$0" "$scenario"
fi

source "$(dirname "$0")/lib.sh"

# ---- A sound server that hangs ---------------------------------------------------

SOUND_SERVER_PID=
SOUND_SERVER=
# A stopped server would never act on the signal that ends it.
trap '[ -n "$SOUND_SERVER_PID" ] && kill -CONT "$SOUND_SERVER_PID" 2>/dev/null; cleanup' EXIT

# A PulseAudio server of this scenario's own, started by hand (never the
# system's or the user's), playing into a null sink.
start_sound_server() {
    command -v pulseaudio >/dev/null && command -v pactl >/dev/null ||
        fail "pulseaudio and pactl are not installed (tests/e2e/packages.txt)"
    make_run_dir
    mkdir -p "$RUN_DIR/pulse" "$WORK/pulse-home"
    SOUND_SERVER=unix:$RUN_DIR/pulse/native
    HOME=$WORK/pulse-home PULSE_RUNTIME_PATH=$RUN_DIR/pulse \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        --log-target=stderr -L "module-native-protocol-unix socket=$RUN_DIR/pulse/native auth-anonymous=1" \
        -L module-null-sink >"$WORK/pulse.log" 2>&1 &
    SOUND_SERVER_PID=$!
    HELPER_PIDS+=("$SOUND_SERVER_PID")
    local end
    end=$(deadline)
    until pactl -s "$SOUND_SERVER" info >/dev/null 2>&1; do
        before "$end" && kill -0 "$SOUND_SERVER_PID" 2>/dev/null ||
            fail "the sound server did not start: $(tail -n 5 "$WORK/pulse.log")"
        sleep 0.1
    done
}

start_program_with_sound() {
    start_program SDL_AUDIODRIVER=pulseaudio "PULSE_SERVER=$SOUND_SERVER" \
        "PULSE_RUNTIME_PATH=$RUN_DIR/pulse" "HOME=$WORK/pulse-home" "$NASCORA"
}

# The program's sound is playing through the server: its stream is there.
# The stream lives for the beep and a second of silence after it, which a
# slow look at the server can miss, so the menu's refused Esc is pressed
# again each second until the stream is seen. When it never comes, what the
# server and its clients were then is told.
expect_stream() {
    local end again
    end=$(deadline)
    again=$(deadline 1)
    until [ -n "$(pactl -s "$SOUND_SERVER" list short sink-inputs 2>/dev/null)" ]; do
        if ! before "$again"; then
            xdotool key Escape
            again=$(deadline 1)
        fi
        running && before "$end" ||
            fail "the program's sound never reached the server (the program $(running && echo runs || echo "has ended")," \
                "the server's state $(awk '{ print $3 }' "/proc/$SOUND_SERVER_PID/stat" 2>/dev/null || echo gone);" \
                "its clients: $(pactl -s "$SOUND_SERVER" list short clients 2>&1 | tr '\n' ';');" \
                "the program's audio: $(grep -i -E 'audio|pulse|sound' "$WORK/program.stderr" | tail -n 3 | tr '\n' ';'))"
        sleep 0.05
    done
}

# quit_within COMMAND...: runs COMMAND (the user's last act), then expects
# the program to end with exit code 1, and prints how long it took. The
# program must end well before the sound server would let it (never, while
# stopped); the figure is printed, not judged.
quit_within() {
    local start end code
    start=$(now)
    "$@"
    end=$(deadline 10)
    while running && before "$end"; do sleep 0.005; done
    running && fail "the program did not end within 10 s of \"$*\" while the sound server hangs"
    wait "$PROGRAM_PID"
    code=$?
    PROGRAM_PID=
    [ "$code" = 1 ] || fail "the program ended with code $code, not 1, after \"$*\""
    note "ended with 1, $(awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.0f", (e - s) * 1000 }') ms after \"$*\""
}

# To the menu, a beep that reaches the server, the server stopped, and a
# beep that now hangs in the sound library.
menu_with_hung_sound() {
    kill -CONT "$SOUND_SERVER_PID"
    start_program_with_sound
    expect_title_prompt
    step Enter
    press Esc
    expect_headless same
    expect_stream
    kill -STOP "$SOUND_SERVER_PID"
    step_after_beep Esc
}

# Whatever the sound server does, the end screen's key, closing the window
# and Esc at the title end the program at once.
quits_while_sound_server_hangs() {
    start_sound_server
    note "the server stopped during the session; the end screen's key"
    menu_with_hung_sound
    step_after_beep End
    step Enter
    quit_within xdotool key space

    note "the server stopped during the session; the window closed"
    menu_with_hung_sound
    quit_within "$TOOLS/e2e_close_window" "$WINDOW"

    note "the server stopped before the program started; Esc at the title"
    kill -STOP "$SOUND_SERVER_PID"
    start_program_with_sound
    expect_title_prompt
    quit_within xdotool key Escape
}

# A home folder that is not there: the beep still reaches the sound
# server, and the sound library makes nothing where the home would be
# (neither its cookie nor its runtime folder, under .config).
sound_without_home() {
    start_sound_server
    start_program SDL_AUDIODRIVER=pulseaudio "PULSE_SERVER=$SOUND_SERVER" "HOME=$WORK/gone" \
        env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u PULSE_COOKIE "$NASCORA"
    expect_title_prompt
    step Enter
    press Esc
    expect_headless same
    expect_stream
    step_after_beep End
    step Enter
    press Space
    expect_exit 1
    [ ! -e "$WORK/gone" ] || fail "the missing home was made: $(find "$WORK/gone" | tr '\n' ' ')"
}

# ---- Closed standard descriptors -----------------------------------------------

# A whole session with a beep (whose sound library complains of the sound
# card that is not there) for a program started without some of its
# standard descriptors, as some launchers start programs.
session_without() {
    local closing=$1
    note "started with $closing"
    env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=alsa AUDIODEV=no_such_card \
        bash -c "exec timeout -s KILL $PROGRAM_LIMIT \"\$0\" $closing" "$NASCORA" &
    PROGRAM_PID=$!
    expect_title_prompt
    step Enter
    press Esc
    expect_headless same
    step_after_beep End
    step Enter
    press Space
    expect_exit 1
}

closed_standard_descriptors() {
    session_without "2>&-"
    session_without "<&- >&- 2>&-"
}

# ---- The settings file --------------------------------------------------------

# PrtSc with a user-dirs.dirs that would block (a FIFO nobody writes) or
# never end (/dev/zero): the picture goes to the home folder, as without
# a settings file, and the window goes on answering.
print_screen_with_settings_file() {
    local kind=$1
    note "user-dirs.dirs is $kind"
    rm -rf "$WORK/config" "$WORK/home" "$WORK/here"
    mkdir -p "$WORK/config" "$WORK/home" "$WORK/here"
    case "$kind" in
        "a FIFO") mkfifo "$WORK/config/user-dirs.dirs" ;;
        *) ln -s /dev/zero "$WORK/config/user-dirs.dirs" ;;
    esac
    cd "$WORK/here" || fail "no folder $WORK/here"
    start_program "HOME=$WORK/home" "XDG_CONFIG_HOME=$WORK/config" "XDG_PICTURES_DIR=" "$NASCORA"
    expect_title_prompt 1280x960
    xdotool key Print
    local end
    end=$(deadline)
    until ls "$WORK/home"/nascora-*.png >/dev/null 2>&1; do
        running && before "$end" || fail "no picture appeared in $WORK/home"
        sleep 0.1
    done
    note "saved $(ls "$WORK/home")"
    step Enter 1280x960
    press Esc
    expect_headless same 1280x960
    step_after_beep End 1280x960
    step Enter 1280x960
    press Space
    expect_exit 1
}

print_screen_with_odd_settings_file() {
    print_screen_with_settings_file "a FIFO"
    print_screen_with_settings_file "a link to /dev/zero"
}

# ---- A picture's write cut short ------------------------------------------------

# pictures_left: the names in the pictures folder, one a line.
pictures_left() { ls -A "$WORK/pictures"; }

# PrtSc's process killed with SIGKILL in the middle of saving leaves no
# file under a picture's name, only its part, which the next picture
# saved there removes. strace sends the SIGKILL where the write is most
# nearly done, as the rename that names the whole file begins: the kernel
# ends the process before the rename, and nothing is left to chance of
# timing. (Not with --seccomp-bpf, whose stop comes too late to keep the
# rename from running; nor a delay there to kill in, which strace cannot
# end when its process is killed.)
killed_while_saving_a_picture() {
    command -v strace >/dev/null || fail "strace is not installed (tests/e2e/packages.txt)"
    mkdir -p "$WORK/pictures" "$WORK/home"
    local env=("HOME=$WORK/home" "XDG_PICTURES_DIR=$WORK/pictures")
    start_program "${env[@]}" strace -f -qq -e signal=none -o "$WORK/strace.log" \
        -e trace=renameat2,link -e inject=renameat2,link:signal=SIGKILL "$NASCORA"
    expect_title_prompt 1280x960
    xdotool key Print
    local end
    end=$(deadline)
    while running; do
        ! ls "$WORK/pictures"/nascora-*.png >/dev/null 2>&1 ||
            fail "a picture had its name without the rename that names it whole: $(pictures_left)"
        before "$end" || fail "the program was not killed within $WAIT_LIMIT s of PrtSc: $(pictures_left)"
        sleep 0.05
    done
    expect_exit 137
    # strace writes the path's bytes outside ASCII as escapes: the folder's
    # own name is matched, not the whole path.
    grep -qE '/pictures/nascora-[0-9]{8}-[0-9]{6}\.png"' "$WORK/strace.log" ||
        fail "killed elsewhere than in naming a picture: $(cat "$WORK/strace.log")"
    note "killed in $(cut -c 1-160 "$WORK/strace.log")"
    local left
    left=$(pictures_left)
    [[ "$left" =~ ^\.nascora-[0-9]{8}-[0-9]{6}\.png\.[0-9]+-[0-9]+\.part$ ]] ||
        fail "the killed save left \"$left\", not a part alone"
    note "left $left"

    start_program "${env[@]}" "$NASCORA"
    LAST_PAGE=""  # a new run: the title again
    expect_title_prompt 1280x960
    xdotool key Print
    end=$(deadline)
    until ls "$WORK/pictures"/nascora-*.png >/dev/null 2>&1; do
        running && before "$end" || fail "the next run saved no picture: $(pictures_left)"
        sleep 0.1
    done
    [[ "$(pictures_left)" =~ ^nascora-[0-9]{8}-[0-9]{6}\.png$ ]] ||
        fail "the next picture left beside it: $(pictures_left)"
    note "the next run left $(pictures_left)"
    press Esc
    expect_exit 1
}

# ---- Too few file descriptors ----------------------------------------------------

# With five open files at most, there is none left to reach the display
# with: the one-line message says so, not that the display is missing.
too_few_file_descriptors() {
    start_program bash -c 'ulimit -n 5 && exec "$0"' "$NASCORA"
    expect_exit 255
    grep -qx "BGI Error: Graphics not initialized (use 'initgraph')" "$WORK/program.stdout" ||
        fail "stdout: $(cat "$WORK/program.stdout")"
    local said
    said=$(cat "$WORK/program.stderr")
    [ "$said" = "nascora: cannot open a window on DISPLAY=\"$DISPLAY\": too few file descriptors are left to reach it (the limit is 5 open files; raise it with ulimit -n)" ] ||
        fail "the program said: $said"
    note "said: $said"
}

# ---------------------------------------------------------------------------------

[ $# -eq 1 ] && declare -F "$1" >/dev/null || {
    echo "usage: robust_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE" >&2
    exit 2
}
"$1"
echo "PASS: $1"

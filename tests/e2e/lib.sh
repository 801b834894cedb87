# SPDX-License-Identifier: MIT
# Helpers of the end-to-end scenarios, sourced by scenarios.sh inside a
# fresh X server. run.sh sets NASCORA, HEADLESS, TOOLS (the folder of the
# e2e_* tools), WORK (this scenario's own folder) and, for the key probe,
# PROBE.
#
# A scenario starts a program, waits for its window and then takes steps:
# each step types one key and waits until the window shows what the
# headless program shows after the same keys. Nothing waits a fixed time:
# every wait polls until its picture, exit or sound is there, or fails at
# a time limit.

# How long one wait may take on a loaded machine, and the longest a
# program may run at all.
WAIT_LIMIT=${WAIT_LIMIT:-60}
PROGRAM_LIMIT=${PROGRAM_LIMIT:-240}

# The window's settings file in this scenario's own folder, never the
# user's; a scenario may name another.
export XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state

PROGRAM_PID=
WINDOW=
RUN_DIR=
KEYS=""          # the key script typed so far, for the headless program
LAST_PAGE=""     # the headless picture the last step expected
STEP=0
HELPER_PIDS=()

fail() {
    echo "FAIL: $*" >&2
    [ -s "$WORK/program.stderr" ] && { echo "program stderr:" >&2; cat "$WORK/program.stderr" >&2; }
    exit 1
}

note() { echo "-- $*"; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/session_bus.sh"

# Ends whatever this scenario started, by process id: the program (its
# `timeout` leads a process group of its own), a session bus its start
# autolaunched on this scenario's display, and helpers.
cleanup() {
    end_autolaunched_bus
    if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
        kill -KILL -- "-$PROGRAM_PID" 2>/dev/null || kill -KILL "$PROGRAM_PID" 2>/dev/null
        wait "$PROGRAM_PID" 2>/dev/null
    fi
    local pid
    for pid in "${HELPER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    [ -n "$RUN_DIR" ] && rm -rf "$RUN_DIR"
    RUN_DIR=
    return 0
}
trap cleanup EXIT

# make_run_dir: sets RUN_DIR to a private folder (mode 700) of this
# scenario's own under ${TMPDIR:-/tmp}, for sockets and other names whose
# length is limited: a unix socket's path holds at most 107 bytes, which a
# build tree at a long path passes. Made once; cleanup removes it.
make_run_dir() {
    [ -n "$RUN_DIR" ] && return 0
    RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/nascora-run.XXXXXX") ||
        fail "no private folder under ${TMPDIR:-/tmp}"
}

now() { date +%s.%N; }
# before DEADLINE: true while the time is before DEADLINE (seconds).
before() { awk -v now="$(now)" -v end="$1" 'BEGIN { exit !(now < end) }'; }
deadline() { awk -v now="$(now)" -v wait="${1:-$WAIT_LIMIT}" 'BEGIN { printf "%.3f", now + wait }'; }

running() { [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; }

# The key probe's first key may come before its window has the focus: types
# z until the probe has heard one, so that the keys after it all count.
probe_hears_marker() {
    local end
    end=$(deadline)
    until grep -qx "122 0" "$WORK/program.stdout"; do
        running && before "$end" || fail "the probe never heard z: $(cat "$WORK/program.stdout")"
        xdotool key z
        sleep 0.2
    done
}

# Starts openbox on this display (with the options given) and waits until
# it manages the screen. An openbox that could not connect (a server still
# busy starting, on a loaded machine) is started again until the deadline.
start_openbox() {
    local end pid=
    end=$(deadline)
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        before "$end" || fail "openbox did not start: $(cat "$WORK/openbox.log")"
        if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null; then
            openbox --sm-disable "$@" >"$WORK/openbox.log" 2>&1 &
            pid=$!
            HELPER_PIDS+=("$pid")
        fi
        sleep 0.1
    done
}

# start_program [NAME=VALUE...] COMMAND...: runs COMMAND on this display
# with the window video driver and the environment given, its output in
# $WORK/program.stdout and .stderr. Sound goes nowhere unless a scenario
# says otherwise, so that no test beeps at whoever runs it.
start_program() {
    no_window_left
    local env=(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy)
    while [[ "${1:-}" == *=* ]]; do
        env+=("$1")
        shift
    done
    env "${env[@]}" timeout -s KILL "$PROGRAM_LIMIT" "$@" \
        >"$WORK/program.stdout" 2>"$WORK/program.stderr" &
    PROGRAM_PID=$!
}

# Waits, up to the limit, until no window of an earlier program is left: a
# program killed or ended leaves its window to the X server to take away,
# which a loaded server does later, and the next program's search for its
# window would find the old one. An answer spoilt by a window that went
# while xdotool looked counts as a window still there.
no_window_left() {
    local end
    end=$(deadline)
    while before "$end"; do
        if ! xdotool search --name '^Nascora( - |$)' >/dev/null 2>"$WORK/xdotool-left.log"; then
            grep -q BadWindow "$WORK/xdotool-left.log" || return 0
        fi
        sleep 0.05
    done
}

# search_window SEARCH_OPTIONS...: prints the first window that `xdotool
# search` finds with these options, searching again until the limit. A
# window that goes away while xdotool looks at it (the program's and the
# window manager's come and go as they start) ends xdotool with an X error
# (BadWindow): that search is no answer, and the next one is made.
search_window() {
    local end found
    end=$(deadline)
    while before "$end"; do
        found=$(xdotool search "$@" 2>>"$WORK/xdotool.log" | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.05
    done
    return 1
}

# Waits for the program's window; keys typed before it exists are lost.
find_window() {
    WINDOW=$(search_window --name '^Nascora( - |$)')
    [ -n "$WINDOW" ] || fail "no window called Nascora appeared within $WAIT_LIMIT s"
    note "window $WINDOW"
}

# The X key name of a key of the headless program's scripts.
x_key() {
    case "$1" in
        Enter) echo Return ;;
        Esc) echo Escape ;;
        Space) echo space ;;
        Backspace) echo BackSpace ;;
        PgUp) echo Prior ;;
        PgDn) echo Next ;;
        Ins) echo Insert ;;
        Del) echo Delete ;;
        Tab | Up | Down | Left | Right | Home | End | F[1-9] | F1[0-2]) echo "$1" ;;
        [a-zA-Z0-9]) echo "$1" ;;
        *) fail "no X key name for \"$1\"" ;;
    esac
}

# Sets PAGE to the headless program's picture after the keys typed so far
# (at its last wait for a key).
headless_page() {
    local dir="$WORK/headless/$STEP"
    rm -rf "$dir"
    mkdir -p "$dir"
    "$HEADLESS" --keys "$KEYS" --out "$dir" >"$dir/events.txt" 2>&1
    PAGE=$(ls "$dir"/[0-9][0-9][0-9].png 2>/dev/null | sort | tail -n 1)
    [ -n "$PAGE" ] || fail "the headless program drew nothing for \"$KEYS\""
}

# poll_page SECONDS PAGE [WIDTHxHEIGHT]: takes screenshots of the window
# until one shows PAGE (in a window of that size, if given); false when
# none did within SECONDS or the program ended.
poll_page() {
    local end shot="$WORK/window.ppm"
    end=$(deadline "$1")
    while before "$end"; do
        if timeout 30 import -silent -window "$WINDOW" -depth 8 "ppm:$shot" 2>/dev/null &&
            "$TOOLS/e2e_window_check" "$2" "$shot" ${3:+"$3"} >"$WORK/check.txt" 2>&1; then
            return 0
        fi
        running || return 1
        sleep 0.1
    done
    return 1
}

# The end of a step whose picture never came.
picture_failed() {
    cp "$WORK/window.ppm" "$WORK/wrong-$STEP.ppm" 2>/dev/null
    if ! running; then
        wait "$PROGRAM_PID"
        fail "step $STEP (keys \"$KEYS\"): the program ended with code $?"
    fi
    fail "step $STEP (keys \"$KEYS\"): the window never showed $1 within $WAIT_LIMIT s;" \
        "last check: $(cat "$WORK/check.txt"); screenshot kept as $WORK/wrong-$STEP.ppm"
}

# expect_page PAGE [WIDTHxHEIGHT]: the window shows PAGE within the limit.
expect_page() {
    poll_page "$WAIT_LIMIT" "$@" || picture_failed "$1"
    note "step $STEP: $(head -n 1 "$WORK/check.txt")"
}

# expect_headless [same] [WIDTHxHEIGHT]: the window shows what the headless
# program shows after the keys so far. Unless told `same`, the picture must
# differ from the last step's, so that a key lost on the way cannot pass.
expect_headless() {
    local same=no
    if [ "${1:-}" = same ]; then
        same=yes
        shift
    fi
    STEP=$((STEP + 1))
    headless_page
    local page=$PAGE
    if [ -n "$LAST_PAGE" ]; then
        if cmp -s "$page" "$LAST_PAGE"; then
            [ $same = yes ] || fail "step $STEP (keys \"$KEYS\"): the headless picture did not change"
        else
            [ $same = no ] || fail "step $STEP (keys \"$KEYS\"): the headless picture changed"
        fi
    fi
    expect_page "$page" "$@"
    LAST_PAGE=$page
}

# Counts, from now on, the key presses the X server delivers to the window,
# as another client listening on it hears them.
watch_keys() {
    xev -id "$WINDOW" -event keyboard >"$WORK/delivered.txt" 2>&1 &
    HELPER_PIDS+=("$!")
    # Listening once it has said so: xev prints nothing before it selected
    # the events, and a key typed at once might come first.
    local end
    end=$(deadline)
    until xdotool key shift && grep -q "^KeyPress" "$WORK/delivered.txt"; do
        before "$end" || fail "xev heard no key on window $WINDOW: $(head -c 300 "$WORK/delivered.txt")"
        sleep 0.1
    done
    DELIVERED_BASE=$(delivered)
}
# The key presses but Shift's that xev heard.
delivered() {
    awk '/^KeyPress/ { press = 1; next } /^KeyRelease/ { press = 0; next }
         press && /keysym/ { if ($0 !~ /Shift_L/) ++n; press = 0 } END { print n + 0 }' "$WORK/delivered.txt"
}

# expect_delivered COUNT: waits until the X server has delivered COUNT key
# presses since watch_keys (Shift, its own probe, not counted); a key lost
# on the way to the window fails here, as the server's and not the program's.
expect_delivered() {
    local end
    end=$(deadline)
    until [ $(($(delivered) - DELIVERED_BASE)) -ge "$1" ]; do
        before "$end" || fail "the X server delivered $(($(delivered) - DELIVERED_BASE)) of $1 key presses to the window (keys \"$KEYS\")"
        sleep 0.05
    done
    note "the X server delivered $1 key presses to the window"
}

# press KEY: types one key (a key of the headless scripts) into the window
# and adds it to the key script.
press() {
    xdotool key "$(x_key "$1")"
    KEYS="${KEYS:+$KEYS }$1"
}

# step KEY [WIDTHxHEIGHT]: one key, then the picture it leads to.
step() {
    press "$1"
    expect_headless "${@:2}"
}

# step_after_beep KEY [WIDTHxHEIGHT]: keys typed during a beep are dropped,
# as before every key the menu reads; without a sound to wait for, KEY is
# typed again until it is taken. Only for keys that change nothing when
# repeated.
step_after_beep() {
    press "$1"
    STEP=$((STEP + 1))
    headless_page
    local end
    end=$(deadline)
    until poll_page 2 "$PAGE" "${@:2}"; do
        before "$end" && running || picture_failed "$PAGE"
        xdotool key "$(x_key "$1")"
    done
    note "step $STEP: $(head -n 1 "$WORK/check.txt")"
    LAST_PAGE=$PAGE
}

# expect_exit CODE: the program ends, within the time limit, with CODE.
expect_exit() {
    local end
    end=$(deadline)
    while running && before "$end"; do sleep 0.1; done
    running && fail "the program did not end within $WAIT_LIMIT s (keys \"$KEYS\")"
    wait "$PROGRAM_PID"
    local code=$?
    PROGRAM_PID=
    [ "$code" = "$1" ] || fail "the program ended with code $code, not $1 (keys \"$KEYS\")"
    note "exit code $code"
}

# The title prompt: the first picture, once the title animation is done.
expect_title_prompt() {
    find_window
    KEYS=""
    expect_headless "$@"
}

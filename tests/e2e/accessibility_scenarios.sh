#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end scenarios of the window on the accessibility bus: read back
# with pyatspi on a session bus and accessibility bus of the scenario's own
# (at-spi2-core's launcher), the widgets of every screen of a session equal
# to the headless program's texts for the same keys, and the events a
# screen reader hears; and the window playing as before where the bus or
# ATK is missing. Each runs on a fresh Xvfb server of its own:
#
#   accessibility_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS
#
# Exit 77 when the scenario cannot run here (no mount namespace to hide
# ATK in).
set -uo pipefail

if [ "${ACCESSIBILITY_SCENARIO_SERVER:-}" != started ]; then
    [ $# -eq 5 ] || {
        echo "usage: accessibility_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS" >&2
        exit 2
    }
    scenario=$1
    export WORK=$2/$scenario NASCORA=$3 HEADLESS=$4 TOOLS=$5
    rm -rf "$WORK"
    mkdir -p "$WORK"
    for tool in Xvfb xdotool import xprop dbus-daemon gdbus; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
    done
    unset SDL_AUDIODRIVER SDL_VIDEODRIVER SDL_RENDER_DRIVER SPEECHD_ADDRESS \
        DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE XAUTHORITY
    # The runtime folder holds the buses' sockets: short, and private.
    RUN=$(mktemp -d /tmp/nascora-a11y.XXXXXX) || exit 1
    export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_RUNTIME_DIR=$RUN
    mkdir -p "$HOME"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 600); do
        grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null ||
        { echo "FAIL: Xvfb did not start: $(tail -n 5 "$WORK/xvfb.log")" >&2; kill "$xvfb" 2>/dev/null; exit 1; }
    export DISPLAY=:$(head -n 1 "$WORK/display") ACCESSIBILITY_SCENARIO_SERVER=started
    bash "$0" "$scenario"
    code=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$RUN"
    exit $code
fi

source "$(dirname "$0")/lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)

# ---- The buses ------------------------------------------------------------------

# A session bus of the scenario's own, and at-spi2-core's launcher on it,
# which starts the accessibility bus and its registry.
start_accessibility_bus() {
    local launcher=/usr/libexec/at-spi-bus-launcher end
    [ -x "$launcher" ] || fail "$launcher is not installed (tests/e2e/packages.txt)"
    dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=1 \
        >"$WORK/bus.address" 2>"$WORK/bus.log" &
    HELPER_PIDS+=("$!")
    end=$(deadline)
    until [ -s "$WORK/bus.address" ]; do
        before "$end" || fail "the session bus did not start: $(cat "$WORK/bus.log")"
        sleep 0.05
    done
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    GSETTINGS_BACKEND=memory "$launcher" --launch-immediately >"$WORK/launcher.log" 2>&1 &
    HELPER_PIDS+=("$!")
    end=$(deadline)
    until gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress 2>/dev/null | grep -q unix; do
        before "$end" || fail "the accessibility bus did not start: $(cat "$WORK/launcher.log")"
        sleep 0.1
    done
}

# Listens for the window's events from now on, into $WORK/events.log.
listen_for_events() {
    "$HERE/atspi_events.py" >"$WORK/events.log" 2>"$WORK/events.stderr" &
    HELPER_PIDS+=("$!")
    local end
    end=$(deadline)
    until grep -qx ready "$WORK/events.log"; do
        before "$end" || fail "the event listener did not start: $(cat "$WORK/events.stderr")"
        sleep 0.1
    done
    EVENTS_SEEN=1
}

# expect_widget ROLE NAME FRAME: the focused widget on the bus is the ROLE
# named NAME in the frame named FRAME, and says what the headless program's
# page of this step shows.
expect_widget() {
    local end text=${PAGE%.png}.txt
    end=$(deadline)
    until timeout 30 "$HERE/atspi_reading.py" "$text" "$@" >"$WORK/reading.txt" 2>&1; do
        before "$end" || fail "step $STEP (keys \"$KEYS\"): on the bus:"$'\n'"$(cat "$WORK/reading.txt")"
        sleep 0.1
    done
    note "step $STEP: the $1 \"$2\" in \"$3\""
}

# expect_event LINE...: each LINE (an extended regular expression) matches
# an event heard since the last call, in any order (the frame's name and
# the focus come from different threads).
expect_event() {
    local end pattern got last=$EVENTS_SEEN
    end=$(deadline)
    for pattern in "$@"; do
        until got=$(tail -n +"$((EVENTS_SEEN + 1))" "$WORK/events.log" | grep -n -m 1 -E -- "$pattern"); do
            before "$end" || fail "step $STEP (keys \"$KEYS\"): no event \"$pattern\" among"$'\n'"$(tail -n +"$((EVENTS_SEEN + 1))" "$WORK/events.log")"
            sleep 0.1
        done
        [ $((EVENTS_SEEN + ${got%%:*})) -gt "$last" ] && last=$((EVENTS_SEEN + ${got%%:*}))
    done
    EVENTS_SEEN=$last
}

# ---- Scenarios ------------------------------------------------------------------

# A whole session read on the bus, each step's widget against the headless
# program's text of the same keys, and the events a screen reader needs.
reads_the_window_on_the_bus() {
    start_accessibility_bus
    listen_for_events
    start_program "$NASCORA" --no-speak
    expect_title_prompt
    expect_widget panel Title "Nascora - Title"
    # key, then the widget it leads to: role, name and the frame's name.
    local -a session=(
        "Space|list|Menu|Nascora - Menu|state-changed:focused 1 list item INSTRUCTION"
        "Down|list|Menu|Nascora - Menu|active-descendant-changed list Menu"
        "Right|list|Menu|Nascora - Menu|state-changed:focused 1 list item HUSBAND'S BIRTHDAY \\(Month\\): February"
        "Up|list|Menu|Nascora - Menu|state-changed:focused 1 list item INSTRUCTION"
        "Enter|panel|Instruction|Nascora - Instruction|state-changed:focused 1 panel Instruction"
        "Esc|list|Menu|Nascora - Menu|state-changed:focused 1 list item INSTRUCTION"
        "Up|list|Menu|Nascora - Menu|state-changed:focused 1 list item EXIT"
        "Up|list|Menu|Nascora - Menu|state-changed:focused 1 list item MAKE PICTURE"
        "Enter|slider|Graph for husband 1 February, wife 1 January|Nascora - Graph|state-changed:focused 1 slider Graph"
        "Right|slider|Graph for husband 1 February, wife 1 January|Nascora - Graph|property-change:accessible-value slider"
    )
    local entry key role name frame event
    for entry in "${session[@]}"; do
        IFS='|' read -r key role name frame event <<<"$entry"
        step "$key"
        expect_widget "$role" "$name" "$frame"
        expect_event "$event"
    done
    note "a burst of keys in one step"
    xdotool key --delay 5 Right Right Right Right Right
    KEYS="$KEYS Right Right Right Right Right"
    expect_headless
    expect_widget slider "Graph for husband 1 February, wife 1 January" "Nascora - Graph"
    step Esc
    expect_widget list Menu "Nascora - Menu"
    step End
    expect_widget list Menu "Nascora - Menu"
    step Enter
    expect_widget panel End "Nascora - End"
    expect_event "property-change:accessible-name frame Nascora - End" "state-changed:focused 1 panel End"
    grep -q "^unreadable" "$WORK/events.log" && fail "events the listener could not read: $(grep '^unreadable' "$WORK/events.log")"
    press Space
    expect_exit 1
    [ ! -s "$WORK/program.stderr" ] || fail "stderr: $(cat "$WORK/program.stderr")"
}

# A short session, ending at the end screen; stderr as told.
plays_a_short_session() {
    expect_title_prompt
    step Space
    step Down
    step Right
    step End
    step Enter
    press Space
    expect_exit 1
}

# No session bus at all: the window plays, silent to the bus, and with
# --verbose one line says why.
plays_without_the_bus() {
    start_program "$NASCORA" --no-speak
    plays_a_short_session
    [ ! -s "$WORK/program.stderr" ] || fail "stderr: $(cat "$WORK/program.stderr")"
    LAST_PAGE=
    start_program "$NASCORA" --no-speak --verbose
    plays_a_short_session
    grep -q '^nascora: the window is not on the accessibility bus: ' "$WORK/program.stderr" ||
        fail "stderr: $(cat "$WORK/program.stderr")"
    note "$(grep accessibility "$WORK/program.stderr")"
}

# ATK hidden (a mount namespace binds /dev/null over it) with the bus up:
# the window plays, nothing of it on the bus, and --verbose says why.
plays_without_atk() {
    local library
    library=$(ldconfig -p | awk '/libatk-1\.0\.so\.0 / { print $NF; exit }')
    [ -n "$library" ] || fail "libatk1.0-0 is not installed (tests/e2e/packages.txt)"
    if ! unshare -m sh -c "mount --bind /dev/null $library" 2>/dev/null; then
        echo "SKIP: no mount namespace here to hide $library"
        exit 77
    fi
    start_accessibility_bus
    start_program unshare -m sh -c "mount --bind /dev/null $library && exec \"\$0\" \"\$@\"" \
        "$NASCORA" --no-speak --verbose
    expect_title_prompt
    [ "$(timeout 30 "$HERE/atspi_reading.py")" = "{}" ] || fail "the window is on the bus without ATK"
    step Space
    step End
    step Enter
    press Space
    expect_exit 1
    grep -q '^nascora: the window is not on the accessibility bus: .*libatk' "$WORK/program.stderr" ||
        fail "stderr: $(cat "$WORK/program.stderr")"
    note "$(grep accessibility "$WORK/program.stderr")"
}

"$1"

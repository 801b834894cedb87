#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end scenarios of the window speaking for itself: its words per key
# told to a speech server of the scenario's own (e2e_ssip_server on a unix
# socket), the cancels, silence for refused keys and when speech is off,
# the desktop's screen reader setting, a server that hangs or dies, a
# machine without the speech library, and once the real speech-dispatcher
# speaking with espeak-ng into a PulseAudio null sink. Each runs on a fresh
# Xvfb server of its own, on a display the server chooses:
#
#   speech_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE
#
# The scenario's pictures, screenshots, logs and recordings stay in
# BUILD_OUTPUT/SCENARIO. Exit 77 when the scenario cannot run here (no
# mount namespace for the missing library).
set -uo pipefail

if [ "${SPEECH_SCENARIO_SERVER:-}" != started ]; then
    [ $# -eq 6 ] || {
        echo "usage: speech_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE" >&2
        exit 2
    }
    scenario=$1
    export WORK=$2/$scenario NASCORA=$3 HEADLESS=$4 TOOLS=$5 PROBE=$6
    rm -rf "$WORK"
    mkdir -p "$WORK"
    for tool in Xvfb xdotool import xprop; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
    done
    # Input and output of the scenario alone: no sound or speech server, no
    # desktop bus or settings of the user's.
    unset SDL_AUDIODRIVER SDL_VIDEODRIVER SDL_RENDER_DRIVER PULSE_SERVER PULSE_RUNTIME_PATH AUDIODEV \
        SPEECHD_ADDRESS DBUS_SESSION_BUS_ADDRESS XAUTHORITY
    export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config
    mkdir -p "$HOME"
    # The X server picks a free display and writes its number when ready.
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 600); do
        grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null ||
        { echo "FAIL: Xvfb did not start: $(tail -n 5 "$WORK/xvfb.log")" >&2; kill "$xvfb" 2>/dev/null; exit 1; }
    export DISPLAY=:$(head -n 1 "$WORK/display") SPEECH_SCENARIO_SERVER=started
    bash "$0" "$scenario"
    code=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    exit $code
fi

source "$(dirname "$0")/lib.sh"
# The sockets (speech servers, session bus, sound server) in a short
# private folder, which is also the session's runtime folder.
make_run_dir
export XDG_RUNTIME_DIR=$RUN_DIR

# ---- The stand-in speech server ------------------------------------------------

SPEECH_LOG=$WORK/speech.log
SPEECH_SOCKET=$RUN_DIR/ssip.sock
SPEECH_SERVER_PID=
LOG_SEEN=0  # lines of the log already judged
# A stopped server would never act on the signal that ends it.
trap '[ -n "$SPEECH_SERVER_PID" ] && kill -CONT "$SPEECH_SERVER_PID" 2>/dev/null; cleanup' EXIT

start_speech_server() {
    : >"$SPEECH_LOG"
    "$TOOLS/e2e_ssip_server" "$SPEECH_SOCKET" "$SPEECH_LOG" 2>"$WORK/ssip.stderr" &
    SPEECH_SERVER_PID=$!
    HELPER_PIDS+=("$SPEECH_SERVER_PID")
    local end
    end=$(deadline)
    until [ -S "$SPEECH_SOCKET" ]; do
        before "$end" && kill -0 "$SPEECH_SERVER_PID" 2>/dev/null ||
            fail "the speech server did not start: $(cat "$WORK/ssip.stderr")"
        sleep 0.05
    done
}

# The cancels and the sentences the program sent since those judged.
new_speech() {
    awk -v seen="$LOG_SEEN" 'NR > seen && /^(CANCEL|SAY )/' "$SPEECH_LOG"
}

# expect_said SENTENCE...: the program cancels what it was saying and says
# these sentences, and nothing else, within the time limit.
expect_said() {
    local want got end
    want=$(printf 'CANCEL\n'; printf 'SAY %s\n' "$@")
    end=$(deadline)
    until got=$(new_speech) && [ "$got" = "$want" ]; do
        if [ -n "$got" ] && [[ "$want" != "$got"* ]]; then
            fail "step $STEP (keys \"$KEYS\"): the program said"$'\n'"$got"$'\n'"where it should say"$'\n'"$want"
        fi
        before "$end" || fail "step $STEP (keys \"$KEYS\"): within $WAIT_LIMIT s the program said only"$'\n'"$got"$'\n'"of"$'\n'"$want"
        sleep 0.05
    done
    LOG_SEEN=$(awk -v seen="$LOG_SEEN" -v n=$(($# + 1)) \
        'NR > seen && /^(CANCEL|SAY )/ && ++k == n { print NR; exit }' "$SPEECH_LOG")
    note "said: $*"
}

# Nothing is said or cancelled, given the settling time many times over.
# (Only a program that does speak can fail this: a slow one passes.)
expect_nothing_said() {
    sleep 1
    local got
    got=$(new_speech)
    [ -z "$got" ] || fail "step $STEP (keys \"$KEYS\"): the program said"$'\n'"$got"
    note "nothing said"
}

# expect_title TITLE: the window's title, as a window list reads it.
expect_title() {
    local end
    end=$(deadline)
    until [ "$(xdotool getwindowname "$WINDOW" 2>/dev/null)" = "$1" ]; do
        before "$end" || fail "step $STEP: the window's title is \"$(xdotool getwindowname "$WINDOW")\", not \"$1\""
        sleep 0.05
    done
    xprop -id "$WINDOW" _NET_WM_NAME | grep -qF "= \"$1\"" ||
        fail "the window's _NET_WM_NAME is not \"$1\": $(xprop -id "$WINDOW" _NET_WM_NAME)"
}

# step_after_beep KEY: keys typed during a beep are dropped, as before every
# key the menu reads; KEY is typed again until it is taken. Only for keys
# that change nothing when repeated.
step_after_beep() {
    press "$1"
    STEP=$((STEP + 1))
    headless_page
    local end
    end=$(deadline)
    until poll_page 2 "$PAGE"; do
        before "$end" && running || picture_failed "$PAGE"
        xdotool key "$(x_key "$1")"
    done
    LAST_PAGE=$PAGE
}

# The end of a program whose speech server hangs: it ends with 1 within the
# limit after COMMAND; the milliseconds are printed, not judged.
quit_after() {
    local start end code
    start=$(now)
    "$@"
    end=$(deadline)
    while running && before "$end"; do sleep 0.005; done
    running && fail "the program did not end within $WAIT_LIMIT s of \"$*\""
    wait "$PROGRAM_PID"
    code=$?
    PROGRAM_PID=
    [ "$code" = 1 ] || fail "the program ended with code $code, not 1, after \"$*\""
    note "ended with 1, $(awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.0f", (e - s) * 1000 }') ms after \"$*\""
}

# The instruction window's brief, then its text, a sentence a message.
INSTRUCTION=(
    "Instruction, 11 lines; any key returns."
    "This program gives You a chance to define sex of future baby."
    "For defining You should know husband's and wife's birthdays."
    "WORKING with menu: Set in menu husband's and wife's birthdays (month and day)."
    "For setting use arrow keys."
    "Then put cursor on the line MAKE PICTURE and press RETURN."
    "At the screen You will see graph of sex of the baby."
    "For defining sex of future baby You should move cursor to the RIGHT or to the LEFT."
    "At the right window of the screen You may see the date of possible conception."
    "WARNING: For getting right result avoid borders of the graph !"
    "( Use '+' or '-' 5 days from border )."
    "FOR WIFE: You should yourselves take into consideration change of Your cycle !"
)

# ---- Scenarios -------------------------------------------------------------------

# A whole session with --speak: each key's words, each after a cancel, the
# title naming the screen, refused keys silent, a burst heard at its end
# and a held key where it stopped.
speaks_each_key() {
    start_speech_server
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA" --speak
    expect_title_prompt
    expect_said "Title: ESC aborts or press Any key to continue..."
    expect_title "Nascora - Title"
    grep -qx 'NAME "[^:]*:nascora:main"' "$SPEECH_LOG" || fail "no client name: $(cat "$SPEECH_LOG")"

    step Space
    expect_title "Nascora - Menu"
    expect_said "Menu, INSTRUCTION selected"
    step Down
    expect_said "HUSBAND'S BIRTHDAY (Month): January"
    step Right
    expect_said "February"
    press Esc  # refused: a beep
    expect_headless same
    expect_nothing_said
    step_after_beep Right
    expect_said "March"
    step Down
    expect_said "HUSBAND'S BIRTHDAY (Date): 1"
    step Left
    expect_said "31"
    step Up
    expect_said "HUSBAND'S BIRTHDAY (Month): March"
    step Up
    expect_said "INSTRUCTION: RETURN to make"
    step Enter
    expect_title "Nascora - Instruction"
    expect_said "${INSTRUCTION[@]}"
    step Esc
    expect_title "Nascora - Menu"
    expect_said "Back to the menu, INSTRUCTION selected"
    step Up
    expect_said "EXIT: RETURN to make"
    step Up
    expect_said "MAKE PICTURE: RETURN to make"
    step Enter
    expect_title "Nascora - Graph"
    expect_said "Graph for husband 31 March, wife 1 January." \
        "1 January: GIRL, 62 %." "Use LEFT or RIGHT arrows to move cursor." "ESC abort."

    note "a burst of keys in one step"
    xdotool key --delay 5 Right Right Right Right Right
    KEYS="$KEYS Right Right Right Right Right"
    expect_headless
    # On a machine too loaded to send the burst within the settling time
    # some steps on the way are said too: each after a cancel, the last one
    # last.
    local end got
    end=$(deadline)
    until got=$(new_speech) && [ "$(tail -n 1 <<<"$got")" = "SAY 6 January: GIRL, 62 %" ]; do
        before "$end" || fail "the burst ended with"$'\n'"$got"
        sleep 0.05
    done
    awk 'NR % 2 == 1 && $0 != "CANCEL" { exit 1 } NR % 2 == 0 && !/^SAY / { exit 1 }' <<<"$got" ||
        fail "the burst was said without a cancel before each:"$'\n'"$got"
    note "the burst was said $(grep -c '^SAY' <<<"$got") time(s), at its end: 6 January"
    LOG_SEEN=$(wc -l <"$SPEECH_LOG")

    press Up  # refused in the graph: a beep
    expect_headless same
    expect_nothing_said

    note "a key held down"
    xdotool keydown Right
    sleep 1.5  # long enough for the keyboard to repeat it
    got=$(new_speech)
    xdotool keyup Right
    [ -z "$got" ] || fail "the program spoke while the key was held:"$'\n'"$got"
    end=$(deadline)
    until got=$(new_speech) && [ "$(wc -l <<<"$got")" = 2 ]; do
        before "$end" || fail "after the held key the program said"$'\n'"$got"
        sleep 0.05
    done
    [[ "$got" =~ ^CANCEL$'\n'SAY\ [0-9]+\ [A-Z][a-z]+:\ (BOY|GIRL),\ [0-9]+\ %$ ]] ||
        fail "after the held key the program said"$'\n'"$got"
    note "after the held key: ${got#*SAY }"
    LOG_SEEN=$(wc -l <"$SPEECH_LOG")

    # Esc from the graph: a fresh menu, whatever the cursor's day.
    KEYS="$KEYS Right"
    step Esc
    expect_title "Nascora - Menu"
    expect_said "Menu, both birthdays back to 1 January, INSTRUCTION selected"
    step End
    expect_said "EXIT: RETURN to make"
    step Enter
    expect_title "Nascora - End"
    expect_said "End: Nascora team 2026 Good luck !" "Nascora, made in 2026 by the Nascora team." \
        "Thank You for using it !" "Press Any key to Return to DOS."
    press Space
    expect_exit 1
    grep -q '^BYE$' "$SPEECH_LOG" || fail "the program never closed its connection"
    [ ! -s "$WORK/program.stderr" ] || fail "stderr: $(cat "$WORK/program.stderr")"
}

# --no-speak says nothing even with a server at hand; without the option
# the program asks the desktop, which here has no bus and no setting on,
# and says nothing either. The title follows the screen all the same.
silent_unless_asked() {
    start_speech_server
    local options
    for options in --no-speak ""; do
        note "options: ${options:-none}"
        LAST_PAGE=
        start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA" $options
        expect_title_prompt
        expect_title "Nascora - Title"
        step Space
        expect_title "Nascora - Menu"
        step Down
        expect_nothing_said
        press Esc
        expect_headless same
        step_after_beep End
        step Enter
        press Space
        expect_exit 1
        [ ! -s "$SPEECH_LOG" ] || fail "the program reached the speech server: $(cat "$SPEECH_LOG")"
        [ ! -s "$WORK/program.stderr" ] || fail "stderr: $(cat "$WORK/program.stderr")"
    done
}

# The program started without options speaks its title prompt, then ends.
speaks_on_its_own() {
    : >"$SPEECH_LOG"
    LOG_SEEN=0
    LAST_PAGE=
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA"
    expect_title_prompt
    expect_said "Title: ESC aborts or press Any key to continue..."
    press Esc
    expect_exit 1
}

# The desktop's screen reader turns speech on: the accessibility bus's
# ScreenReaderEnabled (its launcher keeping its settings in memory, so that
# GNOME's setting stays off), then GNOME's setting alone, with no
# accessibility bus. Each on a session bus of the scenario's own.
speaks_when_screen_reader_on() {
    for tool in dbus-daemon gdbus gsettings; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (tests/e2e/packages.txt)"
    done
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || fail "$launcher is not installed (tests/e2e/packages.txt)"
    start_speech_server
    dbus-daemon --session --nofork --address="unix:path=$RUN_DIR/bus" --print-address=1 \
        >"$WORK/bus.address" 2>"$WORK/bus.log" &
    HELPER_PIDS+=("$!")
    local end
    end=$(deadline)
    until [ -s "$WORK/bus.address" ]; do
        before "$end" || fail "the session bus did not start: $(cat "$WORK/bus.log")"
        sleep 0.05
    done
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$RUN_DIR/bus

    note "the accessibility bus says the screen reader is on"
    GSETTINGS_BACKEND=memory "$launcher" >"$WORK/launcher.log" 2>&1 &
    local launcher_pid=$!
    HELPER_PIDS+=("$launcher_pid")
    # Asked before this launcher has the bus's name, the session bus would
    # start another one itself, whose settings are the user's (dconf's):
    # setting ScreenReaderEnabled through it turns GNOME's setting on too.
    end=$(deadline)
    until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true; do
        before "$end" || fail "the accessibility bus did not start: $(cat "$WORK/launcher.log")"
        sleep 0.1
    done
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' \
        >/dev/null || fail "the accessibility bus did not take ScreenReaderEnabled"
    grep -q "Activating service name='org.a11y.Bus'" "$WORK/bus.log" &&
        fail "the session bus started an accessibility bus of its own: $(cat "$WORK/bus.log")"
    [ "$(gsettings get org.gnome.desktop.a11y.applications screen-reader-enabled)" = false ] ||
        fail "GNOME's setting is on already"
    speaks_on_its_own
    kill "$launcher_pid"
    wait "$launcher_pid" 2>/dev/null

    note "GNOME's setting is on, no accessibility bus"
    gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true ||
        fail "gsettings cannot set the screen reader on"
    speaks_on_its_own
    note "GNOME's setting off again"
    gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled false
    : >"$SPEECH_LOG"
    LOG_SEEN=0
    LAST_PAGE=
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA"
    expect_title_prompt
    expect_nothing_said
    press Esc
    expect_exit 1
    [ ! -s "$SPEECH_LOG" ] || fail "the program reached the speech server: $(cat "$SPEECH_LOG")"
}

# A speech server that stops answering (SIGSTOP) during the session and
# before the program starts: the program plays on, and ends at once from
# the end screen and from the title.
quits_while_speech_server_hangs() {
    start_speech_server
    note "the server stopped during the session; the end screen's key"
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA" --speak
    expect_title_prompt
    expect_said "Title: ESC aborts or press Any key to continue..."
    step Space
    expect_said "Menu, INSTRUCTION selected"
    kill -STOP "$SPEECH_SERVER_PID"
    step Down
    step Up
    step End
    step Enter
    quit_after xdotool key space

    note "the server stopped before the program started; Esc at the title"
    LAST_PAGE=
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA" --speak
    expect_title_prompt
    quit_after xdotool key Escape
    kill -CONT "$SPEECH_SERVER_PID"
}

# A speech server that goes away during the session: the program plays on
# silent (a broken connection ends nothing) and says so once with --speak.
plays_on_when_speech_server_dies() {
    start_speech_server
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA" --speak
    expect_title_prompt
    expect_said "Title: ESC aborts or press Any key to continue..."
    kill -KILL "$SPEECH_SERVER_PID"
    wait "$SPEECH_SERVER_PID" 2>/dev/null
    SPEECH_SERVER_PID=
    step Space
    step Down
    step Right
    step End
    step Enter
    press Space
    expect_exit 1
    [ "$(cat "$WORK/program.stderr")" = "nascora: no speech: speech-dispatcher stopped answering" ] ||
        fail "stderr: $(cat "$WORK/program.stderr")"
    note "stderr: $(cat "$WORK/program.stderr")"
}

# Where speech-dispatcher's library is not installed (here: hidden under an
# empty file in a mount namespace of the program's own) the program plays
# as always: silent, one line on stderr with --speak, none without.
plays_without_speech_library() {
    local library
    library=$(ldconfig -p | awk '/libspeechd\.so\.2 / { print $NF; exit }')
    [ -n "$library" ] || fail "libspeechd2 is not installed (tests/e2e/packages.txt)"
    if ! unshare -m sh -c "mount --bind /dev/null $library" 2>/dev/null; then
        echo "SKIP: no mount namespace here to hide $library"
        exit 77
    fi
    start_speech_server
    local options
    for options in --speak ""; do
        note "options: ${options:-none}"
        LAST_PAGE=
        start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" unshare -m sh -c \
            "mount --bind /dev/null $library && exec \"\$0\" \"\$@\"" "$NASCORA" $options
        expect_title_prompt
        expect_title "Nascora - Title"
        step Space
        step End
        step Enter
        press Space
        expect_exit 1
        [ ! -s "$SPEECH_LOG" ] || fail "the program reached the speech server: $(cat "$SPEECH_LOG")"
        if [ -n "$options" ]; then
            [ "$(grep -c . "$WORK/program.stderr")" = 1 ] &&
                grep -q '^nascora: no speech: .*libspeechd' "$WORK/program.stderr" ||
                fail "stderr: $(cat "$WORK/program.stderr")"
            note "stderr: $(cat "$WORK/program.stderr")"
        else
            [ ! -s "$WORK/program.stderr" ] || fail "stderr: $(cat "$WORK/program.stderr")"
        fi
    done
}

# The real thing: speech-dispatcher of the scenario's own with espeak-ng,
# playing into a PulseAudio null sink whose monitor is recorded; the
# recording must hold speech once the title and the menu have been said.
speaks_through_speech_dispatcher() {
    for tool in pulseaudio pactl parec speech-dispatcher; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (tests/e2e/packages.txt)"
    done
    mkdir -p "$RUN_DIR/pulse"
    local sound=unix:$RUN_DIR/pulse/native end
    PULSE_RUNTIME_PATH=$RUN_DIR/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --disable-shm=yes --log-target=stderr \
        -L "module-native-protocol-unix socket=$RUN_DIR/pulse/native auth-anonymous=1" \
        -L module-null-sink >"$WORK/pulse.log" 2>&1 &
    HELPER_PIDS+=("$!")
    end=$(deadline)
    until pactl -s "$sound" info >/dev/null 2>&1; do
        before "$end" || fail "the sound server did not start: $(tail -n 5 "$WORK/pulse.log")"
        sleep 0.1
    done
    local socket=$RUN_DIR/speechd.sock
    mkdir -p "$WORK/speechd-logs"
    PULSE_SERVER=$sound speech-dispatcher --run-single --timeout 0 \
        --communication-method unix_socket --socket-path "$socket" --log-dir "$WORK/speechd-logs" \
        >"$WORK/speechd.log" 2>&1 &
    HELPER_PIDS+=("$!")
    end=$(deadline)
    until [ -S "$socket" ]; do
        before "$end" || fail "speech-dispatcher did not start: $(tail -n 5 "$WORK/speechd.log")"
        sleep 0.1
    done
    parec -s "$sound" -d null.monitor --format=s16le --rate=16000 --channels=1 --raw \
        >"$WORK/speech.raw" 2>"$WORK/parec.log" &
    local recorder=$!
    HELPER_PIDS+=("$recorder")
    start_program "SPEECHD_ADDRESS=unix_socket:$socket" "$NASCORA" --speak
    expect_title_prompt
    # The title's prompt is said once the program waits, and takes seconds
    # to say: recorded until the sink holds a second of speech.
    end=$(deadline)
    until "$TOOLS/e2e_speech_check" "$WORK/speech.raw" 16000 1000 >"$WORK/speech-check.txt"; do
        before "$end" || fail "no speech recorded: $(cat "$WORK/speech-check.txt"); $(tail -n 5 "$WORK/speechd.log")"
        sleep 0.2
    done
    note "recorded: $(cat "$WORK/speech-check.txt")"
    step Space
    press Esc
    expect_headless same
    step_after_beep End
    step Enter
    quit_after xdotool key space
    kill "$recorder"
}

"$1"

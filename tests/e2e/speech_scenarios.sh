#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end scenarios of the window speaking for itself: its words per key
# told to a speech server of the scenario's own (e2e_ssip_server on a unix
# socket), the cancels, silence for refused keys and when speech is off,
# the desktop's screen reader setting, a server that hangs, dies or
# answers badly, a machine without the speech library, and the real speech-dispatcher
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

# start_speech_server [FAULT@N]: see ssip_server_main.cpp for the faults.
start_speech_server() {
    : >"$SPEECH_LOG"
    "$TOOLS/e2e_ssip_server" "$SPEECH_SOCKET" "$SPEECH_LOG" "$@" 2>"$WORK/ssip.stderr" &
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
    "( Use plus or minus 5 days from border )."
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
        "1 January: GIRL, 62 percent." "Use LEFT or RIGHT arrows to move cursor." "ESC abort."

    note "a burst of keys in one step"
    xdotool key --delay 5 Right Right Right Right Right
    KEYS="$KEYS Right Right Right Right Right"
    expect_headless
    # On a machine too loaded to send the burst within the settling time
    # some steps on the way are said too: each after a cancel, the last one
    # last.
    local end got
    end=$(deadline)
    until got=$(new_speech) && [ "$(tail -n 1 <<<"$got")" = "SAY 6 January: GIRL, 62 percent" ]; do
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
    [[ "$got" =~ ^CANCEL$'\n'SAY\ [0-9]+\ [A-Z][a-z]+:\ (BOY|GIRL),\ [0-9]+\ percent$ ]] ||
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
# A session bus of the scenario's own, and on it an accessibility bus's
# launcher whose settings stay in memory (GNOME's setting stays off);
# LAUNCHER_PID is the launcher's.
LAUNCHER_PID=
start_accessibility_bus() {
    for tool in dbus-daemon gdbus gsettings; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (tests/e2e/packages.txt)"
    done
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || fail "$launcher is not installed (tests/e2e/packages.txt)"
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
    GSETTINGS_BACKEND=memory "$launcher" >"$WORK/launcher.log" 2>&1 &
    LAUNCHER_PID=$!
    HELPER_PIDS+=("$LAUNCHER_PID")
    # Asked before this launcher has the bus's name, the session bus would
    # start another one itself, whose settings are the user's (dconf's):
    # setting ScreenReaderEnabled through it turns GNOME's setting on too.
    end=$(deadline)
    until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true; do
        before "$end" || fail "the accessibility bus did not start: $(cat "$WORK/launcher.log")"
        sleep 0.1
    done
}

# screen_reader true|false: the accessibility bus's ScreenReaderEnabled.
screen_reader() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<$1>" \
        >/dev/null || fail "the accessibility bus did not take ScreenReaderEnabled $1"
}

speaks_when_screen_reader_on() {
    start_speech_server
    note "the accessibility bus says the screen reader is on"
    start_accessibility_bus
    local launcher_pid=$LAUNCHER_PID
    screen_reader true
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

# The screen reader gone off: what was still being said is cut off, the
# connection closed, nothing more said.
expect_cut_off_and_closed() {
    sleep 1
    [ "$(new_speech)" = CANCEL ] || fail "step $STEP: with the screen reader off the program said"$'\n'"$(new_speech)"
    [ "$(tail -n 1 "$SPEECH_LOG")" = BYE ] || fail "step $STEP: the connection was kept with the screen reader off"
    LOG_SEEN=$(wc -l <"$SPEECH_LOG")
    note "cut off and closed"
}

# Orca as a user starts it by hand, its own speech and braille off so that
# only the window may reach the speech server; ORCA_PID is its.
ORCA_PID=
start_orca() {
    mkdir -p "$WORK/orca-prefs"
    env -u SPEECHD_ADDRESS GSETTINGS_BACKEND=memory orca --disable speech --disable braille \
        --user-prefs "$WORK/orca-prefs" >>"$WORK/orca.log" 2>&1 &
    ORCA_PID=$!
    HELPER_PIDS+=("$ORCA_PID")
    local end
    end=$(deadline)
    until [ "$(cat "/proc/$ORCA_PID/comm" 2>/dev/null)" = orca ]; do
        before "$end" && kill -0 "$ORCA_PID" 2>/dev/null ||
            fail "Orca did not start: $(tail -n 5 "$WORK/orca.log")"
        sleep 0.1
    done
}

# The screen reader turned on and off while the window runs, and Orca
# started by hand (which leaves the setting off) and ended: each takes
# effect at the next key. The window stays off the accessibility bus here
# (NO_AT_BRIDGE): on it, Orca reads the window itself. --no-speak with the screen reader on never
# reaches the server.
follows_the_screen_reader_while_running() {
    command -v orca >/dev/null || fail "orca is not installed (tests/e2e/packages.txt)"
    start_speech_server
    start_accessibility_bus
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" NO_AT_BRIDGE=1 "$NASCORA"
    expect_title_prompt
    expect_nothing_said
    note "the screen reader turned on"
    screen_reader true
    step Space
    expect_said "Menu, INSTRUCTION selected"
    note "the screen reader turned off"
    screen_reader false
    step Down
    expect_cut_off_and_closed

    note "Orca started by hand"
    start_orca
    [ "$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Get org.a11y.Status ScreenReaderEnabled)" = "(<false>,)" ] ||
        fail "Orca turned the screen reader setting on"
    step Right
    expect_said "February"
    note "Orca ended"
    kill "$ORCA_PID"
    wait "$ORCA_PID" 2>/dev/null
    step Right
    expect_cut_off_and_closed
    press Esc
    expect_headless same
    step_after_beep End
    step Enter
    press Space
    expect_exit 1
    [ ! -s "$WORK/program.stderr" ] || fail "stderr: $(cat "$WORK/program.stderr")"

    note "--no-speak, the screen reader on"
    screen_reader true
    : >"$SPEECH_LOG"
    LAST_PAGE=
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA" --no-speak
    expect_title_prompt
    step Space
    step Down
    sleep 1
    press Esc
    expect_headless same
    step_after_beep End
    step Enter
    press Space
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
# silent (a broken connection ends nothing) and says so once with --speak;
# the server started again, the next key is heard.
plays_on_when_speech_server_dies() {
    start_speech_server
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA" --speak
    expect_title_prompt
    expect_said "Title: ESC aborts or press Any key to continue..."
    kill -KILL "$SPEECH_SERVER_PID"
    wait "$SPEECH_SERVER_PID" 2>/dev/null
    SPEECH_SERVER_PID=
    step Space
    # The menu's words are due once the keys have settled: the program
    # finds the server gone then.
    local end
    end=$(deadline)
    until [ -s "$WORK/program.stderr" ]; do
        before "$end" || fail "within $WAIT_LIMIT s of the menu nothing said the server was gone"
        sleep 0.05
    done
    step Down
    step Right
    note "the server started again"
    start_speech_server
    LOG_SEEN=0
    step Right
    # Words the program held while the server was away may come first, or
    # with the row's name.
    local got
    end=$(deadline)
    until got=$(new_speech) && [[ "$(tail -n 1 <<<"$got")" =~ ^SAY\ (HUSBAND\'S\ BIRTHDAY\ \(Month\):\ )?March$ ]]; do
        before "$end" || fail "after the restart the program said"$'\n'"$got"
        sleep 0.05
    done
    note "said after the restart: $(grep -c '^SAY' <<<"$got") announcement(s), the last: March"
    LOG_SEEN=$(wc -l <"$SPEECH_LOG")
    step End
    expect_said "EXIT: RETURN to make"
    step Enter
    press Space
    expect_exit 1
    [ "$(cat "$WORK/program.stderr")" = "nascora: no speech: speech-dispatcher stopped answering" ] ||
        fail "stderr: $(cat "$WORK/program.stderr")"
    note "stderr: $(cat "$WORK/program.stderr")"
}

# A server whose first connection answers badly, at the greeting or later
# (a row each): the program plays on, says so once, is heard again on a
# connection of its own at a later key, and ends at once.
plays_on_when_speech_server_answers_badly() {
    local row end
    for row in garbage@1 empty@1 close@2 endless@3 partial@3 garbage@5; do
        note "the first connection: $row"
        start_speech_server "$row"
        LOG_SEEN=0
        LAST_PAGE=
        start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" "$NASCORA" --speak
        expect_title_prompt
        end=$(deadline)
        until grep -q '^FAULT' "$SPEECH_LOG" && [ -s "$WORK/program.stderr" ]; do
            before "$end" && running ||
                fail "$row: the program did not take the fault in $WAIT_LIMIT s: $(cat "$SPEECH_LOG")"
            sleep 0.05
        done
        LOG_SEEN=$(wc -l <"$SPEECH_LOG")
        step Space
        expect_said "Menu, INSTRUCTION selected"
        step End
        step Enter
        quit_after xdotool key space
        [ "$(grep -c . "$WORK/program.stderr")" = 1 ] &&
            grep -q '^nascora: no speech: ' "$WORK/program.stderr" ||
            fail "$row: stderr: $(cat "$WORK/program.stderr")"
        note "stderr: $(cat "$WORK/program.stderr")"
        kill "$SPEECH_SERVER_PID"
        wait "$SPEECH_SERVER_PID" 2>/dev/null
        SPEECH_SERVER_PID=
    done
}

# Where speech-dispatcher's client library is not installed (here: hidden
# under an empty file in a mount namespace of the program's own) the
# window speaks all the same: it needs no library to talk to the server.
speaks_without_speech_library() {
    local library
    library=$(ldconfig -p | awk '/libspeechd\.so\.2 / { print $NF; exit }')
    [ -n "$library" ] || fail "libspeechd2 is not installed (tests/e2e/packages.txt)"
    if ! unshare -m sh -c "mount --bind /dev/null $library" 2>/dev/null; then
        echo "SKIP: no mount namespace here to hide $library"
        exit 77
    fi
    start_speech_server
    start_program "SPEECHD_ADDRESS=unix_socket:$SPEECH_SOCKET" unshare -m sh -c \
        "mount --bind /dev/null $library && exec \"\$0\" \"\$@\"" "$NASCORA" --speak
    expect_title_prompt
    expect_said "Title: ESC aborts or press Any key to continue..."
    step Space
    expect_said "Menu, INSTRUCTION selected"
    step End
    step Enter
    press Space
    expect_exit 1
    [ ! -s "$WORK/program.stderr" ] || fail "stderr: $(cat "$WORK/program.stderr")"
}

# ---- The real speech-dispatcher ---------------------------------------------------

# speech-dispatcher of the scenario's own with espeak-ng, at log level 5,
# playing into a PulseAudio null sink whose monitor is recorded into
# $WORK/speech.raw; its socket in the run folder. $WORK/heard gets, as they come, the
# lines of its log that tell what it did with the program's messages:
#
#   SPEAK text    a message handed to the voice
#   STOP          the voice told to stop
#   END           the voice said a message to its end
#   STOPPED       the voice said it stopped
REAL_SOCKET=
HEARD=$WORK/heard
HEARD_SEEN=0  # lines of $HEARD already judged
start_real_speech_dispatcher() {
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
    # The system's configuration, its voice faster, so that a screen of
    # sentences is said in seconds.
    cp -r /etc/speech-dispatcher "$WORK/speechd-conf"
    echo "DefaultRate 60" >>"$WORK/speechd-conf/speechd.conf"
    REAL_SOCKET=$RUN_DIR/speechd.sock
    mkdir -p "$WORK/speechd-logs"
    PULSE_SERVER=$sound speech-dispatcher --run-single --timeout 0 --log-level 5 \
        --config-dir "$WORK/speechd-conf" --communication-method unix_socket \
        --socket-path "$REAL_SOCKET" --log-dir "$WORK/speechd-logs" \
        >"$WORK/speechd.log" 2>&1 &
    HELPER_PIDS+=("$!")
    end=$(deadline)
    until [ -S "$REAL_SOCKET" ]; do
        before "$end" || fail "speech-dispatcher did not start: $(tail -n 5 "$WORK/speechd.log")"
        sleep 0.1
    done
    : >"$HEARD"
    # Line by line as the log grows (awk may read a pipe a block at a time);
    # the filter ends when tail, the helper, is ended.
    tail -n +1 -F "$WORK/speechd-logs/speech-dispatcher.log" 2>/dev/null > >(
        grep --line-buffered -E 'Command sent to output module: \|(<speak>|STOP)|Event from output module[^|]*\|70[23] ' |
            sed -u -E -e '/\|<speak>/ { s/.*\|<speak>(.*)<\/speak>\|.*/SPEAK \1/; b; }' \
                -e 's/.*\|STOP.*/STOP/; s/.*\|702 .*/END/; s/.*\|703 .*/STOPPED/' >>"$HEARD") &
    HELPER_PIDS+=("$!")
    parec -s "$sound" -d null.monitor --format=s16le --rate=16000 --channels=1 --raw \
        >"$WORK/speech.raw" 2>"$WORK/parec.log" &
    HELPER_PIDS+=("$!")
}

new_heard() { tail -n +$((HEARD_SEEN + 1)) "$HEARD"; }

# expect_heard SENTENCE...: these messages, and no other, handed to the
# voice in turn, each said to its end: nothing stopped.
expect_heard() {
    local want="" sentence got end
    for sentence in "$@"; do want+="SPEAK $sentence"$'\n'"END"$'\n'; done
    want=${want%$'\n'}
    end=$(deadline)
    until got=$(new_heard) && [ "$got" = "$want" ]; do
        if [ -n "$got" ] && [[ "$want" != "$got"* ]]; then
            fail "step $STEP (keys \"$KEYS\"): the voice got"$'\n'"$got"$'\n'"where it should get"$'\n'"$want"
        fi
        before "$end" || fail "step $STEP (keys \"$KEYS\"): within $WAIT_LIMIT s the voice got only"$'\n'"$got"$'\n'"of"$'\n'"$want"
        sleep 0.1
    done
    HEARD_SEEN=$(wc -l <"$HEARD")
    note "heard whole: $*"
}

# heard SENTENCE...: the sentences as speech-dispatcher hands them to the
# voice, which says no lone "!" (its punctuation rule drops it).
heard() { printf '%s\n' "${@/% !/}"; }

# The whole session by ear through the real server: every sentence of the
# title, the menu, the instruction, the graph's entry, a readout (with its
# percentage, as a word) and the end screen said to its end, in order; a
# key in the middle of the instruction cuts it off with one STOP, and the
# rest of it is never said. The recording holds speech.
speaks_through_speech_dispatcher() {
    local said
    start_real_speech_dispatcher
    start_program "SPEECHD_ADDRESS=unix_socket:$REAL_SOCKET" "$NASCORA" --speak
    expect_title_prompt
    expect_heard "Title: ESC aborts or press Any key to continue..."
    step Space
    expect_heard "Menu, INSTRUCTION selected"
    step Enter
    mapfile -t said < <(heard "${INSTRUCTION[@]}")
    expect_heard "${said[@]}"
    step Esc
    expect_heard "Back to the menu, INSTRUCTION selected"

    note "a key while the instruction is said"
    step Enter
    local end got
    end=$(deadline)
    until [ "$(new_heard | grep -c '^SPEAK')" -ge 2 ]; do
        before "$end" || fail "the instruction was not said: $(new_heard)"
        sleep 0.05
    done
    step Esc
    end=$(deadline)
    until got=$(new_heard) && grep -qx "SPEAK Back to the menu, INSTRUCTION selected" <<<"$got" &&
        [ "$(tail -n 1 <<<"$got")" = END ]; do
        before "$end" || fail "after Esc in the instruction the voice got"$'\n'"$got"
        sleep 0.05
    done
    local cut=${got%%SPEAK Back to the menu*}
    [ "$(grep -c '^STOP$' <<<"$cut")" = 1 ] || fail "the cut-off was not one STOP:"$'\n'"$got"
    [ "$(grep -c '^SPEAK' <<<"$got")" -lt $((${#INSTRUCTION[@]} + 1)) ] ||
        fail "the whole instruction was said in spite of the key:"$'\n'"$got"
    grep -q '^SPEAK' <<<"${got#*STOP}" && [ "$(grep -c '^SPEAK' <<<"${got#*STOP}")" != 1 ] &&
        fail "the instruction went on after the cut-off:"$'\n'"$got"
    note "cut off after $(($(grep -c '^SPEAK' <<<"$cut"))) of ${#INSTRUCTION[@]} sentences, with one STOP"
    HEARD_SEEN=$(wc -l <"$HEARD")

    step Up
    expect_heard "EXIT: RETURN to make"
    step Up
    expect_heard "MAKE PICTURE: RETURN to make"
    step Enter
    expect_heard "Graph for husband 1 January, wife 1 January." "1 January: GIRL, 99 percent." \
        "Use LEFT or RIGHT arrows to move cursor." "ESC abort."
    step Right
    end=$(deadline)
    until got=$(new_heard) && [ "$(wc -l <<<"$got")" -ge 2 ]; do
        before "$end" || fail "the readout was not said: $got"
        sleep 0.05
    done
    [[ "$got" =~ ^SPEAK\ 2\ January:\ (BOY|GIRL),\ [0-9]+\ percent$'\n'END$ ]] ||
        fail "the readout was said as"$'\n'"$got"
    note "heard whole: ${got#SPEAK }"
    HEARD_SEEN=$(wc -l <"$HEARD")
    step Esc
    expect_heard "Menu, INSTRUCTION selected"
    step End
    expect_heard "EXIT: RETURN to make"
    step Enter
    mapfile -t said < <(heard "End: Nascora team 2026 Good luck !" \
        "Nascora, made in 2026 by the Nascora team." "Thank You for using it !" \
        "Press Any key to Return to DOS.")
    expect_heard "${said[@]}"
    "$TOOLS/e2e_speech_check" "$WORK/speech.raw" 16000 3000 >"$WORK/speech-check.txt" ||
        fail "too little speech recorded: $(cat "$WORK/speech-check.txt")"
    note "recorded: $(cat "$WORK/speech-check.txt")"
    quit_after xdotool key space
    [ ! -s "$WORK/program.stderr" ] || fail "stderr: $(cat "$WORK/program.stderr")"
}

"$1"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end scenarios of the window on desktops of other sizes, of PrtSc
# and of keys that type no Latin-1 character, each on a fresh Xvfb server
# of its own size:
#
#   desktop_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE
#
# The arguments are those of run.sh; the scenario's pictures, screenshots
# and logs stay in BUILD_OUTPUT/SCENARIO.
set -uo pipefail

if [ "${DESKTOP_SCENARIO_SERVER:-}" != started ]; then
    [ $# -eq 6 ] || {
        echo "usage: desktop_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE" >&2
        exit 2
    }
    scenario=$1
    export WORK=$2/$scenario NASCORA=$3 HEADLESS=$4 TOOLS=$5 PROBE=$6
    rm -rf "$WORK"
    mkdir -p "$WORK"
    for tool in Xvfb xauth xdotool import xprop xwininfo convert openbox xset; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
    done
    case "$scenario" in
        fits_320x240) SCREEN_SIZE=320x240 ;;
        fits_640x480_with_openbox) SCREEN_SIZE=640x480 ;;
        scale_fits_1024x768_with_openbox) SCREEN_SIZE=1024x768 ;;
        *) SCREEN_SIZE=1280x1024 ;;
    esac
    export SCREEN_SIZE DESKTOP_SCENARIO_SERVER=started
    unset SDL_AUDIODRIVER SDL_VIDEODRIVER SDL_RENDER_DRIVER PULSE_SERVER AUDIODEV
    exec bash "$(dirname "$0")/../support/with_xvfb.sh" "$WORK/xvfb.log" "-screen 0 ${SCREEN_SIZE}x24 -nolisten tcp" \
        bash "$0" "$scenario"
fi

source "$(dirname "$0")/lib.sh"

# Sets X, Y, W, H to the window's own area on the screen, and FRAME to the
# window manager's frame around it, "left right top bottom".
window_geometry() {
    local info
    info=$(xwininfo -id "$WINDOW") || fail "xwininfo could not read window $WINDOW"
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    W=$(sed -n 's/^ *Width: *//p' <<<"$info")
    H=$(sed -n 's/^ *Height: *//p' <<<"$info")
    FRAME=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
    [ -n "$FRAME" ] || FRAME="0 0 0 0"
}

# True when the window, frame and all, lies on the screen.
on_screen() {
    local left right top bottom screen_w=${SCREEN_SIZE%x*} screen_h=${SCREEN_SIZE#*x}
    read -r left right top bottom <<<"$FRAME"
    [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] &&
        [ $((X + W + right)) -le "$screen_w" ] && [ $((Y + H + bottom)) -le "$screen_h" ]
}

# expect_on_screen WIDTHxHEIGHT: the window takes that size (once the
# window manager has told its frame) and lies, frame and all, on the screen.
expect_on_screen() {
    local end
    end=$(deadline)
    window_geometry
    until [ "${W}x${H}" = "$1" ] && on_screen; do
        before "$end" ||
            fail "the window is ${W}x${H} at $X,$Y with the frame $FRAME (left right top bottom)," \
                "not $1 on the $SCREEN_SIZE screen"
        sleep 0.1
        window_geometry
    done
    note "window ${W}x${H} at $X,$Y, frame $FRAME (left right top bottom), screen $SCREEN_SIZE"
}

# What lies on the screen where the window is equals what the window shows:
# the screen's own pixels, not only the window's, hold the picture. The two
# screenshots are taken again until they agree: the title's animation may
# change the picture between them, and the window, resized to fit its
# frame, is centred by a second request that the window manager may carry
# out after the first, so its place is read again at each try.
expect_picture_on_screen() {
    local end
    end=$(deadline)
    until window_geometry && on_screen &&
        import -silent -window root -crop "${W}x${H}+${X}+${Y}" -depth 8 "ppm:$WORK/screen.ppm" &&
        import -silent -window "$WINDOW" -depth 8 "ppm:$WORK/window.ppm" &&
        cmp -s "$WORK/screen.ppm" "$WORK/window.ppm"; do
        running && before "$end" ||
            fail "the screen does not show the window's picture (kept $WORK/screen.ppm;" \
                "window ${W}x${H} at $X,$Y, frame $FRAME)"
        sleep 0.1
    done
    [ "$(convert "$WORK/screen.ppm" -format '%[fx:maxima]' info:)" != 0 ] ||
        fail "the window is black"
}

# ---- The window always fits --------------------------------------------------

# No whole multiple of 640 x 480 fits beside the frame: the largest 4:3
# size does, and all of it is on the screen, the status line at the bottom
# included.
fits_640x480_with_openbox() {
    start_openbox
    start_program "$NASCORA"
    find_window
    expect_on_screen 604x453  # openbox's frame: 1 pixel a side, 20 above, 5 below
    expect_picture_on_screen
    press Esc
    expect_exit 1
}

fits_320x240() {
    start_program "$NASCORA"
    find_window
    expect_on_screen 320x240
    expect_picture_on_screen
    press Esc
    expect_exit 1
}

# 1280 x 960 would fit but for openbox's 1-pixel side borders: the largest
# 4:3 size instead, and full screen and back returns to it.
fits_1280x1024_with_openbox() {
    start_openbox
    start_program "$NASCORA"
    find_window
    expect_on_screen 1276x957
    expect_title_prompt 1276x957
    step Enter 1276x957
    xdotool key alt+Return
    expect_headless same 1280x1024
    xdotool key alt+Return
    expect_headless same 1276x957
    expect_on_screen 1276x957
    step Down 1276x957
}

# --scale 3 would open 1920 x 1440 on a 1024 x 768 desktop: the window opens
# at --scale 1 instead, all of it on the screen, and says so in one line.
scale_fits_1024x768_with_openbox() {
    start_openbox
    start_program "$NASCORA" --scale 3
    find_window
    expect_on_screen 640x480
    expect_title_prompt 640x480
    local said
    said=$(cat "$WORK/program.stderr")
    [ "$said" = "nascora: --scale 3 does not fit the 1024 x 768 desktop; the window opens at --scale 1, 640 x 480" ] ||
        fail "stderr said \"$said\""
    note "stderr: $said"
    : >"$WORK/program.stderr"
    press Esc
    expect_exit 1
}

# ---- PrtSc ----------------------------------------------------------------------

# Notes every title the window takes from now on (xprop -spy), so that the
# title PrtSc shows for a while is seen however late the test looks.
TITLE_WATCH=
watch_title() {
    if [ -n "$TITLE_WATCH" ]; then kill "$TITLE_WATCH" 2>/dev/null && wait "$TITLE_WATCH" 2>/dev/null; fi
    xprop -id "$WINDOW" -spy _NET_WM_NAME >"$WORK/titles.txt" 2>&1 &
    TITLE_WATCH=$!
    HELPER_PIDS+=("$TITLE_WATCH")
    local end
    end=$(deadline)
    until grep -q "^_NET_WM_NAME" "$WORK/titles.txt"; do
        before "$end" || fail "xprop could not watch the title: $(cat "$WORK/titles.txt")"
        sleep 0.05
    done
}

# The titles noted since watch_title, one a line.
titles() { sed -n 's/^_NET_WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p' "$WORK/titles.txt"; }

# expect_saved_picture FOLDER WIDTHxHEIGHT: PrtSc's file appears in FOLDER, the title
# says so, the file shows the page the window shows, and the title comes
# back. Sets SAVED to the file. PrtSc comes after watch_title.
expect_saved_picture() {
    local folder=$1 size=$2 end name
    end=$(deadline)
    until SAVED=$(ls "$folder"/nascora-*.png 2>/dev/null | head -n 1) && [ -n "$SAVED" ]; do
        running && before "$end" || fail "no picture appeared in $folder"
        sleep 0.1
    done
    name=$(basename "$SAVED")
    [[ "$name" =~ ^nascora-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "the picture is called $name"
    local title="Nascora - picture saved as $SAVED"
    end=$(deadline)
    until titles | grep -qxF "$title"; do
        before "$end" || fail "the title said \"$(titles | tr '\n' '|')\", never \"$title\""
        sleep 0.1
    done
    note "title: $title"
    convert "$SAVED" -depth 8 "ppm:$WORK/saved.ppm" || fail "$SAVED is no picture ImageMagick reads"
    "$TOOLS/e2e_window_check" "$LAST_PAGE" "$WORK/saved.ppm" "$size" >"$WORK/check.txt" 2>&1 ||
        fail "the saved picture is not the headless picture: $(cat "$WORK/check.txt")"
    note "saved picture: $(head -n 1 "$WORK/check.txt")"
    # Where the window shows the picture alone (no note, no border), the
    # file holds what it shows, give or take a rounding.
    window_geometry
    if [ "${W}x${H}" = "$size" ]; then
        import -silent -window "$WINDOW" -depth 8 "ppm:$WORK/shown.ppm" || fail "no screenshot"
        local differ
        differ=$(compare -metric AE -fuzz 1% "$WORK/saved.ppm" "$WORK/shown.ppm" null: 2>&1)
        [ "$differ" = 0 ] || fail "the saved picture differs from the window in $differ pixels"
        note "the saved picture is the window's"
    fi
    end=$(deadline)
    # Back to the screen's name.
    until titles | sed -n "/^$(sed 's/[][\/.*^$]/\\&/g' <<<"$title")\$/,\$p" |
        grep -qxE 'Nascora - (Title|Menu|Instruction|Graph|End)'; do
        before "$end" || fail "the title did not come back: $(titles | tr '\n' '|')"
        sleep 0.2
    done
}

print_screen_into_pictures_folder() {
    mkdir -p "$WORK/config" "$WORK/home/Bilder"
    echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$WORK/config/user-dirs.dirs"
    start_program "HOME=$WORK/home" "XDG_CONFIG_HOME=$WORK/config" "$NASCORA"
    expect_title_prompt 1280x960
    watch_title
    xdotool key Print
    expect_saved_picture "$WORK/home/Bilder" 1280x960
    # Had the program seen PrtSc, the title would have gone on and this
    # Enter would open the instruction window.
    step Enter 1280x960
    [ "$(ls "$WORK/home/Bilder" | wc -l)" = 1 ] || fail "more than one picture: $(ls "$WORK/home/Bilder")"
}

print_screen_without_pictures_folder() {
    mkdir -p "$WORK/home" "$WORK/here"
    cd "$WORK/here" || fail "no folder $WORK/here"
    unset XDG_CONFIG_HOME XDG_PICTURES_DIR
    start_program "HOME=$WORK/home" "$NASCORA"
    expect_title_prompt 1280x960
    step Enter 1280x960
    watch_title
    xdotool key Print
    # As xdg-user-dir answers when no pictures folder is set.
    expect_saved_picture "$WORK/home" 1280x960
    [ -z "$(ls "$WORK/here")" ] || fail "a picture in the current folder: $(ls "$WORK/here")"
}

# Under openbox with Debian's own settings PrtSc is openbox's (it starts
# scrot, and the program then loses the keyboard); Ctrl+F5 saves the
# picture all the same, and the program never sees it.
print_screen_ctrl_f5_under_openbox() {
    mkdir -p "$WORK/config" "$WORK/home/Pictures"
    echo 'XDG_PICTURES_DIR="$HOME/Pictures"' >"$WORK/config/user-dirs.dirs"
    # No settings of the user's own: openbox reads /etc/xdg/openbox/rc.xml.
    HOME=$WORK/home XDG_CONFIG_HOME=$WORK/config start_openbox
    grep -q '<keybind key="Print">' /etc/xdg/openbox/rc.xml ||
        note "this openbox's settings leave PrtSc alone"
    start_program "HOME=$WORK/home" "XDG_CONFIG_HOME=$WORK/config" "$NASCORA"
    expect_title_prompt 1276x957
    watch_title
    xdotool key ctrl+F5
    expect_saved_picture "$WORK/home/Pictures" 1276x957
    # Had the program seen F5, the title would have gone on and this Enter
    # would open the instruction window.
    step Enter 1276x957
    [ "$(ls "$WORK/home/Pictures" | wc -l)" = 1 ] ||
        fail "not one picture: $(ls "$WORK/home/Pictures")"
}

# ---- Beside the desktop ----------------------------------------------------------

# A program that waits for a key lets the screen saver come: with its time
# set to a second, it blanks the screen while the title waits.
screen_saver_may_blank() {
    start_program "$NASCORA"
    expect_title_prompt 1280x960
    xset s 1 1
    xset q | grep -Eq 'timeout: +1 ' || fail "xset did not set the screen saver's time: $(xset q)"
    local end
    end=$(deadline)
    until "$TOOLS/e2e_screen_saver_check" >"$WORK/saver.txt" 2>&1; do
        running && before "$end" || fail "the screen saver never came: $(cat "$WORK/saver.txt")"
        sleep 0.2
    done
    note "screen saver: $(cat "$WORK/saver.txt")"
    xset s reset
    press Esc
    expect_exit 1
}

# expect_pointer hidden|shown: the pointer comes to that state within the
# limit.
expect_pointer() {
    local end
    end=$(deadline)
    until "$TOOLS/e2e_pointer_check" >"$WORK/pointer.txt" 2>&1; [ "$(cut -d' ' -f1 "$WORK/pointer.txt")" = "$1" ]; do
        running && before "$end" || fail "the pointer is not $1: $(cat "$WORK/pointer.txt")"
        sleep 0.1
    done
    note "pointer: $(cat "$WORK/pointer.txt")"
}

# The pointer over the picture hides once it has rested there, comes back
# when it moves, and hides in full screen.
pointer_hidden_over_picture() {
    start_openbox
    start_program "$NASCORA"
    expect_title_prompt 1276x957
    xdotool mousemove --window "$WINDOW" 300 300
    expect_pointer hidden
    xdotool mousemove --window "$WINDOW" 320 310
    expect_pointer shown
    expect_pointer hidden
    xdotool mousemove --window "$WINDOW" 340 320
    expect_pointer shown
    xdotool key alt+Return
    expect_headless same 1280x1024
    expect_pointer hidden
    xdotool mousemove 100 100
    expect_pointer shown
    press Esc
    expect_exit 1
}

# Started together with the window manager, twenty times: the window shows
# every time, framed by the manager, and SIGTERM ends the program.
starts_beside_window_manager() {
    local trial openbox_pid window
    # A client that stays connected, so that the server does not reset
    # (and refuse connections meanwhile) each time the others have gone.
    xprop -root -spy >/dev/null 2>&1 &
    HELPER_PIDS+=("$!")
    for trial in $(seq 20); do
        openbox --sm-disable >"$WORK/openbox-$trial.log" 2>&1 &
        openbox_pid=$!
        HELPER_PIDS+=("$openbox_pid")
        start_program "$NASCORA"
        window=$(search_window --onlyvisible --name '^Nascora( - |$)')
        [ -n "$window" ] || fail "trial $trial: the window never showed"
        local end
        end=$(deadline)
        until xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; do
            before "$end" || fail "trial $trial: openbox never framed the window"
            sleep 0.05
        done
        kill -TERM "$(program_process)"
        expect_exit 1
        kill "$openbox_pid"
        wait "$openbox_pid" 2>/dev/null
    done
    note "the window showed in $trial of $trial trials"
}

# A window manager that drops the requests made while it starts, as openbox
# did to one start in three: the window shows once it has gone (SDL alone
# waits for ever for a window so lost), and the picture is the title's.
shows_after_lost_map_requests() {
    xprop -root -spy >/dev/null 2>&1 &  # no server reset when the stand-in goes
    HELPER_PIDS+=("$!")
    "$TOOLS/e2e_swallow_maps" 1.5 >"$WORK/swallow.txt" 2>&1 &
    local swallow=$! end
    HELPER_PIDS+=("$swallow")
    end=$(deadline)
    until grep -qx ready "$WORK/swallow.txt"; do
        kill -0 "$swallow" 2>/dev/null && before "$end" ||
            fail "the stand-in window manager did not start: $(cat "$WORK/swallow.txt")"
        sleep 0.05
    done
    start_program "$NASCORA"
    expect_title_prompt 1280x960
    wait "$swallow" || fail "the stand-in window manager failed: $(cat "$WORK/swallow.txt")"
    grep -q "^dropped [1-9]" "$WORK/swallow.txt" ||
        fail "no map request was dropped: $(cat "$WORK/swallow.txt")"
    note "stand-in window manager: $(tail -n 1 "$WORK/swallow.txt")"
    step Enter  # and the window has the keyboard
}

# The program's own process, under the `timeout` that start_program puts
# around it.
program_process() {
    local child end
    end=$(deadline)
    until child=$(pgrep -P "$PROGRAM_PID" | head -n 1) && [ -n "$child" ]; do
        running && before "$end" || fail "no program process under $PROGRAM_PID"
        sleep 0.01
    done
    echo "$child"
}

# Waits until the program's process catches SIGTERM: its first act, before
# SDL and the window.
program_catches_signals() {
    local process=$1 mask end
    end=$(deadline)
    until mask=$(sed -n 's/^SigCgt:\t*//p' "/proc/$process/status" 2>/dev/null) &&
        [ -n "$mask" ] && (((16#$mask >> 14) & 1)); do
        running && before "$end" || fail "the program never caught SIGTERM"
        sleep 0.001
    done
}

# signal_ends SIGNAL WHERE: SIGNAL ends the running program with code 1;
# prints the time it took.
signal_ends() {
    local process start took code
    process=$(program_process)
    start=$(date +%s%N)
    kill -s "$1" "$process"
    while kill -0 "$process" 2>/dev/null; do sleep 0.002; done
    took=$((($(date +%s%N) - start) / 1000000))
    wait "$PROGRAM_PID"
    code=$?
    PROGRAM_PID=
    [ "$code" = 1 ] || fail "SIG$1 at $2 ended the program with code $code, not 1"
    echo "$1 $2 $took" >>"$WORK/signals.txt"
}

# SIGTERM, SIGINT and SIGHUP end the program with code 1 at every screen
# and during its start. The times they took are printed, not judged.
signals_end_the_program() {
    local signal screen
    : >"$WORK/signals.txt"
    for signal in TERM INT HUP; do
        start_program "$NASCORA"
        program_catches_signals "$(program_process)"
        signal_ends "$signal" start-up
        start_program "$NASCORA"
        find_window
        signal_ends "$signal" "the title animation"
        for screen in title menu instruction graph end; do
            LAST_PAGE=""
            start_program "$NASCORA"
            expect_title_prompt 1280x960
            case $screen in
                menu) step Enter ;;
                instruction) step Enter; step Enter ;;
                graph) step Enter; step End; step Up; step Enter ;;
                end) step Enter; step End; step Enter ;;
            esac
            signal_ends "$signal" "the $screen"
        done
    done
    note "milliseconds from the signal to the end:"
    sed 's/^/   SIG/' "$WORK/signals.txt"
}

# In full screen, where the title bar is hidden, the window says where the
# picture went over the picture, at the top, for two seconds; the file holds
# the picture alone, and the rest of the window shows it meanwhile. Drawn
# alike by OpenGL and by SDL's renderer.
print_screen_note_in_full_screen() { note_in_full_screen; }
print_screen_note_in_full_screen_sdl_renderer() { note_in_full_screen SDL_RENDER_DRIVER=software; }
note_in_full_screen() {
    mkdir -p "$WORK/home" "$WORK/here"
    cd "$WORK/here" || fail "no folder $WORK/here"
    unset XDG_CONFIG_HOME XDG_PICTURES_DIR
    # Debian's openbox takes PrtSc for a screenshot tool of its own: here
    # it is left to the window.
    sed '/<keybind key="Print">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$WORK/openbox-rc.xml"
    start_openbox --config-file "$WORK/openbox-rc.xml"
    start_program "HOME=$WORK/home" "$@" "$NASCORA" --fullscreen
    expect_title_prompt "$SCREEN_SIZE"
    step Enter "$SCREEN_SIZE"
    # The note shows for two seconds: a machine too busy to take a
    # screenshot meanwhile gets one more PrtSc, and fails the second time as
    # a fault of the set-up.
    local attempt shot="$WORK/note.ppm"
    for attempt in 1 2; do
        watch_title
        xdotool key Print
        note_caught "$shot" && break
        [ "$attempt" = 1 ] || fail "set-up fault: twice no screenshot came within the note's 2 s of PrtSc"
        note "no screenshot came within the note's 2 s of PrtSc; once more"
        expect_saved_picture "$WORK/home" 1280x960
        rm -f "$WORK/home"/nascora-*.png
        expect_headless same "$SCREEN_SIZE"
    done
    expect_saved_picture "$WORK/home" 1280x960
    expect_headless same "$SCREEN_SIZE"   # the note has gone
    import -silent -window "$WINDOW" -depth 8 "ppm:$WORK/after.ppm" || fail "no screenshot"
    # The note lies within the top fifth; below it the window showed the
    # picture all along.
    local w=${SCREEN_SIZE%x*} h=${SCREEN_SIZE#*x} top below
    top=$((h / 5))
    below=$(compare -metric AE -crop "${w}x$((h - top))+0+$top" "$shot" "$WORK/after.ppm" null: 2>&1)
    [ "$below" = 0 ] || fail "the note changed $below pixels below the top fifth"
    note "note: $(head -n 1 "$WORK/check.txt")"
}

# note_caught FILE: a screenshot of the window with the note over the
# picture, within the note's two seconds, is saved in FILE.
note_caught() {
    local end
    end=$(deadline 2)
    until timeout 30 import -silent -window "$WINDOW" -depth 8 "ppm:$1" 2>/dev/null &&
        ! "$TOOLS/e2e_window_check" "$LAST_PAGE" "$1" "$SCREEN_SIZE" >"$WORK/check.txt" 2>&1; do
        before "$end" || return 1
    done
}

# At a size that is no whole multiple, too.
print_screen_at_a_size_between() {
    mkdir -p "$WORK/home" "$WORK/here"
    cd "$WORK/here" || fail "no folder $WORK/here"
    unset XDG_CONFIG_HOME XDG_PICTURES_DIR
    start_program "HOME=$WORK/home" "$NASCORA"
    expect_title_prompt 1280x960
    step Enter 1280x960
    xdotool windowsize "$WINDOW" 1100 825
    expect_headless same 1100x825
    watch_title
    xdotool key Print
    expect_saved_picture "$WORK/home" 1100x825
}

# ---- Keys -----------------------------------------------------------------------

# Characters without a Latin-1 code give a key all the same; modifier keys
# alone, and PrtSc, give nothing.
keys_outside_latin1() {
    mkdir -p "$WORK/home"
    cd "$WORK" || fail "no folder $WORK"
    unset XDG_CONFIG_HOME XDG_PICTURES_DIR
    # The keysyms the server's keyboard map lacks get keycodes of their own
    # before the probe starts. Else xdotool maps one for each key and takes
    # it back at once, and a client that reads the key after that finds no
    # keysym for it: so a key went on a loaded machine.
    local free
    mapfile -t free < <(xmodmap -pke | awk '$1 == "keycode" && $4 == "" { print $2 }' | head -n 2)
    [ ${#free[@]} = 2 ] || fail "no free keycodes for the euro sign and the circumflex"
    xmodmap -e "keycode ${free[0]} = EuroSign" -e "keycode ${free[1]} = dead_circumflex" ||
        fail "xmodmap could not map the euro sign and the circumflex"
    start_program "HOME=$WORK/home" "$PROBE"
    find_window
    probe_hears_marker
    xdotool key EuroSign
    xdotool key dead_circumflex z
    xdotool key Shift_L Control_L Alt_L ISO_Level3_Shift Super_L Caps_Lock Caps_Lock Print
    xdotool key Escape
    expect_exit 1
    local heard expected
    heard=$(grep -vx "122 0" "$WORK/program.stdout")
    # €, z with circumflex, nothing for the modifiers and PrtSc, Esc.
    expected=$(printf '%s\n' "63 0" "63 0" "27 0")
    one_line() { tr '\n' ' ' <<<"$1"; }
    [ "$heard" = "$expected" ] ||
        fail "the probe heard \"$(one_line "$heard")\" instead of \"$(one_line "$expected")\""
    note "heard: $(one_line "$heard")"
}

# ---------------------------------------------------------------------------------

[ $# -eq 1 ] && declare -F "$1" >/dev/null || {
    echo "usage: desktop_scenarios.sh SCENARIO BUILD_OUTPUT NASCORA HEADLESS TOOLS PROBE" >&2
    exit 2
}
"$1"
echo "PASS: $1"

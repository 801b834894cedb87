#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows headless program under Wine against this build's: for every key
# script, the same events printed, the same NNN.png and NNN.txt byte for
# byte, and the same exit code.
#
#   headless_under_wine.sh LINUX_HEADLESS WINDOWS_HEADLESS_EXE WORK SCRIPTS_MJS
set -uo pipefail
linux=$1 windows=$2 work=$3 scripts_mjs=$4
. "$(dirname "$0")/wine_lib.sh"
# No display: the headless program needs none, and Wine's own windows at the
# prefix's making are not wanted.
unset DISPLAY WAYLAND_DISPLAY

[ -f "$windows" ] || missing "no $windows: make it with tools/dev.sh windows"
rm -rf "$work/runs" && mkdir -p "$work/runs"
start_wine "$work/wineprefix"

# The window's end-to-end scripts and the page's bursts and seeded random
# sessions, from the page's tests' own table.
scripts=$(node --input-type=module -e "
    const m = await import('$scripts_mjs');
    for (const keys of [...Object.values(m.SCRIPTS), ...Object.values(m.BURSTS)]) console.log(keys);
    for (const seed of [m.SESSION_SEED, m.SESSION_SEED + 1])
        console.log(m.session(seed, m.SESSION_KEYS).join(' '));
") || fail "cannot read the key scripts from $scripts_mjs"
# The whole session of the test command's valgrind run, a script that runs
# out, and a group.
session=$(sed -n 's/^SESSION_KEYS="\(.*\)"$/\1/p' "$(dirname "$0")/../../tools/dev.sh")
[ -n "$session" ] || fail "no SESSION_KEYS in tools/dev.sh"
scripts+=$'\n'"$session"
scripts+=$'\n'"Enter Down Right Right"
scripts+=$'\n'"{ Enter Down } Right Esc Esc"

# run NAME ARGUMENTS...: both programs with the same arguments, each into a
# folder of its own (the pictures' folder is the argument OUT), each with
# the file INPUT as standard input when set.
run() {
    local name=$1 code_linux code_windows
    shift
    local dir=$work/runs/$name
    mkdir -p "$dir/linux" "$dir/windows"
    (cd "$dir/linux" && "$linux" "$@" <"${INPUT:-/dev/null}" >../linux.out 2>../linux.err)
    code_linux=$?
    (cd "$dir/windows" && "$WINE" "$windows" "$@" <"${INPUT:-/dev/null}" >../windows.out 2>../windows.err)
    code_windows=$?
    [ "$code_linux" = "$code_windows" ] ||
        fail "$name: exit code $code_windows under Wine, $code_linux here ($(head -c 300 "$dir/windows.err"))"
    cmp -s "$dir/linux.out" "$dir/windows.out" ||
        fail "$name: the events differ: $(diff "$dir/linux.out" "$dir/windows.out" | head -n 5)"
    diff -r "$dir/linux" "$dir/windows" >"$dir/diff.txt" ||
        fail "$name: the files differ: $(head -n 5 "$dir/diff.txt")"
    echo "$name: exit $code_linux, $(find "$dir/linux" -type f | wc -l) files the same"
}

n=0
while IFS= read -r keys; do
    n=$((n + 1))
    run "script$n" --keys "$keys" --out OUT
done <<<"$scripts"

# The script from a file, and from standard input; refusals of the command
# line and of a script; a folder for the pictures that cannot be made.
printf 'Enter\r\nDown Down\r\nEnd Enter Space\r\n' >"$work/runs/script.txt"
run keys_file --keys-file "$work/runs/script.txt" --out OUT
INPUT=$work/runs/script.txt run keys_from_input --keys-file - --out OUT
# A second run into the same folder replaces the first one's files.
run keys_file --keys-file "$work/runs/script.txt" --out OUT
# The script as Notepad (UTF-8 with a mark) and PowerShell (UTF-16 with a
# mark, either way round) write it.
{ printf '\xef\xbb\xbf'; cat "$work/runs/script.txt"; } >"$work/runs/script-utf8-mark.txt"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$work/runs/script.txt"; } >"$work/runs/script-utf16le.txt"
{ printf '\xfe\xff'; iconv -f UTF-8 -t UTF-16BE "$work/runs/script.txt"; } >"$work/runs/script-utf16be.txt"
for form in utf8-mark utf16le utf16be; do
    run "keys_file_$form" --keys-file "$work/runs/script-$form.txt" --out OUT
    cmp -s "$work/runs/keys_file_$form/linux.out" "$work/runs/keys_file/linux.out" ||
        fail "the $form script did not run as the plain one"
done
# Names outside ASCII, which reach Windows' calls in UTF-16.
cp "$work/runs/script.txt" "$work/runs/Tasten-é.txt"
run names_outside_ascii --keys-file "$work/runs/Tasten-é.txt" --out "Bilder-ÄÖ-日本"
run unknown_option --frobnicate
run bad_script --keys "Enter Frobnicate" --out OUT
run no_script_file --keys-file missing.txt --out OUT
printf 'x' >"$work/runs/a_file"
run out_is_a_file --keys Esc --out "$work/runs/a_file/OUT"

# Messages name a path as Windows writes it: backslashes as they are,
# letters outside ASCII as letters (UTF-8 into a file), and a drive that is
# not there said to be missing, not a name too long.
#
# said NAME CODE EXPECTED ARGUMENTS...: the Windows program alone ends with
# CODE and its one line on standard error begins with EXPECTED.
said() {
    local name=$1 code=$2 expected=$3 line
    shift 3
    mkdir -p "$work/runs/$name"
    (cd "$work/runs/$name" && "$WINE" "$windows" "$@" </dev/null >windows.out 2>windows.err)
    local ended=$?
    line=$(cat "$work/runs/$name/windows.err")
    [ "$ended" = "$code" ] || fail "$name: exit code $ended, not $code ($line)"
    [[ "$line" == "$expected"* && "$line" != *$'\n'* ]] ||
        fail "$name: said $(printf %q "$line"), not $(printf %q "$expected")..."
    echo "$name: $line"
}
reason() { sed 's/.*": //' "$work/runs/$1/windows.err"; }
said missing_drive 4 'nascora-headless: cannot create "R:\Bilder\ä": ' --keys Esc --out 'R:\Bilder\ä'
said missing_folder 2 'nascora-headless: cannot read "C:\nirgends\Tasten-ä.txt": ' \
    --keys-file 'C:\nirgends\Tasten-ä.txt' --out OUT
said missing_script 2 'nascora-headless: cannot read "nichts-ä.txt": ' --keys-file 'nichts-ä.txt' --out OUT
mkdir -p "$work/runs/not_a_folder" && printf 'x' >"$work/runs/not_a_folder/a_file"
said not_a_folder 4 "nascora-headless: cannot create \"a_file\\OUT\": " --keys Esc --out 'a_file\OUT'
# A picture's name in its folder, joined with a backslash: a folder in the
# way of the first picture.
mkdir -p "$work/runs/picture_in_the_way/Bilder-ä/000.png"
said picture_in_the_way 4 'nascora-headless: cannot write "Bilder-ä\000.png": ' --keys Esc --out 'Bilder-ä'
said picture_in_the_way 4 'nascora-headless: cannot write "Bilder-ä\000.png": ' --keys Esc --out 'Bilder-ä\'
drive=$(reason missing_drive) folder=$(reason missing_folder)
[ -n "$drive" ] && [ "$drive" != "$folder" ] && [ "$drive" != "File name too long" ] ||
    fail "a missing drive is said as \"$drive\" (a missing folder: \"$folder\")"
# A control in a name is still escaped.
said control_in_name 2 'nascora-headless: cannot read "C:\a\x1b[2Jb.txt": ' \
    --keys-file "$(printf 'C:\\a\033[2Jb.txt')" --out OUT
echo "all the same under Wine"

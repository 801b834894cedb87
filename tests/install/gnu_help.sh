#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# help2man makes a manual page of each program from its --help and
# --version, as Debian's packagers do for GNU's programs: a SYNOPSIS from
# the Usage lines, an OPTIONS section with every option of the program's
# list, and the copyright of --version.
#
#   gnu_help.sh WORK PROGRAM...
set -euo pipefail
work=$1
shift
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v help2man >/dev/null || fail "help2man is not installed (tests/install/packages.txt)"
rm -rf "$work"
mkdir -p "$work"
# help2man runs the program through the shell unquoted: it gets a link of
# its own at a path without spaces.
links=$(mktemp -d /tmp/nascora-help2man.XXXXXX)
trap 'rm -rf "$links"' EXIT
for program in "$@"; do
    name=$(basename "$program")
    page=$work/$name.1
    ln -s "$(cd "$(dirname "$program")" && pwd)/$name" "$links/$name"
    help2man --no-info --no-discard-stderr "$links/$name" >"$page" 2>"$work/$name.log" ||
        fail "help2man could not read $name: $(cat "$work/$name.log")"
    # SYNOPSIS, then the program's name in bold and what follows it.
    awk '/^\.SH SYNOPSIS/ { s = 1; next } s && /^\.SH/ { exit } s' "$page" >"$work/$name.synopsis"
    grep -qx ".B $name" "$work/$name.synopsis" || fail "$name: no SYNOPSIS from the Usage lines: $(cat "$work/$name.synopsis")"
    awk '/^\.SH OPTIONS/ { s = 1; next } s && /^\.SH/ { exit } s' "$page" >"$work/$name.options"
    # Each option of the help's list, "  --name ..." up to two spaces, is an
    # item of OPTIONS.
    "$program" --help | sed -n 's/^  \(-h, \)\{0,1\}\(--[a-z-]*\).*/\2/p' >"$work/$name.listed"
    [ -s "$work/$name.listed" ] || fail "$name --help lists no option"
    while read -r option; do
        token="\\fB$(sed 's/-/\\-/g' <<<"$option")\\fR"
        grep -A1 '^\.TP' "$work/$name.options" | grep -v '^\.TP' | grep -qF "$token" ||
            fail "$name: $option is no item of help2man's OPTIONS"
    done <"$work/$name.listed"
    grep -q "^\.SH COPYRIGHT" "$page" || fail "$name: no COPYRIGHT from --version"
    grep -q "NO WARRANTY" "$page" || fail "$name: --version gives no warranty line"
    echo "$name: help2man made a page with $(wc -l <"$work/$name.listed") options"
done

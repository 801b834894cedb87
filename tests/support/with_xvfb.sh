#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a fresh Xvfb server of its own, which takes the first
# free display number itself (-displayfd), so that any number of these run
# side by side with whatever else the machine has on its displays:
#
#   with_xvfb.sh LOG "SERVER OPTIONS" COMMAND...
#
# The server's messages go to LOG; DISPLAY and XAUTHORITY (a cookie of this
# server's own) are set for COMMAND; the server ends with it, and so does a
# session bus autolaunched on it; the exit code is COMMAND's.
set -uo pipefail
[ $# -ge 3 ] || {
    echo "usage: with_xvfb.sh LOG \"SERVER OPTIONS\" COMMAND..." >&2
    exit 2
}
log=$1 options=$2
shift 2
for tool in Xvfb xauth; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/nascora-xvfb.XXXXXX") || exit 1
server= display=
source "$(dirname "$0")/session_bus.sh"
stop_server() {
    [ -n "$display" ] && DISPLAY=$display XAUTHORITY=$dir/auth end_autolaunched_bus
    display=
    if [ -n "$server" ] && kill "$server" 2>/dev/null; then wait "$server" 2>/dev/null; fi
    server=
    rm -rf "$dir"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# The server reads every cookie of its file whatever display it names; the
# clients look theirs up by the number the server took.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
(umask 077 && : >"$dir/auth") && xauth -q -f "$dir/auth" add :0 . "$cookie" || exit 1
mkfifo "$dir/display" || exit 1
# shellcheck disable=SC2086 # the options are words for the server
Xvfb -displayfd 3 -auth "$dir/auth" -noreset $options 3>"$dir/display" 2>"$log" &
server=$!
# The number comes once the server takes connections; nothing comes (the
# pipe's end) when it failed to start.
number=
read -r -t 120 number <"$dir/display"
[[ "$number" =~ ^[0-9]+$ ]] || {
    echo "FAIL: Xvfb did not start: $(tail -n 5 "$log")" >&2
    exit 1
}
xauth -q -f "$dir/auth" add ":$number" . "$cookie" || exit 1
display=:$number
export DISPLAY=$display XAUTHORITY=$dir/auth
"$@"

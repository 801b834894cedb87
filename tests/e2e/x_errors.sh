#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's X error handling, on a server of its own: an event sent to a
# window that has gone passes; any other error still ends the process with
# Xlib's words and code 1.
#
#   x_errors.sh WORK_DIR X_ERROR_CHECK
set -uo pipefail
work=$1 check=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
bash "$here/../support/with_xvfb.sh" "$work/xvfb.log" "-nolisten tcp" \
    "$check" >"$work/stdout" 2>"$work/stderr"
code=$?
[ "$(cat "$work/stdout")" = passed ] || fail "the event to a gone window ended it: $(cat "$work/stdout" "$work/stderr")"
[ "$code" = 1 ] || fail "another error ended it with $code, not 1: $(cat "$work/stderr")"
grep -q "X_GetProperty" "$work/stderr" || fail "Xlib did not name the error: $(cat "$work/stderr")"
if grep -q "X_SendEvent" "$work/stderr"; then fail "the event to a gone window was reported: $(cat "$work/stderr")"; fi
echo "an event to a gone window passed; another error ended the process with Xlib's words"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/dev.sh's own answers: --help prints the usage and exits 0, an
# unknown command prints it on standard error and exits 2, and a user who
# is not root and has no sudo is told in one line what to install, rather
# than the shell's "sudo: command not found". The last runs with a PATH of
# its own, in which `id` answers a user's id and dpkg-query knows no
# package.
#
#   dev_script.sh SOURCE_DIR WORK
set -euo pipefail
source=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/bin"

"$source/tools/dev.sh" --help >"$work/help.txt" 2>&1 || fail "tools/dev.sh --help exited $?"
grep -q "^Usage: tools/dev.sh " "$work/help.txt" || fail "--help: $(head -n 3 "$work/help.txt")"
grep -q "tools/dev.sh package" "$work/help.txt" || fail "--help lists no package command"
code=0
"$source/tools/dev.sh" bogus >"$work/bogus.out" 2>"$work/bogus.err" || code=$?
[ "$code" = 2 ] && [ ! -s "$work/bogus.out" ] && grep -q "^Usage: " "$work/bogus.err" ||
    fail "an unknown command: exit $code, $(cat "$work/bogus.out" "$work/bogus.err")"

for tool in bash env grep sed dirname cat head; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
printf '#!%s\necho 1000\n' "$(command -v bash)" >"$work/bin/id"
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$work/bin/dpkg-query"
chmod +x "$work/bin/id" "$work/bin/dpkg-query"
code=0
PATH=$work/bin "$source/tools/dev.sh" package >"$work/no-sudo.out" 2>&1 || code=$?
[ "$code" = 1 ] || fail "without sudo: exit $code, $(cat "$work/no-sudo.out")"
[ "$(wc -l <"$work/no-sudo.out")" = 1 ] &&
    grep -q "^tools/dev.sh: not root and no sudo here; as root, install: apt-get install .*cmake" "$work/no-sudo.out" ||
    fail "without sudo: $(cat "$work/no-sudo.out")"
echo "tools/dev.sh: --help, an unknown command and a user without sudo answered"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package is reproducible: built again from the same tree in
# another fresh folder, by a builder of another umask (002), it has the
# same bytes as the one tools/make_package.sh made in a fresh folder under
# umask 022 (install.package.build).
#
#   reproducible.sh PACKAGE_BUILD_DIR REBUILD_DIR SOURCE_DIR
set -euo pipefail
first=$1 again=$2 source=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$again"
(umask 002 && "$source/tools/make_package.sh" "$again") >"$again.log" 2>&1 ||
    { cat "$again.log" >&2; fail "the second build failed"; }
a=("$first"/nascora_*.deb) b=("$again"/nascora_*.deb)
[ -f "${a[0]}" ] && [ -f "${b[0]}" ] || fail "no package in $first or $again"
sum_a=$(sha256sum <"${a[0]}") sum_b=$(sha256sum <"${b[0]}")
if [ "$sum_a" != "$sum_b" ]; then
    # Where they differ, for whoever has to find out why.
    for deb in "${a[0]}" "${b[0]}"; do
        rm -rf "$deb.parts" && mkdir -p "$deb.parts"
        (cd "$deb.parts" && ar x "$deb" && mkdir -p data && tar -xf data.tar.* -C data)
    done
    diff -r "${a[0]}.parts" "${b[0]}.parts" >&2 || true
    # The modes and owners of the members and of the files, which diff -r
    # does not compare.
    for deb in "${a[0]}" "${b[0]}"; do
        { ar tv "$deb" && tar -tvf "$deb".parts/control.tar.* && tar -tvf "$deb".parts/data.tar.*; } >"$deb.modes"
    done
    diff "${a[0]}.modes" "${b[0]}.modes" >&2 || true
    fail "two builds of the same tree differ: ${sum_a%% *} and ${sum_b%% *}"
fi
echo "two builds, one package: sha256 ${sum_a%% *}"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package:
#
#   tools/make_package.sh BUILD_DIR [CMAKE_OPTION...]
#
# gives BUILD_DIR/nascora_VERSION_ARCH.deb. A Release of the two programs
# alone (no tests, no benchmarks) with Debian's build flags (hardening
# included), installed under /usr with the programs in /usr/games, where
# Debian keeps the programs of its games section, and packed by CPack's DEB
# generator. CMake options given after BUILD_DIR set the project's identity
# (cmake/identity.cmake), as in -DNASCORA_HOME_URL=https://nascora.org.
#
# The package is reproducible: every time in it is SOURCE_DATE_EPOCH, by
# default the time of the last commit, no path of the build is left in the
# programs, and every file's mode, the .deb's own members' too, is made
# under one umask (022), so that two builds of one tree, by builders of any
# umask, give the same bytes.
# NASCORA_JOBS sets how many compilers run at once (default: one a
# processor).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: tools/make_package.sh BUILD_DIR [CMAKE_OPTION...]" >&2; exit 2; }
dir=$1
shift
umask 022
cd "$(dirname "$0")/.."
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
source=$(pwd)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^set(NASCORA_RELEASE_DATE_RFC2822 "\(.*\)")$/\1/p' \
            cmake/NascoraInstall.cmake)" +%s)
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Debian's flags map the source tree away (-ffile-prefix-map), unless its
# path holds a space; the source and the build tree are mapped likewise
# here, quoted for the compiler's command line. The last map that matches
# counts, so the build tree's comes after the source tree's.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cxxflags="$cxxflags \"-ffile-prefix-map=$source=.\" \"-ffile-prefix-map=$dir=.\""
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DNASCORA_TESTS=OFF -DNASCORA_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >/dev/null
cmake --build "$dir" -j "${NASCORA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
rm -f "$dir"/nascora_*.deb
(cd "$dir" && cpack -G DEB >cpack.log) || { cat "$dir/cpack.log" >&2; exit 1; }
ls "$dir"/nascora_*.deb

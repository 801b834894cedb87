#!/usr/bin/env bash
# Builds the Debian package:
#
#   tools/make_package.sh BUILD_DIR     gives BUILD_DIR/nascora_VERSION_ARCH.deb
#
# A Release of the two programs alone (no tests, no benchmarks) with
# Debian's build flags (hardening included), installed under /usr with the
# programs in /usr/games, where Debian keeps the programs of its games
# section, and packed by CPack's DEB generator. NASCORA_JOBS sets how many
# compilers run at once (default: one a processor).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: tools/make_package.sh BUILD_DIR" >&2; exit 2; }
dir=$1
cd "$(dirname "$0")/.."
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DNASCORA_TESTS=OFF -DNASCORA_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$dir" -j "${NASCORA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
rm -f "$dir"/nascora_*.deb
(cd "$dir" && cpack -G DEB >cpack.log) || { cat "$dir/cpack.log" >&2; exit 1; }
ls "$dir"/nascora_*.deb

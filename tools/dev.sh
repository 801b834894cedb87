#!/usr/bin/env bash
# Sets up a Debian machine for Nascora, builds it, and then either starts
# the program or runs every test:
#
#   tools/dev.sh run     install what is missing, build a Release, start Nascora
#   tools/dev.sh test    install what is missing, build, run the whole test suite
#
# Packages come from apt-get (through sudo when not run as root).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev zlib1g-dev
                console-setup-linux hershey-fonts-data
                libgtest-dev libgmock-dev libbenchmark-dev)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

# build DIR [cmake options...]
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j "$(jobs)"
}

case "${1:-}" in
    run)
        install_missing "${BUILD_PACKAGES[@]}"
        build build/release
        exec build/release/src/nascora
        ;;
    test)
        install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        build build/release
        ctest --test-dir build/release --output-on-failure -j "$(jobs)"
        ;;
    *)
        echo "usage: tools/dev.sh run | test" >&2
        exit 2
        ;;
esac

#!/usr/bin/env bash
# Sets up a Debian machine for Nascora, builds it, and then either starts
# the program or runs every test:
#
#   tools/dev.sh run     install what is missing, build a Release, start Nascora
#   tools/dev.sh test    install what is missing, build, run the whole test suite:
#                        the Release tests, one session under valgrind, the
#                        fuzz target for 60 seconds, and every test again
#                        under AddressSanitizer and UndefinedBehaviorSanitizer
#   tools/dev.sh bench   install what is missing, build a Release, print the
#                        benchmark table (Google Benchmark options may follow)
#   tools/dev.sh web     install what is missing, build the web page into
#                        build/web/site and serve it on 127.0.0.1
#   tools/dev.sh package install what is missing, build the Debian package
#                        build/package/nascora_VERSION_ARCH.deb
#
# `run` and `package` build the programs alone; `test` and `bench` turn the
# tests and the benchmarks on; `web` builds the font converters and the icon
# tool natively, then the page with emscripten.
#
# Packages come from apt-get (through sudo when not run as root).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libx11-dev zlib1g-dev
                console-setup-linux hershey-fonts-data)
TEST_BUILD_PACKAGES=(libgtest-dev libgmock-dev libxtst-dev libxext-dev libxfixes-dev libxss-dev)
BENCH_BUILD_PACKAGES=(libbenchmark-dev)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils
               valgrind clang libclang-rt-14-dev)
# What the Debian package is made with.
PACKAGE_PACKAGES=(dpkg-dev file)
# What the tests of the installed tree and of the package need besides, one
# package a line.
while read -r package; do
    [ -n "$package" ] && TEST_PACKAGES+=("$package")
done < <(grep -v '^#' tests/install/packages.txt)
# What the window's end-to-end tests need besides, one package a line.
while read -r package; do
    [ -n "$package" ] && TEST_PACKAGES+=("$package")
done < <(grep -v '^#' tests/e2e/packages.txt)

# ---- The web page ----------------------------------------------------------------
# Debian's emscripten builds it; its tests run in Debian's chromium through
# playwright-core, in firefox-esr through puppeteer-core (both pinned in
# tests/web/package-lock.json, neither downloading a browser) and in
# WebKitGTK's MiniBrowser through WebKitWebDriver on an Xvfb display, each
# browser playing its sound into a PulseAudio null sink of the test's own.
WEB_PACKAGES=(emscripten chromium nodejs)
WEB_TEST_PACKAGES=(firefox-esr webkit2gtk-driver xvfb pulseaudio)
# What the page's tests with Orca need besides, one package a line.
while read -r package; do
    [ -n "$package" ] && WEB_TEST_PACKAGES+=("$package")
done < <(grep -v '^#' tests/web/orca/packages.txt)

install_web() {
    install_missing "${WEB_PACKAGES[@]}"
    command -v npm >/dev/null || install_missing npm
}

# The site: the font converters and the icon tool from the native Release
# build (a new one without tests and benchmarks), then the program through
# emscripten. The
# web build runs with the network cut where the machine allows it, to show
# that it downloads nothing.
build_site() {
    local fresh=()
    [ -f build/release/CMakeCache.txt ] || fresh=(-DNASCORA_TESTS=OFF -DNASCORA_BENCH=OFF)
    build build/release "${fresh[@]}" --target psf_to_cpp
    build build/release --target jhf_to_cpp
    build build/release --target make_icons
    local offline=()
    if unshare -n true 2>/dev/null; then
        offline=(unshare -n)
    elif unshare -rn true 2>/dev/null; then
        offline=(unshare -rn)
    else
        echo "Note: cannot cut the network here; the web build runs with it"
    fi
    "${offline[@]}" env NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web \
        -DCMAKE_BUILD_TYPE=Release -DNASCORA_HOST_TOOLS="$PWD/build/release/tools/fontgen" \
        -DNASCORA_HOST_MAKE_ICONS="$PWD/build/release/tools/icon/make_icons" \
        "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >/dev/null
    "${offline[@]}" cmake --build build/web -j "$(jobs)"
}

# The test packages, exactly as locked.
web_test_packages() {
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}

# ------------------------------------------------------------------------------------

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

# build DIR [cmake options...] [--target TARGET]
build() {
    local dir=$1 options=() targets=()
    shift
    while [ $# -gt 0 ]; do
        if [ "$1" = --target ]; then
            targets=(--target "$2")
            shift 2
        else
            options+=("$1")
            shift
        fi
    done
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
    cmake --build "$dir" -j "$(jobs)" "${targets[@]}"
}

# One whole session without a window: title, wipe, menu, instruction window,
# graph with cursor steps both ways round the seam, back, end screen.
SESSION_KEYS="Space Down Right Right Down Left Up Up Enter Esc Up Up Enter Right*5 Left*7 Up Esc Enter F1 End Enter Space"

# The session under valgrind's memcheck. Its error code is 99 because the
# program's own, from the end screen, is 1.
valgrind_session() {
    local dir=build/valgrind code=0
    rm -rf "$dir" && mkdir -p "$dir"
    echo "Valgrind memcheck of one headless session"
    valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect -q \
        build/release/nascora-headless --keys "$SESSION_KEYS" --out "$dir/pictures" \
        >"$dir/events.txt" || code=$?
    if [ "$code" -ne 1 ] || [ "$(tail -n 1 "$dir/events.txt")" != "exit 1" ]; then
        echo "valgrind session failed (exit code $code), events in $dir/events.txt" >&2
        return 1
    fi
}

# The libFuzzer target, built with clang, for `seconds`, from the inputs in
# tests/fuzz_regressions.
fuzz() {
    local seconds=$1 dir=build/fuzz
    CXX=clang++ build "$dir" -DNASCORA_FUZZ=ON -DNASCORA_BENCH=OFF --target nascora_fuzz
    mkdir -p "$dir/corpus"
    echo "Fuzzing for $seconds seconds"
    if ! "$dir/tools/fuzz/nascora_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$dir/" "$dir/corpus" tests/fuzz_regressions >"$dir/fuzz.log" 2>&1; then
        tail -n 40 "$dir/fuzz.log" >&2
        echo "The fuzzer found a failing input ($dir/crash-*): copy it into" \
            "tests/fuzz_regressions/, where a test replays it, and fix the fault." >&2
        return 1
    fi
    grep -E "^stat::number_of_executed_units|^Done" "$dir/fuzz.log"
}

case "${1:-}" in
    run)
        install_missing "${BUILD_PACKAGES[@]}"
        build build/release -DNASCORA_TESTS=OFF -DNASCORA_BENCH=OFF --target nascora
        shift
        exec build/release/nascora "$@"
        ;;
    package)
        install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
        exec tools/make_package.sh build/package
        ;;
    test)
        install_missing "${BUILD_PACKAGES[@]}" "${TEST_BUILD_PACKAGES[@]}" \
            "${BENCH_BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
        install_web
        install_missing "${WEB_TEST_PACKAGES[@]}"
        # The benchmarks are built too, so that the test run sees them compile.
        build build/release -DNASCORA_TESTS=ON -DNASCORA_BENCH=ON
        build_site
        web_test_packages
        # The web tests fail, rather than skip, when something they need is missing.
        NASCORA_WEB_REQUIRED=1 ctest --test-dir build/release --output-on-failure -j "$(jobs)"
        valgrind_session
        fuzz 60
        # The tests that start the real window do not run under the
        # sanitizers: the window system's libraries are not built for them.
        # Nor do the web page's, which test the web build.
        build build/sanitize -DNASCORA_SANITIZE=ON -DNASCORA_BENCH=OFF
        ctest --test-dir build/sanitize --output-on-failure -j "$(jobs)" -LE 'e2e|web'
        ;;
    bench)
        install_missing "${BUILD_PACKAGES[@]}" "${BENCH_BUILD_PACKAGES[@]}"
        build build/release -DNASCORA_TESTS=OFF -DNASCORA_BENCH=ON
        shift
        install_web
        install_missing "${WEB_TEST_PACKAGES[@]}"
        build_site
        web_test_packages
        node tests/web/figures.mjs build/web/site
        exec build/release/bench/nascora_bench "$@"
        ;;
    web)
        install_missing "${BUILD_PACKAGES[@]}"
        install_web
        build_site
        exec node tests/web/serve.mjs build/web/site "${NASCORA_WEB_PORT:-8080}"
        ;;
    *)
        echo "usage: tools/dev.sh run [nascora options] | test | bench [options] | package | web" >&2
        exit 2
        ;;
esac

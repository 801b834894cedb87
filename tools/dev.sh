#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian machine for Nascora, builds it, and then either starts
# the program or runs every test:
#
#   tools/dev.sh run     install what is missing, build a Release, start Nascora
#   tools/dev.sh test    install what is missing, build, run the whole test suite:
#                        the Release tests, one session under valgrind, the
#                        fuzz target for 60 seconds, and the unit tests again
#                        under AddressSanitizer and UndefinedBehaviorSanitizer
#   tools/dev.sh test PART...  (or -L PART) the same for those parts alone,
#                        after building what they need: unit, e2e, install,
#                        web, windows (CTest labels of the Release build), valgrind,
#                        fuzz, sanitize
#                        A failing step fails the run (exit code 1), which
#                        still runs every step it can, then prints each step's
#                        outcome and time and a line per failed test.
#   tools/dev.sh bench   install what is missing, build a Release, print the
#                        benchmark table (Google Benchmark options may follow)
#   tools/dev.sh web     install what is missing, build the web page into
#                        build/web/site and serve it on 127.0.0.1, port 8080
#                        or NASCORA_WEB_PORT
#   tools/dev.sh package install what is missing, build the Debian source
#                        package and from it the binary ones (nascora and
#                        nascora-dbgsym) into build/package/
#   tools/dev.sh windows install what is missing, build the Windows zip
#                        build/windows/nascora-windows-x86_64.zip
#   tools/dev.sh --help  print this help
#
# `run` and `package` build the programs alone; `test` and `bench` turn the
# tests and the benchmarks on; `web` builds the font converters and the icon
# tool natively, then the page with emscripten; `windows` the same tools
# natively, then both programs with MinGW-w64.
#
# Packages come from apt-get (through sudo when not run as root).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libx11-dev zlib1g-dev
                console-setup-linux hershey-fonts-data libatk1.0-dev libdbus-1-dev)
TEST_BUILD_PACKAGES=(libgtest-dev libgmock-dev libxtst-dev libxext-dev libxfixes-dev libxss-dev)
BENCH_BUILD_PACKAGES=(libbenchmark-dev)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils
               valgrind clang libclang-rt-14-dev clang-format clang-tidy)
# What the Debian package is made with.
PACKAGE_PACKAGES=(dpkg-dev debhelper file xz-utils)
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
    build_host_tools
    locked_packages tools/web_minify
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

# The build's own tools for a cross build, from the native Release build (a
# new one without tests and benchmarks).
build_host_tools() {
    local fresh=()
    [ -f build/release/CMakeCache.txt ] || fresh=(-DNASCORA_TESTS=OFF -DNASCORA_BENCH=OFF)
    build build/release "${fresh[@]}" --target psf_to_cpp
    build build/release --target jhf_to_cpp
    build build/release --target make_icons
}

# The packages of DIR's package.json, exactly as locked: npm ci, unless
# node_modules holds them already (npm's own record there,
# node_modules/.package-lock.json, names every package of the lock file at
# its version and checksum, and the lock file is package.json's), so that
# the build and the tests run without a network once the packages are there.
locked_packages() {
    local dir=$1
    if node -e '
        const read = (file) => JSON.parse(require("fs").readFileSync(file, "utf8"));
        const dir = process.argv[1];
        const lock = read(`${dir}/package-lock.json`).packages, wanted = read(`${dir}/package.json`);
        const have = read(`${dir}/node_modules/.package-lock.json`).packages;
        const same = (a, b) => JSON.stringify(a ?? {}) === JSON.stringify(b ?? {});
        const names = Object.keys(lock).filter((name) => name !== "");
        process.exit(same(lock[""].dependencies, wanted.dependencies) &&
            same(lock[""].devDependencies, wanted.devDependencies) &&
            names.length === Object.keys(have).length &&
            names.every((name) => have[name] && have[name].version === lock[name].version &&
                                  have[name].integrity === lock[name].integrity) ? 0 : 1);
    ' "$dir" 2>/dev/null; then
        echo "$dir/node_modules holds the locked packages"
        return 0
    fi
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}
# The test packages (tests/web) and the minifiers the page is built with
# (tools/web_minify).
web_test_packages() { locked_packages tests/web; }

# ---- Windows ------------------------------------------------------------------------
# Debian's MinGW-w64 builds both programs for 64-bit Windows, linked
# statically, and packs them with the documents into a zip; the tests
# (label windows) run them under Wine, one package a line in
# tests/windows/packages.txt.
WINDOWS_PACKAGES=()
while read -r package; do
    [ -n "$package" ] && WINDOWS_PACKAGES+=("$package")
done < <(grep -v '^#' tests/windows/packages.txt)

build_windows() {
    install_missing "${WINDOWS_PACKAGES[@]}"
    build_host_tools
    cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DNASCORA_HOST_TOOLS="$PWD/build/release/tools/fontgen" \
        -DNASCORA_HOST_MAKE_ICONS="$PWD/build/release/tools/icon/make_icons" >/dev/null
    cmake --build build/windows -j "$(jobs)"
}

# The Win32 window's figures under Wine beside a minimal Win32 program, read
# by the window tests' timing tool (a build of its own, with the tests on).
windows_figures() {
    build_windows
    install_missing "${TEST_BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build/windows-figures -DNASCORA_TESTS=ON -DNASCORA_BENCH=OFF --target e2e_timing
    bash tests/windows/figures.sh build/windows/nascora.exe build/windows/tests/minimal_win32.exe \
        build/windows-figures/tests/e2e/e2e_timing build/windows/figures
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
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || {
            echo "tools/dev.sh: not root and no sudo here; as root, install: apt-get install ${missing[*]}" >&2
            exit 1
        }
        sudo=(sudo)
    fi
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

# The sanitizers' builds (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) at -O1, as the sanitizers advise: their checks are the same,
# and the build takes half the time of -O3's.
SANITIZED=("-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG")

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
    CXX=clang++ build build/fuzz -DNASCORA_FUZZ=ON -DNASCORA_BENCH=OFF "${SANITIZED[@]}" --target nascora_fuzz
    run_fuzzer "$1"
}
# run_fuzzer SECONDS: the target built already.
run_fuzzer() {
    local seconds=$1 dir=build/fuzz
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

# ---- The test suite ----------------------------------------------------------------

TEST_PARTS=(unit e2e install web windows valgrind fuzz sanitize)
# Each step's outcome and time, told again at the end, where the last
# screenful shows them; a failed step fails the run, which goes on with
# every step that does not need it.
SUMMARY=()
FAILED_STEPS=0
LAST_OUTCOME=
# What the steps tell from their own processes: the closing line of each
# CTest run and one line a failed test.
NOTES=build/test-notes.txt

# ctest_run DIR [ctest options...]: CTest in DIR; a run that finds no test
# fails.
ctest_run() {
    local dir=$1 code=0
    shift
    # One test more than there are processors: the tests wait for windows,
    # browsers and servers much of their time.
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(($(jobs) + 1))" "$@" 2>&1 |
        tee "$dir/ctest-output.log" || code=$?
    echo "ctest in $dir $*: $(grep -E "tests passed|tests failed|No tests were found" "$dir/ctest-output.log" | tail -n 1)" >>"$NOTES"
    failed_tests "$dir" >>"$NOTES"
    return "$code"
}

# failed_tests DIR: one line a test CTest's last run in DIR failed, with
# where its output is: the scenario's own folder, if it has one, and
# CTest's log of the run.
failed_tests() {
    local dir=$1 name why where
    sed -n '/^The following tests FAILED:/,$p' "$dir/ctest-output.log" |
        sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(([^()]*)\)$/\1\t\2/p' |
        while IFS=$'\t' read -r name why; do
            where="$dir/Testing/Temporary/LastTest.log"
            [[ "$name" == e2e.* ]] && [ -d "$dir/tests/e2e/runs/${name#e2e.}" ] &&
                where="$dir/tests/e2e/runs/${name#e2e.}/ and $where"
            echo "  failed test $name ($why): output in $where"
        done
}

# Every test of the Release build belongs to a part.
every_test_labelled() {
    local unlabelled
    unlabelled=$(ctest --test-dir build/release -N -LE '^(unit|e2e|install|web|windows)$' | grep -E '^ *Test +#' || true)
    [ -z "$unlabelled" ] || { echo "Tests of no part (label them unit, e2e, install, web or windows):" >&2; echo "$unlabelled" >&2; return 1; }
}

# step NAME COMMAND...: runs COMMAND and notes its outcome (LAST_OUTCOME,
# passed or failed) and time; the run goes on either way. COMMAND runs in
# a subshell under set -e, which ends it at its first failing command: a
# function called where its failure is tested (`||`, `if`) would go on
# past it.
step() {
    local name=$1 start=$SECONDS code
    shift
    set +e
    (
        set -e
        "$@"
    )
    code=$?
    set -e
    if [ "$code" -eq 0 ]; then
        LAST_OUTCOME=passed
        SUMMARY+=("passed   $name: $((SECONDS - start)) s")
    else
        LAST_OUTCOME=failed
        FAILED_STEPS=$((FAILED_STEPS + 1))
        SUMMARY+=("FAILED   $name: $((SECONDS - start)) s (exit code $code)")
    fi
}

# skip NAME WHY: a step that could not run.
skip() {
    FAILED_STEPS=$((FAILED_STEPS + 1))
    SUMMARY+=("skipped  $1: $2")
}

test_packages() {
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_BUILD_PACKAGES[@]}" \
        "${BENCH_BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
}

# The benchmarks are built too, so that the test run sees them compile.
release_build() { build build/release -DNASCORA_TESTS=ON -DNASCORA_BENCH=ON; }

web_setup() {
    install_web
    install_missing "${WEB_TEST_PACKAGES[@]}"
    build_site
    web_test_packages
}

# The tests that start the real window do not run under the sanitizers: the
# window system's libraries are not built for them. Nor do the web page's,
# which test the web build, nor the installation's: the unit tests.
sanitize_tests() {
    build build/sanitize -DNASCORA_SANITIZE=ON -DNASCORA_BENCH=OFF "${SANITIZED[@]}"
    ctest_run build/sanitize -L '^unit$'
}

# The sanitizers' builds and then the fuzzing, started niced in the
# background while the Release tests run, which leave the processors idle
# much of the time as they wait for windows and browsers. The sanitize step
# builds again, which then only checks, and shows a failure as a build in
# the foreground would; fuzzing that did not get to run there runs in the
# foreground.
BACKGROUND_BUILD=
FUZZ_SECONDS=60
FUZZ_LOG=build/background-fuzz.log
background_sanitized_builds() {
    export -f build jobs run_fuzzer
    export SANITIZED_FLAGS="${SANITIZED[*]}" FUZZ_SECONDS FUZZ_LOG
    rm -f "$FUZZ_LOG"
    setsid --wait nice -n 19 bash -c '
        set -e
        CXX=clang++ build build/fuzz -DNASCORA_FUZZ=ON -DNASCORA_BENCH=OFF "$SANITIZED_FLAGS" --target nascora_fuzz
        build build/sanitize -DNASCORA_SANITIZE=ON -DNASCORA_BENCH=OFF "$SANITIZED_FLAGS"
        code=0
        run_fuzzer "$FUZZ_SECONDS" >"$FUZZ_LOG.part" 2>&1 || code=$?
        echo "exit $code" >>"$FUZZ_LOG.part"
        mv "$FUZZ_LOG.part" "$FUZZ_LOG"
    ' >build/background-builds.log 2>&1 </dev/null &
    BACKGROUND_BUILD=$!
    trap 'kill -- "-$BACKGROUND_BUILD" 2>/dev/null || true' EXIT
}
background_builds_done() {
    wait "$BACKGROUND_BUILD" || echo "The background builds failed (build/background-builds.log): built again here"
    trap - EXIT
}
# The background fuzzing's outcome, or the fuzzing itself when it did not run.
fuzz_done() {
    if [ -s "$FUZZ_LOG" ]; then
        sed '$d' "$FUZZ_LOG"
        [ "$(tail -n 1 "$FUZZ_LOG")" = "exit 0" ]
    else
        fuzz "$FUZZ_SECONDS"
    fi
}

# test_part PART: one part, after building what it needs.
test_part() {
    case $1 in
        unit | e2e | install)
            step "build" release_build
            if [ "$LAST_OUTCOME" = passed ]; then
                step "$1" ctest_run build/release -L "^$1\$"
            else
                skip "$1" "the build failed"
            fi
            ;;
        web)
            step "build" release_build
            local built=$LAST_OUTCOME
            step "web build" web_setup
            if [ "$built" = passed ] && [ "$LAST_OUTCOME" = passed ]; then
                # The web tests fail, rather than skip, when something they need is missing.
                NASCORA_WEB_REQUIRED=1 step web ctest_run build/release -L '^web$'
            else
                skip web "the build or the web build failed"
            fi
            ;;
        windows)
            step "build" release_build
            local built=$LAST_OUTCOME
            step "windows build" build_windows
            if [ "$built" = passed ] && [ "$LAST_OUTCOME" = passed ]; then
                NASCORA_WINDOWS_REQUIRED=1 step windows ctest_run build/release -L '^windows$'
            else
                skip windows "the build or the windows build failed"
            fi
            ;;
        valgrind)
            step "build" build build/release -DNASCORA_TESTS=ON -DNASCORA_BENCH=ON --target nascora-headless
            if [ "$LAST_OUTCOME" = passed ]; then
                step valgrind valgrind_session
            else
                skip valgrind "the build failed"
            fi
            ;;
        fuzz) step fuzz fuzz "$FUZZ_SECONDS" ;;
        sanitize) step sanitize sanitize_tests ;;
    esac
}

# test_suite [PART... | -L PART]: every part, or those named. A failing
# step fails the run, which still runs every step it can, then prints each
# step's outcome and time and the tests that failed.
test_suite() {
    local parts=() part
    while [ $# -gt 0 ]; do
        case $1 in
            -L) [ $# -ge 2 ] || { echo "tools/dev.sh test -L: which part?" >&2; exit 2; }; parts+=("$2"); shift 2 ;;
            *) parts+=("$1"); shift ;;
        esac
    done
    for part in "${parts[@]}"; do
        [[ " ${TEST_PARTS[*]} " == *" $part "* ]] ||
            { echo "tools/dev.sh test: no part $part (${TEST_PARTS[*]})" >&2; exit 2; }
    done
    test_packages
    mkdir -p build
    : >"$NOTES"
    if [ ${#parts[@]} -eq 0 ]; then
        step "build" release_build
        local built=$LAST_OUTCOME
        if [ "$built" = passed ]; then
            step "every test labelled" every_test_labelled
        else
            skip "every test labelled" "the build failed"
        fi
        step "web build" web_setup
        step "windows build" build_windows
        background_sanitized_builds
        if [ "$built" = passed ]; then
            # The Windows tests fail, rather than skip, when Wine or MinGW-w64 is missing.
            export NASCORA_WINDOWS_REQUIRED=1
            # Every test of the Release build, whatever its label.
            NASCORA_WEB_REQUIRED=1 step "release tests" ctest_run build/release
            step valgrind valgrind_session
        else
            skip "release tests" "the build failed"
            skip valgrind "the build failed"
        fi
        # In this shell: it waits for a process of this shell's.
        local start=$SECONDS
        background_builds_done
        SUMMARY+=("         waiting for the background builds and fuzzing: $((SECONDS - start)) s")
        step fuzz fuzz_done
        step sanitize sanitize_tests
    else
        for part in "${parts[@]}"; do test_part "$part"; done
    fi
    echo
    printf '%s\n' "${SUMMARY[@]}"
    cat "$NOTES"
    if [ "$FAILED_STEPS" -gt 0 ]; then
        echo "$FAILED_STEPS step(s) failed or could not run" >&2
        exit 1
    fi
}

# The help: the comment at the top of this file.
usage() {
    echo "Usage: tools/dev.sh COMMAND [ARGUMENT...]"
    sed -n '/^#   tools\/dev.sh /,/^# Packages come/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//'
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
        shift
        test_suite "$@"
        ;;
    bench)
        install_missing "${BUILD_PACKAGES[@]}" "${BENCH_BUILD_PACKAGES[@]}" \
            "${TEST_BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        # With the tests, for the window's report: its figures with OpenGL
        # and without GLX, beside the minimal SDL program in the same run.
        build build/release -DNASCORA_TESTS=ON -DNASCORA_BENCH=ON
        shift
        echo "The window's figures (e2e.timing, e2e.timing_without_glx, e2e.timing_with_orca):"
        ctest --test-dir build/release --no-tests=error -R '^e2e\.timing(_without_glx|_with_orca)?$' -V |
            sed -n 's/^[0-9]*: //p' | grep -vE '^(Test command|Working Directory|Test timeout)'
        install_web
        install_missing "${WEB_TEST_PACKAGES[@]}"
        build_site
        web_test_packages
        node tests/web/figures.mjs build/web/site
        windows_figures
        exec build/release/bench/nascora_bench "$@"
        ;;
    windows)
        install_missing "${BUILD_PACKAGES[@]}"
        build_windows
        echo "Made build/windows/nascora-windows-x86_64.zip"
        ;;
    web)
        install_missing "${BUILD_PACKAGES[@]}"
        install_web
        build_site
        exec node tests/web/serve.mjs build/web/site "${NASCORA_WEB_PORT:-8080}"
        ;;
    -h | --help | help)
        usage
        ;;
    *)
        usage >&2
        exit 2
        ;;
esac

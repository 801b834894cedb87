# SPDX-License-Identifier: MIT
# Helpers of the Windows tests, sourced: Wine in a prefix of the test's own,
# one Wine server kept for the test's runs and ended with it.
#
# Sets WINE. A missing Wine or Windows build is a skip (77), or a failure
# where NASCORA_WINDOWS_REQUIRED is set (the test command).

missing() {
    echo "SKIP: $*"
    exit "$([ -n "${NASCORA_WINDOWS_REQUIRED:-}" ] && echo 1 || echo 77)"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_wine PREFIX_FOLDER: the prefix is made on the first start (some
# seconds), its server kept until the script ends; the programs started in
# it show their windows on the DISPLAY of this start.
start_wine() {
    WINE=$(command -v wine64 || command -v /usr/lib/wine/wine64 || command -v wine || true)
    [ -n "$WINE" ] || missing "no Wine (the Debian package wine64)"
    WINESERVER=$(command -v wineserver || command -v /usr/lib/wine/wineserver64 || true)
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -p
    trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
    "$WINE" cmd /c exit >/dev/null 2>&1 || fail "Wine does not start in $WINEPREFIX"
}

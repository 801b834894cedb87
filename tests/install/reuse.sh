#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The licence of every file of the tree as the REUSE tool reads it (each
# file's SPDX line, .reuse/dep5 for the rest, the texts in LICENSES/), and
# the SPDX line in every source, script and build file; and the Debian
# copyright file agreeing with them.
#
#   reuse.sh SOURCE_DIR
#
# The tool reads a copy of the tree's own files (tools/tree_files.sh), so
# that builds, test packages and other leftovers are never read, whether
# the tree is a git checkout or not.
set -euo pipefail
cd "$1"
command -v reuse >/dev/null || { echo "FAIL: reuse is not installed (tests/install/packages.txt)" >&2; exit 1; }
copy=$(mktemp -d "${TMPDIR:-/tmp}/nascora-reuse.XXXXXX")
trap 'rm -rf "$copy"' EXIT
tools/tree_files.sh | xargs -0 -r cp -P --parents -t "$copy" --
(cd "$copy" && reuse lint) || { echo "FAIL: reuse lint" >&2; exit 1; }
missing=$(tools/add_spdx.sh --check) || {
    echo "FAIL: files without their SPDX line (tools/add_spdx.sh adds it):" >&2
    echo "$missing" >&2
    exit 1
}

# debian/copyright says what .reuse/dep5 says, file pattern by file pattern,
# in Debian's names of the licences.
stanzas() {
    awk '
        function flush() { if (files != "") print files "|" copyright "|" license; files = copyright = license = ""; field = "" }
        /^$/ { flush(); next }
        /^Files: / { files = substr($0, 8); field = "files"; next }
        /^Copyright: / { copyright = substr($0, 12); field = "copyright"; next }
        /^License: / { license = substr($0, 10); field = "license"; next }
        /^[^ ]/ { field = ""; next }
        field == "copyright" { sub(/^ +/, ""); copyright = copyright "; " $0 }
        END { flush() }' "$1"
}
said=$(mktemp -d)
trap 'rm -rf "$said"' EXIT
stanzas .reuse/dep5 | sed -e 's/ AND / and /g' -e 's/|MIT\b/|Expat/' -e 's/LicenseRef-Hershey/hershey-license/' \
    -e 's/LicenseRef-PublicDomain-console-fonts/public-domain/' | sort >"$said/dep5"
stanzas debian/copyright | sort >"$said/debian"
[ -s "$said/dep5" ] || { echo "FAIL: no Files stanza read from .reuse/dep5" >&2; exit 1; }
differing=$(comm -23 "$said/dep5" "$said/debian")
[ -z "$differing" ] || {
    echo "FAIL: debian/copyright does not say what .reuse/dep5 says of:" >&2
    echo "$differing" >&2
    exit 1
}

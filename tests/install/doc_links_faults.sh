#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The link check finds the faults of a small tree and nothing else: a
# missing file, heading and picture, a link out of the tree, an anchor
# spelt as the heading reads rather than as GitHub names it, a document no
# link leads to; links in code and on the web, a heading named twice and
# headings with code in them pass.
#
#   doc_links_faults.sh CHECKER FIXTURE_DIR
set -uo pipefail
found=$(python3 "$1" "$2")
code=$?
[ $code = 1 ] || { echo "FAIL: exit code $code, not 1" >&2; exit 1; }
diff -u "$2/expected.txt" - <<<"$found" || { echo "FAIL: not the faults expected" >&2; exit 1; }

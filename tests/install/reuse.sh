#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The licence of every file of the tree as the REUSE tool reads it (each
# file's SPDX line, .reuse/dep5 for the rest, the texts in LICENSES/), and
# the SPDX line in every source, script and build file.
#
#   reuse.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v reuse >/dev/null || { echo "FAIL: reuse is not installed (tests/install/packages.txt)" >&2; exit 1; }
reuse lint || { echo "FAIL: reuse lint" >&2; exit 1; }
missing=$(tools/add_spdx.sh --check) || {
    echo "FAIL: files without their SPDX line (tools/add_spdx.sh adds it):" >&2
    echo "$missing" >&2
    exit 1
}

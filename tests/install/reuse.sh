#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The licence of every file of the tree as the REUSE tool reads it (each
# file's SPDX line, .reuse/dep5 for the rest, the texts in LICENSES/), and
# the SPDX line in every source, script and build file.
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

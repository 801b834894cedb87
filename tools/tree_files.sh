#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lists the tree's own files, NUL-separated, relative to its top:
#
#   tools/tree_files.sh
#
# In a git checkout, the tracked files and the new ones git does not
# ignore; elsewhere (no git, or a copy without .git) every file but the
# builds', the test packages' (node_modules) and git's own, so that what
# an earlier run left never counts as the tree's.
set -euo pipefail
cd "$(dirname "$0")/.."
if command -v git >/dev/null && [ "$(git rev-parse --is-inside-work-tree 2>/dev/null)" = true ] &&
    [ -z "$(git rev-parse --show-prefix 2>/dev/null)" ]; then
    exec git ls-files -z --cached --others --exclude-standard
fi
find . \( -path ./.git -o -path './build*' -o -path ./out -o -name node_modules \) -prune -o \
    \( -type f -o -type l \) ! -name '*.swp' -printf '%P\0'

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every C++ file of the tree is as clang-format lays it out with the root
# .clang-format; the files it names are put right with
#
#   tools/tree_files.sh | grep -zE '\.(cpp|h)$' | xargs -0 clang-format -i
#
#   format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null ||
    { echo "FAIL: clang-format is not installed (tools/dev.sh installs it)" >&2; exit 1; }
files=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] && files+=("$file")
done < <(tools/tree_files.sh | grep -zE '\.(cpp|h)$')
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files found" >&2; exit 1; }
clang-format --dry-run -Werror "${files[@]}" || {
    echo "FAIL: files clang-format would change (above); put them right with:" >&2
    echo "  tools/tree_files.sh | grep -zE '\\.(cpp|h)\$' | xargs -0 clang-format -i" >&2
    exit 1
}
echo "${#files[@]} files as clang-format lays them out"

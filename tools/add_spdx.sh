#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the SPDX licence line (MIT) at the top of every source, script and
# build file of the tree that lacks it, in the file's own comment syntax
# (after a shebang, an XML declaration or an HTML doctype, which must stay
# first). Files of other kinds (pictures, JSON, fixtures, documents) are
# left to .reuse/dep5; `reuse lint` then names any file that neither
# covers.
#
#   tools/add_spdx.sh          add the line where it is missing
#   tools/add_spdx.sh --check  only list the files that lack it; exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
check=no
[ "${1:-}" = --check ] && check=yes
# Spelt in two pieces, so that the REUSE tool does not read this script's
# own text as a licence line.
key="SPDX""-License-Identifier:"
tag="$key MIT"

# The comment that carries the tag in FILE, or nothing for a file of a kind
# that takes none.
comment_for() {
    case "$1" in
        *.cpp | *.h | *.js | *.mjs | *.js.in) echo "// $tag" ;;
        *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt | .ci/run | .clang-format | \
            *.gitignore | */packages.txt | *.desktop.in | */coverage_ignorelist.txt | debian/rules | \
            debian/*lintian-overrides | debian/upstream/metadata) echo "# $tag" ;;
        *.html | *.xml | *.xml.in) echo "<!-- $tag -->" ;;
        *.[1-9].in) echo ".\\\" $tag" ;;
        *) ;;
    esac
}

# Whether FILE's first line has to stay first.
keeps_first_line() {
    local first
    first=$(head -n 1 "$1")
    [[ "$first" == '#!'* || "$first" == '<?xml'* || "$first" == '<!DOCTYPE'* || "$first" == '<!doctype'* ]]
}

missing=0
while IFS= read -r -d '' file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    comment=$(comment_for "$file")
    [ -n "$comment" ] || continue
    head -n 5 "$file" | grep -qF "$key" && continue
    missing=$((missing + 1))
    if [ $check = yes ]; then
        echo "$file"
        continue
    fi
    if keeps_first_line "$file"; then
        { head -n 1 "$file"; printf '%s\n' "$comment"; tail -n +2 "$file"; } >"$file.spdx"
    else
        { printf '%s\n' "$comment"; cat "$file"; } >"$file.spdx"
    fi
    chmod --reference="$file" "$file.spdx"
    mv "$file.spdx" "$file"
    echo "added to $file"
done < <(tools/tree_files.sh)
[ $check = no ] || [ $missing = 0 ]

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` into a fresh prefix: every file where it belongs, the
# desktop entry, the AppStream metadata and the manual pages pass their
# validators, and every installed path the programs and pages name is
# there.
#
#   installed_tree.sh BUILD_DIR SOURCE_DIR WORK
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/named_paths.sh"
app_id=$(sed -n 's/^NASCORA_APP_ID:STRING=//p' "$build/CMakeCache.txt")
[ -n "$app_id" ] || fail "no NASCORA_APP_ID in $build/CMakeCache.txt"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

expected=(
    bin/nascora
    bin/nascora-headless
    share/applications/$app_id.desktop
    share/metainfo/$app_id.metainfo.xml
    share/man/man6/nascora.6
    share/man/man6/nascora-headless.6
    share/doc/nascora/README.md
    share/doc/nascora/NOTICE
    share/doc/nascora/LICENSE
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/nascora.png")
done
# The documents the README leads to, beside it as in the tree.
for document in "$source"/docs/*.md; do
    expected+=("share/doc/nascora/docs/${document##*/}")
done
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/installed.txt"
printf '%s\n' "${expected[@]}" | sort >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/installed.txt" || fail "the installed files differ from the list"

for program in nascora nascora-headless; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/nascora.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
        fail "$icon: $(file -b "$icon")"
done
cmp -s "$source/NOTICE" "$prefix/share/doc/nascora/NOTICE" || fail "NOTICE differs from the source's"
for document in "$source/README.md" "$source"/docs/*.md; do
    name=${document#"$source"/}
    cmp -s "$document" "$prefix/share/doc/nascora/$name" || fail "$name differs from the source's"
done
grep -q "Dr. A. V. Hershey" "$prefix/share/doc/nascora/NOTICE" || fail "NOTICE lacks the Hershey acknowledgement"
cmp -s "$source/LICENSE" "$prefix/share/doc/nascora/LICENSE" || fail "LICENSE differs from the source's"
grep -qx "Copyright (c) 2026 Nascora team" "$source/LICENSE" || fail "LICENSE does not name the copyright holder"
grep -q "<project_license>MIT</project_license>" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata does not give the MIT licence"

# The menu starts the installed program by its path, which need not be on PATH.
grep -qx "Exec=$prefix/bin/nascora" "$prefix/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not start $prefix/bin/nascora"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate refused the desktop entry"
# The tree as a whole: the metadata's name and id agree, and its launchable
# is the menu entry beside it. Not even a pedantic note (a tree without
# metadata gets one).
appstreamcli validate-tree --no-net --pedantic "$prefix" >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli refused the tree: $(cat "$work/appstream.txt")"
grep -qE "^ *[EWIP]: " "$work/appstream.txt" && fail "appstreamcli said: $(cat "$work/appstream.txt")"
grep -q "<id>$app_id</id>" "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "the metadata's id is not $app_id"

# man prints its warnings (lines too long to break, unknown requests, ...)
# on standard error.
for page in nascora nascora-headless; do
    MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/$page.6" >"$work/$page.txt" 2>"$work/$page.warnings" ||
        fail "man could not render $page.6"
    [ -s "$work/$page.warnings" ] && fail "man warned about $page.6: $(cat "$work/$page.warnings")"
    [ "$(awk '{ if (length($0) > 80) n++ } END { print n + 0 }' "$work/$page.txt")" = 0 ] ||
        fail "$page.6 renders lines longer than 80 columns"
done
for section in SYNOPSIS OPTIONS CONTROLS SPEECH "EXIT STATUS" ENVIRONMENT FILES; do
    grep -q "^$section" "$work/nascora.txt" || fail "nascora.6 has no $section section"
done
for text in --fullscreen --scale SDL_VIDEODRIVER 255 "Instruction window" "End screen" \
    PrtSc Ctrl+F5 XDG_PICTURES_DIR SIGTERM --speak --no-speak speech-dispatcher SPEECHD_ADDRESS; do
    grep -q -- "$text" "$work/nascora.txt" || fail "nascora.6 does not mention $text"
done
# Installed where it was configured to go (under DESTDIR), the paths the
# programs' help and the pages name are paths of the install.
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
DESTDIR=$work/destdir cmake --install "$build" >>"$work/install.log"
"$build/nascora" --help >"$work/nascora-help.txt"
"$build/nascora-headless" --help >"$work/nascora-headless-help.txt"
for page in nascora nascora-headless; do
    MANWIDTH=200 man -l "$work/destdir$configured/share/man/man6/$page.6" >"$work/$page-wide.txt" 2>/dev/null
done
for text in nascora-wide nascora-help; do
    named_paths_exist "$work/destdir" "$configured" "$work/$text.txt" || exit 1
done
for text in nascora-headless-wide nascora-headless-help; do
    named_paths_exist "$work/destdir" "$configured" "$work/$text.txt" --may-name-none || exit 1
done
echo "installed tree in $prefix: ${#expected[@]} files, validators passed"

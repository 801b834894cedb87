#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package made by tools/make_package.sh: its control fields and
# files, lintian, and the programs run from the package unpacked into a
# temporary root, with nothing in it pointing back into a build or source
# tree. Leaves the unpacked root in WORK/root for the window test.
#
#   package.sh PACKAGE_BUILD_DIR WORK HEADLESS BUILD_DIR SOURCE_DIR
set -euo pipefail
package_build=$1 work=$2 headless=$3 build=$4 source=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

debs=("$package_build"/nascora_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $package_build"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "nascora_${version}_amd64.deb" ] || fail "file name $(basename "$deb")"

dpkg-deb -I "$deb" >"$work/info.txt"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = nascora ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[[ "$(field Maintainer)" =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
# Worked out by dpkg-shlibdeps from the programs' libraries.
for library in libc6 libsdl2-2.0-0 libstdc++6 zlib1g; do
    field Depends | grep -q "$library (>=" || fail "Depends lacks $library: $(field Depends)"
done

# Without a decoration plugin libdecor draws no title bar on Wayland.
field Recommends | grep -q "libdecor-0-plugin-1-cairo" || fail "Recommends: $(field Recommends)"
# Speech is loaded when needed: recommended, never a dependency.
field Recommends | grep -q "libspeechd2, speech-dispatcher" || fail "Recommends: $(field Recommends)"
! field Depends | grep -q "speech" || fail "Depends: $(field Depends)"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' | grep -v '/$' | sort >"$work/files.txt"
expected=(
    usr/games/nascora
    usr/games/nascora-headless
    usr/share/applications/nascora.desktop
    usr/share/metainfo/nascora.metainfo.xml
    usr/share/man/man6/nascora.6.gz
    usr/share/man/man6/nascora-headless.6.gz
    usr/share/doc/nascora/README.md.gz
    usr/share/doc/nascora/NOTICE
    usr/share/doc/nascora/copyright
    usr/share/doc/nascora/changelog.gz
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/nascora.png")
done
for document in "$source"/docs/*.md; do
    expected+=("usr/share/doc/nascora/docs/${document##*/}.gz")
done
printf '%s\n' "${expected[@]}" | sort | diff -u - "$work/files.txt" ||
    fail "the package's files differ from the list"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { bad = 1 } END { exit bad }' ||
    fail "files not owned by root in the package"

root=$work/root
dpkg-deb -x "$deb" "$root"
grep -qx "Exec=/usr/games/nascora" "$root/usr/share/applications/nascora.desktop" ||
    fail "the desktop entry does not start /usr/games/nascora"
grep -q "Hershey" "$root/usr/share/doc/nascora/copyright" || fail "copyright does not name the Hershey fonts"
grep -q "Lat15-VGA8" "$root/usr/share/doc/nascora/copyright" || fail "copyright does not name the console font"
grep -q "^License: Expat" "$root/usr/share/doc/nascora/copyright" || fail "copyright does not give the MIT (Expat) licence"

# The unpacked programs run from there: the headless one draws the same
# title as the build's.
"$root/usr/games/nascora-headless" --keys Esc --out "$work/title" >"$work/title.txt" ||
    [ $? -eq 1 ] || fail "the unpacked nascora-headless failed"
"$headless" --keys Esc --out "$work/title-build" >/dev/null || true
[ "$(cat "$work/title.txt")" = "$(printf 'wait 000\nexit 1')" ] || fail "events: $(cat "$work/title.txt")"
cmp -s "$work/title/000.png" "$work/title-build/000.png" ||
    fail "the unpacked nascora-headless draws another title"
"$root/usr/games/nascora" --version | grep -qx "nascora $version" || fail "nascora --version"

# Nothing points back into the trees it was made in: no paths in the files,
# no library search paths in the programs.
for tree in "$package_build" "$build" "$source"; do
    if grep -r -l -a -F "$tree/" "$root" >"$work/pointing.txt"; then
        fail "files that name $tree: $(cat "$work/pointing.txt")"
    fi
done
for program in nascora nascora-headless; do
    readelf -d "$root/usr/games/$program" | grep -E "RPATH|RUNPATH" &&
        fail "$program carries a library search path"
done

# The README and its documents whole, gzipped as Debian wants documents
# over 4 KB, with no name or time in the gzip header.
for document in "$source/README.md" "$source"/docs/*.md; do
    name=${document#"$source"/}
    packed=$root/usr/share/doc/nascora/$name.gz
    zcat "$packed" | cmp -s - "$document" || fail "$name.gz is not $name"
    [ "$(od -An -tu4 -j4 -N4 "$packed" | tr -d ' ')" = 0 ] || fail "$name.gz carries a time"
done
# No compiler's notes in the programs, as dh_strip leaves them.
for program in nascora nascora-headless; do
    readelf -S -W "$root/usr/games/$program" | grep -q ' \.comment ' &&
        fail "$program keeps its .comment section"
done
# Every file's time in the package is the source's, SOURCE_DATE_EPOCH.
dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{ print $4, $5 }' | sort -u >"$work/times.txt"
[ "$(wc -l <"$work/times.txt")" = 1 ] || fail "files of different times: $(cat "$work/times.txt")"

# lintian, pedantic and with its information and experimental tags: not a
# single tag.
lintian --pedantic --display-info --display-experimental "$deb" >"$work/lintian.txt" 2>&1 || true
grep -v "running with root privileges" "$work/lintian.txt" >"$work/lintian-tags.txt" || true
[ -s "$work/lintian-tags.txt" ] && fail "lintian said: $(cat "$work/lintian-tags.txt")"
echo "package $(basename "$deb") checked"

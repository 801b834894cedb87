#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages made by tools/make_package.sh: the source package
# unpacks, the binary package's control fields and files, its debug symbols
# in the -dbgsym package, lintian on the .changes, AppStream on the
# unpacked tree, and the programs run from the package unpacked into a
# temporary root, with nothing in it pointing back into a build or source
# tree, and naming only paths it holds. Leaves the unpacked root in
# WORK/root for the window test.
#
#   package.sh PACKAGE_BUILD_DIR WORK HEADLESS BUILD_DIR SOURCE_DIR
set -euo pipefail
package_build=$1 work=$2 headless=$3 build=$4 source=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/named_paths.sh"
rm -rf "$work"
mkdir -p "$work"

debs=("$package_build"/nascora_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $package_build"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "nascora_${version}_amd64.deb" ] || fail "file name $(basename "$deb")"
upstream=${version%-*}
[ "$version" = "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)" ] ||
    fail "version $version is not debian/changelog's"
[[ "$version" == *-[0-9]* ]] || fail "version $version has no Debian revision"

# The source package: the upstream tarball, debian/ and the .dsc that
# names both, which dpkg-source unpacks into the tree it was built from.
for file in "nascora_$upstream.orig.tar.xz" "nascora_$version.debian.tar.xz" "nascora_$version.dsc" \
    "nascora_${version}_amd64.changes" "nascora-dbgsym_${version}_amd64.deb"; do
    [ -f "$package_build/$file" ] || fail "no $file in $package_build"
done
(cd "$work" && dpkg-source --no-check -x "$package_build/nascora_$version.dsc" unpacked >"$work/dpkg-source.log" 2>&1) ||
    fail "dpkg-source could not unpack the source package: $(cat "$work/dpkg-source.log")"
for file in CMakeLists.txt debian/rules debian/control src/apps/window_main.cpp; do
    cmp -s "$source/$file" "$work/unpacked/$file" || fail "the source package's $file is not the tree's"
done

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
# Speech is wanted only when there: recommended, never a dependency.
field Recommends | grep -q "speech-dispatcher" || fail "Recommends: $(field Recommends)"
! field Depends | grep -q "speech" || fail "Depends: $(field Depends)"

app_id=$(sed -n 's/^set(NASCORA_APP_ID "\(.*\)" CACHE.*/\1/p' "$source/cmake/identity.cmake")
[ -n "$app_id" ] || fail "no NASCORA_APP_ID in cmake/identity.cmake"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' | grep -v -e '/$' -e '^$' | sort >"$work/files.txt"
# debhelper compresses the documents over 4 KB, as Debian wants.
packed() { if [ "$(stat -c %s "$1")" -gt 4096 ]; then echo "$2.gz"; else echo "$2"; fi; }
expected=(
    usr/games/nascora
    usr/games/nascora-headless
    usr/share/applications/$app_id.desktop
    usr/share/metainfo/$app_id.metainfo.xml
    usr/share/man/man6/nascora.6.gz
    usr/share/man/man6/nascora-headless.6.gz
    usr/share/doc/nascora/NOTICE
    usr/share/doc/nascora/copyright
    usr/share/doc/nascora/changelog.Debian.gz
    usr/share/lintian/overrides/nascora
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/nascora.png")
done
for document in "$source/README.md" "$source"/docs/*.md; do
    expected+=("$(packed "$document" "usr/share/doc/nascora/${document#"$source"/}")")
done
printf '%s\n' "${expected[@]}" | sort | diff -u - "$work/files.txt" ||
    fail "the package's files differ from the list"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { bad = 1 } END { exit bad }' ||
    fail "files not owned by root in the package"

root=$work/root
dpkg-deb -x "$deb" "$root"
grep -qx "Exec=/usr/games/nascora" "$root/usr/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not start /usr/games/nascora"
cmp -s "$source/debian/copyright" "$root/usr/share/doc/nascora/copyright" || fail "copyright is not debian/copyright"
grep -qx "Homepage: $(field Homepage)" "$source/debian/control" || fail "Homepage: $(field Homepage)"
grep -q "<url type=\"homepage\">$(field Homepage)</url>" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata's home page is not the package's, $(field Homepage)"
appstreamcli validate-tree --no-net --pedantic "$root" >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli refused the unpacked tree: $(cat "$work/appstream.txt")"
grep -qE "^ *[EWIP]: " "$work/appstream.txt" && fail "appstreamcli said: $(cat "$work/appstream.txt")"

# Each program's debug symbols are in the -dbgsym package, by build id.
dpkg-deb -c "$package_build/nascora-dbgsym_${version}_amd64.deb" | awk '{ print $6 }' >"$work/dbgsym.txt"
for program in nascora nascora-headless; do
    id=$(readelf -n "$root/usr/games/$program" | sed -n 's/^ *Build ID: //p')
    [ -n "$id" ] || fail "$program has no build id"
    grep -qx "./usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" "$work/dbgsym.txt" ||
        fail "no debug symbols for $program (build id $id) in the -dbgsym package"
done

# The unpacked programs run from there: the headless one draws the same
# title as the build's.
"$root/usr/games/nascora-headless" --keys Esc --out "$work/title" >"$work/title.txt" ||
    [ $? -eq 1 ] || fail "the unpacked nascora-headless failed"
"$headless" --keys Esc --out "$work/title-build" >/dev/null || true
[ "$(cat "$work/title.txt")" = "$(printf 'wait 000\nexit 1')" ] || fail "events: $(cat "$work/title.txt")"
cmp -s "$work/title/000.png" "$work/title-build/000.png" ||
    fail "the unpacked nascora-headless draws another title"
"$root/usr/games/nascora" --version | grep -qx "nascora $upstream" || fail "nascora --version"

# The paths the programs and the pages name are the package's.
for program in nascora nascora-headless; do
    "$root/usr/games/$program" --help >"$work/$program-help.txt"
    zcat "$root/usr/share/man/man6/$program.6.gz" | MANWIDTH=200 man -l - >"$work/$program-page.txt" 2>/dev/null
done
for text in nascora-help nascora-page; do
    named_paths_exist "$root" /usr "$work/$text.txt" || exit 1
done
for text in nascora-headless-help nascora-headless-page; do
    named_paths_exist "$root" /usr "$work/$text.txt" --may-name-none || exit 1
done

# Nothing points back into the trees it was made in: no paths in the files,
# no library search paths in the programs.
# The package's own build ran in /tmp/nascora-package.XXXXXX.
for tree in "$package_build" "$build" "$source" /tmp/nascora-package.; do
    if grep -r -l -a -F "$tree" "$root" >"$work/pointing.txt"; then
        fail "files that name $tree: $(cat "$work/pointing.txt")"
    fi
done
for program in nascora nascora-headless; do
    readelf -d "$root/usr/games/$program" | grep -E "RPATH|RUNPATH" &&
        fail "$program carries a library search path"
done

# The README and its documents whole, those over 4 KB gzipped with no name
# or time in the gzip header.
for document in "$source/README.md" "$source"/docs/*.md; do
    name=$(packed "$document" "${document#"$source"/}")
    installed=$root/usr/share/doc/nascora/$name
    if [[ "$name" == *.gz ]]; then
        zcat "$installed" | cmp -s - "$document" || fail "$name is not ${name%.gz}"
        [ "$(od -An -tu4 -j4 -N4 "$installed" | tr -d ' ')" = 0 ] || fail "$name carries a time"
    else
        cmp -s "$installed" "$document" || fail "$name is not the tree's"
    fi
done
# No compiler's notes in the programs, as dh_strip leaves them.
for program in nascora nascora-headless; do
    readelf -S -W "$root/usr/games/$program" | grep -q ' \.comment ' &&
        fail "$program keeps its .comment section"
done
# Every file's time in the package is the source's, SOURCE_DATE_EPOCH.
dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{ print $4, $5 }' | sort -u >"$work/times.txt"
[ "$(wc -l <"$work/times.txt")" = 1 ] || fail "files of different times: $(cat "$work/times.txt")"

# lintian on the .changes, pedantic and with its information and
# experimental tags: not a single tag, for the source package or the
# binary ones.
# Named from its own folder: lintian misreads a path with non-ASCII letters
# (it decodes the .changes' folder twice) and finds none of the files.
(cd "$package_build" && lintian --pedantic --display-info --display-experimental \
    "nascora_${version}_amd64.changes") >"$work/lintian.txt" 2>&1 || true
grep -v "running with root privileges" "$work/lintian.txt" >"$work/lintian-tags.txt" || true
[ -s "$work/lintian-tags.txt" ] && fail "lintian said: $(cat "$work/lintian-tags.txt")"
echo "packages of nascora $version checked"

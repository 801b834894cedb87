#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian source package and, from it, the binary packages:
#
#   tools/make_package.sh BUILD_DIR
#
# The upstream tarball nascora_VERSION.orig.tar.xz is made from the tree's
# files as git lists them (the tracked ones and new ones not ignored, so
# that work not yet committed is packed too), debian/ left out; unpacked
# with debian/ beside, dpkg-buildpackage -us -uc builds the source package
# (.dsc, .debian.tar.xz) and the binary ones (nascora and nascora-dbgsym,
# .buildinfo, .changes), as it would from a download; they land in
# BUILD_DIR with the build's log.
#
# The packages are reproducible: the tarball's files take the time of
# debian/changelog's newest entry, which dpkg-buildpackage also gives the
# build as SOURCE_DATE_EPOCH, and their modes are made the same whatever
# the umask of the clone. NASCORA_JOBS sets how many compilers run at once
# (default: one a processor).
set -euo pipefail
[ $# -eq 1 ] || { echo "Usage: tools/make_package.sh BUILD_DIR" >&2; exit 2; }
dir=$1
# What the build makes, the .deb's own members too, takes one mode whatever
# the builder's umask.
umask 022
cd "$(dirname "$0")/.."
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
for tool in dpkg-buildpackage dh xz; do
    command -v "$tool" >/dev/null ||
        { echo "tools/make_package.sh: $tool is missing (tools/dev.sh package installs it)" >&2; exit 1; }
done

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
time=$(dpkg-parsechangelog -S Timestamp)
rm -rf "$dir"/nascora_* "$dir"/nascora-dbgsym_*
# The build runs in a short folder of its own, as sbuild's do: Debian's
# flags map the build's path out of the programs (-ffile-prefix-map), but
# leave that out for a path with spaces, which BUILD_DIR may have.
work=$(mktemp -d /tmp/nascora-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
tree=$work/nascora-$upstream

# The tree's files: git's list in a clone, else every file but the builds'
# and the npm packages' (tools/tree_files.sh).
list=$work/files.list
tools/tree_files.sh | LC_ALL=C sort -z | while IFS= read -r -d '' file; do
    # Files deleted but not yet committed are still listed.
    [[ -e "$file" && "$file" != debian/* ]] && printf '%s\0' "$file"
done >"$list"
pack() {
    tar --sort=name --mtime="@$time" --owner=0 --group=0 --numeric-owner \
        --mode='u+rw,go+r,go-w' --transform="s|^|nascora-$upstream/|" --no-recursion --null -T - -cf -
}
pack <"$list" | xz -6 -T1 >"$work/nascora_$upstream.orig.tar.xz"
tar -xJf "$work/nascora_$upstream.orig.tar.xz" -C "$work"
cp -r debian "$tree/"
chmod -R u+rwX,go+rX,go-w "$tree/debian"

cd "$tree"
export DEB_BUILD_OPTIONS="parallel=${NASCORA_JOBS:-$(nproc 2>/dev/null || echo 2)} ${DEB_BUILD_OPTIONS:-}"
dpkg-buildpackage -us -uc >"$dir/build.log" 2>&1 || { tail -n 60 "$dir/build.log" >&2; exit 1; }
cd "$dir"
mv "$work"/nascora_* "$work"/nascora-dbgsym_* "$dir"/
ls "$dir"/*.changes "$dir"/*.deb

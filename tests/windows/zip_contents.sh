#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows zip: one folder named as the zip, holding the two programs and
# the three documents, nothing else; the documents with Windows' line ends,
# the README the one for Windows users; the programs a Windows program
# whose imports are Windows' own libraries only (everything else is linked
# in), each with the icon and the manifest among its resources.
#
#   zip_contents.sh ZIP WORK
set -uo pipefail
zip=$1 work=$2
. "$(dirname "$0")/wine_lib.sh"
# No display: the headless program needs none, and Wine's own windows at the
# prefix's making are not wanted.
unset DISPLAY WAYLAND_DISPLAY

[ -f "$zip" ] || missing "no $zip: make it with tools/dev.sh windows"
objdump=$(command -v x86_64-w64-mingw32-objdump) || missing "no x86_64-w64-mingw32-objdump"
windres=$(command -v x86_64-w64-mingw32-windres) || missing "no x86_64-w64-mingw32-windres"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
cmake -E tar xf "$zip" || fail "cannot unpack $zip"

top=$(basename "$zip" .zip)
listed=$(cmake -E tar tf "$zip" | sed 's,/$,,' | sort | tr '\n' ' ')
expected=""
for name in LICENSE.txt NOTICE.txt README.txt nascora-headless.exe nascora.exe; do
    expected+="$top/$name "
done
# A folder's own entry, where the packer adds one, is no file of its own.
listed=${listed/#"$top "/}
[ "$listed" = "$expected" ] || fail "the zip holds: $listed; expected: $expected"
cd "$top" || fail "no folder $top after unpacking"

for text in LICENSE.txt NOTICE.txt README.txt; do
    [ -s "$text" ] || fail "$text is empty"
    # Every line ends with CR LF: no LF without its CR.
    lf=$(tr -cd '\n' <"$text" | wc -c)
    crlf=$(grep -c $'\r$' "$text")
    [ "$lf" -eq "$crlf" ] || fail "$text: $((lf - crlf)) of its $lf lines end without CR"
done
grep -q "MIT License" LICENSE.txt || fail "LICENSE.txt is not the project's licence"
# The README tells a Windows user how to start it, where it keeps things
# and how to take it away, with Windows' own names; nothing of building.
for said in "nascora.exe" "Pictures" '%APPDATA%\Nascora\nascora.conf' "Delete this folder" "Alt+Enter"; do
    grep -qF -- "$said" README.txt || fail "README.txt does not say $said"
done
for unsaid in "cmake" "apt-get" "tools/dev.sh" "~/"; do
    ! grep -qiF -- "$unsaid" README.txt || fail "README.txt speaks of $unsaid, which is the developer's"
done

# The libraries every Windows has; anything else would have to come along.
system_dlls="kernel32.dll user32.dll gdi32.dll msvcrt.dll winmm.dll shell32.dll ole32.dll
             advapi32.dll comdlg32.dll shlwapi.dll dwmapi.dll shcore.dll imm32.dll"
for program in *.exe; do
    dump=$("$objdump" -p "$program") || fail "$program: not a Windows program"
    grep -q "^Magic.*020b" <<<"$dump" || fail "$program: not a 64-bit (PE32+) program"
    # The window opens no console of its own; the headless program is one.
    subsystem=$([ "$program" = nascora.exe ] && echo "Windows GUI" || echo "Windows CUI")
    grep -Eq "^Subsystem.*\($subsystem\)" <<<"$dump" || fail "$program: not a $subsystem program"
    while read -r dll; do
        grep -qw -- "$(tr 'A-Z' 'a-z' <<<"$dll")" <<<"$system_dlls" ||
            fail "$program imports $dll, which Windows does not have"
    done < <(sed -n 's/^\s*DLL Name: //p' <<<"$dump")
    echo "$program imports: $(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr '\n' ' ')"
    # The resources: the icon in each of its six sizes, one icon group, and
    # the manifest, which declares the DPI awareness.
    "$windres" -i "$program" -O rc >"$program.rc" 2>&1 || fail "$program: no resources"
    icons=$(grep -c "^[0-9]* 3 /\* RT_ICON \*/" "$program.rc")
    [ "$icons" -eq 6 ] || fail "$program: $icons icon sizes in its resources, not 6"
    grep -q "^1 14 /\* RT_GROUP_ICON \*/" "$program.rc" || fail "$program: no icon group"
    grep -q "^1 24 /\* RT_MANIFEST \*/" "$program.rc" || fail "$program: no manifest"
    grep -q "PerMonitorV2" "$program.rc" || fail "$program: the manifest declares no DPI awareness"
    grep -q "longPathAware.*true" "$program.rc" || fail "$program: the manifest takes no long paths"
done
echo "the zip holds: $listed"

# SPDX-License-Identifier: MIT
# Sourced by the install tests.
#
#   named_paths_exist ROOT PREFIX TEXT_FILE [--may-name-none]
#
# Every path under PREFIX that TEXT_FILE names (a --help text, a rendered
# manual page) exists in the tree installed under ROOT; the names of files
# a user makes (XDG_..., ~) are no install's. Prints what is missing and
# fails, or prints how many paths it checked.
named_paths_exist() {
    local root=$1 prefix=$2 text=$3 path missing=() count=0
    while IFS= read -r path; do
        path=${path%[).,;:]}
        count=$((count + 1))
        [ -e "$root$path" ] || missing+=("$path")
    done < <(grep -oE "(^|[[:space:](])$prefix/[^[:space:]]*" "$text" | sed -E 's/^[[:space:](]//' | sort -u)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "FAIL: $text names what the install under $root lacks: ${missing[*]}" >&2
        return 1
    fi
    [ "$count" -gt 0 ] || [ "${4:-}" = --may-name-none ] || { echo "FAIL: $text names no path under $prefix" >&2; return 1; }
    echo "$text: $count paths under $prefix, all installed"
}

#!/bin/sh
# Link launcher of the ODR-checked tree: runs the link command it is given
# (linked with gold and --detect-odr-violations) and fails the link, removing
# its output, when gold reports one function or object defined differently in
# two places.  Gold only warns; a silent wrong pick between two bodies is the
# fault this exists to catch.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
"$@" >"$log" 2>&1 || status=$?
cat "$log" >&2
if grep -q "possible ODR violation" "$log"; then
    output=""
    previous=""
    for arg in "$@"; do
        [ "$previous" = "-o" ] && output="$arg"
        previous="$arg"
    done
    [ -n "$output" ] && rm -f "$output"
    echo "error: the link above found a possible ODR violation (one name, two definitions)" >&2
    exit 1
fi
exit "$status"

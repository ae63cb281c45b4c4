#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a
# bounded time over its seeds.  A crash, a sanitizer report, a failed check, a
# hang (an input that takes longer than FUZZ_TIMEOUT seconds) or running out of
# memory is a finding: the input is copied to <folder>/fuzz/regress/<target>/,
# where the normal tests replay it (commit it with the fix), and the script
# fails.  What a target learns (its corpus) is kept in <build>/corpus/<target>/
# and grows from run to run; the seeds are read every time.
#
#   scripts/fuzz.sh                  every target, FUZZ_SECONDS (20) each
#   scripts/fuzz.sh registry_file    only the targets whose name contains a word
#   FUZZ_SECONDS=600 scripts/fuzz.sh shortest_text
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
seconds="${FUZZ_SECONDS:-20}"
timeout="${FUZZ_TIMEOUT:-10}"
build="${FUZZ_BUILD:-build-fuzz}"

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCURVE_FUZZ=ON \
    "${launcher[@]}" > /dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_targets

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=()
while read -r program folder; do
    [ -n "$program" ] || continue
    target="${program%_fuzz}"
    if (($#)); then
        wanted=0
        for word in "$@"; do [[ "$target" == *"$word"* ]] && wanted=1; done
        ((wanted)) || continue
    fi
    seeds="$folder/corpus/$target"
    regress="$folder/regress/$target"
    corpus="$build/corpus/$target"
    mkdir -p "$corpus" "$work/$target/found"
    inputs=("$corpus")
    [ -d "$seeds" ] && inputs+=("$seeds")
    [ -d "$regress" ] && inputs+=("$regress")
    echo "== $target: ${seconds}s"
    if ! "$build/$program" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
        -max_len=8192 -print_final_stats=1 -artifact_prefix="$work/$target/found/" \
        "${inputs[@]}" > "$work/$target/log" 2>&1; then
        tail -n 60 "$work/$target/log"
        mkdir -p "$regress"
        for found in "$work/$target/found"/*; do
            [ -f "$found" ] || continue
            name="$(basename "$found")"
            cp "$found" "$regress/$name"
            echo "fuzz: $target: kept $regress/$name (commit it with the fix)"
        done
        failed+=("$target")
    else
        grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/$target/log" | tr '\n' ' '
        echo
    fi
done < "$build/fuzz_targets.txt"

if ((${#failed[@]})); then
    echo "fuzz: findings in ${failed[*]}"
    exit 1
fi
echo "fuzz: no findings"

#!/usr/bin/env bash
# Start-up time of curve against a bare Qt Widgets window, measured in pairs:
# each round starts the bare window and then curve (from the build tree) under
# one X server with openbox, as a desktop would, and takes the time from just
# before the program starts until the window manager maps its first window
# (curve's main menu), and for curve also until its second window (the login
# in front of the menu) is mapped (scripts/lib/startup/probe.cpp).  The
# pairs share whatever load the machine has at that moment, so the ratio of the
# medians is the figure to compare; the milliseconds depend on the machine.
#
#   scripts/startup-timing.sh [BUILD_DIR [ROUNDS]]     (defaults: build, 21)
#
# Needs Xvfb, openbox and the X11 headers (scripts/setup.sh installs them).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
rounds="${2:-21}"
curve="$build/bin/curve"
[ -x "$curve" ] || { echo "no $curve: build the target curve first" >&2; exit 2; }

tools="$build/startup-timing"
mkdir -p "$tools"
src="$here/scripts/lib/startup"
# The probe and the bare window, built with the compiler and the Qt that
# curve is built with (optimised as a release build is).
if [ ! -x "$tools/startup_probe" ] || [ "$src/probe.cpp" -nt "$tools/startup_probe" ]; then
    g++ -std=c++20 -O2 -o "$tools/startup_probe" "$src/probe.cpp" -lX11
fi
if [ ! -x "$tools/bare_window" ] || [ "$src/bare_window.cpp" -nt "$tools/bare_window" ]; then
    g++ -std=c++20 -O2 -fPIC -o "$tools/bare_window" "$src/bare_window.cpp" \
        $(pkg-config --cflags --libs Qt6Widgets)
fi

# The X server, the window manager and the programs run at a raised priority
# where that is allowed (as root), so that other work on a busy machine
# disturbs the pairs less; both programs of a pair are treated alike.
boost=()
if nice -n -10 true 2> /dev/null; then boost=(nice -n -10); fi

# A display of our own, with openbox, as the end-to-end tests use.
display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 2; }
"${boost[@]}" Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2> /dev/null || true
    kill "$xvfb" 2> /dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 1 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
"${boost[@]}" openbox > /dev/null 2>&1 &
wm=$!
sleep 1
# Runs from a scratch folder with a home of its own, so nothing of the user's
# is read or written.
scratch="$(mktemp -d)"
trap 'cleanup; rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_RUNTIME_DIR="$scratch"
cd "$scratch"

# One warm-up each (the file cache), then the pairs.
"$tools/startup_probe" 20000 1 "$tools/bare_window" > /dev/null 2>&1 || true
"$tools/startup_probe" 20000 2 "$curve" > /dev/null 2>&1 || true
bare=()
ours=()
bare_cpu=()
ours_cpu=()
login=()
# A pause before each start lets the X server and the window manager finish
# with the program ended before it.
for _ in $(seq 1 "$rounds"); do
    sleep 0.3
    read -r wall cpu _ < <("${boost[@]}" "$tools/startup_probe" 20000 1 "$tools/bare_window" 2> /dev/null)
    bare+=("$wall")
    bare_cpu+=("$cpu")
    sleep 0.3
    read -r wall cpu last < <("${boost[@]}" "$tools/startup_probe" 20000 2 "$curve" 2> /dev/null)
    ours+=("$wall")
    ours_cpu+=("$cpu")
    login+=("$last")
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
mb="$(median "${bare[@]}")"
mc="$(median "${ours[@]}")"
cb="$(median "${bare_cpu[@]}")"
cc="$(median "${ours_cpu[@]}")"
ml="$(median "${login[@]}")"
echo "bare Qt Widgets window: median $mb ms to the first window, $cb ms of processor time ($rounds starts)"
echo "curve: median $mc ms to the first window (the main menu), $cc ms of processor time;" \
    "$ml ms to the login in front of it ($rounds starts)"
echo "  bare: ${bare[*]}"
echo "  curve: ${ours[*]}"
echo "  curve, login: ${login[*]}"
awk -v b="$mb" -v c="$mc" -v pb="$cb" -v pc="$cc" -v l="$ml" 'BEGIN {
    printf "ratio curve / bare: %.2f to the first window (goal: at most 1.20), %.2f in processor time, %.2f to the login\n", c / b, pc / pb, l / b
}'
echo "machine load (1 min): $(cut -d" " -f1 /proc/loadavg) on $(nproc) cores${boost[*]:+, run at raised priority (${boost[*]})}"

#!/usr/bin/env bash
# Times the newcomer's run command on a fresh Debian 12: a minimal system made
# with debootstrap (plus git, to clone with), this repository cloned into it,
# then `scripts/run.sh` as a newcomer runs it, until the login is mapped on an
# Xvfb display under openbox.  Prints when the packages, the configuring and
# the build were done and when the login appeared, for each run.
#
#   sudo scripts/run-timing.sh [RUNS] [FOLDER]
#
# Needs root (debootstrap, chroot, mounts), debootstrap, Xvfb, openbox,
# xdotool and the network to a Debian mirror.  Commits only: the clone takes
# HEAD, not the working tree.  Each run starts from a new system, so no
# package, build tree or compiler cache carries over.
set -euo pipefail
runs="${1:-1}"
folder="${2:-/var/tmp/curve-run-timing}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

[ "$(id -u)" -eq 0 ] || { echo "run-timing: needs root (debootstrap, chroot)" >&2; exit 2; }
for tool in debootstrap Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "run-timing: $tool is not installed" >&2; exit 2; }
done

# The mirror this machine's apt uses, so the run sees what a machine here sees.
mirror="$(sed -n 's/^URIs: *\([^ ]*debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)"
mirror="${mirror:-http://deb.debian.org/debian}"

display=":$((90 + RANDOM % 100))"
root="$folder/root"
xvfb_pid="" wm_pid="" run_pid=""
unmount() {
    local m
    for m in tmp/.X11-unix sys dev/pts dev proc; do
        mountpoint -q "$root/$m" && umount -l "$root/$m"
    done
    return 0
}
cleanup() {
    [ -z "$run_pid" ] || kill -- "-$run_pid" 2>/dev/null || true
    sleep 1
    unmount
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    remove_root
    rm -rf "$folder"
}
# Never remove a tree that still has /dev or /proc mounted in it.
remove_root() {
    if grep -qF " $root/" /proc/mounts; then
        echo "run-timing: $root still has mounts; left in place" >&2
        exit 1
    fi
    rm -rf "$root"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm_pid=$!

now() { date +%s.%N; }
since() { printf '%.0f' "$(echo "$(now) - $1" | bc)"; }

for run in $(seq 1 "$runs"); do
    unmount
    remove_root
    mkdir -p "$root"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$folder/debootstrap.log" 2>&1 ||
        { tail -n 5 "$folder/debootstrap.log" >&2; exit 1; }
    cp /etc/resolv.conf "$root/etc/"
    [ ! -f /etc/apt/sources.list.d/debian.sources ] ||
        { cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/" && rm -f "$root/etc/apt/sources.list"; }
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t sysfs sys "$root/sys"
    mkdir -p "$root/tmp/.X11-unix" "$root/src"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -c \
        'apt-get update -qq && apt-get install -y -qq --no-install-recommends git ca-certificates' \
        >"$folder/git.log" 2>&1 || { tail -n 5 "$folder/git.log" >&2; exit 1; }
    git clone -q "$here" "$root/src/curve"

    log="$folder/run.log"
    start="$(now)"
    setsid chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        DISPLAY="$display" CI=true bash -c 'cd /src/curve && exec scripts/run.sh' </dev/null >"$log" 2>&1 &
    run_pid=$!
    packages="" configured="" built="" login=""
    while kill -0 "$run_pid" 2>/dev/null && [ -z "$login" ]; do
        [ -n "$packages" ] || ! grep -q '^-- The CXX compiler' "$log" || packages="$(since "$start")"
        [ -n "$configured" ] || ! grep -q '^-- Configuring done' "$log" || configured="$(since "$start")"
        [ -n "$built" ] || ! grep -q 'Built target curve$' "$log" || built="$(since "$start")"
        for w in $(DISPLAY="$display" xdotool search --onlyvisible --name '^MIRASTEL$' 2>/dev/null); do
            eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$w")"
            # The login form is the narrow MIRASTEL window in front of the menu.
            [ "$WIDTH" -lt 600 ] && login="$(since "$start")"
        done
        sleep 0.2
    done
    if [ -z "$login" ]; then
        echo "run $run: run.sh ended without showing the login" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
    echo "run $run: packages ${packages:-?} s, configured ${configured:-?} s, built ${built:-?} s, login at $login s" \
        "($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"
    kill -- "-$run_pid" 2>/dev/null || true
    wait "$run_pid" 2>/dev/null || true
    run_pid=""
done

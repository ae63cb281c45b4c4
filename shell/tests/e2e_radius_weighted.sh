#!/usr/bin/env bash
# End to end: the real curve under xvfb-run, driven with xdotool, from the
# speed screen to the minimum-radius and weighted-speed screens.  Computes the
# broad-gauge minimum radius (1163 m) and the two-train weighted speed (57.74
# km/h, cant 76.47 mm) entered with the keyboard, APPLY into the speed screen
# and PRINT into "OUTPUT", and reads every figure back off the screens (the
# program's widget-text dump) and out of the report file.
#   e2e_radius_weighted.sh CURVE_BINARY ARTEFACT_DIR
# Exit 77 (skipped) when the tools are missing.
set -euo pipefail

curve_bin="$(readlink -f "$1")"
artefacts="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/*.log "$artefacts"/OUTPUT

if [ "${3:-}" = "--drive" ]; then
    # Inside the X server, without a window manager: windows sit where the
    # program puts them; positions below are those of the screens' forms.
    work="$4"
    log() { echo "e2e: $*" >&2; }
    fail() { log "FAILED: $*"; /usr/bin/import -window root "$artefacts/failure.png" || true; exit 1; }
    geometry() { # window id -> X Y W H
        eval "$(xdotool getwindowgeometry --shell "$1")"
        echo "$X $Y $WIDTH $HEIGHT"
    }
    # A visible window of the program with this title and width, or (title
    # empty) with this width and height.
    window() { # title width [height]
        local deadline=$((SECONDS + 30)) w width height
        while ((SECONDS < deadline)); do
            for w in $(xdotool search --onlyvisible --classname curve 2>/dev/null); do
                read -r _ _ width height < <(geometry "$w") || continue
                [ "$width" = "$2" ] || continue
                if [ -n "$1" ]; then
                    [[ "$(xdotool getwindowname "$w" 2>/dev/null)" =~ $1 ]] || continue
                elif [ "$height" != "$3" ]; then
                    continue
                fi
                echo "$w"; return 0
            done
            sleep 0.3
        done
        fail "no window '$1' of size $2 ${3:-}"
    }
    click_at() { # window x y [clicks]
        local gx gy
        read -r gx gy _ _ < <(geometry "$1")
        xdotool mousemove --sync $((gx + $2)) $((gy + $3)) click --repeat "${4:-1}" --delay 120 1
        sleep 0.5
    }
    # The texts of every control now on screen, one control a line.
    dump="$work/texts.txt"
    # Until the program has the dump, the figures come from the report only.
    has_dump=no
    if grep -qa CURVE_TEXT_DUMP "$work/curve"; then has_dump=yes; else
        log "no widget-text dump in this program: figures from the report only"; fi
    snapshot() {
        [ "$has_dump" = yes ] || return 0
        rm -f "$dump"
        kill -USR1 "$curve_pid"
        for _ in $(seq 1 50); do [ -s "$dump" ] && break; sleep 0.1; done
        [ -s "$dump" ] || fail "no widget-text dump"
        sleep 0.2
        if grep -q "SOLUTION NOT POSSIBLE" "$dump"; then fail "the program says SOLUTION NOT POSSIBLE"; fi
    }
    # A control's text in a window (by their object names) as the dump shows it.
    shown() { # window control
        awk -F'\t' -v win="$1" -v ctl="$2" \
            '$1 == "window" { inside = ($2 == win); next } inside && $1 == ctl { print $3; exit }' "$dump"
    }
    expect() { # window control text
        [ "$has_dump" = yes ] || return 0
        local got
        got="$(shown "$1" "$2")"
        [ "$got" = "$3" ] || fail "$1 $2 shows '$got', not '$3'"
        log "$1 $2 shows $3"
    }

    (cd "$work" && CURVE_TEXT_DUMP="$dump" exec ./curve) > "$artefacts/curve.log" 2>&1 &
    curve_pid=$!
    trap 'kill "$curve_pid" 2>/dev/null || true' EXIT

    login=$(window '^MIRASTEL$' 360)
    sleep 3 # the start-up pause takes no input
    click_at "$login" 185 52     # USERNAME box
    xdotool type --delay 30 "e2e-user"
    click_at "$login" 185 92     # PASSWORD box
    xdotool type --delay 30 "e2e password"
    click_at "$login" 255 154    # OK
    menu=$(window '^MIRASTEL$' 800)
    click_at "$menu" 727 72      # Horizontal Curve
    speed=$(window '^SPEED ON HORIZONTAL CURVES$' 994)

    # The RADIUS frame's double-click: the minimum radius of the broad gauge.
    click_at "$speed" 310 292 2  # Frame4, on its title row
    minrad=$(window '' 800 585)
    click_at "$minrad" 506 476   # CALCULATE
    snapshot
    expect frmMINRAD Text3 1163
    expect frmMINRAD Text17 125
    expect frmMINRAD Text18 129
    expect frmMINRAD Text19 82
    expect frmMINRAD Text20 75
    /usr/bin/import -window root "$artefacts/minrad.png"
    click_at "$minrad" 90 538    # BACK

    # A fixed cant with a known radius makes the weighted-speed button usable.
    click_at "$speed" 31 263     # Option4, CANT IS FIXED
    click_at "$speed" 230 389    # cmdWTSP
    wtsp=$(window '^CALCULATION OF WEIGHTED AVERAGE SPEED' 657)
    snapshot
    expect frmWTSP Label4_0 600.
    # The keyboard chain from the first focus, which rests on the button out of sight.
    xdotool key --delay 80 Tab Tab
    xdotool type --delay 30 "Mail/Express"
    xdotool key Return; xdotool type --delay 30 10
    xdotool key Return; xdotool type --delay 30 1000
    xdotool key Return; xdotool type --delay 30 100
    xdotool key --delay 150 Return Return
    xdotool key ctrl+a; xdotool type --delay 30 "Goods Train"
    xdotool key Return; xdotool type --delay 30 20
    xdotool key Return; xdotool type --delay 30 4000
    xdotool key Return; xdotool type --delay 30 50
    xdotool key --delay 150 Return Return
    sleep 0.5
    snapshot
    expect frmWTSP Label10 57.74
    expect frmWTSP Label11 76.47
    expect frmWTSP Label4_1 100.
    expect frmWTSP Label4_2 50.
    expect frmWTSP Text5 76.47
    [ "$has_dump" = no ] || [ "$(shown frmWTSP lstINPUT | grep -o '\\n' | wc -l)" = 1 ] || fail "lstINPUT does not hold two rows"
    /usr/bin/import -window root "$artefacts/wtsp.png"

    click_at "$wtsp" 587 131     # APPLY
    snapshot
    expect frmMPS Text15 76.47
    expect frmMPS Text1 100
    expect frmMPS Text2 50

    click_at "$wtsp" 587 173     # PRINT
    for _ in $(seq 1 30); do [ -s "$work/OUTPUT" ] && break; sleep 0.2; done
    cp "$work/OUTPUT" "$artefacts/OUTPUT" 2>/dev/null || fail "no OUTPUT"
    for line in '"                    WEIGHTED SPEED IN KMPH    57.74"' \
                '"                   EQUILIBRUM CANT IN MM   76.47"' \
                '"                    ADOPTED CAN IN MM    76.47"' \
                '"                    RADIUS IN M   600."' \
                '"                    MAXIMUM SPEED  IN KMPH  100."' \
                '"                    MIN SPEED  IN KMPH 50."'; do
        tr -d '\r' < "$work/OUTPUT" | grep -qxF "$line" || fail "OUTPUT lacks $line"
    done
    [ "$(grep -c 'Mail/Express\|Goods Train' "$work/OUTPUT")" = 2 ] || fail "OUTPUT lacks the two rows"
    log "OUTPUT holds the two rows and the figures"
    exit 0
fi

for tool in xvfb-run xdotool /usr/bin/import; do
    command -v "$tool" > /dev/null || { echo "e2e: $tool missing, skipped"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The program beside an accounts file of its own, as it is installed.
cp "$curve_bin" "$work/curve"
hash_tool="$(dirname "$curve_bin")/curve-hash-password"
{
    echo "user:e2e-user"
    echo "password:$(printf '%s\n' 'e2e password' | "$hash_tool")"
    echo "databank:$(printf '%s\n' 'e2e password' | "$hash_tool")"
} > "$work/curve-accounts.conf"

timeout 200 xvfb-run -a -s "-screen 0 1280x1024x24" "$here/e2e_radius_weighted.sh" "$curve_bin" "$artefacts" --drive "$work"

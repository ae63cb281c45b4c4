#!/usr/bin/env bash
# End to end: the real curve under xvfb-run, driven with xdotool.  Logs in,
# opens "Horizontal Curve", presses "CALCULATE", keeps a screenshot, presses
# "PRINT" with a CUPS PDF printer as the default printer and checks that a
# one-page PDF of the screen arrives.
#   e2e.sh CURVE_BINARY ARTEFACT_DIR
# Exit 77 (skipped) when the tools or a printer cannot be had.
set -euo pipefail

curve_bin="$(readlink -f "$1")"
artefacts="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/*.pdf "$artefacts"/*.log "$artefacts"/*.texts

if [ "${3:-}" = "--drive" ]; then
    # Inside the X server.  The windows sit where the program puts them (no
    # window manager); positions below are those of the screens' forms.
    work="$4"
    log() { echo "e2e: $*" >&2; }
    geometry() { # window id -> X Y W H
        eval "$(xdotool getwindowgeometry --shell "$1")"
        echo "$X $Y $WIDTH $HEIGHT"
    }
    window_of_width() { # name width
        local deadline=$((SECONDS + 30)) w
        while ((SECONDS < deadline)); do
            for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
                read -r _ _ width _ < <(geometry "$w")
                if [ "$width" = "$2" ]; then echo "$w"; return 0; fi
            done
            sleep 0.3
        done
        log "no window '$1' of width $2"; return 1
    }
    read_texts() { # file: the program's text dump, taken now
        rm -f "$dump"
        kill -USR1 "$curve_pid"
        local deadline=$((SECONDS + 10))
        while [ ! -s "$dump" ] && ((SECONDS < deadline)); do sleep 0.2; done
        [ -s "$dump" ] || { log "no text dump arrived"; exit 1; }
        cp "$dump" "$1"
    }
    click_at() { # window x y (inside the window)
        local gx gy
        read -r gx gy _ _ < <(geometry "$1")
        xdotool mousemove --sync $((gx + $2)) $((gy + $3)) click 1
        sleep 0.4
    }

    # The program dumps its windows' texts into $dump on SIGUSR1.
    dump="$work/texts.dump"
    (cd "$work" && CURVE_TEXT_DUMP="$dump" exec ./curve) > "$artefacts/curve.log" 2>&1 &
    curve_pid=$!
    trap 'kill "$curve_pid" 2>/dev/null || true' EXIT

    login=$(window_of_width '^MIRASTEL$' 360)
    sleep 3 # the start-up pause takes no input
    click_at "$login" 185 52     # USERNAME box
    xdotool type --delay 30 "e2e-user"
    click_at "$login" 185 92     # PASSWORD box
    xdotool type --delay 30 "e2e password"
    click_at "$login" 255 154    # OK
    menu=$(window_of_width '^MIRASTEL$' 800)
    click_at "$menu" 727 72      # Horizontal Curve
    speed=$(window_of_width '^SPEED ON HORIZONTAL CURVES$' 994)
    click_at "$speed" 70 498     # CALCULATE
    sleep 3.5                    # the notice stays 2 seconds
    /usr/bin/import -window root "$artefacts/speed-screen.png"
    log "screenshot in $artefacts/speed-screen.png"
    read_texts "$artefacts/speed-screen.texts"
    # The start-up example: maximum speed, cant, desirable and minimum
    # transition, cant deficiency and excess.
    for expected in Text16=102 Text17=165 Text18=134 Text19=85 Text20=75 Text21=NONE; do
        name="${expected%%=*}"
        got=$(awk -F'\t' -v n="$name" '$1 == n && $2 == "QLineEdit" {print $3; exit}' \
              "$artefacts/speed-screen.texts")
        [ "$got" = "${expected#*=}" ] || { log "$name shows '$got', expected '${expected#*=}'"; exit 1; }
    done
    if grep -q 'SOLUTION NOT' "$artefacts/speed-screen.texts"; then
        log "a failure message is on screen"; exit 1
    fi
    log "figures on screen: 102 165 134 85 75 NONE"
    touch "$work/before-print"
    click_at "$speed" 175 498    # PRINT
    deadline=$((SECONDS + 90))
    while ((SECONDS < deadline)); do
        pdf=$(find "$HOME/PDF" /root/PDF /var/spool/cups-pdf -name '*.pdf' -newer "$work/before-print" \
              2>/dev/null | head -n 1 || true)
        if [ -n "$pdf" ]; then
            sleep 1 # let the writer finish
            mv "$pdf" "$artefacts/speed-screen.pdf"
            pages=$(pdfinfo "$artefacts/speed-screen.pdf" | awk '/^Pages:/ {print $2}')
            log "PDF $pdf with $pages page(s)"
            [ "$pages" = "1" ] || { log "expected one page"; exit 1; }
            exit 0
        fi
        sleep 1
    done
    log "no PDF arrived"; exit 1
fi

for tool in xvfb-run xdotool pdfinfo /usr/bin/import lpstat; do
    command -v "$tool" > /dev/null || { echo "e2e: $tool missing, skipped"; exit 77; }
done

work="$(mktemp -d)"
cupsd_pid=""
added_printer=""
cleanup() {
    [ -n "$added_printer" ] && lpadmin -x PDF 2>/dev/null || true
    if [ -n "$cupsd_pid" ]; then kill "$cupsd_pid" 2>/dev/null || true; wait "$cupsd_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The program beside an accounts file of its own, as it is installed.
cp "$curve_bin" "$work/curve"
hash_tool="$(dirname "$curve_bin")/curve-hash-password"
{
    echo "user:e2e-user"
    echo "password:$(printf '%s\n' 'e2e password' | "$hash_tool")"
    echo "databank:$(printf '%s\n' 'e2e password' | "$hash_tool")"
} > "$work/curve-accounts.conf"

# A default printer: the CUPS PDF printer, with a scheduler of our own when none runs.
if ! lpstat -d 2>/dev/null | grep -q '^system default destination:'; then
    if [ "$(id -u)" -ne 0 ] || ! command -v cupsd > /dev/null; then
        echo "e2e: no default printer and no way to set one up here, skipped"; exit 77
    fi
    if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
        cupsd -f & cupsd_pid=$!
        for _ in $(seq 1 40); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.5; done
    fi
    timeout 30 lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
    timeout 30 lpadmin -d PDF
    added_printer=yes
fi

timeout 200 xvfb-run -a -s "-screen 0 1280x1024x24" "$here/e2e.sh" "$curve_bin" "$artefacts" --drive "$work"

#!/usr/bin/env bash
# End to end: the real curve under xvfb-run with a window manager, driven with
# xdotool.  Logs in, opens "Vertical Curve", presses "HOW TO USE", and pages
# from the title page through the seven picture pages: after every "NEXT" the
# title page is still open, exactly one picture page is on screen, and it
# shows the page image of its place in the tutorial.  On the last page
# "PRINT" must deliver a one-page PDF to the CUPS PDF printer, and "CLOSE"
# must leave the title page alone on screen.
#   e2e_tutorial.sh CURVE_BINARY RESOURCES_TUTORIAL_DIR ARTEFACT_DIR
# Exit 77 (skipped) when the tools or a printer cannot be had.
set -euo pipefail

curve_bin="$(readlink -f "$1")"
pages="$(readlink -f "$2")"
artefacts="$3"
mkdir -p "$artefacts"

if [ "${4:-}" = "--drive" ]; then
    work="$5"
    log() { echo "tutorial-e2e: $*" >&2; }
    fail() { log "$*"; /usr/bin/import -window root "$artefacts/failure.png" || true; exit 1; }
    geometry() { # window -> X Y WIDTH HEIGHT
        eval "$(xdotool getwindowgeometry --shell "$1")"
        echo "$X $Y $WIDTH $HEIGHT"
    }
    windows_of_width() { # title-regex width -> the visible windows of that width
        local w width
        for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            read -r _ _ width _ < <(geometry "$w")
            [ "$width" = "$2" ] && echo "$w"
        done
        return 0
    }
    wait_window() { # title-regex width
        local deadline=$((SECONDS + 45)) found
        while ((SECONDS < deadline)); do
            found=$(windows_of_width "$1" "$2" | head -n 1)
            [ -n "$found" ] && { echo "$found"; return 0; }
            sleep 0.3
        done
        fail "no window '$1' of width $2"
    }
    click() { # window x y (inside the window)
        xdotool mousemove --window "$1" "$2" "$3" click 1
        sleep 0.7
    }
    tutorial='^Tutorial : Vertical  Curves$'
    # The one picture page on screen, over the open title page.
    only_page() { # what
        local shown titles
        shown=$(windows_of_width "$tutorial" 800)
        [ "$(echo "$shown" | grep -c .)" = "1" ] || fail "$1: $(echo "$shown" | grep -c .) picture pages on screen"
        titles=$(windows_of_width "$tutorial" 560)
        [ -n "$titles" ] || fail "$1: the title page is no longer open"
        echo "$shown"
    }
    # The page on screen shows page image N: the picture under the button row
    # of the window equals the page image, give or take font rendering.
    shows_image() { # window N
        local differing
        /usr/bin/import -window "$1" "$work/window.png"
        /usr/bin/convert "$work/window.png" -crop "800x540+0+60" +repage "$work/shown.png"
        /usr/bin/convert "$pages/frmv$2.png" -crop "800x540+0+60" +repage "$work/expected.png"
        differing=$(/usr/bin/compare -metric AE -fuzz 20% "$work/shown.png" "$work/expected.png" null: 2>&1 || true)
        differing=${differing%% *}
        # Under 1 % of the pixels.
        [ "${differing%.*}" -lt 4320 ] 2>/dev/null || fail "page $2 does not show frmv$2.png ($differing pixels differ)"
        log "page $2 shows frmv$2.png ($differing pixels differ)"
    }

    openbox > /dev/null 2>&1 &
    wm_pid=$!
    sleep 2
    (cd "$work" && exec ./curve) > "$artefacts/curve.log" 2>&1 &
    curve_pid=$!
    trap 'kill "$curve_pid" "$wm_pid" 2>/dev/null || true' EXIT

    login=$(wait_window '^MIRASTEL$' 360)
    sleep 3 # the start-up pause takes no input
    xdotool windowactivate --sync "$login"
    xdotool type --delay 30 "e2e-user"
    xdotool key Tab
    xdotool type --delay 30 "e2e password"
    xdotool key Return
    menu=$(wait_window '^MIRASTEL$' 800)
    sleep 0.5
    click "$menu" 727 117 # Vertical Curve
    vc_list=""
    deadline=$((SECONDS + 45))
    while ((SECONDS < deadline)) && [ -z "$vc_list" ]; do
        vc_list=$(xdotool search --onlyvisible --name '^VERTICAL CURVE BETWEEN TWO GRADIENT$' 2>/dev/null | head -n 1 || true)
        sleep 0.3
    done
    [ -n "$vc_list" ] || fail "no vertical-curve screen"
    vc="$vc_list"
    xdotool windowactivate --sync "$vc"
    sleep 0.5
    # "HOW TO USE" is the fifth of the seven equal buttons along the bottom.
    read -r _ _ width height < <(geometry "$vc")
    click "$vc" $((9 + 9 * (width - 18) / 14)) $((height - 22))
    title=$(wait_window "$tutorial" 560)
    log "title page open"

    click "$title" 355 317 # NEXT
    page=$(wait_window "$tutorial" 800)
    for n in 1 2 3 4 5 6 7; do
        page=$(only_page "page $n")
        shows_image "$page" "$n"
        [ "$n" = 7 ] || click "$page" 305 23 # NEXT
    done
    /usr/bin/import -window root "$artefacts/tutorial-page-7.png"

    touch "$work/before-print"
    click "$page" 65 23 # PRINT
    deadline=$((SECONDS + 90))
    pdf=""
    while ((SECONDS < deadline)) && [ -z "$pdf" ]; do
        pdf=$(find "$HOME/PDF" /root/PDF /var/spool/cups-pdf -name '*.pdf' -newer "$work/before-print" \
              2>/dev/null | head -n 1 || true)
        sleep 1
    done
    [ -n "$pdf" ] || fail "no PDF arrived"
    sleep 1 # let the writer finish
    mv "$pdf" "$artefacts/tutorial-page-7.pdf"
    [ "$(pdfinfo "$artefacts/tutorial-page-7.pdf" | awk '/^Pages:/ {print $2}')" = "1" ] ||
        fail "the printed page is not one page"
    log "page 7 printed: one page"

    click "$page" 305 23 # CLOSE
    [ -z "$(windows_of_width "$tutorial" 800)" ] || fail "CLOSE left a picture page open"
    [ -n "$(windows_of_width "$tutorial" 560)" ] || fail "CLOSE closed the title page"
    log "CLOSE leaves the title page open"
    exit 0
fi

for tool in xvfb-run xdotool openbox pdfinfo /usr/bin/import /usr/bin/compare lpstat; do
    command -v "$tool" > /dev/null || { echo "tutorial-e2e: $tool missing, skipped"; exit 77; }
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
rm -f "$artefacts"/*.png "$artefacts"/*.pdf

cp "$curve_bin" "$work/curve"
hash_tool="$(dirname "$curve_bin")/curve-hash-password"
{
    echo "user:e2e-user"
    echo "password:$(printf '%s\n' 'e2e password' | "$hash_tool")"
} > "$work/curve-accounts.conf"

# A default printer: the CUPS PDF printer, with a scheduler of our own when none runs.
if ! lpstat -d 2>/dev/null | grep -q '^system default destination:'; then
    if [ "$(id -u)" -ne 0 ] || ! command -v cupsd > /dev/null; then
        echo "tutorial-e2e: no default printer and no way to set one up here, skipped"; exit 77
    fi
    if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
        cupsd -f & cupsd_pid=$!
        for _ in $(seq 1 40); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.5; done
    fi
    timeout 30 lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
    timeout 30 lpadmin -d PDF
    added_printer=yes
fi

timeout 200 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$curve_bin" "$pages" "$artefacts" --drive "$work"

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
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=tutorial-e2e
curve_bin="$(readlink -f "$1")"
pages="$(readlink -f "$2")"
E2E_ARTEFACTS="$3"

if [ "${4:-}" = "--drive" ]; then
    work="$5"
    tutorial='^Tutorial : Vertical  Curves$'
    # The one picture page on screen, over the open title page.
    only_page() { # what
        local shown titles
        shown=$(windows_matching "$tutorial" 800)
        [ "$(echo "$shown" | grep -c .)" = "1" ] || fail "$1: $(echo "$shown" | grep -c .) picture pages on screen"
        titles=$(windows_matching "$tutorial" 560)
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

    start_logged_in "$work"
    click_control MAINFORM Command2 # Vertical Curve
    wait_window '^VERTICAL CURVE BETWEEN TWO GRADIENT$' > /dev/null
    click_control frmVERTCU Command4 # HOW TO USE
    wait_window "$tutorial" 560 > /dev/null
    log "title page open"

    click_control FRMV0 Command1 # NEXT
    wait_window "$tutorial" 800 > /dev/null
    for n in 1 2 3 4 5 6 7; do
        page=$(only_page "page $n")
        shows_image "$page" "$n"
        [ "$n" = 7 ] || click_control "frmv$n" text=NEXT
    done
    shot tutorial-page-7

    touch "$work/before-print"
    click_control frmv7 text=PRINT
    wait_pdf "$work/before-print" "$E2E_ARTEFACTS/tutorial-page-7.pdf"
    [ "$(pdf_pages "$E2E_ARTEFACTS/tutorial-page-7.pdf")" = "1" ] || fail "the printed page is not one page"
    log "page 7 printed: one page"

    click_control frmv7 text=CLOSE
    [ -z "$(windows_matching "$tutorial" 800)" ] || fail "CLOSE left a picture page open"
    [ -n "$(windows_matching "$tutorial" 560)" ] || fail "CLOSE closed the title page"
    log "CLOSE leaves the title page open"
    exit 0
fi

need_tools xvfb-run xdotool openbox pdfinfo /usr/bin/import /usr/bin/compare lpstat
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*.png "$E2E_ARTEFACTS"/*.pdf "$E2E_ARTEFACTS"/*.txt
make_work_folder "$curve_bin"
pdf_printer || { log "no default printer and no way to set one up here, skipped"; exit 77; }
drive_on_display 200 1024x768 "$curve_bin" "$pages" "$E2E_ARTEFACTS"

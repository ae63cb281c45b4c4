#!/usr/bin/env bash
# End to end: the real curve under xvfb-run with openbox, driven with xdotool.
# Logs in, calculates the transition screen's initial inputs, presses "Export
# report...", names the curve at the prompt and takes the file the save dialog
# offers; the PDF's text (pdftotext) must name the logged-in user and the
# curve and hold every station row as the screen's list shows it.  Then the
# same once more as HTML.  Screenshots, texts and the files go to the artefact
# folder.
#   engineer_report_e2e.sh CURVE_BINARY ARTEFACT_DIR
# Exit 77 (skipped) when the tools are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=engineer-report-e2e
curve_bin="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"

if [ "${3:-}" = "--drive" ]; then
    work="$4"
    answer_prompt() { # text
        sleep 1.5
        xdotool key ctrl+a
        xdotool type --delay 30 "$1"
        xdotool key Return
        sleep 1.5
    }
    wait_file() { # path
        local deadline=$((SECONDS + 20))
        while ((SECONDS < deadline)) && [ ! -s "$1" ]; do sleep 0.5; done
        [ -s "$1" ] || fail "no file $1"
    }

    start_logged_in "$work"

    click_control MAINFORM cmdtl # Transition Curve
    tl=$(wait_window '^TRANSITION CURVE $')
    xdotool windowactivate --sync "$tl"
    sleep 0.5
    xdotool key Return # Enter in a box calculates
    sleep 3.5 # the notice stays 2 seconds
    snapshot transition
    expect frmTL Label11 '409.09 mm'
    shot transition-screen

    click_control frmTL cmdEXPORTREPORT
    shot name-prompt
    answer_prompt "T-7 DOWN"
    shot save-dialog
    # The dialog offers <curve name>.pdf in the working folder.
    xdotool key Return
    wait_file "$work/T-7_DOWN.pdf"
    cp "$work/T-7_DOWN.pdf" "$E2E_ARTEFACTS/"
    pdftotext -layout "$work/T-7_DOWN.pdf" "$E2E_ARTEFACTS/T-7_DOWN.txt"
    text="$E2E_ARTEFACTS/T-7_DOWN.txt"
    grep -qE '^ *User +e2e-user *$' "$text" || fail "the PDF does not name the user"
    grep -qE '^ *Curve +T-7 DOWN *$' "$text" || fail "the PDF does not name the curve"
    grep -qE 'Shift +409\.09 mm' "$text" || fail "the PDF lacks the shift"
    grep -qF 'page 1 of 1' "$text" || fail "the PDF lacks its page number"
    # Every row of the screen's list, its texts in order, on one line of the PDF.
    snapshot after-export
    shown frmTL List1 | sed 's/\\n/\n/g' > "$E2E_ARTEFACTS/list.txt"
    [ "$(wc -l < "$E2E_ARTEFACTS/list.txt")" -eq 10 ] || fail "the list does not hold 10 rows"
    awk '{$1=$1; print}' "$text" > "$E2E_ARTEFACTS/pdf-rows.txt"
    while read -r row; do
        row=$(echo "$row" | awk '{$1=$1; print}')
        grep -qxF -- "$row" "$E2E_ARTEFACTS/pdf-rows.txt" || fail "the PDF lacks the row '$row'"
    done < "$E2E_ARTEFACTS/list.txt"
    log "the PDF holds the user, the curve, the results and all 10 rows"

    # HTML: the prompt offers the last name; the file name is typed.
    click_control frmTL cmdEXPORTREPORT
    sleep 1.5
    xdotool key Return
    sleep 1.5
    xdotool key ctrl+a
    xdotool type --delay 30 "$work/t7.html"
    xdotool key Return
    wait_file "$work/t7.html"
    cp "$work/t7.html" "$E2E_ARTEFACTS/"
    grep -qF '<td align="right" nowrap><tt>190.0</tt></td>' "$work/t7.html" || fail "the HTML lacks the last row"
    grep -qF 'T-7&nbsp;DOWN' "$work/t7.html" || fail "the HTML does not name the curve"
    log "the HTML holds the last row and the curve's name"
    exit 0
fi

need_tools xvfb-run xdotool openbox /usr/bin/import pdftotext
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*.png "$E2E_ARTEFACTS"/*.pdf "$E2E_ARTEFACTS"/*.txt "$E2E_ARTEFACTS"/*.html
make_work_folder "$curve_bin"
drive_on_display 240 1024x768 "$curve_bin" "$E2E_ARTEFACTS"

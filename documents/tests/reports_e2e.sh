#!/usr/bin/env bash
# End to end: reports handed to the report window as calculators hand them
# over, on a 1024 x 768 X display with openbox, driven with xdotool.
#  - each report written comes up in a new document named after its file and
#    writer, the status bar naming the file in full;
#  - the clipboard as other programs see it (xclip): plain text beside RTF;
#    RTF alone (as a word processor offers it) pastes; HTML with a transparent
#    background pasted by middle click saves without a black highlight;
#  - a saved report opens in LibreOffice Writer and AbiWord with every line on
#    one line, in a fixed-pitch font;
#  - a report prints to the CUPS PDF printer on landscape pages, every line
#    whole, with page numbers: the transition report, or with
#    CURVE_E2E_LARGEST=1 the 32767-station report (about a thousand pages,
#    which take the PDF printer many minutes on a busy two-core machine).
#   reports_e2e.sh DRIVER_BINARY ARTEFACT_DIR VERTICAL_REPORT TRANSITION_REPORT
# Exit 77 (skipped) when the tools or a printer cannot be had.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=reports-e2e
driver="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"
artefacts="$2"
vertical="$(readlink -f "$3")"
transition="$(readlink -f "$4")"

# The report's lines as the window shows them (quotes kept), blanks collapsed:
# how a line is compared with a converted or printed one.
lines_whole() { # report-file text-file what
    python3 - "$@" <<'PY'
import sys
report, text, what = sys.argv[1:]
norm = lambda l: " ".join(l.replace('"', " ").split())
want = [norm(l) for l in open(report, encoding="latin-1").read().replace("\r\n", "\n").split("\n")]
want = [l for l in want if l]
got = set(norm(l) for l in open(text, encoding="utf-8", errors="replace").read().split("\n"))
missing = [l for l in want if l not in got]
if missing:
    print("reports-e2e: %s: %d of %d lines not whole, the first: %r" % (what, len(missing), len(want), missing[0]),
          file=sys.stderr)
    sys.exit(1)
print("reports-e2e: %s: all %d lines whole" % (what, len(want)), file=sys.stderr)
PY
}

if [ "${5:-}" = "--drive" ]; then
    work="$6"
    export DISPLAY
    start_window_manager
    E2E_DUMP="$work/texts.dump"
    (cd "$work" && CURVE_TEXT_DUMP="$E2E_DUMP" exec "$driver" "transition T-1=$transition" \
        "vertical curve VC-1=$vertical" "LARGEST=LARGEST") > "$artefacts/driver.log" 2>&1 &
    E2E_PID=$!
    at_exit "kill $E2E_PID 2>/dev/null"
    frame=$(wait_window '^EDIT$')
    for _ in $(seq 1 60); do [ "$(grep -c '^documents' "$artefacts/driver.log")" -ge 3 ] && break; sleep 1; done
    log "$(cat "$artefacts/driver.log")"
    grep -qE "^documents 2; active OUTPUT \(vertical curve VC-1, [0-2][0-9]:[0-5][0-9]\); status $work/OUTPUT\$" \
        "$artefacts/driver.log" || fail "the vertical-curve report is not the active, second document"
    grep -qE "^documents 3; active OUTPUT \(LARGEST, " "$artefacts/driver.log" ||
        fail "the largest report did not get a document of its own"
    xdotool windowactivate --sync "$frame"
    sleep 1
    read -r _ _ fw fh < <(geometry "$frame")
    log "the window opened at ${fw} x ${fh}"
    shot largest-report-1024x768

    # The 32767-station report, the active document, printed; or, as a rule,
    # the transition report: the first document the Window menu lists, the
    # third from its end.
    if [ "${CURVE_E2E_LARGEST:-0}" != 1 ]; then
        xdotool key --clearmodifiers alt+w
        sleep 0.5
        xdotool key --clearmodifiers Up Up Up Return
        sleep 1
    fi
    touch "$work/before-print"
    xdotool key --clearmodifiers ctrl+p
    dialog=$(wait_window '^Print$')
    xdotool windowactivate --sync "$dialog"
    sleep 1
    xdotool key --clearmodifiers Return
    # A thousand pages take CUPS and its PDF printer a few minutes.
    started=$SECONDS
    pdf=""
    while ((SECONDS - started < 480)); do
        pdf=$(find "$HOME/PDF" /root/PDF /var/spool/cups-pdf -name '*.pdf' -newer "$work/before-print" \
              2> /dev/null | head -n 1 || true)
        [ -n "$pdf" ] && ! lpstat -o 2> /dev/null | grep -q . && break
        sleep 2
    done
    [ -n "$pdf" ] || fail "no PDF arrived"
    sleep 2
    mv "$pdf" "$artefacts/printed.pdf"
    log "the PDF printer took $((SECONDS - started)) s"
    pdftotext -layout "$artefacts/printed.pdf" "$artefacts/printed.txt"
    pdfinfo "$artefacts/printed.pdf" > "$artefacts/printed-info.txt"
    pdffonts "$artefacts/printed.pdf" > "$artefacts/printed-fonts.txt"
    pages=$(pdf_pages "$artefacts/printed.pdf")
    read -r pw ph < <(awk '/^Page size:/ {print $3, $5}' "$artefacts/printed-info.txt")
    # Landscape: a landscape sheet, or (as CUPS hands it to a printer with
    # upright paper) the lines running along the sheet's long side.
    pdftotext -bbox -f 1 -l 1 "$artefacts/printed.pdf" "$artefacts/printed-bbox.html"
    python3 - "$pw" "$ph" "$artefacts/printed-bbox.html" <<'PY' || fail "the pages are not landscape ($pw x $ph)"
import re, sys
pw, ph, boxes = float(sys.argv[1]), float(sys.argv[2]), open(sys.argv[3]).read()
words = re.findall(r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<', boxes)
x0, y0, x1, y1, text = max(words, key=lambda w: len(w[4]))
across = (float(y1) - float(y0)) > (float(x1) - float(x0))
sys.exit(0 if pw > ph or across else 1)
PY
    grep -q "Page 1 of $pages" "$artefacts/printed.txt" || fail "no 'Page 1 of $pages'"
    grep -q "Page $pages of $pages" "$artefacts/printed.txt" || fail "no 'Page $pages of $pages'"
    grep -qE "Mono|Courier" "$artefacts/printed-fonts.txt" || fail "not printed in a fixed-pitch font"
    log "the printed report: $pages landscape pages ($pw x $ph pt), numbered"

    # The transition report: the first document the Window menu lists, the
    # third from its end.
    xdotool windowactivate --sync "$frame"
    xdotool key --clearmodifiers alt+w
    sleep 0.5
    xdotool key --clearmodifiers Up Up Up Return
    sleep 1
    shot transition-report

    # (c) Copy: plain text for other programs, the markup under the RTF names.
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 1
    targets=$(xclip -o -selection clipboard -t TARGETS)
    for t in text/plain text/rtf "Rich Text Format" text/html; do
        grep -qxF "$t" <<< "$targets" || fail "the copy offers no $t: $targets"
    done
    xclip -o -selection clipboard -t text/plain > "$artefacts/copied.txt"
    head -c 5 "$artefacts/copied.txt" | grep -q '{\\rtf' && fail "plain text on the clipboard is markup"
    lines_whole "$transition" "$artefacts/copied.txt" "text/plain copied"
    xclip -o -selection clipboard -t text/rtf > "$artefacts/copied.rtf"
    head -c 5 "$artefacts/copied.rtf" | grep -q '{\\rtf' || fail "text/rtf holds no RTF"

    # Save As: the transition report as RTF.
    save_as() { # file
        xdotool key --clearmodifiers alt+f
        sleep 0.5
        xdotool key --clearmodifiers a
        local dialog
        dialog=$(wait_window 'Save As')
        xdotool windowactivate --sync "$dialog"
        sleep 0.5
        xdotool type --delay 20 "$1"
        xdotool key --clearmodifiers Return
        for _ in $(seq 1 40); do [ -s "$1" ] && break; sleep 0.25; done
        [ -s "$1" ] || fail "Save As wrote nothing to $1"
        sleep 0.5
    }
    save_as "$work/transition.rtf"
    cp "$work/transition.rtf" "$artefacts/"

    # (b) Only text/rtf on the clipboard, as a word processor offers it
    # first: Paste reads it.  (a) HTML with a transparent background pasted by
    # middle click comes back without a highlight once saved.
    xdotool key --clearmodifiers alt+w
    sleep 0.3
    xdotool key --clearmodifiers n
    sleep 1
    printf '{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Liberation Serif;}}{\\listtext\\pard\\plain \\tab}\\f0\\b Heading from a word processor\\b0\\par}' |
        xclip -i -selection clipboard -t text/rtf
    sleep 0.5
    xdotool key --clearmodifiers ctrl+v
    sleep 0.5
    printf '<p><span style="background-color:transparent">clear background</span></p>' |
        xclip -i -selection primary -t text/html
    sleep 0.5
    read -r fx fy fw fh < <(geometry "$frame")
    xdotool mousemove --sync $((fx + fw / 2)) $((fy + fh / 2)) click 2
    sleep 1
    shot pasted
    save_as "$work/pasted.rtf"
    cp "$work/pasted.rtf" "$artefacts/"
    grep -q "Heading from a word processor" "$work/pasted.rtf" || fail "RTF alone on the clipboard did not paste"
    grep -q "clear background" "$work/pasted.rtf" || fail "the middle-click paste did not arrive"
    grep -q 'highlight' "$work/pasted.rtf" && fail "a transparent background came back as a highlight"
    grep -q '\\tab' "$work/pasted.rtf" && fail "a list text of a tab came in as a tab"
    log "clipboard: text/rtf alone and middle-click HTML pasted, no highlight, no stray tab"

    exit 0
fi

need_tools xvfb-run xdotool openbox xclip pdftotext pdffonts pdfinfo /usr/bin/import lpstat python3
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/*.pdf "$artefacts"/*.txt "$artefacts"/*.log "$artefacts"/*.rtf
work="$(mktemp -d)"
at_exit "rm -rf '$work'"
pdf_printer text || { log "no default printer and no way to set one up here, skipped"; exit 77; }
export XDG_CONFIG_HOME="$work/config"
timeout 800 xvfb-run -a -s "-screen 0 1024x768x24" \
    "$0" "$driver" "$artefacts" "$vertical" "$transition" --drive "$work"

# The report as the window printed it: every line whole.
if [ "${CURVE_E2E_LARGEST:-0}" = 1 ]; then
    "$driver" --print-largest > "$work/largest-report.txt"
    lines_whole "$work/largest-report.txt" "$artefacts/printed.txt" "printed 32767-station report"
else
    lines_whole "$transition" "$artefacts/printed.txt" "printed transition report"
fi

# The saved transition report in LibreOffice Writer and AbiWord.
if command -v soffice > /dev/null; then
    HOME="$work/office" timeout 240 soffice --headless --convert-to txt:Text --outdir "$work/lo" \
        "$artefacts/transition.rtf" > /dev/null 2>&1 || fail "LibreOffice could not convert to text"
    HOME="$work/office" timeout 240 soffice --headless --convert-to pdf --outdir "$work/lo" \
        "$artefacts/transition.rtf" > /dev/null 2>&1 || fail "LibreOffice could not convert to PDF"
    cp "$work/lo/transition.txt" "$artefacts/writer.txt"
    cp "$work/lo/transition.pdf" "$artefacts/writer.pdf"
    lines_whole "$transition" "$artefacts/writer.txt" "LibreOffice Writer text"
    pdftotext -layout "$artefacts/writer.pdf" "$artefacts/writer-pdf.txt"
    lines_whole "$transition" "$artefacts/writer-pdf.txt" "LibreOffice Writer PDF"
    pdffonts "$artefacts/writer.pdf" | tee "$artefacts/writer-fonts.txt" | grep -qE "Mono|Courier" ||
        fail "Writer did not set the report in a fixed-pitch font"
else
    log "soffice missing: the LibreOffice Writer conversion is not checked"
fi
if command -v abiword > /dev/null; then
    HOME="$work/abi" timeout 120 abiword --to=txt -o "$artefacts/abiword.txt" "$artefacts/transition.rtf"
    HOME="$work/abi" timeout 120 abiword --to=pdf -o "$artefacts/abiword.pdf" "$artefacts/transition.rtf"
    lines_whole "$transition" "$artefacts/abiword.txt" "AbiWord text"
    pdftotext -layout "$artefacts/abiword.pdf" "$artefacts/abiword-pdf.txt"
    lines_whole "$transition" "$artefacts/abiword-pdf.txt" "AbiWord PDF"
    pdffonts "$artefacts/abiword.pdf" | tee "$artefacts/abiword-fonts.txt" | grep -qE "Mono|Courier" ||
        fail "AbiWord did not set the report in a fixed-pitch font"
else
    log "abiword missing: the AbiWord conversion is not checked"
fi
log "passed"

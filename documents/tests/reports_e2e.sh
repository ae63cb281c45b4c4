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
#    whole, with page numbers: a vertical curve of 164 stations (7 pages), or
#    with CURVE_E2E_LARGEST=1 the one of 32767 stations (1457 pages, which
#    take the PDF printer about two minutes on a busy two-core machine).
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

# The third report handed over, the one printed.
third=LONG
[ "${CURVE_E2E_LARGEST:-0}" = 1 ] && third=LARGEST

if [ "${5:-}" = "--drive" ]; then
    work="$6"
    export DISPLAY
    start_window_manager
    E2E_DUMP="$work/texts.dump"
    (cd "$work" && CURVE_TEXT_DUMP="$E2E_DUMP" exec "$driver" "transition T-1=$transition" \
        "vertical curve VC-1=$vertical" "$third=$third") > "$artefacts/driver.log" 2>&1 &
    E2E_PID=$!
    at_exit "kill $E2E_PID 2>/dev/null"
    frame=$(wait_window '^EDIT$')
    for _ in $(seq 1 60); do [ "$(grep -c '^documents' "$artefacts/driver.log")" -ge 3 ] && break; sleep 1; done
    log "$(cat "$artefacts/driver.log")"
    grep -qE "^documents 2; active OUTPUT \(vertical curve VC-1, [0-2][0-9]:[0-5][0-9]\); status $work/OUTPUT\$" \
        "$artefacts/driver.log" || fail "the vertical-curve report is not the active, second document"
    grep -qE "^documents 3; active OUTPUT \($third, " "$artefacts/driver.log" ||
        fail "the $third report did not get a document of its own"
    xdotool windowactivate --sync "$frame"
    sleep 1
    read -r _ _ fw fh < <(geometry "$frame")
    log "the window opened at ${fw} x ${fh}"
    shot largest-report-1024x768

    # The long report, the active document (still being filled in when it is
    # the largest), printed.  The PDF printer names its file after the job,
    # the document's caption: other jobs on a shared printer are left alone.
    job="OUTPUT__${third}_*.pdf"
    touch "$work/before-print"
    xdotool key --clearmodifiers ctrl+p
    dialog=$(wait_window '^Print$')
    xdotool windowactivate --sync "$dialog"
    sleep 1
    xdotool key --clearmodifiers Return
    # A thousand pages take CUPS and its PDF printer a few minutes.  The file
    # is there once the converter writing it has finished.
    started=$SECONDS
    pdf=""
    while ((SECONDS - started < ${CURVE_E2E_PRINT_WAIT:-480})); do
        pdf=$(find "$HOME/PDF" /root/PDF /var/spool/cups-pdf -name "$job" -newer "$work/before-print" \
              2> /dev/null | head -n 1 || true)
        if [ -n "$pdf" ] && ! pgrep -f -- "$(basename "$pdf")" > /dev/null; then
            break
        fi
        pdf=""
        sleep 2
    done
    [ -n "$pdf" ] || fail "no PDF arrived"
    sleep 1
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

    # A copy made by LibreOffice Writer itself (its own window on this
    # display): pasted with Paste and by middle click, the text arrives with
    # its bold heading and its yellow marking, and nothing comes back black.
    if command -v soffice > /dev/null; then
        mkdir -p "$work/writer-profile/user"
        cat > "$work/writer-profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
XCU
        printf '{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Liberation Serif;}}{\\colortbl;\\red255\\green255\\blue0;}\\f0\\fs24{\\b Heading from Writer}\\par Plain words and {\\highlight1 marked words}\\par}' \
            > "$work/writer-source.rtf"
        SAL_USE_VCLPLUGIN=gen soffice "-env:UserInstallation=file://$work/writer-profile" --norestore \
            --nologo --writer "$work/writer-source.rtf" > "$artefacts/writer-window.log" 2>&1 &
        at_exit "kill $! 2>/dev/null"
        writer=""
        for _ in $(seq 1 120); do
            writer=$(xdotool search --onlyvisible --name 'writer-source.*Writer' 2> /dev/null | head -n 1 || true)
            [ -n "$writer" ] && break
            sleep 1
        done
        [ -n "$writer" ] || fail "LibreOffice Writer did not open its window"
        sleep 2
        xdotool windowactivate --sync "$writer"
        sleep 1
        xdotool key --clearmodifiers ctrl+a
        sleep 0.5
        xdotool key --clearmodifiers ctrl+c
        sleep 1
        targets=$(xclip -o -selection clipboard -t TARGETS)
        grep -qxF text/rtf <<< "$targets" || fail "Writer's copy offers no text/rtf: $targets"
        shot writer-copy
        # A new document, cascaded on top of the others: the middle of the
        # frame is in it.  Middle click there first, then Paste after it.
        xdotool windowactivate --sync "$frame"
        sleep 0.5
        xdotool key --clearmodifiers alt+w
        sleep 0.3
        xdotool key --clearmodifiers n
        sleep 1
        xdotool key --clearmodifiers alt+w
        sleep 0.3
        xdotool key --clearmodifiers c
        sleep 1
        read -r fx fy fw fh < <(geometry "$frame")
        xdotool mousemove --sync $((fx + fw / 2)) $((fy + fh / 2)) click 2
        sleep 1
        xdotool key --clearmodifiers ctrl+End Return ctrl+v
        sleep 1
        shot pasted-from-writer
        save_as "$work/from-writer.rtf"
        cp "$work/from-writer.rtf" "$artefacts/"
        python3 - "$work/from-writer.rtf" <<'PY' || fail "Writer's copy did not arrive whole"
import re, sys
rtf = open(sys.argv[1], encoding="latin-1").read()
problems = []
for text in ("Heading from Writer", "Plain words and", "marked words"):
    if rtf.count(text) != 2:
        problems.append("%r pasted %d times, not twice" % (text, rtf.count(text)))
table = re.search(r"\\colortbl;([^}]*)\}", rtf)
colours = [None] + [tuple(int(v) for v in re.findall(r"\\(?:red|green|blue)(\d+)", c))
                    for c in table.group(1).split(";")[:-1]] if table else [None]
marked = [colours[int(n)] if int(n) < len(colours) else None
          for n in re.findall(r"\\(?:highlight|cb)(\d+)", rtf)]
if (0, 0, 0) in marked:
    problems.append("a background came back black")
if marked.count((255, 255, 0)) != 2:
    problems.append("the yellow marking is not kept: %r" % marked)
for at in [m.start() for m in re.finditer("Heading from Writer", rtf)]:
    weights = re.findall(r"\\b(0?)(?![a-z0-9])", rtf[:at])
    if not weights or weights[-1] == "0":
        problems.append("the heading is not bold")
print("\n".join(problems) or "reports-e2e: Writer's copy pasted twice, whole", file=sys.stderr)
sys.exit(1 if problems else 0)
PY
        log "LibreOffice Writer's own copy: Paste and middle click keep text, bold and marking"
    else
        log "soffice missing: a copy made by LibreOffice Writer is not checked"
    fi

    exit 0
fi

need_tools xvfb-run xdotool openbox xclip pdftotext pdffonts pdfinfo /usr/bin/import lpstat python3
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/*.pdf "$artefacts"/*.txt "$artefacts"/*.log "$artefacts"/*.rtf
make_work_folder
pdf_printer text || { log "no default printer and no way to set one up here, skipped"; exit 77; }
drive_on_display 800 1024x768 "$driver" "$artefacts" "$vertical" "$transition"

# The report as the window printed it: every line whole.
"$driver" "--print-${third,,}" > "$work/printed-report.txt"
lines_whole "$work/printed-report.txt" "$artefacts/printed.txt" "printed $third report"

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

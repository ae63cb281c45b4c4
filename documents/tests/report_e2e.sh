#!/usr/bin/env bash
# End to end: the report window on a real X display (Xvfb with openbox),
# driven with xdotool.  A calculator's report "OUTPUT" opens in the window;
# "Save As..." writes it as RTF; "Print..." prints it to a CUPS PDF printer,
# and the PDF's text must show the report with its columns aligned in a
# fixed-pitch font.
#   report_e2e.sh DRIVER_BINARY ARTEFACT_DIR REPORT_FILE
# Exit 77 (skipped) when the tools or a printer cannot be had.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=report-e2e
driver="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"
artefacts="$2"
report="$(readlink -f "$3")"

if [ "${4:-}" = "--drive" ]; then
    work="$5"
    start_window_manager
    (cd "$work" && exec "$driver") > "$artefacts/driver.log" 2>&1 &
    at_exit "kill $! 2>/dev/null"
    window() { wait_window "^$1\$"; } # exact title
    frame=$(window EDIT)
    xdotool windowactivate --sync "$frame"
    sleep 1
    /usr/bin/import -window root "$artefacts/report-window.png"

    # File > Save As... with the keyboard, then the file name in the dialog.
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key --clearmodifiers a
    dialog=$(window 'Save As')
    xdotool windowactivate --sync "$dialog"
    sleep 0.5
    xdotool type --delay 20 "$work/report.rtf"
    xdotool key --clearmodifiers Return
    for _ in $(seq 1 40); do [ -s "$work/report.rtf" ] && break; sleep 0.25; done
    [ -s "$work/report.rtf" ] || fail "Save As wrote nothing"
    head -c 5 "$work/report.rtf" | grep -q '^{\\rtf' || fail "report.rtf is no RTF"
    cp "$work/report.rtf" "$artefacts/report.rtf"
    timeout 10 xdotool search --sync --onlyvisible --name '^EDIT$' > /dev/null
    log "saved as RTF ($(wc -c < "$work/report.rtf") bytes)"

    # Print... to the default printer (the PDF printer).
    touch "$work/before-print"
    xdotool windowactivate --sync "$frame"
    xdotool key --clearmodifiers ctrl+p
    dialog=$(window Print)
    xdotool windowactivate --sync "$dialog"
    sleep 1
    /usr/bin/import -window root "$artefacts/print-dialog.png"
    xdotool key --clearmodifiers Return
    wait_pdf "$work/before-print" "$artefacts/report.pdf"
    pdftotext -layout "$artefacts/report.pdf" "$artefacts/report.txt"
    pdffonts "$artefacts/report.pdf" > "$artefacts/fonts.txt"
    python3 - "$report" "$artefacts/report.txt" "$artefacts/fonts.txt" <<'PY'
import re, sys
report, printed, fonts = (open(p, encoding="latin-1").read() for p in sys.argv[1:])
lines = [l.strip('"') for l in report.replace("\r\n", "\n").split("\n")]
# The window shows the report as the file has it, quotes included.
out = [l.replace('"', " ") for l in printed.split("\n")]
def fail(why):
    print("report-e2e: " + why, file=sys.stderr); sys.exit(1)
# Every word of the report is in the PDF, in order.
words = [w for l in lines for w in l.split()]
got = " ".join(printed.split())
at = 0
for w in words:
    at = got.find(w, at)
    if at < 0:
        fail("word missing from the PDF: " + w)
    at += len(w)
# Station rows keep their columns: rows with figures of equal width start
# their figures at the same columns of the printed page.
rows = [l for l in out if re.match(r"\s*\d+\s+\d+\.\d\s+\d+\.\d+\s+\d+\.\d+\s*$", l)]
if len(rows) < 3:
    fail("station rows not found in the PDF text")
def starts(l):
    return [m.start() for m in re.finditer(r"\S+", l)]
shape = lambda l: [len(t) for t in l.split()]
groups = {}
for r in rows:
    groups.setdefault(tuple(shape(r)), []).append(r)
same = max(groups.values(), key=len)
if len(same) < 2 or any(starts(r) != starts(same[0]) for r in same):
    fail("columns not aligned:\n" + "\n".join(same))
if not re.search(r"Mono|Courier", fonts):
    fail("the report is not printed in a fixed-pitch font:\n" + fonts)
print("report-e2e: PDF has the report's %d words, %d aligned rows" % (len(words), len(same)),
      file=sys.stderr)
PY
    exit 0
fi

need_tools xvfb-run xdotool openbox pdftotext pdffonts /usr/bin/import lpstat python3
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/*.pdf "$artefacts"/*.txt "$artefacts"/*.log "$artefacts"/*.rtf
work="$(mktemp -d)"
at_exit "rm -rf '$work'"

# The report a calculator wrote, where the window looks for it.
cp "$report" "$work/OUTPUT"

pdf_printer text || { log "no default printer and no way to set one up here, skipped"; exit 77; }

# Settings of this run only.
export XDG_CONFIG_HOME="$work/config"
timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$0" "$driver" "$artefacts" "$report" --drive "$work"

#!/usr/bin/env bash
# End to end: the report window on a real X display (Xvfb with openbox),
# driven with xdotool.  A calculator's report "OUTPUT" opens in the window;
# "Save As..." writes it as RTF; "Print..." prints it to a CUPS PDF printer,
# and the PDF's text must show the report with its columns aligned in a
# fixed-pitch font.
#   report_e2e.sh DRIVER_BINARY ARTEFACT_DIR REPORT_FILE
# Exit 77 (skipped) when the tools or a printer cannot be had.
set -euo pipefail

driver="$(readlink -f "$1")"
artefacts="$2"
report="$(readlink -f "$3")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/*.pdf "$artefacts"/*.txt "$artefacts"/*.log "$artefacts"/*.rtf

if [ "${4:-}" = "--drive" ]; then
    work="$5"
    log() { echo "report-e2e: $*" >&2; }
    openbox > "$artefacts/openbox.log" 2>&1 &
    openbox_pid=$!
    sleep 1
    (cd "$work" && exec "$driver") > "$artefacts/driver.log" 2>&1 &
    driver_pid=$!
    trap 'kill "$driver_pid" "$openbox_pid" 2>/dev/null || true' EXIT

    window() { # exact title -> window id, waiting up to 30 s
        local w
        w=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || {
            log "no window '$1'"; exit 1; }
        echo "$w"
    }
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
    [ -s "$work/report.rtf" ] || { log "Save As wrote nothing"; exit 1; }
    head -c 5 "$work/report.rtf" | grep -q '^{\\rtf' || { log "report.rtf is no RTF"; exit 1; }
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
    deadline=$((SECONDS + 90))
    while ((SECONDS < deadline)); do
        pdf=$(find "$HOME/PDF" /root/PDF /var/spool/cups-pdf -name '*.pdf' -newer "$work/before-print" \
              2>/dev/null | head -n 1 || true)
        if [ -n "$pdf" ]; then
            sleep 1 # let the writer finish
            mv "$pdf" "$artefacts/report.pdf"
            pdftotext -layout "$artefacts/report.pdf" "$artefacts/report.txt"
            pdffonts "$artefacts/report.pdf" > "$artefacts/fonts.txt"
            exec python3 - "$report" "$artefacts/report.txt" "$artefacts/fonts.txt" <<'PY'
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
        fi
        sleep 1
    done
    log "no PDF arrived"; exit 1
fi

for tool in xvfb-run xdotool openbox pdftotext pdffonts /usr/bin/import lpstat python3; do
    command -v "$tool" > /dev/null || { echo "report-e2e: $tool missing, skipped"; exit 77; }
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

# The report a calculator wrote, where the window looks for it.
cp "$report" "$work/OUTPUT"

# A default printer: the CUPS PDF printer, with a scheduler of our own when none runs.
if ! lpstat -d 2>/dev/null | grep -q '^system default destination:'; then
    if [ "$(id -u)" -ne 0 ] || ! command -v cupsd > /dev/null; then
        echo "report-e2e: no default printer and no way to set one up here, skipped"; exit 77
    fi
    if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
        cupsd -f & cupsd_pid=$!
        for _ in $(seq 1 40); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.5; done
    fi
    timeout 30 lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
    timeout 30 lpadmin -d PDF
    added_printer=yes
fi
# The CUPS PDF printer keeps the text of what it prints only when its
# PostScript stage is made by cairo (the default Ghostscript stage turns the
# letters into outlines that no text extraction reads).  Only the renderer is
# changed, on that printer alone.
default_printer=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
if lpstat -v "$default_printer" 2>/dev/null | grep -q 'cups-pdf:'; then
    timeout 30 lpadmin -p "$default_printer" -o pdftops-renderer-default=pdftocairo
fi

# Settings of this run only.
export XDG_CONFIG_HOME="$work/config"
timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$here/report_e2e.sh" "$driver" "$artefacts" "$report" --drive "$work"

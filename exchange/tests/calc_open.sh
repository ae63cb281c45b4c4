#!/usr/bin/env bash
# The CSV files curve-export writes, opened in LibreOffice Calc (headless, as
# UTF-8) and saved again by it: every row keeps its columns, the names beyond
# ASCII and the quoted comma and quotes come through whole, the byte-order
# mark does not land in the first cell, and the figures are Calc's numbers to
# its 15 digits.
#   calc_open.sh CURVE_EXPORT WORK_DIR
# Exit 77 (skipped) when Calc is not installed.
set -euo pipefail
export_bin="$(readlink -f "$1")"
work="$2"
command -v soffice > /dev/null && command -v python3 > /dev/null &&
    [ -e /usr/lib/libreoffice/program/libsclo.so ] ||
    { echo "calc_open: LibreOffice Calc missing, skipped"; exit 77; }
rm -rf "$work"
mkdir -p "$work/in" "$work/out" "$work/profile"

"$export_bin" weighted --radius 600 --train '"Rājdhānī, ""AC""",10,1200,130' \
    --train 'Goods – heavy,20,4500,75' --format table --output "$work/in/trains.csv"
"$export_bin" weighted --radius 600 --train '"Rājdhānī, ""AC""",10,1200,130' \
    --train 'Goods – heavy,20,4500,75' --format csv --output "$work/in/results.csv"
"$export_bin" vertical --first-gradient 200 --second-gradient 150 --nature sag \
    --pi-chainage 2000 --pi-level 156 --min-radius 4000 --chain 10 --format csv \
    --output "$work/in/vertical.csv"

# Read as UTF-8 (44 comma, 34 quote, 76 UTF-8, from line 1), written back as
# UTF-8 with the full values rather than as shown.
HOME="$work/profile" timeout 120 soffice --headless \
    --infilter='Text - txt - csv (StarCalc):44,34,76,1' \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false' \
    --outdir "$work/out" "$work"/in/*.csv > "$work/soffice.log" 2>&1 ||
    { cat "$work/soffice.log"; exit 1; }

python3 - "$work" <<'PYTHON'
import csv, math, sys
work = sys.argv[1]
failures = []
for name in ("trains", "results", "vertical"):
    raw = open(f"{work}/in/{name}.csv", "rb").read()
    if not raw.startswith(b"\xef\xbb\xbf"):
        failures.append(f"{name}.csv has no byte-order mark")
    ours = list(csv.reader(open(f"{work}/in/{name}.csv", newline="", encoding="utf-8-sig")))
    calc = list(csv.reader(open(f"{work}/out/{name}.csv", newline="", encoding="utf-8")))
    if len(ours) != len(calc):
        failures.append(f"{name}.csv: {len(ours)} rows, Calc {len(calc)}")
    for r, (a, b) in enumerate(zip(ours, calc)):
        if len(a) != len(b):
            failures.append(f"{name}.csv row {r + 1}: {len(a)} columns, Calc {len(b)}: {b}")
            continue
        for x, y in zip(a, b):
            try:
                same = math.isclose(float(x), float(y), rel_tol=1e-14, abs_tol=1e-12)
            except ValueError:
                same = x == y
            if not same:
                failures.append(f"{name}.csv row {r + 1}: {x!r}, Calc {y!r}")
trains = list(csv.reader(open(f"{work}/out/trains.csv", newline="", encoding="utf-8")))
if trains[0][0] != "Type of train" or trains[1][0] != 'Rājdhānī, "AC"' or trains[2][0] != "Goods – heavy":
    failures.append(f"Calc's train names: {[row[0] for row in trains]}")
print("\n".join(failures) or "Calc reads every CSV whole", file=sys.stderr)
sys.exit(1 if failures else 0)
PYTHON

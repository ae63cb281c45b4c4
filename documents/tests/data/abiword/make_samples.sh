#!/usr/bin/env bash
# Remakes the word-processor samples ../abiword_*.rtf from the hand-made pages
# here (run in this folder; needs abiword, no display).
set -euo pipefail
cd "$(dirname "$0")"
abiword --to=rtf formats.html -o ../abiword_formats.rtf
abiword --to=rtf table.html -o ../abiword_table_picture.rtf

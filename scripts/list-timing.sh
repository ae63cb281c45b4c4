#!/usr/bin/env bash
# How long the largest tables (32767 stations) take from the press of "RUN" or
# "CALCULATE" until their list is filled: the screen tests' largestTable runs,
# offscreen, three times each.  Needs the screen tests built in build/.
set -euo pipefail
build="${1:-build}"
for test in frmVERTCU_screen_test frmTL_screen_test; do
    for _ in 1 2 3; do
        QT_QPA_PLATFORM=offscreen "$build/$test" largestTable 2>&1 |
            sed -n "s/.*largestTable() \(32767 stations listed in .*\)/$test: \1/p"
    done
done

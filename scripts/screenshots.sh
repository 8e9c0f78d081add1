#!/usr/bin/env bash
# Builds the program, plays a short event with quorvane-cli in a scratch folder, and takes
# screenshots of the desktop program's windows into docs/screenshots/, on a virtual display
# with a window manager (openbox) that gives each window its frame and title bar: the start
# window, the creation window and its summary, the main window with its status panel and its
# round selector, the player register, the draw window, the result entry, the standings, the
# match program by table, the setup, the inquiries, the playoff, the ReadMe window and menu, and
# the first page of a printout (PDF).
#
#   scripts/screenshots.sh [BUILD_DIR]
#
# Needs xvfb-run (Debian's xvfb), openbox and pdftoppm (poppler-utils); setup.sh --screenshots
# installs them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/default}
out=$here/docs/screenshots

for tool in xvfb-run openbox pdftoppm; do
    command -v "$tool" >/dev/null || "$here/scripts/setup.sh" --screenshots
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing" >&2; exit 1; }
done
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target quorvane-cli quorvane-screenshots >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QUORVANE_SEED=7 QUORVANE_NOW=2026-05-01T10:00:00
cli() { QT_QPA_PLATFORM=offscreen "$build/bin/quorvane-cli" --dir "$scratch" "$@"; }

# A sanctioned, rated event of nine players over four rounds: two rounds played, the third drawn
# with two results in.
code=$(cli create "Spring Open" --max-rounds 8 --rated --sanctioned EV-2026-05)
cli setup "$code" rounds=4
while IFS=: read -r name rating member; do
    cli enrol "$code" "$name" --rating "$rating" --member "$member" >/dev/null
done <<'PLAYERS'
Anna Berg:1850:DC1001
Bo Carlsen:1720:DC1002
Carl Dahl:1600:1
Dorte Eriksen:1910:DC1004
Erik Friis:1530:2
Frida Gram:1780:DC1006
Gustav Holm:1665:DC1007
Helle Ibsen:1700:1
Ib Jensen:1580:DC1009
PLAYERS
for results in "6 3,4 4,0 9,7 1" "6 0,3 3,1 7,0 0" "6 3,3 6"; do
    cli draw "$code" >/dev/null
    table=1
    IFS=, read -ra pairs <<<"$results"
    for pair in "${pairs[@]}"; do
        read -r first second <<<"$pair"
        cli result "$code" "$table" "$first" "$second"
        table=$((table + 1))
    done
done

mkdir -p "$out"
rm -f "$out"/*.png
cli print "$code" program-table --pdf "$scratch/program.pdf"
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$scratch/program.pdf" "$out/printout-match-program"
# The window manager first, then the windows once it has taken over the display.
xvfb-run -a -s "-screen 0 1366x900x24" bash -c '
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    sleep 1
    QT_QPA_PLATFORM=xcb "$1" "$2" "$3" "$4" >/dev/null
    status=$?
    kill "$wm"
    exit "$status"' screenshots "$build/bin/quorvane-screenshots" "$scratch" "$code" "$out"
# The venue network's phone pages, in Chromium at 390 x 844.
/usr/bin/python3 "$here/tests/venue/browser_test.py" "$build/bin/quorvane-cli" --screenshots "$out"
ls -l "$out"

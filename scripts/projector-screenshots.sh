#!/usr/bin/env bash
# Draws the projector's three views of a 998-player round on a full HD screen (1920 x 1080,
# offscreen) into docs/screenshots/projector-players.png, projector-standings.png and
# projector-outstanding.png, through the window test that checks them.
#
#   scripts/projector-screenshots.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/default}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target tests_ui >/dev/null
mkdir -p "$here/docs/screenshots"
QT_QPA_PLATFORM=offscreen QUORVANE_SCREENSHOT_DIR="$here/docs/screenshots" \
    "$build/tests_ui" --gtest_filter='ProjectorAt998.DrawsEachViewOnAFullHdScreen' >/dev/null
ls -l "$here"/docs/screenshots/projector-*.png

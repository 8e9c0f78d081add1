#!/usr/bin/env bash
# Builds the benchmarks in the release configuration and runs them: the draw, the standings
# computation (with and without the terms of one player's line), complete events of
# 16, 64, 256 and 998 players on real files, whole command-line processes at 998 players, the
# fill of the list windows offscreen, the desktop program's start, opening and windows, and the
# drawing of the projector's pages, and the venue server under the load of 1,000 phones.
# Arguments are passed to event_bench (for example --sizes 998 or --dir FOLDER). The build folder
# is the default preset's, or QUORVANE_BUILD_DIR configured the same way.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
if [ -n "${QUORVANE_BUILD_DIR:-}" ]; then
  build=$QUORVANE_BUILD_DIR
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
else
  build=build/default
  cmake --preset default >/dev/null
fi
targets=(draw_bench standings_bench event_bench cli_bench quorvane-cli)
for ui_bench in grid_bench desk_bench projector_bench venue_bench; do
  if cmake --build "$build" --target help | grep -q "^$ui_bench:"; then
    targets+=("$ui_bench")
  fi
done
if [[ " ${targets[*]} " == *" desk_bench "* ]]; then targets+=(quorvane); fi
cmake --build "$build" --target "${targets[@]}"
commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
if ! git diff --quiet HEAD 2>/dev/null; then commit="$commit (with uncommitted changes)"; fi
echo "commit $commit, $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/draw_bench"
echo
"$build/bench/standings_bench"
echo
# The events are played on the disk of the build folder, as on the director's working directory.
mkdir -p "$build/bench-scratch"
"$build/bench/event_bench" --dir "$build/bench-scratch" "$@"
echo
"$build/bench/cli_bench" --dir "$build/bench-scratch/cli"
if [[ " ${targets[*]} " == *" grid_bench "* ]]; then
  echo
  QT_QPA_PLATFORM=offscreen "$build/bench/grid_bench"
fi
if [[ " ${targets[*]} " == *" desk_bench "* ]]; then
  echo
  QT_QPA_PLATFORM=offscreen "$build/bench/desk_bench" --dir "$build/bench-scratch/desk"
fi
if [[ " ${targets[*]} " == *" projector_bench "* ]]; then
  echo
  QT_QPA_PLATFORM=offscreen "$build/bench/projector_bench"
fi
# The venue server for a minute under 1,000 phones and 50 reports a minute, at 998 players.
if [[ " ${targets[*]} " == *" venue_bench "* ]]; then
  echo
  "$build/bench/venue_bench" --seconds 60 --dir "$build/bench-scratch/venue"
fi

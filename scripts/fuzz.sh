#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for SECONDS seconds each (default 60),
# printing the executions and crashes of each. Exits non-zero when a target crashed.
# Crash inputs are kept in build/fuzz/findings/<target>/.
set -uo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
cmake --preset fuzz >/dev/null || exit 2
cmake --build --preset fuzz || exit 2
status=0
shopt -s nullglob
targets=(build/fuzz/fuzz/*)
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets built"; exit 2; fi
printf '%-28s %12s %8s\n' target executions crashes
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=build/fuzz/corpus/$name
  findings=build/fuzz/findings/$name
  mkdir -p "$corpus" "$findings"
  log=build/fuzz/$name.log
  "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" >"$log" 2>&1
  rc=$?
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
  crashes=$(find "$findings" -type f | wc -l)
  if [ $rc -ne 0 ] && [ "$crashes" -eq 0 ]; then crashes=1; fi
  printf '%-28s %12s %8s\n' "$name" "${runs:-?}" "$crashes"
  if [ "$crashes" -ne 0 ]; then
    status=1
    grep -m5 -E 'ERROR|SUMMARY|runtime error' "$log" | sed 's/^/    /'
  fi
done
exit $status

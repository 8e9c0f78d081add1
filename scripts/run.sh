#!/usr/bin/env bash
# Sets up, builds and starts the desktop program in the current folder (the tournament folder).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
cmake --preset default -S "$here" >/dev/null
cmake --build "$here/build/default" --target quorvane quorvane-cli
exec "$here/build/default/bin/quorvane" "$@"

#!/usr/bin/env bash
# Fails when a file outside src/ui and src/app includes a Qt header, or when clang-format would
# change a source file.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
status=0
qt=$(grep -rlE '#include *<Q[A-Za-z]+' src --include='*.cpp' --include='*.h' | grep -vE '^src/(ui|app)/' || true)
if [ -n "$qt" ]; then echo "Qt headers outside src/ui and src/app:"; echo "$qt"; status=1; fi
if command -v clang-format >/dev/null; then
  files=$(find src tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null)
  bad=""
  for f in $files; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad="$bad $f"; done
  if [ -n "$bad" ]; then echo "clang-format would change:$bad"; status=1; fi
fi
exit $status

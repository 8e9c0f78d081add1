#!/usr/bin/env bash
# Fails when a file outside src/ui, src/app and src/venue includes a Qt header, when a folder of
# src/ includes a folder it must not depend on, when CMakeLists.txt does not list a source file, or
# when clang-format would change a source file.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
status=0
qt=$(grep -rlE '#include *<Q[A-Za-z]+' src --include='*.cpp' --include='*.h' | grep -vE '^src/(ui|app|venue)/' || true)
if [ -n "$qt" ]; then echo "Qt headers outside src/ui, src/app and src/venue:"; echo "$qt"; status=1; fi

# The folders each folder of src/ may include, besides itself. Dependencies point one way:
# app -> ui -> venue; ui, cli, venue -> session -> store, exchange, reports, help -> pairing,
# results -> model -> platform. store, exchange, reports and help are siblings: none of them
# includes another.
declare -A allowed=(
  [platform]=""
  [model]="platform"
  [pairing]="model platform"
  [results]="model platform"
  [store]="pairing results model platform"
  [exchange]="pairing results model platform"
  [reports]="pairing results model platform"
  [help]="pairing results model platform"
  [session]="help reports exchange store pairing results model platform"
  [venue]="session help reports exchange store pairing results model platform"
  [ui]="venue session help reports exchange store pairing results model platform"
  [cli]="session help reports exchange store pairing results model platform"
  [web]="session help reports exchange store pairing results model platform"
  [app]="ui venue session help reports exchange store pairing results model platform"
)
for dir in src/*/; do
  folder=$(basename "$dir")
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "src/$folder is not in the dependency table of scripts/check-sources.sh"; status=1; continue
  fi
  while IFS=: read -r file line include; do
    target=${include#*\"}; target=${target%%/*}
    [ "$target" = "$folder" ] && continue
    [ -d "src/$target" ] || continue
    case " ${allowed[$folder]} " in *" $target "*) ;; *)
      echo "$file:$line: src/$folder must not include src/$target"; status=1 ;;
    esac
  done < <(grep -rnE '^#include "[a-z]+/' "$dir" --include='*.cpp' --include='*.h')
done

# The sources are listed in CMakeLists.txt: a source file that no list names is neither built
# nor, for a test, run.
listed=$(grep -oE '[A-Za-z0-9_./-]+\.cpp' CMakeLists.txt | sed 's|^/||' | sort -u)
for f in $(find src tests bench fuzz tools -name '*.cpp' 2>/dev/null | sort); do
  grep -qxF "$f" <<<"$listed" || { echo "$f is not listed in CMakeLists.txt"; status=1; }
done

if command -v clang-format >/dev/null; then
  files=$(find src tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null)
  bad=""
  for f in $files; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad="$bad $f"; done
  if [ -n "$bad" ]; then echo "clang-format would change:$bad"; status=1; fi
fi
exit $status

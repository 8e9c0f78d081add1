#!/usr/bin/env bash
# Renders the program's icon, packaging/icons/org.quorvane.Quorvane.svg, into the PNG files of
# 48, 128 and 256 pixels beside it (committed, so a build needs no SVG renderer). Run it after
# changing the SVG. Needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
icons=$(cd "$(dirname "$0")" && pwd)/icons
id=org.quorvane.Quorvane
for size in 48 128 256; do
    mkdir -p "$icons/$size"
    rsvg-convert -w "$size" -h "$size" "$icons/$id.svg" -o "$icons/$size/$id.png"
done

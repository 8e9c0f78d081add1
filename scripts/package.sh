#!/usr/bin/env bash
# Builds the Debian package quorvane_<version>_amd64.deb and checks it:
# - a plain Release build with -Werror of the programs only (no tests, no benchmarks);
# - installed into a staging folder (DESTDIR), where desktop-file-validate and
#   appstreamcli validate check the desktop entry and the AppStream data;
# - packed by cpack; dpkg-deb --info shows its dependencies;
# - unpacked into a scratch folder, whose quorvane-cli and quorvane say their version and whose
#   quorvane-cli prints a PDF through the helper program that came with it.
#
#   scripts/package.sh [BUILD_DIR]      (default: build/package; the .deb is left there)
#
# scripts/install-package.sh then installs and removes the package for real.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/package}
id=org.quorvane.Quorvane

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_WERROR=ON \
      -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build"

stage=$build/stage
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" >/dev/null
desktop-file-validate "$stage/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml"
for file in usr/bin/quorvane usr/bin/quorvane-cli usr/libexec/quorvane/quorvane-print \
            usr/libexec/quorvane/quorvane-serve \
            usr/share/man/man1/quorvane-cli.1 usr/share/icons/hicolor/scalable/apps/$id.svg \
            usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/$id.png; do
    [ -f "$stage/$file" ] || { echo "package.sh: $file was not installed" >&2; exit 1; }
done

rm -f "$build"/quorvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quorvane_*_amd64.deb)
echo "$deb"
dpkg-deb --info "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libqt6printsupport6 libqt6httpserver6 libqrencode4 libstdc++6 \
               fonts-liberation; do
    grep -q "$library" <<<"$depends" || { echo "package.sh: Depends lacks $library" >&2; exit 1; }
done
version=$(dpkg-deb --field "$deb" Version)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
cli=$scratch/root/usr/bin/quorvane-cli
[ "$("$cli" --version)" = "quorvane-cli $version" ]
[ "$("$scratch/root/usr/bin/quorvane" --version)" = "quorvane $version" ]
if ldd "$cli" | grep -i libqt; then echo "package.sh: quorvane-cli loads Qt" >&2; exit 1; fi
mkdir "$scratch/event"
code=$("$cli" --dir "$scratch/event" create "Package Check")
"$cli" --dir "$scratch/event" enrol "$code" "Anna Berg" >/dev/null
(cd "$scratch" && "$cli" --dir event print "$code" master --pdf master.pdf)
pdftotext "$scratch/master.pdf" - | grep -q "Anna Berg"
echo "package.sh: $(basename "$deb") checked: quorvane-cli $version, print --pdf from the unpacked package"

#!/usr/bin/env bash
# Installs the Debian package for real with apt-get, checks what a director gets (quorvane-cli
# runs, the desktop entry, icon and manual page are in place, print --pdf works), then removes
# it with apt-get remove and checks that nothing of the package is left behind.
#
#   scripts/install-package.sh [PACKAGE.deb]   (default: the one scripts/package.sh built)
#
# Changes the machine it runs on (as root, or with sudo): meant for a fresh Debian 12 test
# machine, not for CI.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "${1:-$(ls "$here"/build/package/quorvane_*_amd64.deb | tail -n 1)}")
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
id=org.quorvane.Quorvane

if dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q "install ok installed"; then
    echo "install-package.sh: quorvane is installed already; remove it first" >&2
    exit 1
fi
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "$deb"
version=$(dpkg-query -W -f='${Version}' quorvane)
[ "$(quorvane-cli --version)" = "quorvane-cli $version" ]
[ "$(quorvane --version)" = "quorvane $version" ]
desktop-file-validate /usr/share/applications/$id.desktop
[ -f /usr/share/icons/hicolor/scalable/apps/$id.svg ]
man -w quorvane-cli >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
code=$(quorvane-cli --dir "$scratch" create "Install Check")
quorvane-cli --dir "$scratch" enrol "$code" "Anna Berg" >/dev/null
quorvane-cli --dir "$scratch" print "$code" master --pdf "$scratch/master.pdf"
head -c 5 "$scratch/master.pdf" | grep -q '%PDF-'
installed=$(dpkg-query -L quorvane)

DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -qq quorvane
if dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -qv "not-installed"; then
    echo "install-package.sh: quorvane is still known to dpkg: $(dpkg-query -W -f='${Status}' quorvane)" >&2
    exit 1
fi
left=0
while IFS= read -r path; do
    # Folders shared with other packages (/usr/bin, the icon theme) stay; our own go.
    if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == */quorvane ]]; }; then
        echo "install-package.sh: left behind: $path" >&2
        left=1
    fi
done <<<"$installed"
[ "$left" -eq 0 ]
echo "install-package.sh: quorvane $version installed, checked and removed without a trace"

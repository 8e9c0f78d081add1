#!/usr/bin/env bash
# Installs the Debian packages that Quorvane needs to build, run and test, when they are missing.
# (The venue server's HTTP library needs the WebSockets development files to be found by CMake;
# Chromium with its driver and Selenium drive the browser test of the venue pages.)
# With --screenshots also the window manager that scripts/screenshots.sh runs on the virtual
# display.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev fonts-liberation
          poppler-utils xvfb xauth python3 clang-14 libfuzzer-14-dev libclang-rt-14-dev
          clang-format groff-base dpkg-dev file desktop-file-utils appstream
          qt6-httpserver-dev qt6-websockets-dev libqrencode-dev pkg-config
          chromium chromium-driver python3-selenium)
if [ "${1:-}" = "--screenshots" ]; then
  packages+=(openbox)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

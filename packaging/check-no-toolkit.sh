#!/usr/bin/env bash
# Fails when the program given loads a Qt library: quorvane-cli starts without any toolkit and
# reaches the Qt printer through its helper program only.
set -euo pipefail
program=$1
libraries=$(ldd "$program")
if grep -i 'libQt' <<<"$libraries"; then
    echo "$program loads Qt" >&2
    exit 1
fi

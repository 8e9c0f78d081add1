#!/usr/bin/env bash
# Fails when groff warns about the manual page given, or when it lacks a section a reader needs.
set -euo pipefail
page=$1
warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "$warnings" >&2
    exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS; do
    grep -q "^\.SH \"\?$section" "$page" || { echo "$page has no section $section" >&2; exit 1; }
done

#!/usr/bin/env bash
# Opens a published CSV file in LibreOffice Calc (headless) and shows what the spreadsheet made
# of every cell: a name such as =HYPERLINK("x") must stay text, numbers must stay numbers.
# Needs Debian's libreoffice-calc-nogui (installed when missing). Not run by the test suite.
#
#   scripts/check-csv-libreoffice.sh [FILE.csv]
# Without a file it makes a small tournament in a scratch folder, publishes it and checks its
# player list.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cli="$here/build/default/bin/quorvane-cli"
if ! command -v soffice >/dev/null; then
    sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get install -y libreoffice-calc-nogui
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
csv="${1:-}"
if [ -z "$csv" ]; then
    [ -x "$cli" ] || { echo "build quorvane-cli first (scripts/test.sh)" >&2; exit 1; }
    cd "$work"
    export QUORVANE_SEED=5 QUORVANE_NOW=2026-05-01T10:00:00
    code="$("$cli" create "Calc check" | head -1)"
    for name in '=HYPERLINK(x)' '=1+2' '@SUM(A1)' '+Carl' '-Dan' 'Eve, Jr.' 'Anna Berg'; do
        "$cli" enrol "$code" "$name" >/dev/null
    done
    "$cli" export "$code" --csv out >/dev/null
    csv="$work/out/$code-by-name.csv"
    # A name with double quotes cannot be enrolled; add one row by hand as a file from
    # elsewhere could hold it.
    printf '%s\r\n' "  9,\"'=HYPERLINK(\"\"x\"\")\",0,      ," >>"$csv"
fi
# Comma separated, double quotes, UTF-8 (76), first line 1, formulas not evaluated.
soffice --headless --norestore \
    --infilter="CSV:44,34,76,1" \
    --convert-to "xml:Calc MS Excel 2007 XML" --outdir "$work/xlsx" "$csv" >/dev/null 2>&1
sheet="$(ls "$work/xlsx"/*)"
mkdir -p "$work/unz" && (cd "$work/unz" && unzip -q "$sheet")
python3 - "$work/unz" <<'PY'
import re, sys, xml.etree.ElementTree as ET
root = sys.argv[1]
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
shared = [si.findtext(".//m:t", default="", namespaces=ns) or "".join(t.text or "" for t in si.iter("{%s}t" % ns["m"]))
          for si in ET.parse(root + "/xl/sharedStrings.xml").getroot().findall("m:si", ns)]
sheet = ET.parse(root + "/xl/worksheets/sheet1.xml").getroot()
bad = 0
for c in sheet.iter("{%s}c" % ns["m"]):
    ref, kind = c.get("r"), c.get("t", "n")
    formula = c.find("m:f", ns)
    value = c.findtext("m:v", default="", namespaces=ns)
    shown = shared[int(value)] if kind == "s" else value
    what = "formula!" if formula is not None else ("text" if kind in ("s", "str", "inlineStr") else "number")
    if formula is not None:
        bad += 1
    print(f"{ref:6} {what:8} {shown}")
print("no cell became a formula" if bad == 0 else f"{bad} cells became formulas")
sys.exit(1 if bad else 0)
PY

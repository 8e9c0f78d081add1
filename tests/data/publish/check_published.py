#!/usr/bin/env python3
"""Reads published reports back and compares them with the grids of `show`.

usage: check_published.py FOLDER EXPECTED

FOLDER holds the published .csv and .html files; EXPECTED holds, for every report, a file
NAME.tsv with the grid exactly as `show` prints it (one row a line, cells separated by TAB).
Every CSV file must read back (Python's csv module) to exactly those cells, except that a cell a
spreadsheet would run as a formula starts with an apostrophe. Every HTML page must parse without
a tag error, hold exactly those cells in its table, and hold no script but its own filter.
Prints one line per fault and exits 1 when there is any.
"""
import csv
import html.parser
import os
import re
import sys

NUMBER = re.compile(r"^[-+]?\d+([.,]\d+)?$")
VOID = {"meta", "input", "br", "img", "link", "hr"}
faults = []


def guarded(cell):
    if not cell:
        return cell
    first = cell[0]
    if first in "=+@\t\r" or (first == "-" and not NUMBER.match(cell)):
        return "'" + cell
    return cell


def expected_rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    return [line.split("\t") for line in text.split("\n")[:-1]]


class PageParser(html.parser.HTMLParser):
    def __init__(self, name):
        super().__init__(convert_charrefs=True)
        self.name = name
        self.stack = []
        self.rows = []
        self.cell = None
        self.scripts = []
        self.in_script = False

    def fault(self, text):
        faults.append(f"{self.name}: {text} at line {self.getpos()[0]}")

    def handle_starttag(self, tag, attrs):
        if tag not in VOID:
            self.stack.append(tag)
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            if self.cell is not None:
                self.fault("a cell inside a cell")
            self.cell = ""
        elif tag == "script":
            self.in_script = True
            self.scripts.append("")
        for key, _ in attrs:
            if key.startswith("on"):
                self.fault(f"event attribute {key}")

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID:
            self.fault(f"self-closed <{tag}/>")

    def handle_endtag(self, tag):
        if tag in VOID:
            self.fault(f"end tag of void element {tag}")
            return
        if not self.stack or self.stack[-1] != tag:
            self.fault(f"</{tag}> does not close {self.stack[-1:] or 'anything'}")
            return
        self.stack.pop()
        if tag in ("td", "th"):
            self.rows[-1].append(self.cell)
            self.cell = None
        elif tag == "script":
            self.in_script = False

    def handle_data(self, data):
        if self.in_script:
            self.scripts[-1] += data
        elif self.cell is not None:
            self.cell += data


def check_csv(folder, expected, name):
    base = name[:-4]
    with open(os.path.join(folder, name), "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        faults.append(f"{name}: byte-order mark")
    lines = raw.split(b"\r\n")
    if lines[-1] != b"":
        faults.append(f"{name}: does not end with CR LF")
    with open(os.path.join(folder, name), encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    want = [[guarded(c) for c in row] for row in expected_rows(os.path.join(expected, base + ".tsv"))]
    if rows != want:
        for i, (got, exp) in enumerate(zip(rows, want)):
            if got != exp:
                faults.append(f"{name}: row {i}: {got!r} != {exp!r}")
                break
        else:
            faults.append(f"{name}: {len(rows)} rows, the grid has {len(want)}")


def check_html(folder, expected, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        text = f.read()
    parser = PageParser(name)
    parser.feed(text)
    parser.close()
    if parser.stack:
        faults.append(f"{name}: unclosed {parser.stack}")
    for script in parser.scripts:
        if "alert" in script or "document.write" in script:
            faults.append(f"{name}: a script from the tournament's texts")
    if len(parser.scripts) > 1:
        faults.append(f"{name}: {len(parser.scripts)} scripts")
    if re.search(r"(src|href)\s*=\s*[\"']?(https?:|//)", text):
        faults.append(f"{name}: an external file")
    if name == "index.html":
        return
    want = expected_rows(os.path.join(expected, name[:-5] + ".tsv"))
    if parser.rows != want:
        faults.append(f"{name}: table {parser.rows[:3]!r}... != grid {want[:3]!r}...")


def main():
    folder, expected = sys.argv[1], sys.argv[2]
    names = sorted(os.listdir(folder))
    checked = 0
    for name in names:
        if name.endswith(".csv"):
            check_csv(folder, expected, name)
            checked += 1
        elif name.endswith(".html"):
            check_html(folder, expected, name)
            checked += 1
    if checked == 0:
        faults.append("no published file")
    for fault in faults:
        print(fault)
    print(f"checked {checked} files")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

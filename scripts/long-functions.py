#!/usr/bin/env python3
"""Lists the functions of C++ sources that are longer than a number of lines (default 60).

    scripts/long-functions.py [--over N] [FOLDER...]      (default: src)

A function's length runs from the first line of its declaration to its closing brace. The scan
counts braces in the text without comments, strings and character literals: a brace block whose
header ends in a parameter list (with qualifiers, a trailing return type or a constructor's
initializers after it) is a function; namespaces, classes, enums and initializers are scopes it
looks into; lambdas and blocks inside a function belong to that function.
"""
import os
import re
import sys

SCOPE_WORDS = re.compile(r"\b(namespace|class|struct|union|enum)\b")


def blank_out(text):
    """The text with comments, strings and character literals replaced by blanks (lines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            k = text.find("(", i + 2)
            delim = ")" + text[i + 2:k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator 1'000
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(" " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_function_header(header):
    h = " ".join(header.split())
    if not h or SCOPE_WORDS.search(h) and not h.endswith(")"):
        return False
    if h.startswith("#"):
        return False
    if h.endswith("=") or h.endswith(",") or h.endswith("(") or h.endswith("return"):
        return False
    # Strip a constructor's initializer list and trailing qualifiers back to the parameter list.
    h = re.sub(r"\)\s*(const|noexcept|override|final|mutable|volatile|&|&&|\s)*$", ")", h)
    h = re.sub(r"\)\s*(const\s*)?(noexcept\s*)?->\s*[^()]*$", ")", h)
    if re.search(r"\)\s*:\s*[A-Za-z_]", h):
        return True
    if not h.endswith(")"):
        return False
    # Control statements and lambdas introduce blocks, not functions.
    start = h.split("(")[0].split()
    last = start[-1] if start else ""
    if last in {"if", "for", "while", "switch", "catch", "return"} or last.endswith("]"):
        return False
    if "[" in h.split("(")[0] or "=" in h.split("(")[0]:
        return False
    return bool(start)


def functions(path):
    text = blank_out(open(path, encoding="utf-8", errors="replace").read())
    lines_before = [0]
    for ch in text:
        lines_before.append(lines_before[-1] + (ch == "\n"))
    stack = []  # (kind, start offset of header)
    header_start = 0
    found = []
    for i, ch in enumerate(text):
        in_function = any(kind == "function" for kind, _ in stack)
        if ch == "{":
            if in_function:
                stack.append(("block", i))
            else:
                header = text[header_start:i]
                # a header starts after the last ';', '{' or '}' at this level; skip access labels
                header = re.sub(r"^\s*(public|private|protected)\s*:", "", header)
                if is_function_header(header):
                    first = header_start + len(header) - len(header.lstrip())
                    stack.append(("function", first))
                else:
                    stack.append(("scope", i))
            header_start = i + 1
        elif ch == "}":
            if stack:
                kind, first = stack.pop()
                if kind == "function":
                    name = " ".join(text[first:text.find("(", first)].split())
                    length = lines_before[i] - lines_before[first] + 1
                    found.append((length, lines_before[first] + 1, name))
            header_start = i + 1
        elif ch == ";" and not in_function:
            header_start = i + 1
        elif ch == "\n" and not in_function and text[header_start:i].strip().startswith("#"):
            header_start = i + 1
    return found


def main(argv):
    over = 60
    folders = []
    args = iter(argv)
    for a in args:
        if a == "--over":
            over = int(next(args))
        else:
            folders.append(a)
    folders = folders or ["src"]
    rows = []
    total = 0
    for folder in folders:
        for root, _, files in os.walk(folder):
            for f in sorted(files):
                if f.endswith((".cpp", ".h")):
                    path = os.path.join(root, f)
                    for length, line, name in functions(path):
                        total += 1
                        if length > over:
                            rows.append((length, f"{path}:{line}", name))
    rows.sort(key=lambda r: (-r[0], r[1]))
    for length, where, name in rows:
        print(f"{length:5d}  {where}  {name}")
    print(f"{len(rows)} of {total} functions over {over} lines")


if __name__ == "__main__":
    main(sys.argv[1:])

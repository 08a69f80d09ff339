#!/usr/bin/env python3
"""Writes the game's manual page (section 6, games) from a short text source and the game's
own --help, so the options in the manual are always the ones the binary reads.

The source: the first line is "name - what it is"; then sections, each an upper-case heading
line followed by paragraphs separated by blank lines. A paragraph "@options" becomes the list
of options from --help.

Usage: manpage.py SOURCE GAME_BINARY VERSION OUT
"""
import re
import subprocess
import sys
from pathlib import Path


def roff(text):
    """Text as roff reads it literally: backslashes doubled, hyphens kept as hyphens, and no
    line starting with a control character."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def options(binary):
    help_text = subprocess.run([binary, "--help"], check=True, capture_output=True, text=True).stdout
    lines = []
    for line in help_text.splitlines():
        match = re.match(r"^  (--\S+(?: \S+)?)\s{2,}(.+)$", line)
        if match:
            lines += [".TP", f"\\fB{roff(match.group(1))}\\fR", roff(match.group(2))]
    if not lines:
        sys.exit(f"manpage: no options in the --help of {binary}")
    return lines


def main():
    source, binary, version, out = sys.argv[1:5]
    head, *blocks = Path(source).read_text().split("\n\n")
    name, _, what = head.strip().partition(" - ")
    page = [f'.TH {name.upper()} 6 "" "{name} {version}" "Games"', ".SH NAME", f"{name} \\- {roff(what)}"]
    for block in blocks:
        lines = block.strip().splitlines()
        if lines and lines[0].isupper():
            page.append(f".SH {lines.pop(0)}")
        if not lines:
            continue
        body = " ".join(lines)
        page += options(binary) if body == "@options" else [".PP", roff(body)]
    Path(out).write_text("\n".join(page) + "\n")


if __name__ == "__main__":
    main()

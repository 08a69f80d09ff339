#!/usr/bin/env python3
"""`cmake --install` into a scratch prefix, then checks of what it laid out: the installed
binary, started headless from an unrelated folder, finds its data beside itself; the menu
entry and the metainfo pass the desktop's own validators; the icons have their sizes; the
manual lists every option the binary reads.

Usage: check_install.py BUILD_DIR CMAKE
"""
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

from PIL import Image

APP_ID = "com.qz.Pipplefox"
ICON_SIZES = (48, 64, 128, 256)


def run(*args, cwd=None):
    return subprocess.run([str(a) for a in args], cwd=cwd, capture_output=True, text=True)


def check_binary_finds_its_data(prefix, work):
    binary = prefix / "games" / "pipplefox"
    data = prefix / "share" / "games" / "pipplefox"
    elsewhere = work / "elsewhere"
    elsewhere.mkdir()
    user = work / "user"
    started = run(binary, "--headless", "--frames", "10", "--userdir", user, cwd=elsewhere)
    if started.returncode != 0 or started.stderr:
        yield f"installed binary: exit {started.returncode}, stderr {started.stderr!r}"
        return
    log = (user / "pipplefox.log").read_text()
    if f"pipplefox: starting headless with the data in {data}\n" not in log:
        yield f"installed binary did not read {data}:\n{log[:400]}"
    for line in log.splitlines():
        if "not found" in line or "missing" in line:
            yield f"installed binary: {line}"
    if (data / ".stamps").exists():
        yield "the generator's .stamps were installed"


def check_validators(prefix):
    desktop = prefix / "share" / "applications" / f"{APP_ID}.desktop"
    metainfo = prefix / "share" / "metainfo" / f"{APP_ID}.metainfo.xml"
    for command in (["desktop-file-validate", desktop], ["appstreamcli", "validate", "--no-net", metainfo]):
        checked = run(*command)
        if checked.returncode != 0:
            yield f"{' '.join(map(str, command))}: {checked.stdout}{checked.stderr}"


def check_icons(prefix):
    hicolor = prefix / "share" / "icons" / "hicolor"
    for size in ICON_SIZES:
        path = hicolor / f"{size}x{size}" / "apps" / "pipplefox.png"
        if not path.exists():
            yield f"no icon {path}"
            continue
        with Image.open(path) as image:
            if image.size != (size, size) or image.mode != "RGBA":
                yield f"{path}: {image.size} {image.mode}"
    svg = ET.parse(hicolor / "scalable" / "apps" / "pipplefox.svg").getroot()
    if not svg.tag.endswith("svg") or svg.get("viewBox") != "0 0 256 256":
        yield f"scalable icon: <{svg.tag} viewBox={svg.get('viewBox')}>"


def check_manual(prefix):
    page = (prefix / "share" / "man" / "man6" / "pipplefox.6").read_text()
    help_text = run(prefix / "games" / "pipplefox", "--help").stdout
    names = re.findall(r"^  (--[a-z-]+)", help_text, re.M)
    if len(names) < 10:
        yield f"--help lists only {names}"
    for name in names:
        if f"\\fB{name.replace('-', chr(92) + '-')}" not in page:
            yield f"the manual misses {name}"
    if not page.startswith(".TH PIPPLEFOX 6 "):
        yield f"manual header: {page.splitlines()[0]}"


def main():
    build, cmake = Path(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="pipplefox-install-") as tmp:
        work = Path(tmp)
        prefix = work / "prefix"
        installed = run(cmake, "--install", build, "--prefix", prefix)
        if installed.returncode != 0:
            sys.exit(f"cmake --install failed:\n{installed.stdout}{installed.stderr}")
        problems = [
            *check_binary_finds_its_data(prefix, work),
            *check_validators(prefix),
            *check_icons(prefix),
            *check_manual(prefix),
        ]
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

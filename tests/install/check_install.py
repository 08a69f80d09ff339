#!/usr/bin/env python3
"""`cmake --install` into a scratch prefix, then checks of what it laid out: the installed
binary, started headless from an unrelated folder, finds its data beside itself; the menu
entry's Exec line, run as a launcher runs it (from another folder, with a PATH that does not
hold the games folder), opens the game's window under Xvfb, whose class is the entry's
StartupWMClass; the menu entry and the metainfo pass the desktop's own validators; the icons
have their sizes; the manual lists every option the binary reads.

Usage: check_install.py BUILD_DIR CMAKE
"""
import gzip
import re
import shlex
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
    if (data / "promo-sample").exists():
        yield "the test catalogue promo-sample was installed"
    for font in ("LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"):
        path = data / "fonts" / font
        if not path.is_symlink() or not path.resolve().is_relative_to("/usr/share/fonts"):
            yield f"{path} is not a link to the system's font"


def desktop_entry(prefix):
    text = (prefix / "share" / "applications" / f"{APP_ID}.desktop").read_text()
    return dict(line.split("=", 1) for line in text.splitlines() if "=" in line and not line.startswith("#"))


# Starts the command given after it, waits for its window, prints the window's class and ends it
# as a window manager's close would.
WINDOW_CLASS = """
"$@" & game=$!
for i in $(seq 100); do
  xprop -name Pipplefox WM_CLASS 2>/dev/null | grep -q = && break
  sleep 0.1
done
xprop -name Pipplefox WM_CLASS
kill $game
wait $game
"""


def check_entry_starts_the_game(prefix, work):
    entry = desktop_entry(prefix)
    command = shlex.split(entry.get("Exec", ""))
    if not command or not Path(command[0]).is_absolute():
        yield f"Exec={entry.get('Exec')}: a launcher without {prefix / 'games'} on its PATH finds nothing"
        return
    player = work / "player"
    player.mkdir()
    env = {"PATH": "/usr/bin:/bin", "HOME": str(player), "SDL_AUDIODRIVER": "dummy"}
    ran = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 800x1000x24", "sh", "-c", WINDOW_CLASS, "sh",
                          *command], cwd=player, env=env, capture_output=True, text=True, timeout=60)
    shown = re.search(r'WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"', ran.stdout)
    if not shown:
        yield f"the menu entry's command showed no window: {ran.stdout}{ran.stderr}"
    elif entry.get("StartupWMClass") not in shown.groups():
        yield f"the window's class {shown.groups()} is not the entry's StartupWMClass {entry.get('StartupWMClass')}"
    log = player / ".local" / "share" / "qz" / "Pipplefox" / "pipplefox.log"
    if not log.exists() or "pipplefox: finished with 0" not in log.read_text():
        yield f"the game started by the menu entry did not end well: {log.read_text() if log.exists() else 'no log'}"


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
    with gzip.open(prefix / "share" / "man" / "man6" / "pipplefox.6.gz", "rt") as file:
        page = file.read()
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
            *check_entry_starts_the_game(prefix, work),
            *check_validators(prefix),
            *check_icons(prefix),
            *check_manual(prefix),
        ]
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

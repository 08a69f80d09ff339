#!/usr/bin/env python3
"""`cpack -G DEB` into a scratch folder, then what dpkg-deb says of the package: it holds the
binary, the data, the menu entry, the icons, the metainfo, the compressed manual, the copyright
and the changelog under /usr, the menu entry starts /usr/games/pipplefox, and its Depends line
(worked out by dpkg-shlibdeps) names the SDL2 libraries and fonts-liberation, whose fonts the
data links to instead of copying them; the test catalogue stays out; the changelog is for the
package's version; and lintian finds no error and no warning.

Usage: check_package.py BUILD_DIR CPACK
"""
import gzip
import os
import subprocess
import sys
import tempfile
from pathlib import Path

DEPENDS = ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
           "fonts-liberation")
FONTS = "./usr/share/games/pipplefox/fonts/"
FONT_NAMES = ("LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf")
FILES = [
    "./usr/games/pipplefox",
    "./usr/share/games/pipplefox/manifest.json",
    "./usr/share/games/pipplefox/level/level_(1).plist",
    "./usr/share/games/pipplefox/level/level_(110).plist",
    "./usr/share/applications/com.qz.Pipplefox.desktop",
    "./usr/share/metainfo/com.qz.Pipplefox.metainfo.xml",
    "./usr/share/man/man6/pipplefox.6.gz",
    "./usr/share/doc/pipplefox/copyright",
    "./usr/share/doc/pipplefox/changelog.gz",
    "./usr/share/icons/hicolor/scalable/apps/pipplefox.svg",
    *(f"./usr/share/icons/hicolor/{n}x{n}/apps/pipplefox.png" for n in (48, 64, 128, 256)),
]


def output(*args):
    return subprocess.run([str(a) for a in args], check=True, capture_output=True, text=True).stdout


def check_contents(contents):
    """The files and links of `dpkg-deb -c`: the package's own files are there, the fonts are
    links that resolve to fonts-liberation's on an installed system, and the test catalogue
    is left out."""
    listed = {line.split()[5]: line for line in contents}
    problems = [f"the package misses {name}" for name in FILES if name not in listed]
    for font in FONT_NAMES:
        line = listed.get(FONTS + font, "")
        target = line.split(" -> ")[-1] if line.startswith("l") else None
        installed = os.path.normpath(os.path.join(FONTS[1:], target)) if target else None
        if not installed or not installed.startswith("/usr/share/fonts/") or not os.path.isfile(installed):
            problems.append(f"{font} is not a link to the system's font: {line or 'not in the package'}")
    problems += [f"the package ships the test catalogue: {name}" for name in listed if "promo-sample" in name]
    return problems


def check_lintian(deb):
    """Debian's own package checker: no error, no warning (informational tags are allowed)."""
    checked = subprocess.run(["lintian", "--fail-on", "error,warning", str(deb)], capture_output=True, text=True)
    tags = [line for line in checked.stdout.splitlines() if line[:2] in ("E:", "W:")]
    if checked.returncode != 0 or tags:
        yield f"lintian (exit {checked.returncode}):\n{checked.stdout}{checked.stderr}"


def main():
    build, cpack = Path(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="pipplefox-package-") as tmp:
        made = subprocess.run([cpack, "-G", "DEB", "--config", str(build / "CPackConfig.cmake"), "-B", tmp],
                              capture_output=True, text=True)
        debs = list(Path(tmp).glob("pipplefox_*.deb"))
        if made.returncode != 0 or len(debs) != 1:
            sys.exit(f"cpack failed:\n{made.stdout}{made.stderr}")
        deb = debs[0]
        contents = output("dpkg-deb", "-c", deb).splitlines()
        fields = dict(
            line.split(": ", 1)
            for line in output("dpkg-deb", "-f", deb, "Package", "Section", "Depends", "Version").splitlines())
        unpacked = Path(tmp) / "unpacked"
        output("dpkg-deb", "-x", deb, unpacked)
        entry = (unpacked / "usr" / "share" / "applications" / "com.qz.Pipplefox.desktop").read_text()
        with gzip.open(unpacked / "usr" / "share" / "doc" / "pipplefox" / "changelog.gz", "rt") as file:
            changelog_head = file.readline()
        problems = list(check_lintian(deb))
    problems += check_contents(contents)
    if not changelog_head.startswith(f"pipplefox ({fields.get('Version')}) "):
        problems.append(f"the changelog begins {changelog_head!r}, not with version {fields.get('Version')}")
    if "\nExec=/usr/games/pipplefox\n" not in entry:
        problems.append(f"the menu entry does not start /usr/games/pipplefox:\n{entry}")
    if fields.get("Package") != "pipplefox" or fields.get("Section") != "games":
        problems.append(f"package fields: {fields}")
    depends = [part.split()[0] for part in fields.get("Depends", "").split(", ")]
    problems += [f"Depends lacks {lib}: {fields.get('Depends')}" for lib in DEPENDS if lib not in depends]
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

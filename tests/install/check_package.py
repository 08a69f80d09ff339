#!/usr/bin/env python3
"""`cpack -G DEB` into a scratch folder, then what dpkg-deb says of the package: it holds the
binary, the data, the menu entry, the icons, the metainfo and the manual under /usr, the menu
entry starts /usr/games/pipplefox, and its Depends line (worked out by dpkg-shlibdeps) names the
SDL2 libraries.

Usage: check_package.py BUILD_DIR CPACK
"""
import subprocess
import sys
import tempfile
from pathlib import Path

SDL_LIBRARIES = ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0")
FILES = [
    "./usr/games/pipplefox",
    "./usr/share/games/pipplefox/manifest.json",
    "./usr/share/games/pipplefox/level/level_(1).plist",
    "./usr/share/games/pipplefox/level/level_(110).plist",
    "./usr/share/applications/com.qz.Pipplefox.desktop",
    "./usr/share/metainfo/com.qz.Pipplefox.metainfo.xml",
    "./usr/share/man/man6/pipplefox.6",
    "./usr/share/icons/hicolor/scalable/apps/pipplefox.svg",
    *(f"./usr/share/icons/hicolor/{n}x{n}/apps/pipplefox.png" for n in (48, 64, 128, 256)),
]


def output(*args):
    return subprocess.run([str(a) for a in args], check=True, capture_output=True, text=True).stdout


def main():
    build, cpack = Path(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="pipplefox-package-") as tmp:
        made = subprocess.run([cpack, "-G", "DEB", "--config", str(build / "CPackConfig.cmake"), "-B", tmp],
                              capture_output=True, text=True)
        debs = list(Path(tmp).glob("pipplefox_*.deb"))
        if made.returncode != 0 or len(debs) != 1:
            sys.exit(f"cpack failed:\n{made.stdout}{made.stderr}")
        deb = debs[0]
        listed = {line.split()[-1] for line in output("dpkg-deb", "-c", deb).splitlines()}
        fields = dict(
            line.split(": ", 1)
            for line in output("dpkg-deb", "-f", deb, "Package", "Section", "Depends").splitlines())
        unpacked = Path(tmp) / "unpacked"
        output("dpkg-deb", "-x", deb, unpacked)
        entry = (unpacked / "usr" / "share" / "applications" / "com.qz.Pipplefox.desktop").read_text()
    problems = [f"the package misses {name}" for name in FILES if name not in listed]
    if "\nExec=/usr/games/pipplefox\n" not in entry:
        problems.append(f"the menu entry does not start /usr/games/pipplefox:\n{entry}")
    if fields.get("Package") != "pipplefox" or fields.get("Section") != "games":
        problems.append(f"package fields: {fields}")
    depends = [part.split()[0] for part in fields.get("Depends", "").split(", ")]
    problems += [f"Depends lacks {lib}: {fields.get('Depends')}" for lib in SDL_LIBRARIES if lib not in depends]
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

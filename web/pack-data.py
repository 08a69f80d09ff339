"""Lays out the assets the page downloads: the game's assets as the desktop reads them, less what
the game never opens, with every PNG squeezed harder.

    /usr/bin/python3 web/pack-data.py ASSETS OUT [JOBS]

Left out: the sample promotion folder (a local server's, not the game's), and the generator's own
bookkeeping (its stamps and its manifest). PNG pictures are recompressed by advpng (advancecomp):
it chooses each row's filter again and deflates the picture with 7-Zip's deflate (zopfli's gains
little more for six times the time), and leaves every pixel as it was: each is decoded before and after, and one whose mode, size, transparency or
any pixel came out different fails the run.
A PNG is a deflate stream already, so the page's own gzip gains nothing on it: the bytes saved
here are bytes saved in the download. Other files are copied as they are.

A file already laid out and newer than its asset is kept; files whose asset is gone are removed.
"""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

LEFT_OUT_FOLDERS = {"promo-sample", ".stamps"}
LEFT_OUT_FILES = {"manifest.json"}


def wanted(relative):
    parts = relative.parts
    return parts[0] not in LEFT_OUT_FOLDERS and relative.as_posix() not in LEFT_OUT_FILES


def pixels(path):
    """The picture as decoded: its mode, size, transparency and every pixel's bytes."""
    with Image.open(path) as picture:
        return picture.mode, picture.size, picture.info.get("transparency"), picture.tobytes()


def squeeze_png(source, target):
    shutil.copyfile(source, target)
    subprocess.run(["advpng", "--recompress", "-3", "--quiet", str(target)], check=True)
    if pixels(source) != pixels(target):
        target.unlink()
        raise RuntimeError(f"{source}: advpng changed the picture")


def lay_out(source, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    if source.suffix == ".png":
        squeeze_png(source, target)
    else:
        shutil.copyfile(source, target)


def main(assets, out, jobs):
    assets, out = Path(assets), Path(out)
    files = {p.relative_to(assets) for p in assets.rglob("*") if p.is_file()}
    files = {r for r in files if wanted(r)}
    if out.exists():
        for old in [p for p in out.rglob("*") if p.is_file()]:
            if old.relative_to(out) not in files:
                old.unlink()
    stale = [r for r in sorted(files)
             if not (out / r).exists()
             or (out / r).stat().st_mtime < (assets / r).stat().st_mtime]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(lambda r: lay_out(assets / r, out / r), stale))
    print(f"pack-data: {len(files)} files in {out}, {len(stale)} laid out anew")


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: pack-data.py ASSETS OUT [JOBS]")
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else min(4, os.cpu_count()))

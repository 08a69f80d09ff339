"""The data the page downloads holds the game's assets and only those, every one as the desktop
reads it:
    /usr/bin/python3 web/tests/check-data.py SITE_DIR ASSETS

Reads the file table the page's script carries, cuts each file out of the packed data, and checks
that the files are exactly the assets less the sample promotion folder and the generator's stamps
and manifest; that every file but a PNG is the asset byte for byte; that every PNG decodes to the
asset's own mode, size, transparency and pixels; and that the PNGs, taken together, are smaller
than the assets' (what squeezing them is for).
"""
import io
import json
import sys
from pathlib import Path

from PIL import Image


def packed_files(site):
    script = (site / "pipplefox.js").read_text()
    start = script.index('loadPackage({"files"') + len("loadPackage(")
    table, _ = json.JSONDecoder().raw_decode(script, start)
    data = (site / "pipplefox.data").read_bytes()
    if table["remote_package_size"] != len(data):
        raise AssertionError(f"the data is {len(data)} bytes, the script expects "
                             f"{table['remote_package_size']}")
    # Its numbers may be written as floats ("6243000.0").
    return {f["filename"]: data[int(f["start"]):int(f["end"])] for f in table["files"]}


def decoded(picture):
    with Image.open(picture) as image:
        return image.mode, image.size, image.info.get("transparency"), image.tobytes()


def main(site, assets):
    packed = packed_files(site)
    expected = {
        "/assets/" + p.relative_to(assets).as_posix(): p
        for p in assets.rglob("*")
        if p.is_file() and p.relative_to(assets).parts[0] not in ("promo-sample", ".stamps")
        and p.relative_to(assets).as_posix() != "manifest.json"
    }
    problems = [f"missing: {n}" for n in sorted(expected.keys() - packed.keys())]
    problems += [f"not an asset the game reads: {n}" for n in sorted(packed.keys() - expected.keys())]
    sizes = {"page": 0, "assets": 0}
    for name in sorted(expected.keys() & packed.keys()):
        asset, bytes_ = expected[name], packed[name]
        if asset.suffix != ".png":
            if bytes_ != asset.read_bytes():
                problems.append(f"changed: {name}")
            continue
        sizes["page"] += len(bytes_)
        sizes["assets"] += asset.stat().st_size
        if decoded(io.BytesIO(bytes_)) != decoded(asset):
            problems.append(f"other pixels: {name}")
    if sizes["page"] >= sizes["assets"]:
        problems.append(f"the page's PNGs take {sizes['page']} bytes, the assets' {sizes['assets']}")
    for problem in problems:
        print(problem)
    print(f"{len(packed)} files; PNGs {sizes['assets']} bytes as assets, {sizes['page']} in the page")
    print("1 passed, 0 failed" if not problems else "0 passed, 1 failed")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: check-data.py SITE_DIR ASSETS")
    sys.exit(main(Path(sys.argv[1]), Path(sys.argv[2])))

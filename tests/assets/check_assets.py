#!/usr/bin/env python3
"""Checks the generated asset root: every name the game uses resolves, pictures decode at their
manifest sizes, sheet frames lie inside their textures, digit atlases have eleven cells, and the
a full generation gives the same bytes twice.

usage: check_assets.py ASSET_DIR SOURCE_DIR
Each check reports all its faults at once; the last line counts passed and failed checks.
"""
import filecmp
import json
import plistlib
import re
import subprocess
import sys
import tempfile
from pathlib import Path

import cairo

SEARCH = ["sounds", "effect", "picture", "picture/loading", "picture/maincover", "picture/mainmenu",
          "picture/game", "picture/otherlayer", "armature", "picture/awardlayer"]
GAME_SCENE_SHEETS = ["battleSundries.plist", "BoomExplosion.plist", "changeEffect.plist"]
DROPLET_SHEET = "small_bubble.plist"


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def run(self, title, faults):
        faults = list(faults)
        if faults:
            self.failed += 1
            print(f"FAIL {title}: {len(faults)} fault(s)")
            for f in faults:
                print(f"    {f}")
        else:
            self.passed += 1
            print(f"ok   {title}")


def candidates(root, name):
    """Every existing file the name may mean, in search order (the first one wins)."""
    places = [root / d / name for d in SEARCH] + [root / name]
    return [p for p in places if p.is_file()]


def read_names(path):
    files, frames, droplets = [], [], []
    for line in path.read_text().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split()
        if parts[0] in ("family", "family-frame"):
            fmt, first, last = parts[1], int(parts[2]), int(parts[3])
            names = [fmt.replace("%d", str(i)) for i in range(first, last + 1)]
            (files if parts[0] == "family" else frames).extend(names)
        elif parts[0] == "frame":
            frames.append(parts[1])
        elif parts[0] == "droplet":
            droplets.append(parts[1])
        else:
            files.append(parts[0])
    return files, frames, droplets


def sheet_frames(root, sheet):
    found = candidates(root, sheet)
    if not found:
        return None
    with open(found[0], "rb") as f:
        return set(plistlib.load(f)["frames"])


def check_names(root, files):
    for name in files:
        if not candidates(root, name):
            yield f"missing: {name}"


def check_unique(root, files):
    for name in files:
        found = candidates(root, name)
        if "/" not in name and len(found) > 1:
            yield f"{name} resolves to {len(found)} files: {[str(p.relative_to(root)) for p in found]}"


def check_frames(root, names, sheets):
    held = set()
    for sheet in sheets:
        frames = sheet_frames(root, sheet)
        if frames is None:
            yield f"sheet missing: {sheet}"
        else:
            held |= frames
    for name in names:
        if name not in held:
            yield f"frame {name} is in none of {sheets}"


def image_size(path):
    if path.suffix == ".png":
        surf = cairo.ImageSurface.create_from_png(str(path))
        return surf.get_width(), surf.get_height()
    from PIL import Image
    with Image.open(path) as img:
        img.load()
        return img.size


def parse_rect(text):
    return [int(float(v)) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]


def check_manifest(root, entries):
    for e in entries:
        path = root / e["path"]
        if not path.is_file():
            yield f"{e['path']}: listed but missing"
            continue
        kind = e["kind"]
        try:
            if kind in ("image", "atlas"):
                size = image_size(path)
                if list(size) != [e["width"], e["height"]]:
                    yield f"{e['path']}: decodes at {size}, manifest says {e['width']}x{e['height']}"
            if kind == "atlas":
                cw, ch = e["cell"]
                if e["cells"] != 11 or e["width"] != 11 * cw or e["height"] != ch:
                    yield f"{e['path']}: not eleven cells of {cw}x{ch}"
            if kind == "sheet":
                yield from check_sheet(root, e)
        except Exception as err:  # a file that does not decode is a fault to report, not a crash
            yield f"{e['path']}: {err}"


def check_sheet(root, e):
    path = root / e["path"]
    with open(path, "rb") as f:
        data = plistlib.load(f)
    meta = data["metadata"]
    texture = path.parent / meta["textureFileName"]
    if texture != root / e["texture"]:
        yield f"{e['path']}: the property list names {meta['textureFileName']}, the manifest {e['texture']}"
    tw, th = image_size(texture)
    if parse_rect(meta["size"]) != [tw, th]:
        yield f"{e['path']}: metadata size {meta['size']} but texture is {tw}x{th}"
    if set(data["frames"]) != set(e["frames"]):
        yield f"{e['path']}: manifest frames differ from the property list"
    for name, frame in data["frames"].items():
        x, y, w, h = parse_rect(frame["frame"])
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > tw or y + h > th:
            yield f"{e['path']}: frame {name} {x},{y},{w},{h} outside {tw}x{th}"
        if parse_rect(frame["sourceSize"]) != [w, h]:
            yield f"{e['path']}: frame {name} source size differs from its rectangle"


def check_deterministic(source):
    generator = source / "tools" / "assets" / "generate.py"
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        for out in (a, b):
            run = subprocess.run([sys.executable, str(generator), "--out", out, "--jobs", "2"],
                             capture_output=True, text=True)
            if run.returncode != 0:
                yield f"generation failed: {run.stderr.strip()[-400:]}"
                return
        files_a = sorted(p.relative_to(a) for p in Path(a).rglob("*") if p.is_file() and ".stamps" not in p.parts)
        files_b = sorted(p.relative_to(b) for p in Path(b).rglob("*") if p.is_file() and ".stamps" not in p.parts)
        if files_a != files_b:
            yield "the two runs wrote different file sets"
        if len(files_a) < 100:
            yield f"only {len(files_a)} files generated"
        for rel in files_a:
            if (Path(b) / rel).is_file() and not filecmp.cmp(Path(a) / rel, Path(b) / rel, shallow=False):
                yield f"{rel}: bytes differ between two runs"


# The game screen's top bar: the level plate centred at 720 / 1.4, its number of 20-unit glyphs
# starting at 720 / 1.3, the pause button centred at 720 / 1.1 (the bar spans the screen).
PLATE_CENTRE, NUMBER_LEFT, GLYPH_W, PAUSE_CENTRE = 720 / 1.4, 720 / 1.3, 20, 720 / 1.1
LABEL_GAP = 8


def ink_columns(path):
    """The first and last column holding a visible pixel, and the picture's width."""
    surf = cairo.ImageSurface.create_from_png(str(path))
    w, h, stride, data = surf.get_width(), surf.get_height(), surf.get_stride(), surf.get_data()
    cols = [x for x in range(w) if any(data[y * stride + 4 * x + 3] > 32 for y in range(h))]
    return cols[0], cols[-1] + 1, w


def check_level_plate(root):
    first, last, w = ink_columns(candidates(root, "top_level.png")[0])
    word_end = PLATE_CENTRE - w / 2 + last
    if word_end > NUMBER_LEFT - LABEL_GAP:
        yield f"the plate's word ends at {word_end:.1f}, touching the level number at {NUMBER_LEFT:.1f}"
    first, last, w = ink_columns(candidates(root, "top_button.png")[0])
    pause_left = PAUSE_CENTRE - w / 2 + first
    number_end = NUMBER_LEFT + 3 * GLYPH_W
    if number_end > pause_left - LABEL_GAP:
        yield f"a three-digit level number ends at {number_end:.1f}, touching the pause button at {pause_left:.1f}"


# The praise words are read over the first levels' background, around the middle of the board.
PRAISE_WORDS = ["encourage_good.png", "encourage_great.png", "encourage_Excellent.png",
                "encourage_amazing.png"]
PRAISE_BACKGROUND = "background.jpg"
MIN_FILL_DISTANCE = 80  # RGB distance of a word's mean fill from the background's mean colour
MIN_OUTLINE_CONTRAST = 4.5  # luminance contrast of its outline against the background


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    low, high = sorted([luminance(a), luminance(b)])
    return (high + 0.05) / (low + 0.05)


def mean_colour(pixels):
    return tuple(sum(p[k] for p in pixels) / len(pixels) for k in range(3))


def word_colours(word):
    """The mean colour of the word's outline (solid pixels next to clear ones) and of its fill
    (solid pixels well inside the letters)."""
    w, h = word.size
    px = word.load()

    def solid_around(i, j, reach):
        return all(0 <= i + di < w and 0 <= j + dj < h and px[i + di, j + dj][3] >= 230
                   for di in (-reach, 0, reach) for dj in (-reach, 0, reach))

    def clear_near(i, j):
        return any(0 <= i + di < w and 0 <= j + dj < h and px[i + di, j + dj][3] < 16
                   for di in (-2, 0, 2) for dj in (-2, 0, 2))

    solid = [(i, j) for j in range(h) for i in range(w) if px[i, j][3] >= 230]
    outline = [px[i, j][:3] for i, j in solid if clear_near(i, j)]
    fill = [px[i, j][:3] for i, j in solid if solid_around(i, j, 6)]
    return mean_colour(outline), mean_colour(fill)


def check_praise_contrast(root):
    from PIL import Image
    sheet = candidates(root, "battleSundries.plist")[0]
    with open(sheet, "rb") as f:
        data = plistlib.load(f)
    texture = Image.open(sheet.parent / data["metadata"]["textureFileName"]).convert("RGBA")
    background = Image.open(candidates(root, PRAISE_BACKGROUND)[0]).convert("RGB")
    bw, bh = background.size
    board = background.crop((0, bh // 4, bw, 3 * bh // 4))
    back = mean_colour(list(board.getdata()))
    for name in PRAISE_WORDS:
        x, y, w, h = parse_rect(data["frames"][name]["frame"])
        outline, fill = word_colours(texture.crop((x, y, x + w, y + h)))
        distance = sum((fill[k] - back[k]) ** 2 for k in range(3)) ** 0.5
        if distance < MIN_FILL_DISTANCE:
            yield f"{name}: its fill is {distance:.0f} from the background's colour, below {MIN_FILL_DISTANCE}"
        if contrast(outline, back) < MIN_OUTLINE_CONTRAST:
            yield f"{name}: its outline's contrast is {contrast(outline, back):.2f}, below {MIN_OUTLINE_CONTRAST}"


# The aim guide's dots are read over the board of every level: each needs a part (its light body
# or its dark rim) that stands out from whatever background colour lies under the guide's sweep.
GUIDE_FRAMES = [f"point{i}.png" for i in range(6)]
GUIDE_ORIGIN = (360, 1280 - 213)  # the cannon's shooting point, in the background's pixels
GUIDE_REACH = 520  # the guide picture's height: how far up the board it reaches
MIN_GUIDE_CONTRAST = 3.0
MIN_GUIDE_READING_SHARE = 0.2  # of a dot's ink, the part that must reach that contrast
BACKGROUND_SAMPLES = 64  # background colours taken, spread from its darkest to its lightest


def relative_luminance(rgb):
    """Luminance (WCAG) of an array of sRGB colours in 0..255, last axis the channels."""
    import numpy as np
    v = np.asarray(rgb, dtype=float) / 255
    linear = np.where(v <= 0.03928, v / 12.92, ((v + 0.055) / 1.055) ** 2.4)
    return linear @ np.array([0.2126, 0.7152, 0.0722])


def guide_backgrounds(source):
    """The names of every level background the generator draws."""
    sys.path.insert(0, str(source / "tools" / "assets"))
    from groups import hud
    return [name for name, *_ in hud.BACKGROUNDS]


def swept_colours(background):
    """Background colours under the guide's sweep (a half disc above the cannon), from the
    darkest to the lightest."""
    import numpy as np
    pixels = np.asarray(background, dtype=float)
    ys, xs = np.mgrid[0:pixels.shape[0], 0:pixels.shape[1]]
    dx, dy = xs - GUIDE_ORIGIN[0], GUIDE_ORIGIN[1] - ys
    under = pixels[(dy >= 0) & (dx * dx + dy * dy <= GUIDE_REACH ** 2)]
    ordered = under[np.argsort(relative_luminance(under))]
    picks = np.linspace(0, len(ordered) - 1, BACKGROUND_SAMPLES).round().astype(int)
    return ordered[picks]


def guide_dots(frame):
    """The dots of a guide frame, each as its pixels' colours (N x 3) and opacities (N)."""
    import numpy as np
    pixels = np.asarray(frame, dtype=float)
    inked = pixels[:, :, 3] > 8
    rows = np.flatnonzero(inked.any(axis=1))
    dots, start = [], rows[0] if len(rows) else 0
    for a, b in zip(rows, list(rows[1:]) + [None]):
        if b is None or b != a + 1:
            block = pixels[start:a + 1][inked[start:a + 1]]
            dots.append((start, block[:, :3], block[:, 3] / 255))
            start = b
    return dots


def check_guide_contrast(root, source):
    import numpy as np
    from PIL import Image
    sheet = candidates(root, "battleSundries.plist")[0]
    with open(sheet, "rb") as f:
        data = plistlib.load(f)
    texture = Image.open(sheet.parent / data["metadata"]["textureFileName"]).convert("RGBA")
    for name in guide_backgrounds(source):
        back = swept_colours(Image.open(candidates(root, name)[0]).convert("RGB"))
        back_l = relative_luminance(back)
        for frame_name in GUIDE_FRAMES:
            x, y, w, h = parse_rect(data["frames"][frame_name]["frame"])
            for top, colours, alpha in guide_dots(texture.crop((x, y, x + w, y + h))):
                # Every pixel of the dot laid over every background colour: (backgrounds, pixels).
                seen = alpha[None, :, None] * colours[None] + (1 - alpha[None, :, None]) * back[:, None]
                seen_l = relative_luminance(seen)
                ratio = (np.maximum(seen_l, back_l[:, None]) + 0.05) / (
                    np.minimum(seen_l, back_l[:, None]) + 0.05)
                share = ((ratio >= MIN_GUIDE_CONTRAST) * alpha).sum(axis=1) / alpha.sum()
                worst = int(share.argmin())
                if share[worst] < MIN_GUIDE_READING_SHARE:
                    colour = ",".join(str(int(round(c))) for c in back[worst])
                    yield (f"{frame_name}, the dot {top} px from its top, on {name} ({colour}): "
                           f"{share[worst]:.0%} of it reaches {MIN_GUIDE_CONTRAST}:1 "
                           f"(best {ratio[worst].max():.2f}:1), below {MIN_GUIDE_READING_SHARE:.0%}")


def main():
    root, source = Path(sys.argv[1]), Path(sys.argv[2])
    files, frames, droplets = read_names(source / "tools" / "assets" / "data" / "names.txt")
    manifest = json.loads((root / "manifest.json").read_text())["assets"]
    checks = Checks()
    checks.run(f"every named file exists ({len(files)} names)", check_names(root, files))
    checks.run("bare names resolve to one file", check_unique(root, files))
    checks.run("game-scene sheets hold every frame the game names",
               check_frames(root, frames, GAME_SCENE_SHEETS))
    checks.run("droplet sheet holds the seven droplets", check_frames(root, droplets, [DROPLET_SHEET]))
    checks.run(f"manifest entries decode at their sizes ({len(manifest)} entries)",
               check_manifest(root, manifest))
    checks.run("the level plate keeps apart from its number and the pause button",
               check_level_plate(root))
    checks.run("the praise words stand out from the first levels' background",
               check_praise_contrast(root))
    checks.run("the aim guide's dots stand out from every level background",
               check_guide_contrast(root, source))
    checks.run("generating twice gives the same bytes", check_deterministic(source))
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())

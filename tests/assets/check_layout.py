#!/usr/bin/env python3
"""Checks generated pictures against where the screens put them, for faults a player would see:

- the booster bar leaves the swap button behind it wholly in view, and reaches the bottom edge;
- the map's star plate holds the star and the widest total, "330/330";
- the treasure scene's key counter leaves two digits clear of its key;
- the digits of every atlas stand close in a number without touching: a label steps one cell
  per digit, so a digit much narrower than its cell leaves a gap ("8 0");
- the points that float up from each scored bubble stay apart from their neighbours' at the
  top of their swell, and read over any burst: a dark outline all round a light fill.

The places are the game's fixed layout in design units (a 720 x 1280 screen, y up).

usage: check_layout.py ASSET_DIR
"""
import json
import sys
from pathlib import Path

import numpy as np
from PIL import Image

W, H = 720, 1280
SWAP = (240, 160)
BOOSTER_BAR = (W / 2, H / 14.5)
# The map's bottom bar: the star at b.w / 2.6, the total's right edge at b.w / 1.8, the sign at
# b.w / 1.75 and "330" from b.w / 1.7, in cells of 30 x 60.
STAR_CELL = 30
# The key count is centred on its counter in cells of 37.
KEY_CELL = 37
# Digits may leave on average at most this share of their cells empty, and none may fill its
# cell to the edge, where it would touch its neighbour.
MAX_DIGIT_GAP = 0.16
SOLID = 16  # alpha from which a pixel is seen
# Neighbouring bubbles in a row stand this far apart; their points swell to this share of their
# picture and must leave a gap of POINTS_GAP between them there.
BUBBLE_PITCH = 68
POINTS_SWELL = 1.2
POINTS_GAP = 2
POINTS = [10, 20, 30, 40, 50]
# The lightest a burst gets (its core): the outline must stand at OUTLINE_CONTRAST against it,
# and the fill at FILL_CONTRAST against the outline.
BURST_CORE = (1.0, 1.0, 0.85)
OUTLINE_CONTRAST = 4.5
FILL_CONTRAST = 3.0


def picture(root, folder, name):
    with Image.open(root / "picture" / folder / name) as image:
        return np.asarray(image.convert("RGBA")).astype(int)


def screen_alpha(pixels, centre):
    """The picture's alpha laid on a screen-sized array (row 0 at the top) at `centre`."""
    screen = np.zeros((H, W), int)
    h, w = pixels.shape[:2]
    left, top = round(centre[0] - w / 2), round(H - centre[1] - h / 2)
    for y in range(h):
        sy = top + y
        if 0 <= sy < H:
            xs = [(x, left + x) for x in range(w) if 0 <= left + x < W]
            if xs:
                screen[sy, xs[0][1]:xs[-1][1] + 1] = pixels[y, xs[0][0]:xs[-1][0] + 1, 3]
    return screen


def booster_bar(root):
    bar = screen_alpha(picture(root, "game", "bottom_bg2.png"), BOOSTER_BAR)
    button = screen_alpha(picture(root, "game", "barrel_button01.png"), SWAP)
    hidden = np.count_nonzero((bar >= SOLID) & (button >= SOLID))
    if hidden:
        yield f"the booster bar covers {hidden} pixels of the swap button"
    bare = np.count_nonzero(bar[H - 1] < 255)
    if bare:
        yield f"the booster bar leaves {bare} pixels of the screen's bottom row bare"


def darkest_run(row):
    """The first and last column of the run of columns darker than the row's median."""
    dark = row < np.median(row) - 10
    columns = np.nonzero(dark)[0]
    return (columns.min(), columns.max()) if columns.size else (0, -1)


def star_plate(root):
    bar = picture(root, "mainmenu", "bottom_bg.png")
    h, w = bar.shape[:2]
    row = bar[round(h - h / 2.2), :, :3].sum(axis=1) / 3
    left, right = darkest_run(row)
    star = picture(root, "mainmenu", "small_star.png")
    need_left = w / 2.6 - star.shape[1] / 2
    need_right = w / 1.7 + 3 * STAR_CELL
    if left > need_left or right < need_right:
        yield (f"the star plate spans x {left}..{right}, the star and 330/330 need "
               f"{need_left:.0f}..{need_right:.0f}")


def key_counter(root):
    counter = picture(root, "awardlayer", "box_button03.png")
    h, w = counter.shape[:2]
    band = counter[h // 4:h - h // 4, round(w / 2 - KEY_CELL):round(w / 2 + KEY_CELL), :3]
    # The counter's fill shades from top to bottom only: every column of the digits' place is
    # the middle one unless something is drawn there.
    middle = counter[h // 4:h - h // 4, w // 2:w // 2 + 1, :3]
    worst = np.abs(band - middle).max()
    if worst > 12:
        yield f"something is drawn where two digits of the key count go (differs by {worst})"


def ink_widths(atlas, cell):
    alpha = atlas[..., 3]
    return [np.count_nonzero(alpha[:, i * cell:(i + 1) * cell].max(axis=0) >= SOLID)
            for i in range(10)]


def digit_gaps(root):
    for rel, cell in atlases(root):
        with Image.open(root / rel) as image:
            atlas = np.asarray(image.convert("RGBA")).astype(int)
        widths = ink_widths(atlas, cell)
        # "1" is narrow in every typeface; the others set the spacing of a number.
        gap = cell - np.mean([w for i, w in enumerate(widths) if i != 1])
        if gap > MAX_DIGIT_GAP * cell:
            yield f"{rel}: digits leave {gap:.1f} of their {cell} wide cells empty"
        if max(widths) >= cell:
            yield f"{rel}: a digit fills its {cell} wide cell and touches its neighbour"


def luminance(rgb):
    """Relative luminance (WCAG) of sRGB values in 0..1, over the last axis."""
    lin = np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
    return lin @ np.array([0.2126, 0.7152, 0.0722])


def contrast(a, b):
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def sheet_frame(root, sheet, name):
    manifest = json.loads((root / "manifest.json").read_text())
    entries = manifest["assets"] if isinstance(manifest, dict) else manifest
    entry = next(e for e in entries if e["path"] == sheet)
    x, y, w, h = entry["frames"][name]
    with Image.open(root / sheet.replace(".plist", ".png")) as image:
        return np.asarray(image.convert("RGBA")).astype(int)[y:y + h, x:x + w]


def points_pictures(root):
    for points in POINTS:
        name = f"digital_{points}.png"
        pixels = sheet_frame(root, "effect/battleSundries.plist", name)
        alpha = pixels[..., 3]
        ink = np.count_nonzero(alpha.max(axis=0) >= SOLID)
        if ink * POINTS_SWELL > BUBBLE_PITCH - POINTS_GAP:
            yield (f"{name}: {ink} px of ink swell to {ink * POINTS_SWELL:.0f}, into the points "
                   f"of a neighbour {BUBBLE_PITCH} away")
        seen = alpha >= 200
        padded = np.pad(alpha, 1)
        # The rim: opaque pixels beside one that is not (a halo beyond it may be half clear).
        near_clear = np.zeros_like(seen)
        for dy, dx in ((0, 1), (1, 0), (1, 2), (2, 1)):
            near_clear |= padded[dy:dy + alpha.shape[0], dx:dx + alpha.shape[1]] < 200
        rim = seen & near_clear
        lum = luminance(pixels[..., :3] / 255)
        if not rim.any():
            yield f"{name}: no outline"
            continue
        # Most of the rim is dark; the fill is the lightest of the picture's opaque pixels.
        rim_lum = float(np.percentile(lum[rim], 75))
        fill_lum = float(np.percentile(lum[seen], 95))
        burst = float(luminance(np.array(BURST_CORE)))
        if contrast(rim_lum, burst) < OUTLINE_CONTRAST:
            yield (f"{name}: its outline stands at {contrast(rim_lum, burst):.1f}:1 against a "
                   f"burst's core, under {OUTLINE_CONTRAST}:1")
        if contrast(fill_lum, rim_lum) < FILL_CONTRAST:
            yield (f"{name}: its fill stands at {contrast(fill_lum, rim_lum):.1f}:1 against its "
                   f"outline, under {FILL_CONTRAST}:1")


def atlases(root):
    manifest = json.loads((root / "manifest.json").read_text())
    entries = manifest["assets"] if isinstance(manifest, dict) else manifest
    return [(e["path"], e["cell"][0]) for e in entries if e.get("kind") == "atlas"]


CHECKS = [
    ("the booster bar and the swap button", booster_bar),
    ("the map's star plate", star_plate),
    ("the treasure key counter", key_counter),
    ("the digits' spacing in every atlas", digit_gaps),
    ("the points of each scored bubble", points_pictures),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = Path(sys.argv[1])
    failed = 0
    for title, check in CHECKS:
        faults = list(check(root))
        print(f"{'FAIL' if faults else 'ok  '} {title}")
        for fault in faults:
            print(f"    {fault}")
        failed += bool(faults)
    print(f"{len(CHECKS) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the seven plain bubble colours stay apart for colour-blind players.

Each bubble is seen as a player with protanopia, deuteranopia or tritanopia would see it
(Machado, Oliveira and Fernandes 2009, full severity, applied in linear RGB), and every pair of
colours must differ in that view by its symbol or by its lightness:

- symbol: the white symbol's shape is cut out of the picture (the light region its dark outline
  encloses near the middle of the ball); two symbols differ when, laid on each other at their
  most alike offset (up to 2 pixels either way), their overlap is at most MAX_SYMBOL_OVERLAP of
  what they cover together (intersection over union);
- lightness: the ball's body (the lower half of a ring around the symbol) differs by at least
  MIN_LIGHTNESS_GAP in CIE L*.

A symbol smaller than MIN_SYMBOL_AREA pixels counts as no symbol. The pictures checked are the
generated bubbles and, with --game, the bubbles of a level as the real game draws them
(a headless screenshot cropped at each bubble of the dumped scene tree), once as the level
starts and once frozen by the freeze booster, whose frost must leave every symbol whole.

usage: check_colour_vision.py ASSET_DIR [--game BINARY] [--report]
       check_colour_vision.py --selftest
Exit 0 when every pair passes, 1 otherwise; --report prints every pair's figures.
"""
import argparse
import itertools
import json
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np
from PIL import Image

COLOURS = ["yellow", "violet", "blue", "red", "green", "orange", "grey"]
MAX_SYMBOL_OVERLAP = 0.65
MIN_LIGHTNESS_GAP = 20.0
MIN_SYMBOL_AREA = 60
SHIFT = 2
BUBBLE = 68
# A level whose board holds six of the seven colours among gold, stone, crystal and liquid.
LEVEL = 60
LEVEL_CLOCK = "2026-05-01 09:30:00"
# The game's top bar covers the board's top rows; a bubble reaching above this is left out.
TOP_BAR_BOTTOM = 1170

MACHADO = {
    "protanopia": np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779],
                            [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}
SRGB_TO_XYZ = np.array([[0.4124564, 0.3575761, 0.1804375],
                        [0.2126729, 0.7151522, 0.0721750],
                        [0.0193339, 0.1191920, 0.9503041]])
WHITE = np.array([0.95047, 1.0, 1.08883])


def to_linear(srgb):
    return np.where(srgb <= 0.04045, srgb / 12.92, ((srgb + 0.055) / 1.055) ** 2.4)


def simulate(linear, vision):
    """The linear RGB of `linear` (..., 3) as seen with `vision` (None: normal sight)."""
    if vision is None:
        return linear
    return np.clip(linear @ MACHADO[vision].T, 0, 1)


def lab(linear):
    xyz = linear @ SRGB_TO_XYZ.T / WHITE
    f = np.where(xyz > (6 / 29) ** 3, np.cbrt(xyz), xyz / (3 * (6 / 29) ** 2) + 4 / 29)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]),
                     200 * (f[..., 1] - f[..., 2])], axis=-1)


class Seen:
    """One bubble picture as a viewer sees it: its body's L* and its symbol's shape."""

    def __init__(self, rgba, vision):
        rgba = rgba.astype(float) / 255
        alpha = rgba[..., 3:]
        # The half-transparent rim looks as whatever lies behind it; only opaque pixels count.
        linear = simulate(to_linear(rgba[..., :3]), vision)
        self.lab = lab(linear)
        size = rgba.shape[0]
        yy, xx = np.mgrid[0:size, 0:size]
        c = (size - 1) / 2
        r = size / 2 - 1.5
        d = np.hypot(xx - c, yy - c)
        opaque = alpha[..., 0] > 0.98
        body = opaque & (d >= 0.6 * r) & (d <= 0.85 * r) & (yy > c)
        self.lightness = float(np.mean(self.lab[..., 0][body])) if body.any() else 0.0
        self.symbol = self._symbol(opaque & (d <= 0.62 * r), d <= 0.45 * r)

    def _symbol(self, disc, core):
        chroma = np.hypot(self.lab[..., 1], self.lab[..., 2])
        light = disc & (self.lab[..., 0] >= 88) & (chroma <= 28)
        best, best_core = np.zeros_like(light), 0
        for region in components(light):
            in_core = int(np.count_nonzero(region & core))
            if in_core > best_core:
                best, best_core = region, in_core
        return best


def components(mask):
    """The 4-connected regions of a boolean picture, each as a mask."""
    seen = np.zeros_like(mask)
    h, w = mask.shape
    for y0, x0 in zip(*np.nonzero(mask)):
        if seen[y0, x0]:
            continue
        region = np.zeros_like(mask)
        stack = [(y0, x0)]
        seen[y0, x0] = True
        while stack:
            y, x = stack.pop()
            region[y, x] = True
            for ny, nx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
                if 0 <= ny < h and 0 <= nx < w and mask[ny, nx] and not seen[ny, nx]:
                    seen[ny, nx] = True
                    stack.append((ny, nx))
        yield region


def overlap(a, b):
    """The largest intersection over union of two masks over small offsets of one of them."""
    if not a.any() or not b.any():
        return 1.0 if not a.any() and not b.any() else 0.0
    best = 0.0
    for dy in range(-SHIFT, SHIFT + 1):
        for dx in range(-SHIFT, SHIFT + 1):
            moved = np.roll(np.roll(b, dy, axis=0), dx, axis=1)
            union = np.count_nonzero(a | moved)
            best = max(best, np.count_nonzero(a & moved) / union)
    return best


def judge(pictures, vision):
    """Every pair's figures under `vision`: (a, b, symbol overlap, lightness gap, passes)."""
    seen = {name: Seen(rgba, vision) for name, rgba in pictures.items()}
    rows = []
    for a, b in itertools.combinations(pictures, 2):
        sa, sb = seen[a], seen[b]
        symbols = (np.count_nonzero(sa.symbol) >= MIN_SYMBOL_AREA
                   and np.count_nonzero(sb.symbol) >= MIN_SYMBOL_AREA)
        shared = overlap(sa.symbol, sb.symbol) if symbols else 1.0
        gap = abs(sa.lightness - sb.lightness)
        rows.append((a, b, shared, gap, shared <= MAX_SYMBOL_OVERLAP or gap >= MIN_LIGHTNESS_GAP))
    return rows


def check(title, pictures, report):
    failed = 0
    for vision in MACHADO:
        for a, b, shared, gap, ok in judge(pictures, vision):
            if not ok:
                failed += 1
            if report or not ok:
                verdict = "ok  " if ok else "FAIL"
                print(f"{verdict} {title} {vision:12} {a:>6}/{b:<6} symbol overlap {shared:.2f}"
                      f"  lightness gap {gap:5.1f}")
    print(f"{'ok  ' if not failed else 'FAIL'} {title}: {failed} pair(s) alike")
    return failed == 0


def bubble_pictures(asset_dir):
    pictures = {}
    for name in COLOURS:
        with Image.open(asset_dir / "picture/game" / f"bubble_{name}3.png") as picture:
            pictures[name] = np.asarray(picture.convert("RGBA"))
    return pictures


def board_bubbles(tree):
    """(colour, x, y) of every plain bubble in a dumped scene tree, in design units."""
    stack = [tree]
    while stack:
        node = stack.pop()
        stack.extend(node["children"])
        image = node.get("image") or ""
        if node["type"] == "Bubble" and node["visible"] and image.startswith("bubble_") \
                and image.endswith("3.png"):
            yield image[len("bubble_"):-len("3.png")], node["x"], node["y"]


def level_pictures(game, asset_dir, work, frozen=False):
    """Per colour, the bubble as the game draws it on a level: the pixel-wise median of every
    whole bubble of that colour cropped from a headless screenshot. Frozen: the freeze booster
    tapped once play runs, and the picture taken once its frost has swept the whole board."""
    shot, tree = work / "level.png", work / "level.json"
    script = work / "script.txt"
    freeze = ["store BombItemEnable5 true", "store BombCount5 1"] if frozen else []
    after = ["tap-node 612", "wait 1.5"] if frozen else []
    script.write_text("\n".join([f"clock {LEVEL_CLOCK}", *freeze, f"level {LEVEL}", "wait 3",
                                  *after, f"screenshot {shot}", f"dump-tree {tree}"]) + "\n")
    run = subprocess.run([str(game), "--headless", "--script", str(script), "--userdir",
                          str(work / "user"), "--assets", str(asset_dir), "--frame", "720x1280",
                          "--log", str(work / "game.log")], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"check_colour_vision: the game failed: {run.stdout}{run.stderr}")
    frame = np.asarray(Image.open(shot).convert("RGBA"))
    height, width = frame.shape[:2]
    crops = {}
    half = BUBBLE // 2
    for colour, x, y in board_bubbles(json.loads(tree.read_text())):
        left, top = round(x) - half, height - round(y) - half
        if left < 0 or left + BUBBLE > width or top + BUBBLE > height \
                or y + half > TOP_BAR_BOTTOM or y - half < 0:
            continue
        crops.setdefault(colour, []).append(frame[top:top + BUBBLE, left:left + BUBBLE])
    return {c: np.median(np.stack(crops[c]), axis=0).astype(np.uint8)
            for c in COLOURS if c in crops}


def selftest():
    """The check must pass the game's own kind of pair and fail a deliberately bad one."""
    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools/assets"))
    from lib import draw

    def picture(rgb, sym):
        surf = draw.bubble(BUBBLE, rgb, sym)
        bgra = np.ndarray((BUBBLE, BUBBLE, 4), np.uint8, surf.get_data(),
                          strides=(surf.get_stride(), 4, 1))
        return bgra[..., [2, 1, 0, 3]].copy()

    red, green = (0.92, 0.16, 0.20), (0.50, 0.42, 0.10)
    cases = [
        # Red and an olive green of the same lightness to a red-blind eye, both with a heart.
        ("same symbol, same lightness",
         {"red": picture(red, "heart"), "olive": picture(green, "heart")}, False),
        ("different symbols",
         {"red": picture(red, "heart"), "olive": picture(green, "leaf")}, True),
        ("same symbol, far apart in lightness",
         {"red": picture(red, "heart"), "pale": picture((0.98, 0.90, 0.55), "heart")}, True),
        ("no symbol, same lightness",
         {"red": picture(red, None), "olive": picture(green, None)}, False),
    ]
    wrong = 0
    for title, pictures, expected in cases:
        got = all(ok for ok in (r[4] for r in judge(pictures, "protanopia")))
        print(f"{'ok  ' if got == expected else 'FAIL'} selftest {title}: "
              f"{'passes' if got else 'fails'}, expected to {'pass' if expected else 'fail'}")
        wrong += got != expected
    return wrong == 0


def main():
    parser = argparse.ArgumentParser(usage=__doc__.split("usage: ")[1].split("\n")[0])
    parser.add_argument("asset_dir", type=Path, nargs="?")
    parser.add_argument("--game", type=Path)
    parser.add_argument("--report", action="store_true")
    parser.add_argument("--selftest", action="store_true")
    args = parser.parse_args()
    if args.selftest:
        return 0 if selftest() else 1
    if not args.asset_dir:
        parser.error("ASSET_DIR is needed")
    ok = check("pictures", bubble_pictures(args.asset_dir), args.report)
    for frozen in ((False, True) if args.game else ()):
        title = f"level {LEVEL}{' frozen' if frozen else ''}"
        with tempfile.TemporaryDirectory() as work:
            drawn = level_pictures(args.game, args.asset_dir, Path(work), frozen)
        if len(drawn) < 5:
            print(f"FAIL {title}: only {sorted(drawn)} found whole on the board")
            ok = False
        else:
            ok = check(title, drawn, args.report) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

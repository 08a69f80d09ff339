#!/usr/bin/env python3
"""Checks generated pictures against where the screens put them, for faults a player would see:

- the booster bar leaves the swap button behind it wholly in view, and reaches the bottom edge;
- the map's star plate holds the star and the widest total, "330/330";
- the treasure scene's key counter leaves two digits clear of its key;
- the digits of every atlas stand close in a number without touching: a label steps one cell
  per digit, so a digit much narrower than its cell leaves a gap ("8 0"); their light bodies
  (the outline does not show on a dark plate) fill their cells, each centred in its cell;
- the lives bar's "Full" is set like the countdown's digits beside it;
- the map's level numbers stand in the middle of their bubbles;
- every dialog box's top rim runs through its close button;
- the pre-level dialog's price buttons keep gaps, a marked one wears a tick, and "Level" ends a
  word space before a two-digit number;
- the no-lives text panel stands clear of the Buy Lives button;
- the treasure scene's Buy Keys leaves the key count readable and shows its price;
- the fox's outlined parts, drawn at the screens' scales, and the wings keep soft edges, not
  stairs or dots; the fox stands on a soft shadow that stays on the ground.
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


# A digit's light body: opaque and bright (its fill), unlike its dark outline.
def bodies(pixels):
    return (pixels[..., 3] >= 128) & (pixels[..., :3].max(axis=2) >= 160)


# The light bodies of the digits other than the narrow "1" fill at least this share of their
# cells, and stand centred in them within a pixel and a half.
MIN_BODY = 0.75
MAX_OFF_CENTRE = 1.5


def digit_bodies(root):
    for rel, cell in atlases(root):
        body = bodies(picture_at(root / rel))
        widths, offsets = [], []
        for i in range(10):
            columns = np.nonzero(body[:, i * cell:(i + 1) * cell].any(axis=0))[0]
            widths.append(columns.max() - columns.min() + 1)
            offsets.append(columns.min() - (cell - 1 - columns.max()))
        share = np.mean([w for i, w in enumerate(widths) if i != 1]) / cell
        if share < MIN_BODY:
            yield f"{rel}: the digits' bodies fill {share:.2f} of their {cell} wide cells"
        worst = max(offsets, key=abs)
        if abs(worst) > MAX_OFF_CENTRE * 2:
            yield f"{rel}: a digit stands {worst / 2:+.1f} off its cell's middle"


def picture_at(path):
    with Image.open(path) as image:
        return np.asarray(image.convert("RGBA")).astype(int)


def body_rows(body):
    rows = np.nonzero(body.any(axis=1))[0]
    return rows.max() - rows.min() + 1


def full_sign(root):
    """"Full" replaces the countdown's digits: the same body height, fill and outline."""
    atlas = picture_at(root / "picture/mainmenu/checkpoint_top_digital.png")
    full = picture_at(root / "picture/mainmenu/checkpoint_top_digital2.png")
    digits = atlas[:, :20 * 10]
    d_body, f_body = bodies(digits), bodies(full)
    if not f_body.any():
        yield "the full sign has no light body"
        return
    dh, fh = body_rows(bodies(atlas[:, 20:40])), body_rows(f_body[:, :])
    # "F", "u" and "l" stand no taller than a digit; "F" and "l" as tall as one.
    if abs(dh - fh) > 2:
        yield f"the full sign's letters are {fh} high, the digits {dh}"
    d_fill, f_fill = digits[d_body][:, :3].mean(axis=0), full[f_body][:, :3].mean(axis=0)
    if np.abs(d_fill - f_fill).max() > 12:
        yield f"the full sign's fill {f_fill.round()} is not the digits' {d_fill.round()}"


def bubble_centre(root):
    """The level number is set 15 above the button's middle: the bubble's widest row."""
    button = picture_at(root / "picture/mainmenu/with_concern00.png")
    h = button.shape[0]
    opaque = button[..., 3] >= 128
    widths = opaque[:h * 3 // 4].sum(axis=1)
    rows = np.nonzero(widths == widths.max())[0]
    centre = (rows.min() + rows.max()) / 2 + 0.5
    if abs(centre - (h / 2 - 15)) > 2:
        yield f"the bubble's middle is {h / 2 - centre:.1f} above the button's, its number 15"


# The close buttons as the dialogs place them: box -> (share of width, share of height).
CLOSE_AT = {
    "otherlayer/pop_up_box_bg.png": (1 / 1.2, 1 / 1.08),
    "otherlayer/pop_up_box2_bg.png": (1 / 1.2, 1 / 1.12),
    "otherlayer/shop_box_bg.png": (1 / 1.1, 1 / 1.27),
    "otherlayer/pay_shop_bg.png": (1 / 1.2, 1 / 1.08),
    "otherlayer/pay_shop_gift_bg.png": (1 / 1.2, 1 / 1.08),
    "otherlayer/recommend_bg.png": (582 / 700, 584 / 660),
}
# The boxes' wooden rim is this deep from the panel's top edge.
RIM = 18


def close_on_rim(root):
    for rel, (fx, fy) in CLOSE_AT.items():
        box = picture_at(root / "picture" / rel)
        h, w = box.shape[:2]
        column = box[:, round(w * fx), 3]
        edge = np.nonzero(column >= 200)[0].min()
        centre = h - h * fy
        if not edge <= centre <= edge + RIM:
            yield (f"{rel}: the close button's middle is {centre - edge:.0f} below the top "
                   f"rim's edge, not on the rim")


# The pre-level dialog's offers stand at these shares of its box's width.
OFFERS = (1 / 3.4, 1 / 1.98, 1 / 1.4)
MIN_PILL_GAP = 10


def price_pills(root):
    box = picture_at(root / "picture/otherlayer/pop_up_box_bg.png")
    bw = box.shape[1]
    step = min(b - a for a, b in zip(OFFERS, OFFERS[1:])) * bw
    marked = None
    for name in ("level_button_price2.png", "level_button_price2_on.png"):
        pill = picture_at(root / "picture/otherlayer" / name)
        columns = np.nonzero((pill[..., 3] >= SOLID).any(axis=0))[0]
        gap = step - (columns.max() - columns.min() + 1)
        if gap < MIN_PILL_GAP:
            yield f"{name}: neighbouring price buttons stand {gap:.0f} apart"
        marked = pill
    normal = picture_at(root / "picture/otherlayer/level_button_price2.png")
    white = lambda p: np.count_nonzero((p[..., :3].min(axis=2) >= 235) & (p[..., 3] == 255))
    if white(marked) - white(normal) < 150:
        yield "a marked price button wears no tick"


# "Level" is centred at bw / 2.2 and its number, in cells of 35, at bw / 1.5.
def level_title(root):
    box = picture_at(root / "picture/otherlayer/pop_up_box_bg.png")
    title = picture_at(root / "picture/otherlayer/level_title_level.png")
    atlas = picture_at(root / "picture/otherlayer/level_title_digital.png")
    bw = box.shape[1]
    columns = np.nonzero((title[..., 3] >= SOLID).any(axis=0))[0]
    word_end = bw / 2.2 - title.shape[1] / 2 + columns.max() + 1
    for digits, low, high in ((2, 8, 30), (3, 2, 30)):
        first = np.nonzero((atlas[:, 35:70, 3] >= SOLID).any(axis=0))[0].min()
        number_start = bw / 1.5 - digits * 35 / 2 + first
        gap = number_start - word_end
        if not low <= gap <= high:
            yield f"\"Level\" ends {gap:.0f} before a {digits}-digit number ({low} to {high})"


def no_lives_panel(root):
    box = picture_at(root / "picture/otherlayer/pop_up_box2_bg.png")
    panel = picture_at(root / "picture/otherlayer/failure_box_bg.png")
    button = picture_at(root / "picture/otherlayer/pop_up_box2_button01.png")
    bh = box.shape[0]
    rows = np.nonzero((panel[..., 3] >= SOLID).any(axis=1))[0]
    panel_foot = bh / 2 + panel.shape[0] / 2 - rows.max() - 1
    rows = np.nonzero((button[..., 3] >= SOLID).any(axis=1))[0]
    button_top = bh / 6 + button.shape[0] / 2 - rows.min()
    if panel_foot - button_top < 20:
        yield f"the text panel stands {panel_foot - button_top:.0f} above Buy Lives"


def buy_keys(root):
    """Buy Keys at W / 3 beside the key counter at W / 4, both at H / 18."""
    for name in ("box_button04.png", "box_button04_on.png"):
        button = picture_at(root / "picture/awardlayer" / name)
        screen = screen_alpha(button, (W / 3, H / 18))
        digits = screen[:, round(W / 4 - KEY_CELL):round(W / 4 + KEY_CELL)]
        if np.count_nonzero(digits >= SOLID):
            yield f"{name} covers the key count's two digits"
        # The nut's pale golden heart, a colour the orange button itself never takes.
        nut = ((button[..., 0] >= 245) & (button[..., 1] >= 220) & (button[..., 2] >= 110)
               & (button[..., 2] <= 200) & (button[..., 3] >= 200))
        if np.count_nonzero(nut) < 20:
            yield f"{name} shows no gold nut by a price"


def sampled(image, scale):
    """The picture as the renderer draws it at `scale`: one bilinear sample per screen pixel."""
    w, h = image.size
    size = (max(1, round(w * scale)), max(1, round(h * scale)))
    return np.asarray(image.transform(size, Image.AFFINE, (1 / scale, 0, 0, 0, 1 / scale, 0),
                                      resample=Image.BILINEAR)).astype(int)


def soft_edge_share(pixels, border=3):
    """Of the pixels on a picture's silhouette (seen, beside one unseen), the share that is
    partly transparent: an anti-aliased edge fades, a ragged one steps from nothing to solid.
    The picture's own border, where a wing's root is cut on purpose, may be left out."""
    alpha = pixels[..., 3]
    seen = alpha >= SOLID
    pad = np.pad(seen, 1)
    edge = seen & ~(pad[:-2, 1:-1] & pad[2:, 1:-1] & pad[1:-1, :-2] & pad[1:-1, 2:])
    if border:
        edge[:border] = edge[-border:] = False
        edge[:, :border] = edge[:, -border:] = False
    return np.count_nonzero(edge & (alpha < 200)) / max(1, np.count_nonzero(edge))


# The title draws the fox at 0.42 of its parts, the board at 0.5; the wings at their size.
FOX_SCALES = (0.42, 0.5)
FOX_OUTLINED = ("bb_head.png", "bb_ear.png", "bb_body.png", "bb_arm.png", "bb_leg.png",
                "bb_tail.png")
WINGS = ("maincover/wing01.png", "maincover/wing02.png", "mainmenu/wing03.png",
         "mainmenu/wing04.png")
MIN_SOFT_EDGE = 0.9


def sheet_frames(root, rel):
    manifest = json.loads((root / "manifest.json").read_text())
    entries = manifest["assets"] if isinstance(manifest, dict) else manifest
    return next(e for e in entries if e["path"] == rel)["frames"]


def clean_edges(root):
    with Image.open(root / "armature/bb0.png") as image:
        texture = image.convert("RGBA")
    frames = sheet_frames(root, "armature/bb0.plist")
    for name in FOX_OUTLINED:
        x, y, w, h = frames[name]
        part = texture.crop((x, y, x + w, y + h))
        for scale in FOX_SCALES:
            share = soft_edge_share(sampled(part, scale), border=0)
            if share < MIN_SOFT_EDGE:
                yield f"the fox's {name} at {scale}: only {share:.2f} of its rim is soft"
    for rel in WINGS:
        share = soft_edge_share(picture(root, *rel.split("/")))
        if share < MIN_SOFT_EDGE:
            yield f"{rel}: only {share:.2f} of its rim is soft"


def fox_shadow(root):
    frames = sheet_frames(root, "armature/bb0.plist")
    if "bb_shadow.png" not in frames:
        yield "the fox has no shadow"
        return
    bones = json.loads((root / "armature/bb.ExportJson").read_text())["armatures"][0]["bones"]
    shadow = next((b for b in bones if b["frame"] == "bb_shadow.png"), None)
    root_bone = next(b for b in bones if not b["parent"])
    if shadow is None or shadow["parent"] != root_bone["name"]:
        yield "the shadow is not on the fox's stand, so it would hop with him"
    elif shadow["z"] >= min(b["z"] for b in bones if b is not shadow and b["frame"]):
        yield "the shadow is not drawn under every part of the fox"
    with Image.open(root / "armature/bb0.png") as image:
        x, y, w, h = frames["bb_shadow.png"]
        alpha = np.asarray(image.convert("RGBA").crop((x, y, x + w, y + h)))[..., 3].astype(int)
    if alpha.max() > 140 or alpha[h // 2, 0] > 8 or alpha[h // 2, w - 1] > 8:
        yield "the shadow is not soft: too dark, or cut at its ends"


CHECKS = [
    ("the booster bar and the swap button", booster_bar),
    ("the map's star plate", star_plate),
    ("the treasure key counter", key_counter),
    ("the digits' spacing in every atlas", digit_gaps),
    ("the points of each scored bubble", points_pictures),
    ("the digits' bodies fill their cells", digit_bodies),
    ("the lives bar's \"Full\" in the digits' style", full_sign),
    ("the map's level numbers in their bubbles' middle", bubble_centre),
    ("every dialog's close button on its box's rim", close_on_rim),
    ("the pre-level price buttons: gaps and a tick", price_pills),
    ("the pre-level title beside its number", level_title),
    ("the no-lives text panel clear of Buy Lives", no_lives_panel),
    ("Buy Keys beside the key counter, with its price", buy_keys),
    ("soft edges on the fox and the wings", clean_edges),
    ("a soft shadow under the fox", fox_shadow),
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

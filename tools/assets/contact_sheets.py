#!/usr/bin/env python3
"""Draws contact sheets of the generated pictures for review: one PNG per group.

usage: contact_sheets.py ASSET_DIR OUT_DIR
Pictures are grouped by name (see GROUPS); every frame sheet gets a sheet of its own frames.
Large pictures are scaled down to fit their tile; each tile is labelled with the name and size.
"""
import json
import re
import sys
from pathlib import Path

import cairo

GROUPS = [
    ("bubbles", r"^bubble|^small_bubble"),
    ("cannon", r"^barrel|^platform|^house|^line\d|^point"),
    ("hud", r"^top|^bottom"),
    ("boosters", r"^shop_icon(0[2-9]|1\d|20)|^lock|^level_button_price"),
    ("dialogs", r"^pop_up|^pause|^failure|^through|^level_(?!button_price)|^button_close|^shop_(?!icon)|^pay_|"
                r"^recommend|^transl|^transparent"),
    ("map", r"^checkpoint|^with_|^wing0[34]|^masonry|^gold|^button_return|^box_button01|"
            r"^gift_point|^small_star"),
    ("title", r"^navigation|^wing0[12]|^button_ranking"),
    ("loading", r"^loading"),
    ("treasure", r"^box_|^scanning"),
    ("backgrounds", r"^background"),
    ("atlases", r"digital"),
]
TILE = 200


def natural(name):
    """Sort key that puts "frame2" before "frame10"."""
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


def load(path):
    if path.suffix == ".png":
        return cairo.ImageSurface.create_from_png(str(path))
    from PIL import Image
    img = Image.open(path).convert("RGBA")
    data = bytearray(img.tobytes("raw", "BGRA"))
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, img.width, img.height)


def render(title, items, out_path):
    """items: list of (label, surface, (x, y, w, h) or None)."""
    cols = 6
    rows = max(1, (len(items) + cols - 1) // cols)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * TILE, rows * (TILE + 30) + 40)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.82, 0.84, 0.86)
    ctx.paint()
    ctx.select_font_face("Liberation Sans", 0, 1)
    ctx.set_font_size(22)
    ctx.set_source_rgb(0, 0, 0)
    ctx.move_to(8, 28)
    ctx.show_text(title)
    for i, (label, img, rect) in enumerate(items):
        x0, y0 = (i % cols) * TILE, 40 + (i // cols) * (TILE + 30)
        for cy in range(0, TILE, 20):
            for cx in range(0, TILE, 20):
                shade = 0.72 if (cx + cy) // 20 % 2 else 0.62
                ctx.set_source_rgb(shade, shade, shade)
                ctx.rectangle(x0 + cx, y0 + cy, 20, 20)
                ctx.fill()
        sx, sy, w, h = rect or (0, 0, img.get_width(), img.get_height())
        scale = min(1.0, (TILE - 8) / max(w, h))
        ctx.save()
        ctx.translate(x0 + (TILE - w * scale) / 2, y0 + (TILE - h * scale) / 2)
        ctx.scale(scale, scale)
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        ctx.set_source_surface(img, -sx, -sy)
        ctx.paint()
        ctx.restore()
        ctx.set_font_size(11)
        ctx.set_source_rgb(0, 0, 0)
        ctx.move_to(x0 + 4, y0 + TILE + 13)
        ctx.show_text(label[:34])
        ctx.move_to(x0 + 4, y0 + TILE + 26)
        ctx.show_text(f"{w}x{h}")
    surf.write_to_png(str(out_path))


def main():
    assets, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    entries = json.loads((assets / "manifest.json").read_text())["assets"]
    pictures = [e for e in entries if e["kind"] in ("image", "atlas")]
    for group, pattern in GROUPS:
        chosen = [e for e in pictures if re.search(pattern, Path(e["path"]).name)]
        items = [(Path(e["path"]).name, load(assets / e["path"]), None) for e in chosen]
        if items:
            render(group, items, out / f"{group}.png")
    for e in entries:
        if e["kind"] == "sheet":
            texture = load(assets / e["texture"])
            frames = sorted(e["frames"].items(), key=lambda kv: natural(kv[0]))
            items = [(n, texture, tuple(r)) for n, r in frames]
            render(Path(e["path"]).name, items, out / f"sheet_{Path(e['path']).stem}.png")
    print(f"contact sheets written to {out}")


if __name__ == "__main__":
    main()

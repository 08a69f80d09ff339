#!/usr/bin/env python3
"""Draws the game's icon, the fox's face in a glossy bubble, for the desktop's menus: PNGs at
the hicolor theme's sizes and one scalable SVG, all from the same drawing.

Usage: icon.py OUT_DIR  (writes OUT_DIR/<N>x<N>/apps/pipplefox.png and
OUT_DIR/scalable/apps/pipplefox.svg)
"""
import math
import sys
from pathlib import Path

import cairo

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tools" / "assets"))
from lib import draw  # noqa: E402

SIZES = (48, 64, 128, 256)
DESIGN = 256.0  # the drawing's own units; each output scales it
BUBBLE = (0.15, 0.52, 0.98)  # the game's blue bubble


def paint(ctx, size):
    ctx.scale(size / DESIGN, size / DESIGN)
    draw.glossy_ball(ctx, 128, 128, 120, BUBBLE)
    draw.fox_face(ctx, 128, 146, 88)
    for side in (-1, 1):
        draw.ellipse(ctx, 128 + side * 30, 134, 9, 12)
        ctx.set_source_rgb(*draw.INK)
        ctx.fill()
        draw.ellipse(ctx, 125 + side * 30, 129, 3, 4)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    draw.ellipse(ctx, 128, 214, 10, 7)
    ctx.set_source_rgb(*draw.INK)
    ctx.fill()
    # The gloss again, faintly, so the fox sits inside the bubble rather than on it.
    draw.ellipse(ctx, 84, 64, 34, 16)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.fill()
    ctx.arc(128, 128, 118, 0, 2 * math.pi)
    ctx.set_line_width(4)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.stroke()


def main():
    out = Path(sys.argv[1])
    for size in SIZES:
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        paint(cairo.Context(surf), size)
        path = out / f"{size}x{size}" / "apps" / "pipplefox.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        surf.write_to_png(str(path))
    path = out / "scalable" / "apps" / "pipplefox.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    svg = cairo.SVGSurface(str(path), DESIGN, DESIGN)
    paint(cairo.Context(svg), DESIGN)
    svg.finish()


if __name__ == "__main__":
    main()

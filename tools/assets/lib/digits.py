"""Digit atlases: one row of eleven equal cells, "0" to "9" and then the ":" cell.

The engine's digit labels map character c to cell (c - '0'), so ":" (the character after "9")
takes the eleventh cell; each atlas draws there the sign its screen shows (colon, times, slash).
"""
import math

from lib import draw


def _sign(ctx, sign, cx, cy, cw, ch, fill, outline):
    ctx.new_path()
    if sign == "colon":
        r = max(2.0, cw * 0.12)
        for dy in (-ch * 0.17, ch * 0.17):
            ctx.arc(cx, cy + dy, r, 0, 2 * math.pi)
            ctx.new_sub_path()
    elif sign == "times":
        t = cw * 0.12
        s = min(cw, ch) * 0.3
        for a in (math.pi / 4, -math.pi / 4):
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(a)
            ctx.rectangle(-s, -t, 2 * s, 2 * t)
            ctx.restore()
    elif sign == "slash":
        t = cw * 0.1
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(math.radians(20))
        ctx.rectangle(-t, -ch * 0.36, 2 * t, ch * 0.72)
        ctx.restore()
    else:
        raise ValueError(f"digits: unknown sign {sign}")
    ctx.set_line_width(max(2.0, cw * 0.12))
    ctx.set_line_join(1)
    ctx.set_source_rgb(*outline)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*fill)
    ctx.fill()


# The digits' font size as a share of the cell's height: the screens size their badges and
# plates for digits this tall.
HEIGHT = 0.86
# A label steps one cell per digit whatever its glyph, so digits narrower than their cell stand
# apart ("8 0"); they are widened up to this much to fill it.
MAX_WIDEN = 1.3


def _digit_fit(cw, ch, line):
    """The one font size and widening of every digit of a cw x ch atlas: HEIGHT of the cell
    unless the widest digit with its outline would then leave no pixel either side, and widened
    until it does."""
    probe, ctx = draw.surface(1, 1)
    draw.set_font(ctx, 100)
    widest = max(ctx.text_extents(str(i)).width for i in range(10)) / 100
    size = min(ch * HEIGHT, (cw - line - 2) / widest)
    widen = min(MAX_WIDEN, (cw - 2) / (widest * size + line))
    return size, max(1.0, widen)


def atlas(cw, ch, sign="colon", fill=(1, 1, 1), outline=draw.INK):
    """Returns the atlas surface: 11 cells of cw x ch."""
    surf, ctx = draw.surface(cw * 11, ch)
    line = max(2.0, ch * 0.1)
    size, widen = _digit_fit(cw, ch, line)
    for i in range(10):
        ctx.save()
        ctx.translate(cw * i + cw / 2, ch / 2)
        ctx.scale(widen, 1)
        draw.text(ctx, str(i), 0, 0, size, fill, outline, line=line)
        ctx.restore()
    _sign(ctx, sign, cw * 10 + cw / 2, ch / 2, cw, ch, fill, outline)
    return surf


def entry(out, rel, cw, ch, sign="colon", fill=(1, 1, 1), outline=draw.INK):
    e = draw.image_entry(out, rel, atlas(cw, ch, sign, fill, outline))
    e.update({"kind": "atlas", "cell": [cw, ch], "cells": 11})
    return e

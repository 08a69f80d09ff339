"""Digit atlases: one row of eleven equal cells, "0" to "9" and then the ":" cell.

The engine's digit labels map character c to cell (c - '0'), so ":" (the character after "9")
takes the eleventh cell; each atlas draws there the sign its screen shows (colon, times, slash).
"""
import math

from lib import draw


def _sign(ctx, sign, cx, cy, cw, ch, fill, outline):
    ctx.new_path()
    if sign == "colon":
        r = max(2.0, cw * 0.17)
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
# A label steps one cell per digit whatever its glyph, so a digit's light body must fill its
# cell or a number falls apart ("2 0"): each digit is widened, up to this much, until its body
# and a thin outline leave one pixel either side.
MAX_WIDEN = 1.6
MARGIN = 1.0


def outline_width(ch):
    """The digits' outline: thin, so that on a dark plate, where it does not show, the light
    body still fills the cell."""
    return max(1.5, ch * 0.05)


def _natural_widths():
    probe, ctx = draw.surface(1, 1)
    draw.set_font(ctx, 100)
    return [ctx.text_extents(str(i)).width / 100 for i in range(10)]


def digit_fit(cw, ch):
    """The font size of a cw x ch atlas and the widening of each digit: HEIGHT of the cell unless
    the widest digit would then not fit, each digit (but the narrow "1", which takes the others'
    middle widening) widened to the same body width."""
    line = outline_width(ch)
    widths = _natural_widths()
    body = cw - 2 * MARGIN - line
    size = min(ch * HEIGHT, body / max(widths))
    widen = [min(MAX_WIDEN, max(1.0, body / (w * size))) for w in widths]
    others = sorted(widen[i] for i in range(10) if i != 1)
    widen[1] = others[len(others) // 2]
    return size, widen, line


def _glyphs(ctx, words, cx, cy, size, widen, line, fill, outline):
    """Words with their ink centred on (cx, cy), widened by `widen`; the outline is stroked with
    a round pen after the widening, so it is as thick on the sides as on top."""
    draw.set_font(ctx, size)
    ext = ctx.text_extents(words)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(widen, 1)
    ctx.new_path()
    ctx.move_to(-ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing)
    ctx.text_path(words)
    ctx.restore()
    ctx.set_line_join(1)
    ctx.set_line_width(line)
    ctx.set_source_rgb(*outline)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*fill)
    ctx.fill()


def atlas(cw, ch, sign="colon", fill=(1, 1, 1), outline=draw.INK):
    """Returns the atlas surface: 11 cells of cw x ch."""
    surf, ctx = draw.surface(cw * 11, ch)
    size, widen, line = digit_fit(cw, ch)
    for i in range(10):
        _glyphs(ctx, str(i), cw * i + cw / 2, ch / 2, size, widen[i], line, fill, outline)
    _sign(ctx, sign, cw * 10 + cw / 2, ch / 2, cw, ch, fill, outline)
    return surf


def word(words, cw, ch, fill=(1, 1, 1), outline=draw.INK):
    """A word set in the digits' style of a cw x ch atlas (its font size, widening and outline),
    on a picture one cell high, for signs that stand among that atlas's numbers."""
    size, widen, line = digit_fit(cw, ch)
    stretch = sorted(widen)[5]
    probe, pctx = draw.surface(1, 1)
    draw.set_font(pctx, size)
    w = int(pctx.text_extents(words).width * stretch + line + 2 * MARGIN + 2)
    surf, ctx = draw.surface(w, ch)
    _glyphs(ctx, words, w / 2, ch / 2, size, stretch, line, fill, outline)
    return surf


def entry(out, rel, cw, ch, sign="colon", fill=(1, 1, 1), outline=draw.INK):
    e = draw.image_entry(out, rel, atlas(cw, ch, sign, fill, outline))
    e.update({"kind": "atlas", "cell": [cw, ch], "cells": 11})
    return e

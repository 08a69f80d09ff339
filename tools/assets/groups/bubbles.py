"""Bubbles of every kind (68 x 68), the droplet sheet and the liquid colour-change sheet."""
import math

import cairo

from lib import draw

SIZE = 68
GAME = "picture/game"


def _plain(name):
    rgb = draw.HUES[name]
    return draw.bubble(SIZE, rgb, draw.SYMBOLS[name])


def _gold():
    surf, ctx = draw.surface(SIZE, SIZE)
    draw.glossy_ball(ctx, 34, 34, 32.5, (0.62, 0.42, 0.20))
    draw.nut(ctx, 34, 36, 19)
    return surf


def _rainbow():
    surf, ctx = draw.surface(SIZE, SIZE)
    c, r = 34, 32.5
    draw.rainbow_ball(ctx, c, c, r, 12)
    return surf


def _bomb(big):
    surf, ctx = draw.surface(SIZE, SIZE)
    rgb = (0.22, 0.22, 0.28) if not big else (0.35, 0.1, 0.12)
    r = 24 if not big else 28.5
    cy = 38 if not big else 36
    draw.glossy_ball(ctx, 34, cy, r, rgb)
    ctx.rectangle(29, cy - r - 5, 10, 8)
    ctx.set_source_rgb(0.5, 0.5, 0.55)
    ctx.fill()
    ctx.move_to(34, cy - r - 5)
    ctx.curve_to(38, cy - r - 12, 44, cy - r - 6, 48, cy - r - 12)
    ctx.set_line_width(2.5)
    ctx.set_source_rgb(0.6, 0.45, 0.25)
    ctx.stroke()
    draw.star_path(ctx, 49, cy - r - 13, 6, points=6)
    ctx.set_source_rgb(1, 0.8, 0.2)
    ctx.fill()
    draw.text(ctx, "2x" if big else "1x", 34, cy + 2, 18 if big else 15, (1, 0.85, 0.3), None)
    return surf


def _iron():
    surf, ctx = draw.surface(SIZE, SIZE)
    draw.glossy_ball(ctx, 34, 34, 32.5, (0.55, 0.6, 0.68))
    ctx.move_to(34, 8)
    ctx.line_to(48, 30)
    ctx.line_to(39, 30)
    ctx.line_to(39, 58)
    ctx.line_to(29, 58)
    ctx.line_to(29, 30)
    ctx.line_to(20, 30)
    ctx.close_path()
    draw.fill_outlined(ctx, (1, 0.45, 0.1), 2, (0.4, 0.15, 0.02))
    return surf


def _liquid(name, phase):
    """A bubble half filled with coloured liquid; phases 1..3 slosh the surface."""
    rgb = draw.HUES[name]
    if name == "grey":  # a pale grey liquid would vanish in the glass
        rgb = draw.darker(rgb, 0.3)
    surf, ctx = draw.surface(SIZE, SIZE)
    c, r = 34, 32.5
    draw.glossy_ball(ctx, c, c, r, (0.85, 0.93, 1.0), alpha=0.55)
    ctx.save()
    ctx.arc(c, c, r - 2, 0, 2 * math.pi)
    ctx.clip()
    level = 30 + phase * 3
    tilt = (-6, 6, 0)[phase - 1]
    ctx.move_to(0, level - tilt)
    ctx.curve_to(22, level - tilt - 6, 46, level + tilt + 6, 68, level + tilt)
    ctx.line_to(68, 68)
    ctx.line_to(0, 68)
    ctx.close_path()
    ctx.set_source(draw.vgrad(level, 68, draw.lighter(rgb, 0.25), draw.darker(rgb, 0.2), 0.95))
    ctx.fill()
    ctx.restore()
    draw.symbol(ctx, draw.SYMBOLS[name], c, c + 12, 11, rgb, alpha=0.9)
    for x, y, s in ((24, 22, 3.5), (40, 17, 2.5), (45, 27, 2)):
        ctx.arc(x, y - phase, s, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    return surf


def _crystal():
    surf, ctx = draw.surface(SIZE, SIZE)
    draw.glossy_ball(ctx, 34, 34, 32.5, (0.75, 0.92, 1.0), alpha=0.8)
    pts = [(34, 10), (52, 26), (46, 54), (22, 54), (16, 26)]
    for i, (x, y) in enumerate(pts):
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    ctx.close_path()
    draw.fill_outlined(ctx, draw.vgrad(10, 54, (1, 1, 1), (0.45, 0.75, 1.0)), 2, (0.2, 0.45, 0.75))
    for x, y in pts:
        ctx.move_to(34, 32)
        ctx.line_to(x, y)
    ctx.set_line_width(1.2)
    ctx.stroke()
    return surf


def _stone():
    surf, ctx = draw.surface(SIZE, SIZE)
    draw.glossy_ball(ctx, 34, 34, 32.5, (0.45, 0.40, 0.36))
    ctx.set_line_width(2.2)
    ctx.set_source_rgba(0.18, 0.15, 0.12, 0.8)
    for path in (((14, 30), (26, 36), (30, 50)), ((40, 12), (38, 26), (52, 34)), ((26, 36), (38, 26))):
        ctx.move_to(*path[0])
        for p in path[1:]:
            ctx.line_to(*p)
        ctx.stroke()
    return surf


def _snow():
    """Frost laid over a frozen bubble: an icy rim with small crystals reaching in from it and
    glints on it. The middle stays clear, so the bubble's colour and its symbol show whole."""
    surf, ctx = draw.surface(SIZE, SIZE)
    ctx.arc(34, 34, 33.5, 0, 2 * math.pi)
    ctx.arc_negative(34, 34, 28, 2 * math.pi, 0)
    g = cairo.RadialGradient(34, 34, 28, 34, 34, 33.5)
    g.add_color_stop_rgba(0, 0.85, 0.95, 1.0, 0.35)
    g.add_color_stop_rgba(1, 0.95, 0.99, 1.0, 0.95)
    ctx.set_source(g)
    ctx.fill()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    for i in range(12):
        a = i * math.pi / 6 + 0.2
        dx, dy = math.cos(a), math.sin(a)
        inner = 27 if i % 2 else 29
        ctx.set_line_width(2.2)
        ctx.move_to(34 + dx * 33, 34 + dy * 33)
        ctx.line_to(34 + dx * inner, 34 + dy * inner)
        ctx.stroke()
    ctx.arc(34, 34, 33, 0, 2 * math.pi)
    ctx.set_line_width(1.5)
    ctx.set_source_rgba(0.55, 0.8, 1.0, 0.9)
    ctx.stroke()
    for a in (3.6, 4.4, 5.3):
        x, y = 34 + math.cos(a) * 30.5, 34 + math.sin(a) * 30.5
        ctx.arc(x, y, 1.8, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
    return surf


# The frost on the board's rim while it is frozen: the picture spans the board from the danger
# line to the window's top; its top band starts where the top bar ends.
RIM_W, RIM_H = 720, 914
RIM_TOP = 106
RIM_DEPTH = 26


def _frost_band(ctx, x0, y0, x1, y1, inward):
    """A band of frost fading from its outer edge (x0, y0)-(x1, y1) toward `inward` (a unit
    vector), with crystals reaching in."""
    nx, ny = inward
    g = cairo.LinearGradient(x0, y0, x0 + nx * RIM_DEPTH, y0 + ny * RIM_DEPTH)
    g.add_color_stop_rgba(0, 0.93, 0.98, 1.0, 0.9)
    g.add_color_stop_rgba(1, 0.8, 0.92, 1.0, 0.0)
    ctx.rectangle(min(x0, x1, x0 + nx * RIM_DEPTH), min(y0, y1, y0 + ny * RIM_DEPTH),
                  abs(x1 - x0) + abs(nx) * RIM_DEPTH, abs(y1 - y0) + abs(ny) * RIM_DEPTH)
    ctx.set_source(g)
    ctx.fill()
    length = math.hypot(x1 - x0, y1 - y0)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(int(length // 23)):
        t = (k + 0.5) * 23 / length
        bx, by = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        reach = 10 + 9 * ((k * 7) % 3)
        tx, ty = bx + nx * reach, by + ny * reach
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.set_line_width(2.4)
        ctx.move_to(bx, by)
        ctx.line_to(tx, ty)
        ctx.stroke()
        ctx.set_line_width(1.6)
        for side in (-1, 1):
            mx, my = bx + nx * reach * 0.55, by + ny * reach * 0.55
            ctx.move_to(mx, my)
            ctx.line_to(mx + (nx - side * ny) * 5, my + (ny + side * nx) * 5)
        ctx.stroke()


def _frost_rim():
    """The frozen board's rim: frost creeping in from both walls and from under the top bar."""
    surf, ctx = draw.surface(RIM_W, RIM_H)
    _frost_band(ctx, 0, RIM_TOP, 0, RIM_H, (1, 0))
    _frost_band(ctx, RIM_W, RIM_TOP, RIM_W, RIM_H, (-1, 0))
    _frost_band(ctx, 0, RIM_TOP, RIM_W, RIM_TOP, (0, 1))
    return surf


def _droplet(name):
    rgb = draw.HUES[name]
    surf, ctx = draw.surface(24, 24)
    draw.glossy_ball(ctx, 12, 12, 10.5, rgb)
    return surf


def generate(out):
    entries = []

    def put(name, surf):
        entries.append(draw.image_entry(out, f"{GAME}/{name}", surf))

    for name in draw.COLOURS:
        put(f"bubble_{name}3.png", _plain(name))
        put(f"bubble__liquid_{name}.png", _liquid(name, 1))
    put("bubble_gold.png", _gold())
    put("bubble_color.png", _rainbow())
    put("bubble_small.png", _bomb(False))
    put("bubble_big.png", _bomb(True))
    put("bubble_iron.png", _iron())
    put("bubble_crystal.png", _crystal())
    put("bubble_stone.png", _stone())
    put("bubble_snow.png", _snow())
    put("freeze_rim.png", _frost_rim())

    entries.append(draw.sheet_entry(out, "effect", "small_bubble",
                                    [(f"small_bubble_{n}.png", _droplet(n)) for n in draw.COLOURS], 256))
    frames = []
    for phase in (2, 3):
        frames += [(f"bubble__liquid_{n}{phase}.png", _liquid(n, phase)) for n in draw.COLOURS]
    entries.append(draw.sheet_entry(out, "effect", "changeEffect", frames, 512))
    return entries

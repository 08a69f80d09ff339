"""Booster pictures: bar slots (normal, selected, locked; 90 x 90), the pre-level offer pictures,
the price buttons (150 x 78), padlocks, the push-up light beam."""
import math

import cairo

from lib import draw

GAME = "picture/game"
OTHER = "picture/otherlayer"
# Booster order: rainbow, small bomb, big bomb, line bomb, freeze, push-up.
SLOT_NORMAL = ["shop_icon08", "shop_icon11", "shop_icon09", "shop_icon10", "shop_icon12", "shop_icon13"]
SLOT_LOCKED = ["shop_icon15", "shop_icon18", "shop_icon16", "shop_icon17", "shop_icon19", "shop_icon20"]
OFFER = ["shop_icon02", "shop_icon05", "shop_icon03", "shop_icon04", "shop_icon06", "shop_icon07"]
SELECTABLE = 4  # the shot boosters have a selected frame


def _emblem(ctx, booster, cx, cy, s):
    """Draws booster's emblem of radius s."""
    if booster == 0:
        draw.rainbow_ball(ctx, cx, cy, s, s * 0.4)
    elif booster in (1, 2):
        r = s * (0.72 if booster == 1 else 0.9)
        rgb = (0.22, 0.22, 0.28) if booster == 1 else (0.45, 0.1, 0.12)
        draw.glossy_ball(ctx, cx, cy + s * 0.12, r, rgb)
        ctx.move_to(cx, cy + s * 0.12 - r)
        ctx.curve_to(cx + s * 0.2, cy - r - s * 0.2, cx + s * 0.4, cy - r, cx + s * 0.5, cy - r - s * 0.25)
        ctx.set_line_width(s * 0.09)
        ctx.set_source_rgb(0.6, 0.45, 0.25)
        ctx.stroke()
        draw.star_path(ctx, cx + s * 0.52, cy - r - s * 0.27, s * 0.18, points=6)
        ctx.set_source_rgb(1, 0.8, 0.2)
        ctx.fill()
        draw.text(ctx, "1x" if booster == 1 else "2x", cx, cy + s * 0.15, s * 0.55,
                  (1, 0.85, 0.3), None)
    elif booster == 3:
        draw.glossy_ball(ctx, cx, cy, s, (0.55, 0.6, 0.68))
        ctx.move_to(cx, cy - s * 0.8)
        ctx.line_to(cx + s * 0.45, cy - s * 0.1)
        ctx.line_to(cx + s * 0.16, cy - s * 0.1)
        ctx.line_to(cx + s * 0.16, cy + s * 0.75)
        ctx.line_to(cx - s * 0.16, cy + s * 0.75)
        ctx.line_to(cx - s * 0.16, cy - s * 0.1)
        ctx.line_to(cx - s * 0.45, cy - s * 0.1)
        ctx.close_path()
        ctx.set_source_rgb(1, 0.45, 0.1)
        ctx.fill()
    elif booster == 4:
        draw.glossy_ball(ctx, cx, cy, s, (0.45, 0.75, 1.0))
        ctx.set_line_width(s * 0.12)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgb(1, 1, 1)
        for i in range(6):
            a = i * math.pi / 3
            ctx.move_to(cx, cy)
            ctx.line_to(cx + math.cos(a) * s * 0.7, cy + math.sin(a) * s * 0.7)
        ctx.stroke()
    else:
        draw.glossy_ball(ctx, cx, cy, s, (0.35, 0.8, 0.4))
        for dy in (-0.45, 0.05):
            ctx.move_to(cx - s * 0.45, cy + s * (dy + 0.35))
            ctx.line_to(cx, cy + s * (dy - 0.1))
            ctx.line_to(cx + s * 0.45, cy + s * (dy + 0.35))
            ctx.set_line_width(s * 0.2)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_source_rgb(1, 1, 1)
            ctx.stroke()


def _grey(surf):
    """Desaturates and darkens a picture in place (locked forms)."""
    ctx = cairo.Context(surf)
    ctx.set_operator(cairo.OPERATOR_HSL_SATURATION)
    ctx.set_source_rgb(0.5, 0.5, 0.5)
    ctx.mask_surface(surf)
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(0.15, 0.15, 0.2, 0.35)
    ctx.paint()
    return surf


def _slot(booster, state):
    surf, ctx = draw.surface(90, 90)
    ring = (1.0, 0.85, 0.25) if state == "selected" else (0.95, 0.92, 0.85)
    if state == "selected":
        g = cairo.RadialGradient(45, 45, 20, 45, 45, 45)
        g.add_color_stop_rgba(0, 1, 0.95, 0.5, 0.9)
        g.add_color_stop_rgba(1, 1, 0.8, 0.2, 0)
        ctx.arc(45, 45, 45, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
    ctx.arc(45, 45, 38, 0, 2 * math.pi)
    draw.fill_outlined(ctx, draw.vgrad(7, 83, (0.55, 0.38, 0.24), (0.35, 0.22, 0.12)),
                       5 if state == "selected" else 3.5, ring)
    _emblem(ctx, booster, 45, 45, 27)
    if state == "locked":
        _grey(surf)
    return surf


def _offer(booster, locked):
    surf, ctx = draw.surface(110, 110)
    _emblem(ctx, booster, 55, 55, 42)
    if locked:
        _grey(surf)
        ctx = cairo.Context(surf)
        draw.padlock(ctx, 55, 62, 20)
    return surf


def _lock():
    surf, ctx = draw.surface(40, 48)
    draw.padlock(ctx, 20, 26, 16)
    return surf


def _beam():
    surf, ctx = draw.surface(160, 220)
    g = cairo.LinearGradient(0, 0, 160, 0)
    g.add_color_stop_rgba(0, 0.6, 1, 0.6, 0)
    g.add_color_stop_rgba(0.5, 0.95, 1, 0.85, 0.9)
    g.add_color_stop_rgba(1, 0.6, 1, 0.6, 0)
    ctx.rectangle(0, 0, 160, 220)
    ctx.set_source(g)
    ctx.fill()
    return surf


# The pre-level dialog's price buttons stand 148 apart in their 150 x 78 frames: the pill is
# drawn narrower than its frame, so neighbours keep a gap.
PILL_MARGIN = 10


def _tick(ctx, cx, cy, r):
    """The mark of a chosen offer: a white disc with a green tick."""
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    draw.fill_outlined(ctx, (1, 1, 1), 2.5, draw.darker(draw.BUTTON_GREEN, 0.45))
    ctx.move_to(cx - r * 0.5, cy + r * 0.05)
    ctx.line_to(cx - r * 0.12, cy + r * 0.45)
    ctx.line_to(cx + r * 0.55, cy - r * 0.4)
    ctx.set_line_width(r * 0.32)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*draw.darker(draw.BUTTON_GREEN, 0.2))
    ctx.stroke()


def _price_button(marked):
    surf, ctx = draw.surface(150, 78)
    rgb = draw.BUTTON_GREEN if marked else draw.BUTTON_ORANGE
    img = draw.button(150 - 2 * PILL_MARGIN, 78, None, rgb, pressed=marked)
    ctx.set_source_surface(img, PILL_MARGIN, 0)
    ctx.paint()
    draw.nut(ctx, 38, 36 + (4 if marked else 0), 15)
    if marked:
        _tick(ctx, 150 - PILL_MARGIN - 17, 17, 14)
    return surf


def generate(out):
    entries = []

    def put(folder, name, surf):
        entries.append(draw.image_entry(out, f"{folder}/{name}.png", surf))

    for b in range(6):
        put(GAME, SLOT_NORMAL[b], _slot(b, "normal"))
        if b < SELECTABLE:
            put(GAME, SLOT_NORMAL[b] + "_on", _slot(b, "selected"))
        put(GAME, SLOT_LOCKED[b], _slot(b, "locked"))
        put(OTHER, OFFER[b], _offer(b, False))
        put(OTHER, OFFER[b] + "_2", _offer(b, True))
    put(GAME, "lock", _lock())
    put(GAME, "lock_light", draw.glow(120, (1, 0.9, 0.4), rays=12))
    put(GAME, "shop_icon13_light", _beam())
    put(OTHER, "level_button_price2", _price_button(False))
    put(OTHER, "level_button_price2_on", _price_button(True))
    return entries

"""Treasure-box screen: background, sliding frame pictures, sockets, chests, locks, the light,
the sweep, award icons (key, gold, life) and the key counter and buttons."""
import math

import cairo

from lib import draw
from groups.map import chest

AWARD = "picture/awardlayer"


def _background():
    surf, ctx = draw.surface(720, 1280)
    ctx.set_source(draw.vgrad(0, 1280, (0.35, 0.22, 0.40), (0.65, 0.38, 0.30)))
    ctx.paint()
    for k in range(30):
        x, y = (k * 151) % 720, (k * 263) % 1280
        draw.star_path(ctx, x, y, 4 + k % 4, inner=0.4)
        ctx.set_source_rgba(1, 0.95, 0.7, 0.35)
        ctx.fill()
    return surf


def _top_frame():
    surf, ctx = draw.surface(720, 200)
    draw.rounded_rect(ctx, -30, -40, 780, 220, 50)
    draw.fill_outlined(
        ctx, draw.vgrad(0, 180, draw.lighter(draw.WOOD, 0.2), draw.darker(draw.WOOD, 0.2)), 5,
        draw.darker(draw.WOOD, 0.5))
    draw.text(ctx, "Treasure Boxes", 360, 148, 56, (1, 0.88, 0.4), draw.INK)
    return surf


def _corner(w, h, mirror):
    """Foliage in a lower corner; the root corner is bottom left (mirrored: bottom right)."""
    surf, ctx = draw.surface(w, h)
    if mirror:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    for k, (x, y, r) in enumerate(((0, h, h * 0.9), (w * 0.35, h, h * 0.6), (w * 0.12, h * 0.45, h * 0.38),
                                   (w * 0.62, h, h * 0.38))):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgb(*draw.mix((0.2, 0.45, 0.2), (0.4, 0.7, 0.3), k / 3))
        ctx.fill()
    return surf


def _socket():
    surf, ctx = draw.surface(190, 190)
    draw.ellipse(ctx, 95, 120, 85, 45)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    return surf


def _chest():
    surf, ctx = draw.surface(170, 160)
    chest(ctx, 85, 85, 70)
    return surf


def _lock(open_):
    surf, ctx = draw.surface(64, 76)
    draw.padlock(ctx, 32, 42, 24, open_)
    return surf


def _sweep():
    surf, ctx = draw.surface(720, 80)
    g = cairo.LinearGradient(0, 0, 0, 80)
    g.add_color_stop_rgba(0, 1, 1, 0.8, 0)
    g.add_color_stop_rgba(0.5, 1, 1, 0.85, 0.85)
    g.add_color_stop_rgba(1, 1, 1, 0.8, 0)
    ctx.rectangle(0, 0, 720, 80)
    ctx.set_source(g)
    ctx.fill()
    return surf


def _award(kind):
    surf, ctx = draw.surface(110, 110)
    if kind == "key":
        draw.key(ctx, 55, 55, 40)
    elif kind == "gold":
        for x, y in ((38, 66), (72, 66), (55, 42)):
            draw.nut(ctx, x, y, 22)
    else:
        draw.heart(ctx, 55, 58, 42)
    return surf


def _key_counter():
    # The key count is centred on the counter: two digits of 37 (x 58 to 132) clear the key.
    surf, ctx = draw.surface(190, 76)
    draw.rounded_rect(ctx, 3, 3, 184, 70, 32)
    draw.fill_outlined(ctx, draw.vgrad(3, 73, (0.45, 0.27, 0.14), (0.3, 0.16, 0.07)),
                       3, (1, 0.85, 0.5))
    draw.key(ctx, 30, 38, 20)
    return surf


# The buy-keys button stands at W / 3 (x 240) beside the key counter at W / 4 (x 180), whose two
# digits run to x 217: the button is drawn from x 226 on, in a picture centred on its place, so
# the count stays readable; it carries the price of three keys.
BUY_KEYS_LEFT = 226
BUY_KEYS_RIGHT = 486
KEY_PRICE = 150


def _buy_keys(pressed):
    w = 2 * (BUY_KEYS_RIGHT - 240)
    drawn = BUY_KEYS_RIGHT - BUY_KEYS_LEFT
    left = BUY_KEYS_LEFT - (240 - w / 2)
    surf, ctx = draw.surface(w, 84)
    button = draw.button(drawn, 84, None, draw.BUTTON_ORANGE, pressed)
    ctx.set_source_surface(button, left, 0)
    ctx.paint()
    cy = 39 + (4 if pressed else 0)
    ink = draw.darker(draw.BUTTON_ORANGE, 0.6)
    draw.text(ctx, "Buy Keys", left + 80, cy, 30, (1, 1, 1), ink)
    draw.nut(ctx, left + 178, cy, 15)
    draw.text(ctx, str(KEY_PRICE), left + 222, cy, 30, (1, 1, 1), ink)
    return surf


def generate(out):
    entries = []

    def put(name, surf):
        entries.append(draw.image_entry(out, f"{AWARD}/{name}.png", surf))

    put("box_bg01", _background())
    put("box_bg02", _top_frame())
    put("box_bg03", _corner(300, 220, False))
    put("box_bg04", _corner(400, 220, True))
    put("box_box_button", _socket())
    put("box_box_button_on", _chest())
    put("box_box_lock_no", _lock(False))
    put("box_box_lock", _lock(True))
    put("box_light", draw.glow(320, (1, 0.9, 0.45), rays=12))
    put("scanning", _sweep())
    put("box_icon01", _award("key"))
    put("box_icon02", _award("gold"))
    put("box_icon03", _award("life"))
    put("box_button03", _key_counter())
    put("box_button02", draw.button(200, 84, "Next", draw.BUTTON_GREEN))
    put("box_button02_on", draw.button(200, 84, "Next", draw.BUTTON_GREEN, pressed=True))
    put("box_button04", _buy_keys(False))
    put("box_button04_on", _buy_keys(True))
    return entries

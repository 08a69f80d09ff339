"""The game screen's head-up display and backgrounds: top bar, pause button, score box, level
plate, booster bar strip and tag backgrounds, the three level backgrounds (720 x 1280)."""
import math

import cairo

from lib import draw

GAME = "picture/game"
# Calm backgrounds, one per third of the game: meadow dusk, lake, night forest.
BACKGROUNDS = [("background.jpg", (0.62, 0.80, 0.90), (0.86, 0.93, 0.84), (0.50, 0.70, 0.45)),
               ("background2.jpg", (0.55, 0.68, 0.88), (0.82, 0.86, 0.95), (0.40, 0.55, 0.70)),
               ("background3.jpg", (0.24, 0.26, 0.45), (0.46, 0.42, 0.62), (0.22, 0.32, 0.30))]


def _background(sky, haze, ground):
    surf, ctx = draw.surface(720, 1280)
    ctx.rectangle(0, 0, 720, 1280)
    ctx.set_source(draw.vgrad(0, 1280, sky, haze))
    ctx.paint()
    for i, (y, amp, shade) in enumerate(((330, 40, 0.15), (250, 30, 0.0))):
        ctx.move_to(0, 1280 - y)
        for x in range(0, 721, 20):
            ctx.line_to(x, 1280 - y - amp * math.sin(x / 720 * math.pi * (2 + i) + i))
        ctx.line_to(720, 1280)
        ctx.line_to(0, 1280)
        ctx.close_path()
        ctx.set_source_rgba(*draw.mix(ground, haze, shade), 0.9)
        ctx.fill()
    # soft bokeh dots in the sky, kept pale so the bubbles stand out
    for k in range(14):
        x = (k * 197) % 720
        y = 120 + (k * 331) % 700
        r = 18 + (k * 7) % 30
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.18)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
    return surf


def _ceiling():
    """The ceiling the board hangs from: a wooden beam with a row of hooks under it."""
    surf, ctx = draw.surface(720, 120)
    ctx.rectangle(0, 0, 720, 70)
    ctx.set_source(draw.vgrad(0, 70, draw.darker(draw.WOOD, 0.2), draw.lighter(draw.WOOD, 0.2)))
    ctx.fill()
    ctx.rectangle(0, 64, 720, 10)
    ctx.set_source_rgb(*draw.darker(draw.WOOD, 0.5))
    ctx.fill()
    for i in range(10):
        x = 36 + i * 72
        ctx.arc(x, 84, 9, 0, 2 * math.pi)
        ctx.set_source_rgb(0.7, 0.72, 0.76)
        ctx.fill()
    return surf


def _top_bg():
    surf, ctx = draw.surface(720, 110)
    draw.rounded_rect(ctx, -30, -30, 780, 134, 30)
    draw.fill_outlined(
        ctx, draw.vgrad(0, 104, draw.lighter(draw.WOOD, 0.25), draw.darker(draw.WOOD, 0.15)), 4,
        draw.darker(draw.WOOD, 0.5))
    draw.inset(ctx, 20, 28, 200, 58, 22, (0.35, 0.2, 0.1), 0.6)
    return surf


def _icon(fn, size, *args):
    surf, ctx = draw.surface(size, size)
    fn(ctx, size / 2, size / 2 + 2, size * 0.4, *args)
    return surf


def _pause(pressed):
    def bars(ctx, cx, cy, s):
        ctx.set_source_rgb(1, 1, 1)
        draw.rounded_rect(ctx, cx - s * 0.6, cy - s * 0.7, s * 0.42, s * 1.4, s * 0.12)
        draw.rounded_rect(ctx, cx + s * 0.18, cy - s * 0.7, s * 0.42, s * 1.4, s * 0.12)
        ctx.fill()
    # 64 units wide: a three-digit level number to its left keeps a clear gap from it
    return draw.round_button(64, draw.BUTTON_ORANGE, pressed, bars)


# The level number starts (720 / 1.3 - 720 / 1.4) units right of the plate's centre; the word
# ends a space's width before it so that the plate reads "Level 12", not "Level12".
NUMBER_FROM_PLATE_CENTRE = 720 / 1.3 - 720 / 1.4
WORD_TO_NUMBER_GAP = 12


def _level_plate():
    size, pad = 28, 11
    probe, pctx = draw.surface(1, 1)
    draw.set_font(pctx, size)
    ext = pctx.text_extents("Level")
    word_right = NUMBER_FROM_PLATE_CENTRE - WORD_TO_NUMBER_GAP
    w = 2 * math.ceil(ext.width - word_right + pad)
    h = int(size * 1.15 + 2 * pad)
    surf, ctx = draw.surface(w, h)
    draw.text(ctx, "Level", w / 2 + word_right - ext.width / 2, h / 2, size, (1, 0.92, 0.6))
    return surf


def _score_box():
    surf, ctx = draw.surface(200, 60)
    draw.inset(ctx, 3, 3, 194, 54, 24, (0.30, 0.17, 0.08), 0.75)
    return surf


# The booster bar stands centred at y 1280 / 14.5 and the swap button at (240, 160) behind it:
# the bar is tall enough to reach the screen's bottom edge, its wood starts at y 140, and it
# dips in a cradle around the button so that the whole button shows.
BAR_HEIGHT = 178
BAR_WOOD_TOP = 37
SWAP = (240, BAR_HEIGHT / 2 + 1280 / 14.5 - 160)
CRADLE = 42


def _bottom_bg2():
    surf, ctx = draw.surface(720, BAR_HEIGHT)
    sx, sy = SWAP
    reach = math.sqrt(CRADLE ** 2 - (BAR_WOOD_TOP - sy) ** 2)
    start = math.atan2(BAR_WOOD_TOP - sy, -reach)
    end = math.atan2(BAR_WOOD_TOP - sy, reach)
    ctx.move_to(-20, BAR_WOOD_TOP)
    ctx.line_to(sx - reach, BAR_WOOD_TOP)
    ctx.arc_negative(sx, sy, CRADLE, start, end)
    ctx.line_to(740, BAR_WOOD_TOP)
    ctx.line_to(740, BAR_HEIGHT + 20)
    ctx.line_to(-20, BAR_HEIGHT + 20)
    ctx.close_path()
    draw.fill_outlined(
        ctx, draw.vgrad(BAR_WOOD_TOP, BAR_HEIGHT, draw.lighter(draw.WOOD, 0.2),
                        draw.darker(draw.WOOD, 0.25)), 4, draw.darker(draw.WOOD, 0.5))
    return surf


def _stock_bg():
    surf, ctx = draw.surface(46, 46)
    ctx.arc(23, 23, 21, 0, 2 * math.pi)
    draw.fill_outlined(ctx, draw.vgrad(2, 44, (0.35, 0.7, 1.0), (0.1, 0.4, 0.8)), 3, (1, 1, 1))
    return surf


def _price_tag():
    surf, ctx = draw.surface(90, 36)
    draw.rounded_rect(ctx, 2, 2, 86, 32, 14)
    draw.fill_outlined(ctx, draw.vgrad(2, 34, (1, 0.65, 0.25), (0.85, 0.4, 0.05)),
                       2.5, (0.45, 0.2, 0.02))
    draw.nut(ctx, 20, 18, 11)
    return surf


# The first-press hand: a gloved cartoon hand pointing up, its fingertip at (33, 10) of its
# 110 x 140, which is where the game holds it (kFingertip in the game scene's hand).
HAND_SKIN = ((1.0, 0.97, 0.9), (0.93, 0.82, 0.68))
HAND_CUFF = draw.BUTTON_ORANGE


def _hand():
    surf, ctx = draw.surface(110, 140)
    skin = draw.vgrad(6, 130, *HAND_SKIN)
    # A soft ring where the fingertip presses, drawn under the hand.
    ctx.arc(33, 12, 10, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(3)
    ctx.stroke()
    # The folded fingers behind the palm, the palm, the pointing finger and the thumb, each
    # outlined in the game's ink.
    for x in (50, 66, 82):
        draw.rounded_rect(ctx, x - 2, 52, 20, 34, 10)
        draw.fill_outlined(ctx, skin, 3, draw.INK)
    draw.rounded_rect(ctx, 20, 62, 82, 62, 24)
    draw.fill_outlined(ctx, skin, 3, draw.INK)
    draw.rounded_rect(ctx, 22, 8, 23, 78, 11.5)
    draw.fill_outlined(ctx, skin, 3, draw.INK)
    draw.ellipse(ctx, 22, 92, 13, 19)
    draw.fill_outlined(ctx, skin, 3, draw.INK)
    # The knuckle lines and the glove's shine.
    ctx.set_line_width(2)
    ctx.set_source_rgba(*draw.INK, 0.5)
    for x in (64, 80):
        ctx.move_to(x, 66)
        ctx.line_to(x, 76)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.7)
    draw.rounded_rect(ctx, 27, 14, 6, 40, 3)
    ctx.fill()
    draw.rounded_rect(ctx, 28, 116, 66, 20, 8)
    draw.fill_outlined(ctx, draw.vgrad(116, 136, draw.lighter(HAND_CUFF, 0.3), HAND_CUFF), 3,
                       draw.INK)
    return surf


def generate(out):
    entries = []

    def put(name, surf):
        entries.append(draw.image_entry(out, f"{GAME}/{name}", surf))

    for name, sky, haze, ground in BACKGROUNDS:
        entries.append(draw.jpeg_entry(out, f"{GAME}/{name}", _background(sky, haze, ground)))
    put("top.png", _ceiling())
    put("top_bg.png", _top_bg())
    put("top_icon_gold.png", _icon(draw.nut, 56))
    put("top_button.png", _pause(False))
    put("top_button_on.png", _pause(True))
    put("top_fractional_box.png", _score_box())
    put("top_level.png", _level_plate())
    put("bottom_bg2.png", _bottom_bg2())
    put("bottom_function_ball_digital_bg.png", _stock_bg())
    put("bottom_function_ball_digital_bg3.png", _price_tag())
    put("guide_hand.png", _hand())
    return entries

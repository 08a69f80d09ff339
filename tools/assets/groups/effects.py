"""Frame sheets of the game scene: battle sundries (aim guide, danger line, landing light, score
numbers, encouragement words) and the explosions."""
import math

import cairo

from lib import draw


# The guide's dots: a light body in a dark rim, so each reads over a pale sky and a dark forest
# alike (tests/assets checks them against every level background).
GUIDE_BODY = (1.0, 0.98, 0.9)
GUIDE_RIM = (0.16, 0.1, 0.05)


def _point(i):
    """Aim guide: a dotted line rising from the cannon; the dots march upward over 6 frames,
    a little smaller and lighter toward the far end but never faint."""
    surf, ctx = draw.surface(24, 520)
    for k in range(22):
        y = 520 - (k * 24 + i * 4) - 8
        if y < 8:
            continue
        radius = 7.5 - k * 0.1
        # Drawn whole, then laid down at the dot's opacity: the body covers the rim's middle
        # instead of showing it through.
        ctx.push_group()
        ctx.arc(12, y, radius, 0, 2 * math.pi)
        ctx.set_source_rgb(*GUIDE_RIM)
        ctx.fill()
        ctx.arc(12, y, radius - 2.4, 0, 2 * math.pi)
        ctx.set_source_rgb(*GUIDE_BODY)
        ctx.fill()
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(1 - k / 100)
    return surf


def _line(i):
    """Danger line: a red dashed band whose dashes slide along over 6 frames."""
    surf, ctx = draw.surface(720, 14)
    ctx.rectangle(0, 5, 720, 4)
    ctx.set_source_rgba(0.9, 0.15, 0.1, 0.35)
    ctx.fill()
    for x in range(-40, 760, 40):
        xx = x + i * 40 / 6
        draw.rounded_rect(ctx, xx, 3, 24, 8, 4)
    ctx.set_source_rgba(1, 0.3, 0.2, 0.9)
    ctx.fill()
    return surf


def _hange(i):
    """Landing light: a widening ring of light."""
    surf, ctx = draw.surface(100, 100)
    r = 30 + i * 3.5
    ctx.arc(50, 50, r, 0, 2 * math.pi)
    ctx.set_line_width(8 - i)
    ctx.set_source_rgba(1, 1, 0.85, 1 - i / 7)
    ctx.stroke()
    g = cairo.RadialGradient(50, 50, 0, 50, 50, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.5 * (1 - i / 6))
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.arc(50, 50, r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    return surf


# The points of one bubble: narrow enough that at the top of its swell (1.2) it leaves a gap to
# the points of the bubble beside it (68 away), so a row's points never run into one string;
# a light fill in a near-black outline with a soft dark halo beyond, read over a burst's white
# core and over the darkest forest alike (tests/assets checks both).
POINTS_W, POINTS_H = 56, 44
POINTS_HALO = 9


def _score(points):
    fill = cairo.LinearGradient(0, 10, 0, 34)
    fill.add_color_stop_rgb(0, 1, 1, 0.92)
    fill.add_color_stop_rgb(1, 1, 0.78, 0.2)
    surf, ctx = draw.surface(POINTS_W, POINTS_H)
    words, cx, cy, max_w = f"+{points}", POINTS_W / 2, POINTS_H / 2, POINTS_W - POINTS_HALO - 1
    ctx.push_group()
    draw.text(ctx, words, cx, cy, 28, (0.1, 0.05, 0.02), (0.1, 0.05, 0.02), line=POINTS_HALO,
              max_w=max_w)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.45)
    draw.text(ctx, words, cx, cy, 28, fill, draw.darker(draw.INK, 0.5), line=6, max_w=max_w)
    return surf


# Name, word, colour and how dark its outline is. "Good!" shows mostly on the sage green of the
# first levels: a yellow-green and a near-black outline keep it apart from that background.
ENCOURAGE = [("good", "Good!", (0.72, 1.0, 0.05), 0.8), ("great", "Great!", (0.3, 0.7, 1.0), 0.65),
             ("Excellent", "Excellent!", (1.0, 0.6, 0.1), 0.65),
             ("amazing", "Amazing!", (1.0, 0.35, 0.7), 0.65)]


def _encourage(words, rgb, outline_dark):
    surf, ctx = draw.surface(420, 120)
    fill = cairo.LinearGradient(0, 20, 0, 100)
    fill.add_color_stop_rgb(0, *draw.lighter(rgb, 0.6))
    fill.add_color_stop_rgb(1, *rgb)
    draw.text(ctx, words, 210, 60, 78, fill, draw.darker(rgb, outline_dark), line=9, max_w=400)
    return surf


def _explosion(size, i, count, rgb):
    """Frame i of count: a bright core that swells, then smoke rings that fade."""
    surf, ctx = draw.surface(size, size)
    c = size / 2
    t = i / (count - 1)
    r = c * (0.25 + 0.7 * math.sin(min(1.0, t * 1.4) * math.pi / 2))
    alpha = 1 - t ** 1.5
    g = cairo.RadialGradient(c, c, 0, c, c, r)
    g.add_color_stop_rgba(0, 1, 1, 0.85, alpha)
    g.add_color_stop_rgba(0.45, *rgb, alpha * 0.9)
    g.add_color_stop_rgba(1, *draw.darker(rgb, 0.5), 0)
    ctx.arc(c, c, r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    for k in range(10):
        a = k * math.pi / 5 + i * 0.08
        d = r * (0.75 + 0.2 * (k % 3) / 2)
        ctx.arc(c + d * math.cos(a), c + d * math.sin(a), r * 0.16 * (1 - t * 0.6), 0, 2 * math.pi)
        ctx.set_source_rgba(*draw.lighter(rgb, 0.3), alpha * 0.8)
        ctx.fill()
    if t > 0.3:
        ctx.arc(c, c, r * 1.02, 0, 2 * math.pi)
        ctx.set_line_width(c * 0.08 * (1 - t))
        ctx.set_source_rgba(1, 1, 1, alpha * 0.7)
        ctx.stroke()
    return surf


def generate(out):
    frames = [(f"point{i}.png", _point(i)) for i in range(6)]
    frames += [(f"line{i}.png", _line(i)) for i in range(6)]
    frames += [(f"bubble_hange{i}.png", _hange(i)) for i in range(6)]
    frames += [(f"digital_{p}.png", _score(p)) for p in (10, 20, 30, 40, 50)]
    frames += [(f"encourage_{n}.png", _encourage(w, c, d)) for n, w, c, d in ENCOURAGE]
    entries = [draw.sheet_entry(out, "effect", "battleSundries", frames, 1024)]
    boom = [(f"small_explosion{i}.png", _explosion(160, i, 14, (1.0, 0.55, 0.1))) for i in range(14)]
    boom += [(f"big_explosion{i}.png", _explosion(260, i, 14, (1.0, 0.35, 0.08))) for i in range(14)]
    boom += [(f"explosion{i}.png", _explosion(200, i, 16, (0.5, 0.7, 1.0))) for i in range(16)]
    entries.append(draw.sheet_entry(out, "effect", "BoomExplosion", boom, 2048))
    return entries

"""The level map: eight pages (720 x 1280 JPEG) with the path through every level position,
level buttons by stars, lock overlay, the walking marker, page decorations and the map HUD."""
import math
from pathlib import Path

import cairo

from lib import digits, draw

MENU = "picture/mainmenu"
PAGE_H = 1280
LEVELS = Path(__file__).resolve().parent.parent / "data" / "map" / "levels.txt"
# Ground colours of the pages, bottom to top: meadow, forest, lakeside, autumn, desert, snow,
# night hills, sky above the last page.
PAGES = [(0.62, 0.83, 0.48), (0.45, 0.70, 0.42), (0.55, 0.80, 0.78), (0.88, 0.70, 0.42),
         (0.93, 0.82, 0.55), (0.86, 0.92, 0.96), (0.42, 0.45, 0.66), (0.70, 0.84, 0.98)]


def level_points():
    """Container coordinates (x, y up) of levels 1..110."""
    points = []
    for line in LEVELS.read_text().splitlines():
        if line and not line.startswith("#"):
            page, x, d = (int(v) for v in line.split())
            points.append((x, PAGE_H * page - d))
    return points


def _spline(ctx, pts, to_px):
    """Catmull-Rom curve through pts (container coordinates) drawn through to_px."""
    p = [pts[0]] + pts + [pts[-1]]
    ctx.move_to(*to_px(p[1]))
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(*to_px(c1), *to_px(c2), *to_px(p2))


def _tree(ctx, x, y, s, rgb):
    ctx.rectangle(x - s * 0.12, y - s * 0.2, s * 0.24, s * 0.5)
    ctx.set_source_rgb(0.45, 0.3, 0.15)
    ctx.fill()
    for k, r in enumerate((0.55, 0.45, 0.35)):
        ctx.arc(x, y - s * (0.35 + k * 0.3), s * r, 0, 2 * math.pi)
        ctx.set_source_rgb(*draw.mix(rgb, (1, 1, 1), k * 0.1))
        ctx.fill()


def _page(k, points):
    """Page k (1..8) covers container heights (k-1)*1280 .. k*1280."""
    ground = PAGES[k - 1]
    surf, ctx = draw.surface(720, PAGE_H)
    # each page fades into its neighbours' colours so the pages join without a seam
    above = PAGES[min(k, 7)]
    below = PAGES[max(k - 2, 0)]
    g = cairo.LinearGradient(0, 0, 0, PAGE_H)
    g.add_color_stop_rgb(0, *draw.mix(ground, above, 0.5))
    g.add_color_stop_rgb(0.5, *ground)
    g.add_color_stop_rgb(1, *draw.mix(ground, below, 0.5))
    ctx.set_source(g)
    ctx.paint()

    def to_px(p):
        return p[0], k * PAGE_H - p[1]
    # soft patches of lighter ground
    for i in range(9):
        x, y = (i * 263 + k * 97) % 720, (i * 419 + k * 151) % PAGE_H
        g = cairo.RadialGradient(x, y, 0, x, y, 160)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.16)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.arc(x, y, 160, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
    # trees where they keep clear of the path
    tree_rgb = draw.darker(ground, 0.35)
    for i in range(60):
        x = (i * 137 + k * 53) % 700 + 10
        y = (i * 211 + k * 89) % 1240 + 30
        cy = k * PAGE_H - y
        if all((x - px) ** 2 + (cy - py) ** 2 > 95 ** 2 for px, py in points):
            _tree(ctx, x, y, 28 + (i % 3) * 8, tree_rgb)
    # the path: a wide sandy road with a darker rim and dashes along its middle
    for width, rgb, alpha in ((46, (0.45, 0.32, 0.18), 0.5), (38, (0.96, 0.88, 0.68), 1.0)):
        _spline(ctx, points, to_px)
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(*rgb, alpha)
        ctx.stroke()
    _spline(ctx, points, to_px)
    ctx.set_line_width(4)
    ctx.set_dash([14, 16])
    ctx.set_source_rgba(0.8, 0.62, 0.38, 0.9)
    ctx.stroke()
    ctx.set_dash([])
    if k == 8:
        for i in range(5):
            x, y = 80 + i * 150, 300 + (i % 2) * 160
            for dx, r in ((-40, 40), (0, 60), (45, 42)):
                ctx.arc(x + dx, y, r, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.85)
            ctx.fill()
        draw.text(ctx, "More levels soon!", 360, 900, 56, (1, 0.95, 0.7), draw.INK)
    return surf


# The level buttons' bubble: the map sets each level's number 15 above the button's place, so
# the bubble's centre stands there too (y 33 of 96), and the stars hang below it.
BUBBLE_CENTRE = 48 - 15
BUBBLE_RADIUS = 32


def _level_button(stars, pressed):
    surf, ctx = draw.surface(96, 96)
    rgb = (0.98, 0.62, 0.18) if stars else (0.35, 0.62, 0.95)
    base = draw.darker(rgb, 0.25) if pressed else rgb
    draw.glossy_ball(ctx, 48, BUBBLE_CENTRE + (2 if pressed else 0), BUBBLE_RADIUS, base)
    for i in range(3):
        x = 48 + (i - 1) * 25
        y = 81 - (4 if i == 1 else 0)
        draw.gold_star(ctx, x, y, 11, empty=i >= stars)
    return surf


def _locked():
    surf, ctx = draw.surface(96, 96)
    ctx.arc(48, BUBBLE_CENTRE, BUBBLE_RADIUS + 1, 0, 2 * math.pi)
    ctx.set_source_rgba(0.25, 0.25, 0.3, 0.85)
    ctx.fill()
    draw.padlock(ctx, 48, BUBBLE_CENTRE + 4, 15)
    return surf


def _road_end():
    """A chequered flag on a pole, planted where a level pack's road ends."""
    surf, ctx = draw.surface(72, 96)
    ctx.rectangle(14, 8, 6, 84)
    draw.fill_outlined(ctx, draw.vgrad(8, 92, (0.75, 0.55, 0.35), draw.WOOD), 1.5, draw.INK)
    draw.ellipse(ctx, 17, 90, 16, 5)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    cell = 9
    for row in range(4):
        for col in range(5):
            ctx.rectangle(20 + col * cell, 10 + row * cell, cell, cell)
            shade = 0.12 if (row + col) % 2 else 0.97
            ctx.set_source_rgb(shade, shade, shade)
            ctx.fill()
    ctx.rectangle(20, 10, 5 * cell, 4 * cell)
    ctx.set_line_width(2)
    ctx.set_source_rgb(*draw.INK)
    ctx.stroke()
    return surf


def _marker(i):
    """The fox marker that stands on the frontier level (its anchor is the bottom middle),
    bobbing over five frames above its shadow."""
    surf, ctx = draw.surface(104, 104)
    bob = 5 * math.sin(i / 5 * 2 * math.pi)
    ctx.save()
    ctx.translate(52, 96)
    ctx.scale(1, 0.3)
    ctx.arc(0, 0, 24 - bob, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    cy = 52 - bob
    draw.fox_face(ctx, 52, cy, 40)
    for sx in (-1, 1):
        ctx.arc(52 + sx * 14, cy - 4, 4, 0, 2 * math.pi)
        ctx.set_source_rgb(0.15, 0.1, 0.08)
        ctx.fill()
    ctx.arc(52, cy + 26, 5, 0, 2 * math.pi)
    ctx.fill()
    return surf


def _nut_button(pressed):
    def icon(ctx, cx, cy, s):
        draw.nut(ctx, cx, cy, s * 1.1)
    return draw.round_button(84, (0.55, 0.85, 0.35), pressed, icon)


def _update():
    surf, ctx = draw.surface(110, 110)
    draw.star_path(ctx, 55, 55, 52, points=12, inner=0.8)
    ctx.set_source_rgb(1, 0.75, 0.2)
    ctx.fill()
    ctx.arc(55, 55, 38, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 0.9, 0.5)
    ctx.fill()
    draw.text(ctx, "Soon", 55, 55, 24, (1, 1, 1), (0.7, 0.35, 0.02))
    return surf


def _hud_bar():
    surf, ctx = draw.surface(720, 100)
    draw.rounded_rect(ctx, -20, 8, 760, 120, 34)
    draw.fill_outlined(
        ctx, draw.vgrad(8, 100, draw.lighter(draw.WOOD, 0.25), draw.darker(draw.WOOD, 0.1)), 4,
        draw.darker(draw.WOOD, 0.5))
    # The plate holds the star and "N/330" (the total ends at x 400, the 330 runs to 514).
    draw.inset(ctx, 230, 22, 304, 64, 26, (0.35, 0.2, 0.1), 0.55)
    return surf


# The lives and gold plates. The countdown's digits stand at fixed shares of the plate's width
# (minutes at 1/2.1 and 1/1.85, the sign at 1/1.75, seconds at 1/1.65 and 1/1.5): at this width
# two digits step 18.7, about their 20 wide cells, so digits that fill their cells do not touch.
TOP_PLATE = (290, 70)


def _top_background():
    w, h = TOP_PLATE
    surf, ctx = draw.surface(w, h)
    draw.rounded_rect(ctx, 3, 3, w - 6, h - 6, 30)
    draw.fill_outlined(ctx, draw.vgrad(3, 67, (0.45, 0.27, 0.14), (0.3, 0.16, 0.07)),
                       3, (1, 0.85, 0.5))
    return surf


def _icon(fn, size, scale=0.38):
    surf, ctx = draw.surface(size, size)
    fn(ctx, size / 2, size / 2 + 2, size * scale)
    return surf


def _plus(pressed):
    def icon(ctx, cx, cy, s):
        ctx.set_source_rgb(1, 1, 1)
        draw.symbol_path(ctx, "plus", cx, cy, s * 1.1)
        ctx.fill()
    return draw.round_button(52, draw.BUTTON_GREEN, pressed, icon)


def _return(pressed):
    def arrow(ctx, cx, cy, s):
        ctx.move_to(cx - s, cy)
        ctx.line_to(cx, cy - s * 0.8)
        ctx.line_to(cx, cy - s * 0.35)
        ctx.line_to(cx + s * 0.9, cy - s * 0.35)
        ctx.line_to(cx + s * 0.9, cy + s * 0.35)
        ctx.line_to(cx, cy + s * 0.35)
        ctx.line_to(cx, cy + s * 0.8)
        ctx.close_path()
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return draw.round_button(90, draw.BUTTON_BLUE, pressed, arrow)


def chest(ctx, cx, cy, s, open_=False):
    """A treasure chest of half-width s centred at (cx, cy)."""
    w, h = s * 2, s * 1.5
    x0, y0 = cx - s, cy - h / 2
    draw.rounded_rect(ctx, x0, y0 + h * 0.35, w, h * 0.65, s * 0.12)
    draw.fill_outlined(ctx, draw.vgrad(y0, y0 + h, (0.75, 0.45, 0.2), (0.45, 0.25, 0.1)),
                       max(2, s * 0.06), (0.3, 0.15, 0.05))
    lid_y = y0 - (h * 0.3 if open_ else 0)
    ctx.move_to(x0, lid_y + h * 0.38)
    ctx.curve_to(x0, lid_y - h * 0.05, x0 + w, lid_y - h * 0.05, x0 + w, lid_y + h * 0.38)
    ctx.close_path()
    ctx.set_source(draw.vgrad(lid_y, lid_y + h * 0.38, (0.85, 0.55, 0.25), (0.6, 0.33, 0.12)))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.3, 0.15, 0.05)
    ctx.stroke()
    for x in (x0 + w * 0.2, x0 + w * 0.8):
        ctx.rectangle(x - s * 0.07, lid_y + h * 0.05, s * 0.14, y0 + h - lid_y - h * 0.05)
    ctx.set_source_rgb(1, 0.8, 0.25)
    ctx.fill()
    draw.rounded_rect(ctx, cx - s * 0.18, y0 + h * 0.3, s * 0.36, s * 0.4, s * 0.06)
    ctx.set_source_rgb(1, 0.85, 0.3)
    ctx.fill()


def _chest_button(pressed):
    def icon(ctx, cx, cy, s):
        chest(ctx, cx, cy + s * 0.1, s * 0.95)
    return draw.round_button(100, (0.95, 0.7, 0.2), pressed, icon)


def _badge():
    """A pill under the key count: shown at scale 1.5, it holds two digits of 26 (up to 99 keys)
    with room to spare."""
    surf, ctx = draw.surface(40, 26)
    draw.rounded_rect(ctx, 1, 1, 38, 24, 12)
    draw.fill_outlined(ctx, (0.9, 0.15, 0.15), 2, (1, 1, 1))
    return surf


def _star_icon():
    surf, ctx = draw.surface(50, 50)
    draw.gold_star(ctx, 25, 27, 22)
    return surf


def generate(out):
    entries = []

    def put(name, surf):
        entries.append(draw.image_entry(out, f"{MENU}/{name}", surf))

    points = level_points()
    for k in range(1, 9):
        entries.append(draw.jpeg_entry(out, f"{MENU}/checkpoint_background{k}.jpg", _page(k, points)))
    for s in range(4):
        put(f"with_concern0{s}.png", _level_button(s, False))
        put(f"with_concern0{s}_on.png", _level_button(s, True))
    put("with_concern04_no.png", _locked())
    put("checkpoint_road_end.png", _road_end())
    put("with_light.png", draw.glow(160, (1, 0.95, 0.6)))
    put("wing03.png", draw.wing(False, True))
    put("wing04.png", draw.wing(True, True))
    for i in range(5):
        put(f"masonry0{i}.png", _marker(i))
    put("gold.png", _nut_button(False))
    put("gold_on.png", _nut_button(True))
    put("checkpoint_background_update.png", _update())
    put("bottom_bg.png", _hud_bar())
    put("small_star.png", _star_icon())
    put("button_return.png", _return(False))
    put("button_return_on.png", _return(True))
    put("box_button01.png", _chest_button(False))
    put("box_button01_on.png", _chest_button(True))
    put("gift_point.png", _badge())
    put("checkpoint_top_background.png", _top_background())
    put("checkpoint_top_icon.png", _icon(draw.nut, 56))
    put("checkpoint_top_icon02.png", _icon(draw.heart, 64, 0.5))  # the life count sits on it
    put("checkpoint_top_button01.png", _plus(False))
    put("checkpoint_top_button01_on.png", _plus(True))
    # "Full" stands where the countdown's digits do, so it is set in their style and cell height.
    put("checkpoint_top_digital2.png", digits.word("Full", 20, 40))
    return entries

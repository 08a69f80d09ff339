"""Shared drawing for the game's pictures: glossy bubbles, colour symbols, buttons, panels, text.

Everything draws with cairo in the one look of the game: soft gradients, a light top-left
highlight, dark outlines around white words in Liberation Sans Bold.
"""
import io
import math

import cairo

FONT = "Liberation Sans"

# The seven plain bubble colours in kind order (0 yellow .. 6 grey) with the symbol each one
# carries, so that colour-blind players can tell them apart by shape.
COLOURS = ["yellow", "violet", "blue", "red", "green", "orange", "grey"]
HUES = {
    "yellow": (1.00, 0.84, 0.10),
    "violet": (0.62, 0.32, 0.90),
    "blue": (0.15, 0.52, 0.98),
    "red": (0.92, 0.16, 0.20),
    "green": (0.22, 0.78, 0.28),
    "orange": (1.00, 0.52, 0.08),
    "grey": (0.58, 0.60, 0.64),
}
# Solid shapes of one size overlap most of their area whatever their outline (a square, a
# diamond, a drop), so the set mixes points, a hole, a hollow side and thin arms.
SYMBOLS = {
    "yellow": "star", "violet": "moon", "blue": "drop", "red": "heart",
    "green": "leaf", "orange": "cross", "grey": "ring",
}
GOLD = (1.0, 0.78, 0.18)
WOOD = (0.55, 0.34, 0.18)
PANEL = (0.98, 0.93, 0.80)
INK = (0.30, 0.16, 0.06)
BUTTON_GREEN = (0.30, 0.75, 0.25)
BUTTON_BLUE = (0.20, 0.55, 0.92)
BUTTON_ORANGE = (0.98, 0.56, 0.12)
BUTTON_RED = (0.88, 0.24, 0.20)


def surface(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return surf, cairo.Context(surf)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(c, t=0.45):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.45):
    return mix(c, (0, 0, 0), t)


def image_entry(out, rel, surf):
    """Writes surf as PNG at out/rel and returns its manifest entry."""
    path = out / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    surf.write_to_png(str(path))
    return {"path": rel, "kind": "image", "width": surf.get_width(), "height": surf.get_height()}


def jpeg_entry(out, rel, surf, quality=88):
    """Writes surf as a baseline JPEG (fixed quality, no metadata) and returns its entry."""
    from PIL import Image
    buf = io.BytesIO()
    surf.write_to_png(buf)
    buf.seek(0)
    img = Image.open(buf).convert("RGB")
    path = out / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(str(path), "JPEG", quality=quality, optimize=False, progressive=False)
    return {"path": rel, "kind": "image", "width": surf.get_width(), "height": surf.get_height()}


def sheet_entry(out, folder, name, frames, max_width=1024):
    """Writes the frame sheet folder/name.plist with its texture; the entry's paths are
    relative to the asset root."""
    from lib.sheet import write_sheet
    entry = write_sheet(out / folder, name, frames, max_width)
    entry["path"] = f"{folder}/{name}.plist"
    entry["texture"] = f"{folder}/{entry['texture']}"
    return entry


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vgrad(y0, y1, top, bottom, alpha=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *top, alpha)
    g.add_color_stop_rgba(1, *bottom, alpha)
    return g


def ellipse(ctx, cx, cy, rx, ry):
    """Adds an ellipse centred at (cx, cy) with radii rx, ry to the path."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def fill_outlined(ctx, fill, width, line):
    """Fills the current path with fill (a pattern, an rgb or an rgba) and outlines it in the
    colour line, width units wide."""
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        _set_colour(ctx, fill)
    ctx.fill_preserve()
    ctx.set_line_width(width)
    _set_colour(ctx, line)
    ctx.stroke()


def _set_colour(ctx, c):
    (ctx.set_source_rgba if len(c) == 4 else ctx.set_source_rgb)(*c)


# ---- symbols -------------------------------------------------------------------------------

def star_path(ctx, cx, cy, r, points=5, inner=0.45, rotation=-math.pi / 2):
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = rotation + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()


def heart_path(ctx, cx, cy, s):
    ctx.move_to(cx, cy + s * 0.85)
    ctx.curve_to(cx - s * 1.3, cy - s * 0.1, cx - s * 0.6, cy - s * 1.1, cx, cy - s * 0.4)
    ctx.curve_to(cx + s * 0.6, cy - s * 1.1, cx + s * 1.3, cy - s * 0.1, cx, cy + s * 0.85)
    ctx.close_path()


def _leaf_path(ctx, cx, cy, s):
    """A slim leaf lying from lower left to upper right, its two sides bowed apart."""
    tip, base = (cx + s * 0.85, cy - s * 0.85), (cx - s * 0.85, cy + s * 0.85)
    ctx.move_to(*base)
    ctx.curve_to(cx - s * 0.95, cy - s * 0.25, cx - s * 0.25, cy - s * 0.95, *tip)
    ctx.curve_to(cx + s * 0.25, cy + s * 0.95, cx + s * 0.95, cy + s * 0.25, *base)
    ctx.close_path()


def _moon_path(ctx, cx, cy, s):
    """A crescent opening to the upper right: a disc with an offset disc bitten out of it."""
    r1, r2 = s * 0.95, s * 0.78
    ox, oy = s * 0.5, -s * 0.42  # the bite's centre from the disc's
    d = math.hypot(ox, oy)
    # Where the two circles cross, as angles around each centre.
    along = (d * d + r1 * r1 - r2 * r2) / (2 * d)
    half = math.acos(along / r1)
    base = math.atan2(oy, ox)
    a1, a2 = base + half, base - half
    p1 = (cx + r1 * math.cos(a1), cy + r1 * math.sin(a1))
    b1 = math.atan2(p1[1] - cy - oy, p1[0] - cx - ox)
    p2 = (cx + r1 * math.cos(a2), cy + r1 * math.sin(a2))
    b2 = math.atan2(p2[1] - cy - oy, p2[0] - cx - ox)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r1, a1, a2 + 2 * math.pi)
    ctx.arc_negative(cx + ox, cy + oy, r2, b2, b1)
    ctx.close_path()


def symbol_path(ctx, name, cx, cy, s):
    """Outlines the colour symbol of size s (about its radius) centred at (cx, cy)."""
    if name == "star":
        star_path(ctx, cx, cy, s * 1.05)
    elif name == "diamond":
        ctx.move_to(cx, cy - s)
        ctx.line_to(cx + s * 0.72, cy)
        ctx.line_to(cx, cy + s)
        ctx.line_to(cx - s * 0.72, cy)
        ctx.close_path()
    elif name == "drop":
        ctx.move_to(cx, cy - s * 1.05)
        ctx.curve_to(cx + s * 0.35, cy - s * 0.4, cx + s * 0.8, cy, cx + s * 0.75, cy + s * 0.35)
        ctx.arc(cx, cy + s * 0.3, s * 0.75, 0, math.pi)
        ctx.curve_to(cx - s * 0.8, cy, cx - s * 0.35, cy - s * 0.4, cx, cy - s * 1.05)
        ctx.close_path()
    elif name == "heart":
        heart_path(ctx, cx, cy + s * 0.05, s * 0.95)
    elif name == "leaf":
        _leaf_path(ctx, cx, cy, s)
    elif name == "moon":
        _moon_path(ctx, cx, cy, s)
    elif name == "cross":
        t = s * 0.34
        corners = [(t, s), (t, t), (s, t), (s, -t), (t, -t), (t, -s)]
        outline = corners + [(-x, -y) for x, y in corners]
        for i, (x, y) in enumerate(outline):
            (ctx.move_to if i == 0 else ctx.line_to)(cx + x, cy + y)
        ctx.close_path()
    elif name == "square":
        rounded_rect(ctx, cx - s * 0.72, cy - s * 0.72, s * 1.44, s * 1.44, s * 0.2)
    elif name == "ring":
        ctx.arc(cx, cy, s * 0.85, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.arc_negative(cx, cy, s * 0.42, 2 * math.pi, 0)
        ctx.close_path()
    elif name == "plus":
        t = s * 0.32
        ctx.rectangle(cx - t, cy - s, 2 * t, 2 * s)
        ctx.rectangle(cx - s, cy - t, 2 * s, 2 * t)
    else:
        raise ValueError(f"draw: unknown symbol {name}")


def symbol(ctx, name, cx, cy, s, rgb, fill=(1, 1, 1), alpha=0.9):
    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    symbol_path(ctx, name, cx, cy, s)
    fill_outlined(ctx, (*fill, alpha), max(1.0, s * 0.16), (*darker(rgb, 0.5), 0.85))
    ctx.restore()


# ---- bubbles -------------------------------------------------------------------------------

def glossy_ball(ctx, cx, cy, r, rgb, alpha=1.0, rim=True):
    """A shiny ball: radial body, dark rim, crescent highlight."""
    body = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r)
    body.add_color_stop_rgba(0, *lighter(rgb, 0.55), alpha)
    body.add_color_stop_rgba(0.55, *rgb, alpha)
    body.add_color_stop_rgba(1, *darker(rgb, 0.35), alpha)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(body)
    ctx.fill_preserve()
    if rim:
        ctx.set_line_width(max(1.0, r * 0.06))
        ctx.set_source_rgba(*darker(rgb, 0.55), 0.9 * alpha)
        ctx.stroke()
    else:
        ctx.new_path()
    ellipse(ctx, cx - r * 0.3, cy - r * 0.45, r * 0.5, r * 0.3)
    shine = cairo.LinearGradient(0, cy - r * 0.8, 0, cy - r * 0.1)
    shine.add_color_stop_rgba(0, 1, 1, 1, 0.85 * alpha)
    shine.add_color_stop_rgba(1, 1, 1, 1, 0.05 * alpha)
    ctx.set_source(shine)
    ctx.fill()
    ctx.arc(cx + r * 0.45, cy + r * 0.45, r * 0.09, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.5 * alpha)
    ctx.fill()


def rainbow_ball(ctx, cx, cy, r, star):
    """The rainbow ball: six colour wedges under a clear gloss, with a star of size star."""
    for i, name in enumerate(COLOURS[:6]):
        a0 = -math.pi / 2 + i * math.pi / 3
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a0, a0 + math.pi / 3)
        ctx.close_path()
        ctx.set_source_rgb(*HUES[name])
        ctx.fill()
    glossy_ball(ctx, cx, cy, r, (1, 1, 1), alpha=0.35)
    symbol(ctx, "star", cx, cy, star, (0.4, 0.2, 0.5))


def bubble(size, rgb, sym=None, alpha=1.0):
    surf, ctx = surface(size, size)
    r = size / 2 - 1.5
    glossy_ball(ctx, size / 2, size / 2, r, rgb, alpha)
    if sym:
        symbol(ctx, sym, size / 2, size / 2 + r * 0.06, r * 0.5, rgb, alpha=0.92 * alpha)
    return surf


# ---- text ----------------------------------------------------------------------------------

def set_font(ctx, size, bold=True):
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text(ctx, words, cx, cy, size, fill=(1, 1, 1), outline=INK, line=None, bold=True, max_w=None,
         baseline=None):
    """Centred text with an outline; shrinks to max_w when given. Its ink is centred on cy, or,
    with a baseline, it stands on that."""
    set_font(ctx, size, bold)
    ext = ctx.text_extents(words)
    if max_w and ext.width > max_w:
        size *= max_w / ext.width
        set_font(ctx, size, bold)
        ext = ctx.text_extents(words)
    x = cx - ext.width / 2 - ext.x_bearing
    y = baseline if baseline is not None else cy - ext.height / 2 - ext.y_bearing
    ctx.new_path()
    ctx.move_to(x, y)
    ctx.text_path(words)
    if outline is not None:
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(line if line is not None else max(2.0, size * 0.16))
        ctx.set_source_rgb(*outline)
        ctx.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgb(*fill)
    ctx.fill()


def text_image(words, size, fill=(1, 1, 1), outline=INK, pad=None, lines_gap=1.15):
    """A picture just large enough for the (possibly multi-line) text. Each row stands on its
    own baseline, its capitals centred in its line, so rows with and without descenders sit
    evenly apart."""
    rows = words.split("\n")
    probe, pctx = surface(1, 1)
    set_font(pctx, size)
    widths = [pctx.text_extents(r).x_advance for r in rows]
    capitals = pctx.text_extents("H").height
    pad = pad if pad is not None else int(size * 0.25) + 4
    w = int(max(widths) + 2 * pad)
    h = int(size * lines_gap * len(rows) + 2 * pad)
    surf, ctx = surface(w, h)
    for i, row in enumerate(rows):
        cy = pad + size * lines_gap * (i + 0.5)
        text(ctx, row, w / 2, cy, size, fill, outline, baseline=cy + capitals / 2)
    return surf


# ---- buttons and panels --------------------------------------------------------------------

def button(w, h, words, rgb, pressed=False, size=None, icon=None):
    """A rounded candy button; the pressed form is darker, sunk by 3 units and without shadow."""
    surf, ctx = surface(w, h)
    base = darker(rgb, 0.25) if pressed else rgb
    sink = 4 if pressed else 0
    r = min(h, w) * 0.32
    if not pressed:
        rounded_rect(ctx, 3, 6, w - 6, h - 8, r)
        ctx.set_source_rgba(0, 0, 0, 0.28)
        ctx.fill()
    top = 2 + sink
    bh = h - 10
    rounded_rect(ctx, 2, top, w - 4, bh, r)
    fill_outlined(ctx, vgrad(top, top + bh, lighter(base, 0.3), darker(base, 0.2)),
                  3, darker(base, 0.5))
    rounded_rect(ctx, 8, top + 4, w - 16, bh * 0.42, r * 0.7)
    ctx.set_source_rgba(1, 1, 1, 0.12 if pressed else 0.3)
    ctx.fill()
    cy = top + bh / 2
    if icon:
        icon(ctx, w / 2, cy, bh * 0.34)
    if words:
        text(ctx, words, w / 2, cy, size or bh * 0.48, (1, 1, 1), darker(base, 0.6),
             max_w=w - 24)
    return surf


def round_button(d, rgb, pressed=False, icon=None, words=None):
    """A round glossy button with an icon drawn by icon(ctx, cx, cy, s)."""
    surf, ctx = surface(d, d)
    base = darker(rgb, 0.25) if pressed else rgb
    r = d / 2 - 3
    cy = d / 2 + (2 if pressed else 0)
    if not pressed:
        ctx.arc(d / 2, d / 2 + 2, r, 0, 2 * math.pi)
        ctx.set_source_rgba(0, 0, 0, 0.25)
        ctx.fill()
    glossy_ball(ctx, d / 2, cy - (1 if not pressed else 0), r - 1, base)
    if icon:
        icon(ctx, d / 2, cy, r * 0.5)
    if words:
        text(ctx, words, d / 2, cy, r * 0.55, (1, 1, 1), darker(base, 0.6), max_w=d * 0.8)
    return surf


def panel(w, h, rgb=PANEL, border=WOOD, radius=36, shadow=True):
    """A dialog board: wooden frame around a cream paper."""
    surf, ctx = surface(w, h)
    if shadow:
        rounded_rect(ctx, 6, 10, w - 12, h - 12, radius)
        ctx.set_source_rgba(0, 0, 0, 0.3)
        ctx.fill()
    rounded_rect(ctx, 4, 4, w - 8, h - 12, radius)
    ctx.set_source(vgrad(0, h, lighter(border, 0.2), darker(border, 0.2)))
    ctx.fill()
    rounded_rect(ctx, 18, 18, w - 36, h - 40, radius * 0.7)
    fill_outlined(ctx, vgrad(18, h - 22, lighter(rgb, 0.4), rgb), 3, darker(border, 0.3))
    return surf, ctx


def inset(ctx, x, y, w, h, r=18, rgb=(0.90, 0.80, 0.62), alpha=1.0):
    rounded_rect(ctx, x, y, w, h, r)
    fill_outlined(ctx, (*rgb, alpha), 2.5, (*darker(rgb, 0.35), alpha))


def glow(d, rgb=(1, 0.95, 0.6), rays=0, alpha=0.9):
    """A soft round glow, optionally with light rays (rotating lights behind things)."""
    surf, ctx = surface(d, d)
    c = d / 2
    if rays:
        for i in range(rays):
            a = 2 * math.pi * i / rays
            ctx.move_to(c, c)
            ctx.arc(c, c, c, a - math.pi / rays / 2, a + math.pi / rays / 2)
            ctx.close_path()
        g = cairo.RadialGradient(c, c, 0, c, c, c)
        g.add_color_stop_rgba(0, *rgb, alpha * 0.8)
        g.add_color_stop_rgba(1, *rgb, 0)
        ctx.set_source(g)
        ctx.fill()
    g = cairo.RadialGradient(c, c, 0, c, c, c * (0.6 if rays else 1))
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(0.4, *rgb, alpha * 0.6)
    g.add_color_stop_rgba(1, *rgb, 0)
    ctx.arc(c, c, c, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    return surf


# ---- small icons used by several groups ------------------------------------------------------

def nut(ctx, cx, cy, s):
    """The gold nut, the game's currency: a golden acorn."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s / 20, s / 20)
    ctx.move_to(-15, -2)
    ctx.curve_to(-16, 14, -6, 22, 0, 24)
    ctx.curve_to(6, 22, 16, 14, 15, -2)
    ctx.close_path()
    g = cairo.RadialGradient(-5, 4, 2, 0, 6, 22)
    g.add_color_stop_rgb(0, 1, 0.95, 0.6)
    g.add_color_stop_rgb(0.5, *GOLD)
    g.add_color_stop_rgb(1, 0.75, 0.45, 0.05)
    fill_outlined(ctx, g, 2, (0.5, 0.28, 0.02))
    ctx.move_to(-19, -2)
    ctx.curve_to(-18, -16, 18, -16, 19, -2)
    ctx.close_path()
    ctx.set_source(vgrad(-16, -2, (0.72, 0.45, 0.2), (0.45, 0.25, 0.08)))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.35, 0.18, 0.04)
    ctx.stroke()
    ctx.rectangle(-2, -22, 4, 8)
    ctx.fill()
    ctx.arc(-6, 5, 3, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    ctx.restore()


def heart(ctx, cx, cy, s, rgb=(0.95, 0.2, 0.3)):
    heart_path(ctx, cx, cy, s)
    g = cairo.RadialGradient(cx - s * 0.3, cy - s * 0.3, s * 0.1, cx, cy, s * 1.2)
    g.add_color_stop_rgb(0, *lighter(rgb, 0.5))
    g.add_color_stop_rgb(1, *darker(rgb, 0.2))
    fill_outlined(ctx, g, max(1.5, s * 0.1), darker(rgb, 0.55))


def gold_star(ctx, cx, cy, r, rgb=(1.0, 0.82, 0.15), empty=False):
    star_path(ctx, cx, cy, r, inner=0.5)
    if empty:
        ctx.set_source_rgba(0.35, 0.25, 0.18, 0.55)
    else:
        g = cairo.RadialGradient(cx - r * 0.2, cy - r * 0.3, r * 0.1, cx, cy, r)
        g.add_color_stop_rgb(0, 1, 1, 0.75)
        g.add_color_stop_rgb(1, *rgb)
        ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(max(1.5, r * 0.09))
    ctx.set_source_rgb(*((0.25, 0.18, 0.12) if empty else (0.7, 0.42, 0.02)))
    ctx.stroke()


def padlock(ctx, cx, cy, s, open_=False):
    ctx.set_line_width(s * 0.22)
    ctx.set_source_rgb(0.55, 0.55, 0.6)
    lift = -s * 0.35 if open_ else 0
    ctx.arc(cx, cy - s * 0.25 + lift, s * 0.5, math.pi, 2 * math.pi)
    ctx.stroke()
    rounded_rect(ctx, cx - s * 0.75, cy - s * 0.25, s * 1.5, s * 1.2, s * 0.2)
    fill_outlined(ctx, vgrad(cy - s * 0.25, cy + s, (1, 0.85, 0.35), (0.8, 0.5, 0.05)),
                  max(1.5, s * 0.08), (0.45, 0.26, 0.02))
    ctx.arc(cx, cy + s * 0.2, s * 0.14, 0, 2 * math.pi)
    ctx.rectangle(cx - s * 0.06, cy + s * 0.2, s * 0.12, s * 0.35)
    ctx.set_source_rgb(0.35, 0.2, 0.02)
    ctx.fill()


def key(ctx, cx, cy, s):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 4)
    ctx.set_line_width(s * 0.2)
    ctx.arc(-s * 0.55, 0, s * 0.35, 0, 2 * math.pi)
    ctx.move_to(-s * 0.2, 0)
    ctx.line_to(s * 0.9, 0)
    ctx.move_to(s * 0.6, 0)
    ctx.line_to(s * 0.6, s * 0.3)
    ctx.move_to(s * 0.85, 0)
    ctx.line_to(s * 0.85, s * 0.3)
    ctx.set_source_rgb(0.45, 0.26, 0.02)
    ctx.set_line_width(s * 0.3)
    ctx.stroke_preserve()
    ctx.set_source_rgb(1, 0.82, 0.2)
    ctx.set_line_width(s * 0.16)
    ctx.stroke()
    ctx.restore()


WING_LINE = (0.5, 0.56, 0.68)
WING_FRINGE = ((5.0, 0.18), (3.4, 0.4))


def wing(mirror, small):
    """A feathered white wing (150 x 96, or 70 x 46 small) whose root is at the bottom right
    corner, mirrored to the left; the title's and the map marker's."""
    w, h = (70, 46) if small else (150, 96)
    surf, ctx = surface(w, h)
    if mirror:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    for k in range(4):
        ctx.move_to(w, h)
        ctx.curve_to(w * 0.7, h * (0.1 + k * 0.15), w * 0.2, h * (0.05 + k * 0.2),
                     w * (0.02 + k * 0.12), h * (0.3 + k * 0.18))
        ctx.curve_to(w * 0.3, h * (0.6 + k * 0.08), w * 0.7, h, w, h)
        ctx.close_path()
        # Each feather's edge fades out past its line instead of stopping at a thin grey one,
        # which at the wing's size reads as a dotted, ragged rim.
        for width, alpha in WING_FRINGE:
            ctx.set_source_rgba(*WING_LINE, alpha)
            ctx.set_line_width(width)
            ctx.stroke_preserve()
        fill_outlined(ctx, (1, 1, 1 - k * 0.05, 0.97), 2.2, (*WING_LINE, 0.95))
    return surf


def fox_face(ctx, cx, cy, s):
    """A simple fox head, the game's mascot, for decorations."""
    orange = (0.95, 0.5, 0.12)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s / 100, s / 100)
    for sx in (-1, 1):
        ctx.move_to(sx * 30, -50)
        ctx.line_to(sx * 72, -100)
        ctx.line_to(sx * 78, -30)
        ctx.close_path()
        fill_outlined(ctx, orange, 5, darker(orange, 0.6))
        ctx.move_to(sx * 42, -52)
        ctx.line_to(sx * 68, -84)
        ctx.line_to(sx * 70, -42)
        ctx.close_path()
        ctx.set_source_rgb(0.35, 0.18, 0.1)
        ctx.fill()
    ctx.move_to(-85, -30)
    ctx.curve_to(-85, -80, 85, -80, 85, -30)
    ctx.curve_to(90, 20, 30, 60, 0, 90)
    ctx.curve_to(-30, 60, -90, 20, -85, -30)
    ctx.close_path()
    fill_outlined(ctx, vgrad(-80, 90, lighter(orange, 0.2), orange), 5, darker(orange, 0.6))
    for sx in (-1, 1):
        ctx.move_to(sx * 4, 88)
        ctx.curve_to(sx * 40, 60, sx * 90, 30, sx * 84, -8)
        ctx.curve_to(sx * 50, 10, sx * 20, 20, 0, 40)
        ctx.close_path()
        ctx.set_source_rgb(1, 0.97, 0.92)
        ctx.fill()
    ctx.restore()

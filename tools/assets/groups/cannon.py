"""The cannon beside the fox: barrel, cover, rings and muzzle lights per kind, platform, house."""
import math

import cairo

from lib import draw

GAME = "picture/game"
STEEL = (0.42, 0.48, 0.58)
# Kinds 8..11 (rainbow, small bomb, big bomb, line bomb) with the file suffixes the game names.
FUNCTION_RINGS = [("function", (0.95, 0.3, 0.85)), ("function3", (0.3, 0.3, 0.35)),
                  ("function2", (0.6, 0.12, 0.15)), ("function4", (1.0, 0.5, 0.1))]
FUNCTION_LIGHTS = [("function1", (0.95, 0.3, 0.85)), ("function3", (0.9, 0.9, 0.95)),
                   ("function2", (1.0, 0.35, 0.2)), ("function4", (1.0, 0.6, 0.1))]


def _ring(rgb):
    surf, ctx = draw.surface(102, 102)
    c = 51
    ctx.set_line_width(7)
    for i in range(12):
        a = i * math.pi / 6
        ctx.arc(c, c, 44, a, a + math.pi / 9)
        ctx.set_source_rgba(*draw.lighter(rgb, 0.2 if i % 2 else 0), 0.95)
        ctx.stroke()
    ctx.arc(c, c, 49, 0, 2 * math.pi)
    ctx.set_line_width(2)
    ctx.set_source_rgba(*draw.darker(rgb, 0.3), 0.9)
    ctx.stroke()
    return surf


def _light(rgb):
    surf, ctx = draw.surface(104, 166)
    g = cairo.LinearGradient(0, 166, 0, 0)
    g.add_color_stop_rgba(0, *draw.lighter(rgb, 0.4), 0.95)
    g.add_color_stop_rgba(1, *rgb, 0.0)
    ctx.move_to(30, 166)
    ctx.line_to(4, 0)
    ctx.line_to(100, 0)
    ctx.line_to(74, 166)
    ctx.close_path()
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(44, 166)
    ctx.line_to(36, 20)
    ctx.line_to(68, 20)
    ctx.line_to(60, 166)
    ctx.close_path()
    g2 = cairo.LinearGradient(0, 166, 0, 20)
    g2.add_color_stop_rgba(0, 1, 1, 1, 0.9)
    g2.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g2)
    ctx.fill()
    return surf


def _barrel():
    """The barrel tube; its pivot (the shooting point) lies 36 % up from the bottom."""
    surf, ctx = draw.surface(96, 170)
    ctx.move_to(22, 168)
    ctx.line_to(28, 8)
    ctx.line_to(68, 8)
    ctx.line_to(74, 168)
    ctx.close_path()
    g = cairo.LinearGradient(22, 0, 74, 0)
    g.add_color_stop_rgb(0, *draw.darker(STEEL, 0.3))
    g.add_color_stop_rgb(0.4, *draw.lighter(STEEL, 0.5))
    g.add_color_stop_rgb(1, *draw.darker(STEEL, 0.4))
    draw.fill_outlined(ctx, g, 3, draw.darker(STEEL, 0.6))
    draw.rounded_rect(ctx, 20, 2, 56, 18, 6)
    ctx.set_source(draw.vgrad(2, 20, (1, 0.75, 0.3), (0.85, 0.45, 0.08)))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.45, 0.22, 0.02)
    ctx.stroke()
    return surf


def _barrel_top():
    """The cover over the pivot: an orange cap shaped like a fox's muzzle mask."""
    surf, ctx = draw.surface(110, 170)
    cy = 170 * (1 - 0.361)
    ctx.arc(55, cy, 46, 0, 2 * math.pi)
    draw.fill_outlined(ctx, draw.vgrad(cy - 46, cy + 46, (1, 0.68, 0.3), (0.82, 0.38, 0.06)),
                       3, (0.45, 0.2, 0.02))
    ctx.arc(55, cy, 37, 0, 2 * math.pi)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    for sx in (-1, 1):
        ctx.move_to(55 + sx * 22, cy - 40)
        ctx.line_to(55 + sx * 40, cy - 70)
        ctx.line_to(55 + sx * 44, cy - 28)
        ctx.close_path()
        ctx.set_source_rgb(0.95, 0.5, 0.12)
        ctx.fill_preserve()
        ctx.set_source_rgb(0.45, 0.2, 0.02)
        ctx.stroke()
    return surf


def _small_circle():
    surf, ctx = draw.surface(80, 80)
    ctx.arc(40, 40, 37, 0, 2 * math.pi)
    ctx.set_line_width(3)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.stroke()
    return surf


def _platform():
    surf, ctx = draw.surface(240, 110)
    draw.ellipse(ctx, 120, 60, 115, 45)
    draw.fill_outlined(
        ctx, draw.vgrad(15, 105, draw.lighter(draw.WOOD, 0.3), draw.darker(draw.WOOD, 0.2)), 3,
        draw.darker(draw.WOOD, 0.5))
    draw.ellipse(ctx, 120, 52, 90, 30)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.fill()
    return surf


def _screw():
    surf, ctx = draw.surface(30, 30)
    draw.glossy_ball(ctx, 15, 15, 12, (0.7, 0.72, 0.76))
    ctx.move_to(8, 15)
    ctx.line_to(22, 15)
    ctx.set_line_width(3)
    ctx.set_source_rgb(0.3, 0.3, 0.35)
    ctx.stroke()
    return surf


def _house():
    surf, ctx = draw.surface(110, 110)
    ctx.arc(55, 55, 50, 0, 2 * math.pi)
    draw.fill_outlined(
        ctx, draw.vgrad(5, 105, draw.lighter(draw.WOOD, 0.35), draw.darker(draw.WOOD, 0.1)), 4,
        draw.darker(draw.WOOD, 0.5))
    ctx.arc(55, 55, 38, 0, 2 * math.pi)
    ctx.set_source_rgba(0.2, 0.1, 0.05, 0.5)
    ctx.fill()
    return surf


def _house_rotation():
    surf, ctx = draw.surface(96, 96)
    ctx.set_line_width(4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(8):
        a = i * math.pi / 4
        ctx.arc(48, 48, 44, a, a + math.pi / 8)
        ctx.set_source_rgba(1, 0.9, 0.5, 0.9)
        ctx.stroke()
    return surf


def _swap(pressed):
    def arrows(ctx, cx, cy, s):
        ctx.set_line_width(s * 0.28)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgb(1, 1, 1)
        for a0 in (math.pi * 0.15, math.pi * 1.15):
            ctx.arc(cx, cy, s, a0, a0 + math.pi * 0.7)
            ctx.stroke()
            ex, ey = cx + s * math.cos(a0 + math.pi * 0.7), cy + s * math.sin(a0 + math.pi * 0.7)
            d = a0 + math.pi * 0.7 + math.pi / 2
            ctx.move_to(ex + math.cos(d) * s * 0.5, ey + math.sin(d) * s * 0.5)
            ctx.line_to(ex + math.cos(d - 2.2) * s * 0.45, ey + math.sin(d - 2.2) * s * 0.45)
            ctx.line_to(ex + math.cos(d + 2.2) * s * 0.45, ey + math.sin(d + 2.2) * s * 0.45)
            ctx.close_path()
            ctx.fill()
    return draw.round_button(72, draw.BUTTON_BLUE, pressed, arrows)


def _hint(pressed):
    """The hint button: a light bulb on the gold of the hint's own guide."""
    def bulb(ctx, cx, cy, s):
        s *= 1.45  # the bulb fills the button, so it reads at a glance beside the fox
        ctx.set_source_rgb(1, 1, 1)
        ctx.arc(cx, cy - s * 0.25, s * 0.62, math.pi * 0.8, math.pi * 2.2)
        ctx.line_to(cx + s * 0.3, cy + s * 0.55)
        ctx.line_to(cx - s * 0.3, cy + s * 0.55)
        ctx.close_path()
        ctx.fill()
        draw.rounded_rect(ctx, cx - s * 0.3, cy + s * 0.68, s * 0.6, s * 0.3, s * 0.1)
        ctx.fill()
        # the filament, in the button's own colour so the bulb reads as lit glass
        ctx.set_source_rgb(*draw.darker(draw.GOLD, 0.3))
        ctx.set_line_width(s * 0.12)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.move_to(cx - s * 0.2, cy - s * 0.1)
        ctx.line_to(cx, cy + s * 0.15)
        ctx.line_to(cx + s * 0.2, cy - s * 0.1)
        ctx.stroke()
    return draw.round_button(64, draw.GOLD, pressed, bulb)


def generate(out):
    entries = []

    def put(name, surf):
        entries.append(draw.image_entry(out, f"{GAME}/{name}", surf))

    for name in draw.COLOURS:
        put(f"barrel_ring_{name}.png", _ring(draw.HUES[name]))
        put(f"barrel_light_{name}.png", _light(draw.HUES[name]))
    for suffix, rgb in FUNCTION_RINGS:
        put(f"barrel_ring_{suffix}.png", _ring(rgb))
    for suffix, rgb in FUNCTION_LIGHTS:
        put(f"barrel_light_{suffix}.png", _light(rgb))
    put("barrel.png", _barrel())
    put("barrel_top.png", _barrel_top())
    put("barrel_small_circle.png", _small_circle())
    put("platform_bg.png", _platform())
    put("platform_screw.png", _screw())
    put("house.png", _house())
    put("house_rotation.png", _house_rotation())
    put("barrel_button01.png", _swap(False))
    put("barrel_button01_on.png", _swap(True))
    put("hint_button.png", _hint(False))
    put("hint_button_on.png", _hint(True))
    return entries

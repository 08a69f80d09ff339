"""Title screen and loading screen pictures: backgrounds, logo, play button with its glow and
wings, share/rate/ranking buttons, sound switches (120 x 120), loading indicator (116 x 15)."""
import math

import cairo

from lib import draw

COVER = "picture/maincover"
LOADING = "picture/loading"


def _sky(top, bottom, hills):
    surf, ctx = draw.surface(720, 1280)
    ctx.set_source(draw.vgrad(0, 1280, top, bottom))
    ctx.paint()
    for k in range(12):
        x, y, r = (k * 233) % 720, (k * 347) % 800 + 60, 30 + (k * 13) % 40
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.25)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
    for i, (base, amp, rgb) in enumerate(hills):
        ctx.move_to(0, 1280)
        for x in range(0, 721, 12):
            ctx.line_to(x, 1280 - base - amp * math.sin(x / 720 * math.pi * (1.5 + i) + i * 1.7))
        ctx.line_to(720, 1280)
        ctx.close_path()
        ctx.set_source_rgb(*rgb)
        ctx.fill()
    return surf


def _logo():
    surf, ctx = draw.surface(640, 230)
    fill = cairo.LinearGradient(0, 40, 0, 190)
    fill.add_color_stop_rgb(0, 1, 0.85, 0.35)
    fill.add_color_stop_rgb(1, 1, 0.45, 0.1)
    for i, name in enumerate(("red", "yellow", "blue", "green", "violet")):
        draw.glossy_ball(ctx, 70 + i * 125, 40 + (i % 2) * 150, 22, draw.HUES[name])
    draw.text(ctx, "Pipplefox", 320, 115, 128, fill, (0.35, 0.12, 0.02), line=14)
    return surf


def _play(pressed):
    def icon(ctx, cx, cy, s):
        ctx.move_to(cx - s * 0.45, cy - s * 0.7)
        ctx.line_to(cx + s * 0.75, cy)
        ctx.line_to(cx - s * 0.45, cy + s * 0.7)
        ctx.close_path()
        draw.fill_outlined(ctx, (1, 1, 1), s * 0.1, (0.15, 0.4, 0.08))
        for i in range(12):
            a = i * math.pi / 6
            ctx.arc(cx + math.cos(a) * s * 1.45, cy + math.sin(a) * s * 1.45, s * 0.07, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.8)
            ctx.fill()
    return draw.round_button(200, draw.BUTTON_GREEN, pressed, icon)


def _share_icon(ctx, cx, cy, s):
    pts = [(cx + s * 0.5, cy - s * 0.6), (cx - s * 0.55, cy), (cx + s * 0.5, cy + s * 0.6)]
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(s * 0.16)
    ctx.move_to(*pts[0])
    ctx.line_to(*pts[1])
    ctx.line_to(*pts[2])
    ctx.stroke()
    for x, y in pts:
        ctx.arc(x, y, s * 0.26, 0, 2 * math.pi)
        ctx.fill()


def _gear_icon(ctx, cx, cy, s):
    """The settings gear: eight teeth round a ring."""
    ctx.set_source_rgb(1, 1, 1)
    teeth = 8
    for k in range(teeth * 2):
        a = k * math.pi / teeth
        r = s * (1.05 if k % 2 == 0 else 0.8)
        for da in (-0.2, 0.2):
            x, y = cx + r * math.cos(a + da), cy + r * math.sin(a + da)
            ctx.line_to(x, y)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, s * 0.36, 2 * math.pi, 0)
    ctx.fill()


def _rate_icon(ctx, cx, cy, s):
    draw.gold_star(ctx, cx, cy + s * 0.05, s)


def _switch(kind, on):
    from groups.dialogs import _switch as switch
    return switch(kind, on, (120, 120))


def _ranking():
    def trophy(ctx, cx, cy, s):
        ctx.move_to(cx - s * 0.6, cy - s * 0.7)
        ctx.line_to(cx + s * 0.6, cy - s * 0.7)
        ctx.curve_to(cx + s * 0.6, cy + s * 0.1, cx + s * 0.2, cy + s * 0.3, cx, cy + s * 0.3)
        ctx.curve_to(cx - s * 0.2, cy + s * 0.3, cx - s * 0.6, cy + s * 0.1, cx - s * 0.6, cy - s * 0.7)
        ctx.close_path()
        ctx.rectangle(cx - s * 0.12, cy + s * 0.3, s * 0.24, s * 0.3)
        ctx.rectangle(cx - s * 0.4, cy + s * 0.6, s * 0.8, s * 0.18)
        ctx.set_source_rgb(1, 0.85, 0.25)
        ctx.fill()
    surf, ctx = draw.surface(240, 96)
    btn = draw.button(240, 96, None, draw.BUTTON_BLUE)
    ctx.set_source_surface(btn, 0, 0)
    ctx.paint()
    trophy(ctx, 48, 42, 24)
    draw.text(ctx, "Ranking", 146, 43, 34, (1, 1, 1), draw.darker(draw.BUTTON_BLUE, 0.6))
    return surf


def _fox_logo():
    surf, ctx = draw.surface(320, 300)
    draw.fox_face(ctx, 160, 170, 120)
    return surf


def _eyes():
    surf, ctx = draw.surface(120, 40)
    for x in (32, 88):
        draw.ellipse(ctx, x, 20, 12, 15)
        ctx.set_source_rgb(0.12, 0.07, 0.05)
        ctx.fill()
        ctx.arc(x - 4, 14, 4, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return surf


def _indicator(i):
    surf, ctx = draw.surface(116, 15)
    for k in range(5):
        on = k <= i
        ctx.arc(10 + k * 24, 7.5, 6 if on else 4.5, 0, 2 * math.pi)
        ctx.set_source_rgba(*((1, 0.75, 0.2) if on else (1, 1, 1)), 1 if on else 0.6)
        ctx.fill()
    return surf


def generate(out):
    entries = []

    def put(folder, name, surf):
        entries.append(draw.image_entry(out, f"{folder}/{name}", surf))

    put(COVER, "navigation_background.png",
        _sky((0.45, 0.72, 0.95), (0.85, 0.93, 0.98),
             [(420, 50, (0.55, 0.78, 0.45)), (300, 40, (0.42, 0.68, 0.35)), (120, 30, (0.35, 0.58, 0.3))]))
    put(COVER, "navigation_word.png", _logo())
    put(COVER, "navigation_button_0_bg.png", draw.glow(280, (1, 0.95, 0.55), rays=14, alpha=0.85))
    put(COVER, "navigation_button_0.png", _play(False))
    put(COVER, "navigation_button_0_on.png", _play(True))
    put(COVER, "wing01.png", draw.wing(False, False))
    put(COVER, "wing02.png", draw.wing(True, False))
    put(COVER, "navigation_button_1.png", draw.round_button(110, draw.BUTTON_ORANGE, False, _rate_icon))
    put(COVER, "navigation_button_1_on.png", draw.round_button(110, draw.BUTTON_ORANGE, True, _rate_icon))
    put(COVER, "navigation_button_2.png", draw.round_button(110, draw.BUTTON_BLUE, False, _share_icon))
    for suffix, pressed in (("", False), ("_on", True)):
        put(COVER, f"navigation_button_settings{suffix}.png",
            draw.round_button(96, draw.BUTTON_BLUE, pressed, _gear_icon))
    put(COVER, "navigation_button_2_on.png", draw.round_button(110, draw.BUTTON_BLUE, True, _share_icon))
    put(COVER, "navigation_button_3.png", _switch("music", True))
    put(COVER, "navigation_button_3_close.png", _switch("music", False))
    put(COVER, "navigation_button_4.png", _switch("sound", True))
    put(COVER, "navigation_button_4_close.png", _switch("sound", False))
    put(COVER, "translation2.png", draw.surface(120, 120)[0])
    put(COVER, "button_ranking2.png", _ranking())
    put(COVER, "button_ranking2_light.png", draw.glow(300, (1, 0.9, 0.5), rays=10, alpha=0.7))
    put(LOADING, "loading_bg.png",
        _sky((0.98, 0.72, 0.40), (1.0, 0.92, 0.75),
             [(260, 40, (0.85, 0.55, 0.3)), (120, 30, (0.7, 0.4, 0.2))]))
    put(LOADING, "loading_vartemo.png", _fox_logo())
    put(LOADING, "loading_eye.png", _eyes())
    for i in range(5):
        put(LOADING, f"loading_icon0{i}.png", _indicator(i))
    return entries

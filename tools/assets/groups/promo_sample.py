"""The sample promotion server folder: a catalogue of three apps and their icons, laid out as the
game asks for them (vartemoPromotion/vartemoiosgame/), for scripts/promo-server to serve."""
import math
from xml.sax.saxutils import escape

from lib import draw

FOLDER = "promo-sample/vartemoPromotion/vartemoiosgame"
# appid, title, package name, icon file, colour, what the icon shows
APPS = [
    (1, "Pipple Garden", "com.qz.pipplegarden", "garden.png", draw.BUTTON_GREEN, "flower"),
    (2, "Fox Run", "com.qz.foxrun", "foxrun.png", draw.BUTTON_ORANGE, "fox"),
    (3, "Star Drop", "com.qz.stardrop", "stardrop.png", draw.BUTTON_BLUE, "star"),
]
SIDE = 192


def _icon(rgb, motif):
    surf, ctx = draw.surface(SIDE, SIDE)
    draw.rounded_rect(ctx, 6, 6, SIDE - 12, SIDE - 12, 40)
    ctx.set_source(draw.vgrad(6, SIDE - 6, draw.lighter(rgb, 0.3), draw.darker(rgb, 0.2)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*draw.darker(rgb, 0.5))
    ctx.set_line_width(6)
    ctx.stroke()
    c = SIDE / 2
    if motif == "fox":
        draw.fox_face(ctx, c, c + 8, SIDE * 0.4)
    elif motif == "star":
        draw.gold_star(ctx, c, c, SIDE * 0.34)
    else:
        for i in range(6):
            a = i * math.pi / 3
            draw.glossy_ball(ctx, c + math.cos(a) * 34, c + math.sin(a) * 34, 24, (0.95, 0.45, 0.7))
        draw.glossy_ball(ctx, c, c, 26, (1.0, 0.85, 0.2))
    return surf


def _catalogue():
    gifts = "".join(
        f"  <gift>\n    <title>{escape(title)}</title>\n    <icon_imagePath>{icon}</icon_imagePath>\n"
        f"    <appid>{appid}</appid>\n    <packagename>{package}</packagename>\n  </gift>\n"
        for appid, title, package, icon, _, _ in APPS)
    return f'<?xml version="1.0" encoding="UTF-8"?>\n<giftList>\n{gifts}</giftList>\n'


def generate(out):
    entries = []
    for appid, title, package, icon, rgb, motif in APPS:
        entries.append(draw.image_entry(out, f"{FOLDER}/{icon}", _icon(rgb, motif)))
    path = out / FOLDER / "giftList.xml"
    path.write_text(_catalogue())
    entries.append({"path": f"{FOLDER}/giftList.xml", "kind": "data"})
    return entries

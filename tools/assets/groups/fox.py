"""The fox mascot: its parts as the frame sheet "armature/bb0.plist" and the armature "bb".

The armature stands with its origin between the feet (y up, about 250 units tall), so the game
scene's scale 0.6 makes it a little taller than the cannon. Movements, in order: 0 play (idle
beside the cannon), 1 title screen (bouncing and waving), 2 won (jumping, arms up), 3 lost
(head down, ears drooping).
"""
import json
import math
from pathlib import Path

import cairo

from lib import draw
from lib.sheet import write_sheet

FOLDER = "armature"
ORANGE = (0.97, 0.56, 0.17)
SHADE = (0.88, 0.44, 0.1)
OUTLINE = (0.42, 0.2, 0.07)
WHITE = (1.0, 0.98, 0.94)
PAW = (0.33, 0.19, 0.11)
INK = (0.12, 0.07, 0.05)
LINE = 3.0


def _canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


# The screens draw the fox at 0.42 (title) and 0.5 (board) of its parts' size, one sample per
# screen pixel: a hard edge there turns into stairs and a thin line into dots. So each outline
# fades out over FRINGE units beyond its line, in steps that every sample lands on.
FRINGE = ((LINE + 5.0, 0.22), (LINE + 2.5, 0.5))


def _fill_stroke(ctx, colour, outline=True):
    if outline:
        for width, alpha in FRINGE:
            ctx.set_source_rgba(*OUTLINE, alpha)
            ctx.set_line_width(width)
            ctx.stroke_preserve()
        ctx.set_source_rgb(*colour)
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(LINE)
        ctx.stroke()
    else:
        ctx.set_source_rgb(*colour)
        ctx.fill()


def head():
    s, ctx = _canvas(140, 118)
    # Cheek tufts first, so the face overlaps their roots.
    for side in (-1, 1):
        ctx.move_to(70 + side * 52, 60)
        ctx.line_to(70 + side * 68, 84)
        ctx.line_to(70 + side * 44, 92)
        ctx.close_path()
        _fill_stroke(ctx, ORANGE)
    draw.ellipse(ctx, 70, 58, 60, 50)
    _fill_stroke(ctx, ORANGE)
    ctx.save()
    draw.ellipse(ctx, 70, 58, 58.5, 48.5)
    ctx.clip()
    draw.ellipse(ctx, 70, 92, 42, 28)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()
    for side in (-1, 1):
        draw.ellipse(ctx, 70 + side * 27, 66, 15, 9)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
    ctx.restore()
    draw.ellipse(ctx, 70, 72, 8, 5.5)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    draw.ellipse(ctx, 68, 70.5, 2.5, 1.5)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    for side in (-1, 1):
        draw.ellipse(ctx, 70 + side * 40, 80, 7, 4)
        ctx.set_source_rgba(1.0, 0.45, 0.45, 0.45)
        ctx.fill()
    return s


def ear():
    s, ctx = _canvas(46, 64)
    ctx.move_to(4, 61)
    ctx.curve_to(6, 30, 16, 10, 23, 3)
    ctx.curve_to(30, 10, 40, 30, 42, 61)
    ctx.close_path()
    _fill_stroke(ctx, ORANGE)
    ctx.save()
    ctx.move_to(4, 61)
    ctx.curve_to(6, 30, 16, 10, 23, 3)
    ctx.curve_to(30, 10, 40, 30, 42, 61)
    ctx.close_path()
    ctx.clip()
    ctx.rectangle(0, 0, 46, 18)
    ctx.set_source_rgb(*PAW)
    ctx.fill()
    ctx.restore()
    ctx.move_to(13, 60)
    ctx.curve_to(15, 40, 19, 28, 23, 22)
    ctx.curve_to(27, 28, 31, 40, 33, 60)
    ctx.close_path()
    ctx.set_source_rgb(1.0, 0.86, 0.74)
    ctx.fill()
    return s


def body():
    s, ctx = _canvas(92, 104)
    ctx.move_to(46, 4)
    ctx.curve_to(76, 4, 88, 60, 84, 86)
    ctx.curve_to(82, 100, 10, 100, 8, 86)
    ctx.curve_to(4, 60, 16, 4, 46, 4)
    ctx.close_path()
    _fill_stroke(ctx, ORANGE)
    draw.ellipse(ctx, 46, 62, 24, 30)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()
    return s


def limb(w, h):
    def paint():
        s, ctx = _canvas(w, h)
        # Room on every side for the outline's fringe.
        r = (w - 10) / 2
        ctx.arc(w / 2, r + 5, r, math.pi, 2 * math.pi)
        ctx.line_to(w / 2 + r, h - r - 5)
        ctx.arc(w / 2, h - r - 5, r, 0, math.pi)
        ctx.close_path()
        _fill_stroke(ctx, ORANGE)
        draw.ellipse(ctx, w / 2, h - r - 5, r + 1, r * 0.8)
        _fill_stroke(ctx, PAW)
        return s
    return paint


def tail():
    s, ctx = _canvas(96, 110)

    def outline():
        ctx.move_to(6, 100)
        ctx.curve_to(60, 96, 98, 60, 80, 18)
        ctx.curve_to(72, 2, 50, 0, 44, 16)
        ctx.curve_to(52, 40, 40, 74, 6, 100)
        ctx.close_path()
    outline()
    _fill_stroke(ctx, ORANGE)
    ctx.save()
    outline()
    ctx.clip()
    ctx.move_to(40, 30)
    ctx.curve_to(60, 36, 86, 30, 100, 24)
    ctx.line_to(100, 0)
    ctx.line_to(40, 0)
    ctx.close_path()
    ctx.set_source_rgb(*WHITE)
    ctx.fill()
    ctx.restore()
    outline()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(LINE)
    ctx.stroke()
    return s


def eye_open():
    s, ctx = _canvas(20, 24)
    draw.ellipse(ctx, 10, 12, 8, 10)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    draw.ellipse(ctx, 7, 8, 3, 3.5)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return s


def eye_line(points, w=22, h=14):
    def paint():
        s, ctx = _canvas(w, h)
        ctx.move_to(*points[0])
        ctx.curve_to(*points[1], *points[2], *points[3])
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(3.2)
        ctx.stroke()
        return s
    return paint


def mouth(kind):
    def paint():
        s, ctx = _canvas(32, 26)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(2.6)
        if kind == "smile":
            ctx.move_to(5, 8)
            ctx.curve_to(8, 15, 14, 14, 16, 8)
            ctx.curve_to(18, 14, 24, 15, 27, 8)
            ctx.stroke()
        elif kind == "open":
            ctx.move_to(6, 6)
            ctx.curve_to(8, 26, 24, 26, 26, 6)
            ctx.close_path()
            ctx.fill_preserve()
            ctx.stroke()
            draw.ellipse(ctx, 16, 17, 6, 4)
            ctx.set_source_rgb(0.95, 0.42, 0.45)
            ctx.fill()
        else:  # sad
            ctx.move_to(6, 18)
            ctx.curve_to(10, 8, 22, 8, 26, 18)
            ctx.stroke()
        return s
    return paint


def shadow():
    """The soft shadow the fox stands on: a flat ellipse fading out to nothing at its rim."""
    w, h = SHADOW_SIZE
    s, ctx = _canvas(w, h)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(w / 2, h / 2)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0.1, 0.05, 0.02, SHADOW_ALPHA)
    g.add_color_stop_rgba(0.55, 0.1, 0.05, 0.02, SHADOW_ALPHA * 0.6)
    g.add_color_stop_rgba(1, 0.1, 0.05, 0.02, 0)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    return s


SHADOW_SIZE = (150, 40)
SHADOW_ALPHA = 0.42

PARTS = {
    "bb_shadow.png": shadow,
    "bb_head.png": head, "bb_ear.png": ear, "bb_body.png": body,
    "bb_arm.png": limb(28, 62), "bb_leg.png": limb(34, 56), "bb_tail.png": tail,
    "bb_eye_open.png": eye_open,
    "bb_eye_closed.png": eye_line([(3, 5), (8, 11), (14, 11), (19, 5)]),
    "bb_eye_happy.png": eye_line([(3, 11), (8, 2), (14, 2), (19, 11)]),
    "bb_eye_sad.png": eye_line([(3, 4), (8, 10), (14, 12), (19, 11)]),
    "bb_mouth_smile.png": mouth("smile"), "bb_mouth_open.png": mouth("open"),
    "bb_mouth_sad.png": mouth("sad"),
}


def bone(name, parent, frame, x, y, z, anchor, rotation=0.0, scale_x=1.0, scale_y=1.0):
    return {"name": name, "parent": parent, "frame": frame, "x": x, "y": y,
            "rotation": rotation, "scaleX": scale_x, "scaleY": scale_y, "opacity": 255, "z": z,
            "anchorX": anchor[0], "anchorY": anchor[1]}


# The whole fox is drawn a little smaller than its parts so that on the board, at the game
# scene's scale, its ear tips stay clear of the danger line above it, jumping or not.
STAND_SCALE = 0.84
# Parents come before their children; z is the draw order (tail behind, arms in front).
BONES = [
    bone("stand", "", "", 0, 0, 0, (0.5, 0.0), scale_x=STAND_SCALE,
         scale_y=STAND_SCALE),
    # Drawn first, under the feet, on the stand, so it stays on the ground while the fox hops.
    bone("shadow", "stand", "bb_shadow.png", 0, 4, -1, (0.5, 0.5)),
    bone("body", "stand", "bb_body.png", 0, 52, 3, (0.5, 0.0)),
    bone("tail", "body", "bb_tail.png", 30, 18, 0, (0.08, 0.12)),
    bone("legL", "body", "bb_leg.png", -20, 10, 1, (0.5, 0.95)),
    bone("legR", "body", "bb_leg.png", 20, 10, 2, (0.5, 0.95)),
    bone("head", "body", "bb_head.png", 0, 92, 6, (0.5, 0.08)),
    bone("earL", "head", "bb_ear.png", -38, 86, 5, (0.5, 0.06), rotation=-18),
    bone("earR", "head", "bb_ear.png", 38, 86, 5, (0.5, 0.06), rotation=18, scale_x=-1.0),
    bone("eyeL", "head", "bb_eye_open.png", -24, 54, 7, (0.5, 0.5)),
    bone("eyeR", "head", "bb_eye_open.png", 24, 54, 7, (0.5, 0.5)),
    bone("mouth", "head", "bb_mouth_smile.png", 0, 22, 7, (0.5, 0.5)),
    bone("armL", "body", "bb_arm.png", -34, 84, 8, (0.5, 0.9), rotation=12),
    bone("armR", "body", "bb_arm.png", 34, 84, 8, (0.5, 0.9), rotation=-12),
]


def keys(*frames):
    """Key frames from (time, {field: value}) pairs."""
    return [{"t": t, **fields} for t, fields in frames]


def rot(*pairs):
    return keys(*((t, {"rotation": r}) for t, r in pairs))


def eyes(frame, blink=None):
    track = [(0.0, {"frame": frame})]
    if blink:
        track += [(blink[0], {"frame": "bb_eye_closed.png"}), (blink[1], {"frame": frame})]
    return keys(*track)


def both_eyes(frame, blink=None):
    return {"eyeL": eyes(frame, blink), "eyeR": eyes(frame, blink)}


MOVEMENTS = [
    {"name": "play", "duration": 2.4, "loop": True, "tween": "sineInOut", "tracks": {
        "body": keys((0.0, {"y": 52, "scaleY": 1.0}), (1.2, {"y": 54, "scaleY": 1.03}),
                     (2.4, {"y": 52, "scaleY": 1.0})),
        "head": rot((0.0, 0), (0.6, -3), (1.8, 3), (2.4, 0)),
        "tail": rot((0.0, 0), (0.6, 14), (1.2, -4), (1.8, 10), (2.4, 0)),
        "earL": rot((0.0, -18), (1.0, -18), (1.1, -28), (1.25, -18), (2.4, -18)),
        "armL": rot((0.0, 12), (1.2, 16), (2.4, 12)),
        "armR": rot((0.0, -12), (1.2, -16), (2.4, -12)),
        **both_eyes("bb_eye_open.png", blink=(1.9, 2.05)),
    }},
    {"name": "title", "duration": 1.0, "loop": True, "tween": "sineInOut", "tracks": {
        "body": keys((0.0, {"y": 52}), (0.5, {"y": 72}), (1.0, {"y": 52})),
        "armR": rot((0.0, -120), (0.25, -150), (0.5, -115), (0.75, -150), (1.0, -120)),
        "armL": rot((0.0, 14), (0.5, 26), (1.0, 14)),
        "tail": rot((0.0, 0), (0.5, 20), (1.0, 0)),
        "head": rot((0.0, 0), (0.5, 6), (1.0, 0)),
        "legL": rot((0.0, 0), (0.5, 8), (1.0, 0)),
        "legR": rot((0.0, 0), (0.5, -8), (1.0, 0)),
        "mouth": keys((0.0, {"frame": "bb_mouth_open.png"})),
        **both_eyes("bb_eye_happy.png"),
    }},
    {"name": "won", "duration": 0.8, "loop": True, "tween": "quadInOut", "tracks": {
        # a hop low enough to keep the ears under the danger line at its top
        "body": keys((0.0, {"y": 52, "scaleY": 0.94}), (0.4, {"y": 80, "scaleY": 1.05}),
                     (0.8, {"y": 52, "scaleY": 0.94})),
        "armL": rot((0.0, 125), (0.4, 145), (0.8, 125)),
        "armR": rot((0.0, -125), (0.4, -145), (0.8, -125)),
        "legL": rot((0.0, 0), (0.4, 14), (0.8, 0)),
        "legR": rot((0.0, 0), (0.4, -14), (0.8, 0)),
        "earL": rot((0.0, -18), (0.4, -6), (0.8, -18)),
        "earR": rot((0.0, 18), (0.4, 6), (0.8, 18)),
        "tail": rot((0.0, 0), (0.4, 24), (0.8, 0)),
        "mouth": keys((0.0, {"frame": "bb_mouth_open.png"})),
        **both_eyes("bb_eye_happy.png"),
    }},
    {"name": "lost", "duration": 1.2, "loop": False, "tween": "sineOut", "tracks": {
        "body": keys((0.0, {"y": 52, "scaleY": 1.0}), (1.2, {"y": 50, "scaleY": 0.96})),
        "head": keys((0.0, {"y": 92, "rotation": 0}), (1.2, {"y": 80, "rotation": 8})),
        "earL": rot((0.0, -18), (1.2, -55)),
        "earR": rot((0.0, 18), (1.2, 55)),
        "armL": rot((0.0, 12), (1.2, 3)),
        "armR": rot((0.0, -12), (1.2, -3)),
        "tail": rot((0.0, 0), (1.2, 62)),
        "mouth": keys((0.0, {"frame": "bb_mouth_sad.png"})),
        **both_eyes("bb_eye_sad.png"),
    }},
]


def armature():
    return {"version": 1, "armatures": [{"name": "bb", "bones": BONES, "movements": MOVEMENTS}]}


def generate(out: Path):
    folder = out / FOLDER
    frames = [(name, paint()) for name, paint in sorted(PARTS.items())]
    sheet = write_sheet(folder, "bb0", frames, max_width=256)
    sheet["path"] = f"{FOLDER}/bb0.plist"
    sheet["texture"] = f"{FOLDER}/{sheet['texture']}"
    (folder / "bb.ExportJson").write_text(json.dumps(armature(), indent=1) + "\n")
    return [sheet, {"path": f"{FOLDER}/bb.ExportJson", "kind": "armature", "armature": "bb",
                    "movements": [m["name"] for m in MOVEMENTS]}]

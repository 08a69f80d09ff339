"""Particle effects in the particle-designer key set, each with its texture drawn with cairo.

paopao: little bubbles rising from a liquid bubble; star2: sparkles twinkling on a crystal;
fire: the flame riding on a bomb shot; baqi: the spark trail under a line bomb; nutExploding:
a burst of gold where a nut reaches the purse; starExploding: a burst of stars as a result
star appears; award: a swirl of colour as a treasure box opens. The files go into "effect/";
star2 and nutExploding also carry their texture inline as gzip'd, base64'd PNG data.
"""
import base64
import gzip
import io
import math
from pathlib import Path

import cairo

from lib import plist

FOLDER = "effect"
ADDITIVE = (770, 1)       # GL_SRC_ALPHA, GL_ONE
ALPHA = (770, 771)        # GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
INTEGER_KEYS = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"}


def _surface(size, draw):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    draw(ctx, size / 2.0)
    return surface


def soft_dot(ctx, r):
    g = cairo.RadialGradient(r, r, 0, r, r, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.4, 1, 1, 1, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()


def bubble_ring(ctx, r):
    ctx.arc(r, r, r * 0.8, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.fill_preserve()
    ctx.set_line_width(r * 0.16)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.stroke()
    ctx.arc(r * 0.7, r * 0.7, r * 0.18, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()


def star(ctx, r):
    soft = cairo.RadialGradient(r, r, 0, r, r, r)
    soft.add_color_stop_rgba(0, 1, 1, 1, 0.5)
    soft.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(soft)
    ctx.paint()
    ctx.move_to(r, r * 0.05)
    for i in range(1, 10):
        radius = r * (0.95 if i % 2 == 0 else 0.38)
        a = -math.pi / 2 + i * math.pi / 5
        ctx.line_to(r + radius * math.cos(a), r + radius * math.sin(a))
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()


def flame(ctx, r):
    ctx.save()
    ctx.translate(r, r)
    ctx.scale(0.75, 1.0)
    g = cairo.RadialGradient(0, r * 0.25, 0, 0, 0, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.35, 1, 1, 1, 0.7)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def spark(ctx, r):
    soft_dot(ctx, r)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(r * 0.12)
    for dx, dy in ((1, 0), (0, 1)):
        ctx.move_to(r - dx * r * 0.95, r - dy * r * 0.95)
        ctx.line_to(r + dx * r * 0.95, r + dy * r * 0.95)
        ctx.stroke()


TEXTURES = {
    "particle_bubble.png": (32, bubble_ring),
    "particle_star.png": (32, star),
    "particle_flame.png": (64, flame),
    "particle_spark.png": (32, spark),
    "particle_dot.png": (32, soft_dot),
}


def _rgba(prefix, rgba):
    return {f"{prefix}Red": rgba[0], f"{prefix}Green": rgba[1], f"{prefix}Blue": rgba[2],
            f"{prefix}Alpha": rgba[3]}


def effect(texture, blend, *, max_particles, duration, life, angle, speed, size, colours,
           gravity=(0.0, 0.0), radial=(0.0, 0.0), tangential=(0.0, 0.0), source=(0.0, 0.0),
           rotation=((0.0, 0.0), (0.0, 0.0)), radius_mode=None):
    """One effect's keys; each pair is (value, variance)."""
    start, start_var, finish, finish_var = colours
    keys = {
        "maxParticles": max_particles, "duration": float(duration),
        "particleLifespan": life[0], "particleLifespanVariance": life[1],
        "angle": angle[0], "angleVariance": angle[1],
        "speed": speed[0], "speedVariance": speed[1],
        "gravityx": gravity[0], "gravityy": gravity[1],
        # The variances go under both spellings readers use for them.
        "radialAcceleration": radial[0], "radialAccelVariance": radial[1],
        "radialAccelerationVariance": radial[1],
        "tangentialAcceleration": tangential[0], "tangentialAccelVariance": tangential[1],
        "tangentialAccelerationVariance": tangential[1],
        "emitterType": 0 if radius_mode is None else 1,
        "sourcePositionVariancex": source[0], "sourcePositionVariancey": source[1],
        "startParticleSize": size[0][0], "startParticleSizeVariance": size[0][1],
        "finishParticleSize": size[1][0], "finishParticleSizeVariance": size[1][1],
        "rotationStart": rotation[0][0], "rotationStartVariance": rotation[0][1],
        "rotationEnd": rotation[1][0], "rotationEndVariance": rotation[1][1],
        **_rgba("startColor", start), **_rgba("startColorVariance", start_var),
        **_rgba("finishColor", finish), **_rgba("finishColorVariance", finish_var),
        "blendFuncSource": blend[0], "blendFuncDestination": blend[1],
        "textureFileName": texture,
    }
    radius = radius_mode or {}
    keys.update({
        "maxRadius": radius.get("max", (0.0, 0.0))[0], "maxRadiusVariance": radius.get("max", (0.0, 0.0))[1],
        "minRadius": radius.get("min", (0.0, 0.0))[0], "minRadiusVariance": radius.get("min", (0.0, 0.0))[1],
        "rotatePerSecond": radius.get("spin", (0.0, 0.0))[0],
        "rotatePerSecondVariance": radius.get("spin", (0.0, 0.0))[1],
    })
    return {k: v if k in INTEGER_KEYS or isinstance(v, str) else float(v) for k, v in keys.items()}


NONE = (0.0, 0.0, 0.0, 0.0)
EFFECTS = {
    "paopao.plist": effect(
        "particle_bubble.png", ALPHA, max_particles=10, duration=-1, life=(0.9, 0.3),
        angle=(90, 25), speed=(28, 8), gravity=(0, 15), source=(12, 2),
        size=((10, 4), (5, 2)),
        colours=((1, 1, 1, 0.9), (0, 0, 0, 0.1), (1, 1, 1, 0), NONE)),
    "star2.plist": effect(
        "particle_star.png", ADDITIVE, max_particles=8, duration=-1, life=(0.7, 0.3),
        angle=(90, 180), speed=(8, 4), source=(22, 22), size=((16, 6), (2, 1)),
        rotation=((0, 45), (90, 45)),
        colours=((0.85, 0.95, 1, 1), (0.1, 0.05, 0, 0), (0.6, 0.8, 1, 0), NONE)),
    "fire.plist": effect(
        "particle_flame.png", ADDITIVE, max_particles=40, duration=-1, life=(0.45, 0.15),
        angle=(90, 12), speed=(55, 15), gravity=(0, 30), source=(8, 4),
        size=((30, 8), (8, 4)),
        colours=((1, 0.75, 0.2, 0.9), (0, 0.1, 0.1, 0.1), (1, 0.15, 0.05, 0), NONE)),
    "baqi.plist": effect(
        "particle_spark.png", ADDITIVE, max_particles=50, duration=-1, life=(0.35, 0.1),
        angle=(270, 18), speed=(140, 40), source=(10, 2), size=((18, 6), (4, 2)),
        colours=((0.6, 0.9, 1, 1), (0.1, 0.1, 0, 0), (0.3, 0.4, 1, 0), NONE)),
    "nutExploding.plist": effect(
        "particle_dot.png", ADDITIVE, max_particles=40, duration=0.12, life=(0.6, 0.2),
        angle=(90, 180), speed=(170, 60), gravity=(0, -260), source=(4, 4),
        size=((20, 6), (4, 2)),
        colours=((1, 0.85, 0.3, 1), (0, 0.1, 0.1, 0), (1, 0.55, 0.1, 0), NONE)),
    "starExploding.plist": effect(
        "particle_star.png", ADDITIVE, max_particles=36, duration=0.15, life=(0.8, 0.25),
        angle=(90, 180), speed=(210, 50), radial=(-120, 30), source=(6, 6),
        size=((30, 10), (6, 3)), rotation=((0, 90), (360, 90)),
        colours=((1, 0.95, 0.5, 1), (0, 0.05, 0.3, 0), (1, 0.7, 0.2, 0), NONE)),
    "award.plist": effect(
        "particle_spark.png", ADDITIVE, max_particles=60, duration=0.6, life=(1.0, 0.3),
        angle=(90, 180), speed=(0, 0), size=((26, 8), (4, 2)),
        colours=((1, 0.8, 0.4, 1), (0, 0.2, 0.5, 0), (1, 0.3, 0.8, 0), NONE),
        radius_mode={"max": (170, 30), "min": (0, 0), "spin": (200, 60)}),
}
EMBEDDED = ("star2.plist", "nutExploding.plist")


def _png_bytes(surface):
    buffer = io.BytesIO()
    surface.write_to_png(buffer)
    return buffer.getvalue()


def generate(out: Path):
    folder = out / FOLDER
    folder.mkdir(parents=True, exist_ok=True)
    entries, pngs = [], {}
    for name, (size, draw) in sorted(TEXTURES.items()):
        pngs[name] = _png_bytes(_surface(size, draw))
        (folder / name).write_bytes(pngs[name])
        entries.append({"path": f"{FOLDER}/{name}", "kind": "image", "width": size, "height": size})
    for name, keys in sorted(EFFECTS.items()):
        keys = dict(keys)
        if name in EMBEDDED:
            packed = gzip.compress(pngs[keys["textureFileName"]], compresslevel=9, mtime=0)
            keys["textureImageData"] = base64.b64encode(packed).decode("ascii")
        plist.write(folder / name, keys)
        entries.append({"path": f"{FOLDER}/{name}", "kind": "particle",
                        "texture": f"{FOLDER}/{keys['textureFileName']}"})
    return entries

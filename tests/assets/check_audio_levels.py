#!/usr/bin/env python3
"""Checks the generated level boards, particle effects and the fox armature.

The sounds and music have their own check, check_sounds.py.

usage: check_audio_levels.py ASSET_DIR [--preview OUT.png] [--no-regenerate]

--preview renders every movement of the fox at a few moments from the JSON and its sheet, for
a look by eye. Without --no-regenerate the generator is run twice for these groups into fresh
folders and the two outputs must match byte for byte.
"""
import argparse
import base64
import gzip
import json
import math
import plistlib
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GROUPS = ["fox", "levels", "music", "particles", "sounds"]
SEARCH = ["sounds", "effect", "picture", "picture/loading", "picture/maincover", "picture/mainmenu",
          "picture/game", "picture/otherlayer", "armature", "picture/awardlayer"]
PARTICLES = ["paopao.plist", "star2.plist", "fire.plist", "baqi.plist", "nutExploding.plist",
             "starExploding.plist", "award.plist"]
PARTICLE_KEYS = (
    "maxParticles duration particleLifespan particleLifespanVariance angle angleVariance speed "
    "speedVariance gravityx gravityy radialAcceleration tangentialAcceleration emitterType "
    "sourcePositionVariancex sourcePositionVariancey startParticleSize startParticleSizeVariance "
    "finishParticleSize finishParticleSizeVariance rotationStart rotationStartVariance rotationEnd "
    "rotationEndVariance blendFuncSource blendFuncDestination textureFileName").split() + [
    f"{p}{c}" for p in ("startColor", "startColorVariance", "finishColor", "finishColorVariance")
    for c in ("Red", "Green", "Blue", "Alpha")]
RADIUS_KEYS = ["maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
               "rotatePerSecond", "rotatePerSecondVariance"]
TWEENS = {"linear", "sineIn", "sineOut", "sineInOut", "quadInOut", "backOut"}
ROW_PITCH = 68 * 0.8660252948527859


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL: {what}")
        return ok


def resolve(root, name):
    """The file a name finds under the game's search order, or None."""
    for folder in SEARCH + [""]:
        path = root / folder / name
        if path.is_file():
            return path
    return None


def hanging(cells):
    seen = {cell for cell in cells if cell[0] == 0}
    todo = list(seen)
    while todo:
        r, c = todo.pop()
        left, right = (c - 1, c) if r % 2 == 0 else (c, c + 1)
        for n in ((r, c - 1), (r, c + 1), (r - 1, left), (r + 1, left), (r - 1, right), (r + 1, right)):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return seen


def read_level(path, c, label):
    try:
        data = plistlib.loads(path.read_bytes())
    except Exception as error:  # noqa: BLE001 - any parse failure is the finding
        c.check(False, f"{label}: does not parse ({error})")
        return None
    rows = len(data) if isinstance(data, dict) else 0
    if not c.check(0 < rows <= 100 and sorted(data) == sorted(f"arry{i}" for i in range(rows)),
                   f"{label}: rows must be arry0..arry{rows - 1}, at most 100"):
        return None
    board = {}
    for i in range(rows):
        row = data[f"arry{i}"]
        if not c.check(isinstance(row, dict) and len(row) <= 10 and
                       sorted(row) == sorted(f"arr{j}" for j in range(len(row))),
                       f"{label}: row {i} must hold arr0.. with at most 10 cells"):
            return None
        for j in range(len(row)):
            value = row[f"arr{j}"]
            if not c.check(isinstance(value, int), f"{label}: cell {i},{j} is not an integer"):
                return None
            if 0 <= value <= 7:
                board[(i, j)] = value
    return board, rows


def check_levels(root, c):
    boards = set()
    for level in range(1, 111):
        label = f"level {level}"
        path = root / "level" / f"level_({level}).plist"
        if not c.check(path.is_file(), f"{label}: file missing"):
            continue
        result = read_level(path, c, label)
        if result is None:
            continue
        board, rows = result
        boards.add(tuple(sorted(board.items())))
        if not c.check(board, f"{label}: no bubble"):
            continue
        c.check(hanging(set(board)) == set(board), f"{label}: bubbles that do not hang")
        rest = (level // 8 + 3) * 128
        above = int((rest - 68) // ROW_PITCH) + 1
        c.check(any(r >= above for r, _ in board), f"{label}: first screen empty")
        lowest = max(r for r, _ in board)
        bottom_on_screen = rest + 1280 - 34 - ROW_PITCH * lowest - 34
        c.check(bottom_on_screen > 365.71429 + 150, f"{label}: starts too close to the danger line")
        colours = {k for k in board.values() if k < 7}
        if level == 1:
            c.check(len(colours) <= 3 and 7 not in board.values(), "level 1: not easy")
        if level == 110:
            c.check(len(colours) == 7, "level 110: not all seven colours")
    c.check(len(boards) == 110, f"levels: only {len(boards)} different boards")


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def check_particles(root, c):
    inline = 0
    for name in PARTICLES:
        path = resolve(root, name)
        if not c.check(path is not None, f"particle {name} not found"):
            continue
        try:
            keys = plistlib.loads(path.read_bytes())
        except Exception as error:  # noqa: BLE001
            c.check(False, f"{name}: does not parse ({error})")
            continue
        missing = [k for k in PARTICLE_KEYS if k not in keys]
        if keys.get("emitterType") == 1:
            missing += [k for k in RADIUS_KEYS if k not in keys]
        c.check(not missing, f"{name}: missing keys {missing}")
        colours = [keys.get(f"{p}{ch}", 0) for p in ("startColor", "finishColor")
                   for ch in ("Red", "Green", "Blue", "Alpha")]
        c.check(all(0 <= v <= 1 for v in colours), f"{name}: colours outside 0..1")
        texture = path.parent / keys.get("textureFileName", "")
        size = png_size(texture.read_bytes()) if texture.is_file() else None
        c.check(size is not None and min(size) > 0, f"{name}: texture {texture.name} missing or bad")
        if "textureImageData" in keys:
            inline += 1
            packed = gzip.decompress(base64.b64decode(keys["textureImageData"]))
            c.check(texture.is_file() and packed == texture.read_bytes(),
                    f"{name}: inline texture differs from {texture.name}")
    c.check(inline > 0, "no particle effect carries its texture inline")


def sheet_frames(path):
    data = plistlib.loads(path.read_bytes())
    frames = {}
    for name, info in data["frames"].items():
        x, y, w, h = (int(v) for v in re.findall(r"-?\d+", info["frame"]))
        frames[name] = (x, y, w, h)
    return frames, data["metadata"]


def check_armature(root, c):
    sheet, exported = resolve(root, "bb0.plist"), resolve(root, "bb.ExportJson")
    if not c.check(sheet and exported and resolve(root, "bb0.png"), "fox files missing"):
        return
    frames, meta = sheet_frames(sheet)
    tw, th = png_size((sheet.parent / meta["textureFileName"]).read_bytes())
    c.check(all(x >= 0 and y >= 0 and x + w <= tw and y + h <= th for x, y, w, h in frames.values()),
            "bb0.plist: a frame lies outside its texture")
    doc = json.loads(exported.read_text())
    armatures = {a["name"]: a for a in doc.get("armatures", [])}
    if not c.check(doc.get("version") == 1 and "bb" in armatures, "bb.ExportJson: no armature bb"):
        return
    bb = armatures["bb"]
    seen = set()
    for bone in bb["bones"]:
        c.check(bone["name"] not in seen, f"bone {bone['name']} twice")
        c.check(bone["parent"] == "" or bone["parent"] in seen,
                f"bone {bone['name']}: parent {bone['parent']!r} missing or later")
        c.check(bone["frame"] == "" or bone["frame"] in frames, f"bone {bone['name']}: frame missing")
        c.check(all(k in bone for k in ("x", "y", "rotation", "scaleX", "scaleY", "opacity", "z",
                                        "anchorX", "anchorY")), f"bone {bone['name']}: fields missing")
        seen.add(bone["name"])
    movements = [m["name"] for m in bb["movements"]]
    c.check(len(movements) >= 4 and movements[:4] == ["play", "title", "won", "lost"],
            f"movements out of order: {movements}")
    for movement in bb["movements"]:
        label = f"movement {movement['name']}"
        c.check(movement["tween"] in TWEENS and movement["duration"] > 0 and
                isinstance(movement["loop"], bool), f"{label}: bad header")
        for bone_name, track in movement["tracks"].items():
            c.check(bone_name in seen, f"{label}: track for unknown bone {bone_name}")
            times = [k["t"] for k in track]
            c.check(times and times[0] == 0 and times == sorted(times) and
                    times[-1] <= movement["duration"], f"{label}/{bone_name}: key frame times")
            c.check(all(k.get("frame", "") == "" or k["frame"] in frames for k in track),
                    f"{label}/{bone_name}: unknown frame")


# ---- pose evaluation, as the armature format describes it, for the preview ----
EASE = {
    "linear": lambda f: f,
    "sineIn": lambda f: 1 - math.cos(f * math.pi / 2),
    "sineOut": lambda f: math.sin(f * math.pi / 2),
    "sineInOut": lambda f: -(math.cos(math.pi * f) - 1) / 2,
    "quadInOut": lambda f: 2 * f * f if f < 0.5 else 1 - (-2 * f + 2) ** 2 / 2,
    "backOut": lambda f: 1 + 2.70158 * (f - 1) ** 3 + 1.70158 * (f - 1) ** 2,
}
FIELDS = ("x", "y", "rotation", "scaleX", "scaleY", "opacity")


def pose(bone, movement, t):
    """The bone's fields at time t of the movement."""
    state = {k: bone[k] for k in FIELDS + ("frame",)}
    track = movement["tracks"].get(bone["name"])
    if not track:
        return state
    if movement["loop"]:
        t = t % movement["duration"]
    resolved, current = [], dict(state)
    for key in track:
        current = {**current, **{k: v for k, v in key.items() if k != "t"}}
        resolved.append((key["t"], current))
    before = [k for k in resolved if k[0] <= t][-1]
    after = next((k for k in resolved if k[0] > t), None)
    if after is None:
        return dict(before[1])
    f = EASE[movement["tween"]]((t - before[0]) / (after[0] - before[0]))
    out = {k: before[1][k] + (after[1][k] - before[1][k]) * f for k in FIELDS}
    out["frame"] = before[1]["frame"]
    return out


def bone_matrix(cairo, p):
    """Local transform of a bone: scale, then clockwise rotation (y up), then its position."""
    a = math.radians(-p["rotation"])
    m = cairo.Matrix(p["scaleX"], 0, 0, p["scaleY"], 0, 0)
    m = m.multiply(cairo.Matrix(math.cos(a), math.sin(a), -math.sin(a), math.cos(a), 0, 0))
    return m.multiply(cairo.Matrix(1, 0, 0, 1, p["x"], p["y"]))


def render_preview(root, out_png, moments=4, cell=320):
    import cairo
    sheet = resolve(root, "bb0.plist")
    frames, meta = sheet_frames(sheet)
    texture = cairo.ImageSurface.create_from_png(str(sheet.parent / meta["textureFileName"]))
    bb = json.loads(resolve(root, "bb.ExportJson").read_text())["armatures"][0]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, cell * moments, cell * len(bb["movements"]))
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.55, 0.75, 0.9)
    ctx.paint()
    for row, movement in enumerate(bb["movements"]):
        for col in range(moments):
            t = movement["duration"] * col / moments
            world, draws = {}, []
            for bone in bb["bones"]:
                p = pose(bone, movement, t)
                m = bone_matrix(cairo, p)
                if bone["parent"]:
                    m = m.multiply(world[bone["parent"]])
                world[bone["name"]] = m
                if p["frame"]:
                    draws.append((bone["z"], p, bone, m))
            base = cairo.Matrix(1, 0, 0, -1, col * cell + cell / 2, (row + 1) * cell - 20)
            for _, p, bone, m in sorted(draws, key=lambda d: d[0]):
                x, y, w, h = frames[p["frame"]]
                # Frame pixels (y down) into the bone's space: the anchor sits on the bone.
                place = cairo.Matrix(1, 0, 0, -1, -bone["anchorX"] * w, h - bone["anchorY"] * h)
                ctx.save()
                ctx.set_matrix(place.multiply(m).multiply(base))
                ctx.rectangle(0, 0, w, h)
                ctx.clip()
                ctx.set_source_surface(texture, -x, -y)
                ctx.paint_with_alpha(p["opacity"] / 255.0)
                ctx.restore()
            ctx.set_source_rgb(0, 0, 0)
            ctx.move_to(col * cell + 8, row * cell + 18)
            ctx.set_font_size(14)
            ctx.show_text(f"{row} {movement['name']} t={t:.2f}")
    surface.write_to_png(str(out_png))


# The fox on the board: its origin at the character's place, drawn at scale 0.6, below the
# danger line in every movement a board shows (playing, won, lost), jump included.
FOX_ORIGIN_Y, FOX_SCALE, DANGER_LINE_Y, FOX_CLEARANCE = 191.04477, 0.6, 365.71429, 6


def fox_top(bb, frames, movement, moments=48):
    """The highest point the fox's pictures reach in a movement, in armature units (y up)."""
    top = -math.inf
    for i in range(moments):
        world = {}
        for bone in bb["bones"]:
            p = pose(bone, movement, movement["duration"] * i / moments)
            a = math.radians(p["rotation"])
            # translate x rotate (clockwise, y up) x scale, as the engine composes a bone
            local = (math.cos(a) * p["scaleX"], -math.sin(a) * p["scaleX"],
                     math.sin(a) * p["scaleY"], math.cos(a) * p["scaleY"], p["x"], p["y"])
            if bone["parent"]:
                pa, pb, pc, pd, ptx, pty = world[bone["parent"]]
                la, lb, lc, ld, ltx, lty = local
                local = (pa * la + pc * lb, pb * la + pd * lb, pa * lc + pc * ld,
                         pb * lc + pd * ld, pa * ltx + pc * lty + ptx, pb * ltx + pd * lty + pty)
            world[bone["name"]] = local
            if not p["frame"]:
                continue
            _, _, w, h = frames[p["frame"]]
            ma, mb, mc, md, tx, ty = local
            for u in (-bone["anchorX"] * w, (1 - bone["anchorX"]) * w):
                for v in (-bone["anchorY"] * h, (1 - bone["anchorY"]) * h):
                    top = max(top, mb * u + md * v + ty)
    return top


def check_fox_below_line(root, c):
    frames, _ = sheet_frames(resolve(root, "bb0.plist"))
    bb = json.loads(resolve(root, "bb.ExportJson").read_text())["armatures"][0]
    for movement in bb["movements"]:
        if movement["name"] == "title":
            continue
        reach = FOX_ORIGIN_Y + FOX_SCALE * fox_top(bb, frames, movement)
        c.check(reach <= DANGER_LINE_Y - FOX_CLEARANCE,
                f"fox movement {movement['name']} reaches y {reach:.1f}, at or over the danger line")


def check_repeatable(c):
    outputs = []
    with tempfile.TemporaryDirectory() as tmp:
        for run in ("a", "b"):
            out = Path(tmp) / run
            subprocess.run([sys.executable, str(ROOT / "tools/assets/generate.py"), "--out", str(out),
                            "--only", *GROUPS], check=True, capture_output=True)
            outputs.append({p.relative_to(out).as_posix(): p.read_bytes()
                            for p in out.rglob("*") if p.is_file() and ".stamps" not in p.parts})
    differ = sorted(k for k in outputs[0] if outputs[0][k] != outputs[1].get(k))
    # An empty generation would compare equal: the groups must have written their files.
    c.check(len(outputs[0]) >= 100, f"generation wrote only {len(outputs[0])} files")
    c.check(outputs[0].keys() == outputs[1].keys() and not differ,
            f"two generations differ: {differ[:5]}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("assets")
    parser.add_argument("--preview")
    parser.add_argument("--no-regenerate", action="store_true")
    args = parser.parse_args()
    root = Path(args.assets)
    if args.preview:
        render_preview(root, args.preview)
    c = Checks()
    check_levels(root, c)
    check_particles(root, c)
    check_armature(root, c)
    check_fox_below_line(root, c)
    if not args.no_regenerate:
        check_repeatable(c)
    print(f"{c.passed} passed, {c.failed} failed")
    sys.exit(1 if c.failed else 0)


if __name__ == "__main__":
    main()

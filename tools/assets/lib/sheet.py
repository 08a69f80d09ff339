"""Packs named cairo surfaces into one texture and writes it with its texture-atlas property list.

The property list is the common format 2: "frames" maps each frame name to its rectangle in the
texture, offset, rotated flag (always false here), source colour rectangle and source size;
"metadata" names the texture file and its size.
"""
import cairo

from lib import plist

PADDING = 2


def _shelf_pack(sizes, max_width):
    """Places (w, h) boxes on shelves, tallest first; returns positions and the texture size."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], i))
    positions = [None] * len(sizes)
    x = y = shelf_h = width = 0
    for i in order:
        w, h = sizes[i]
        if x > 0 and x + w + PADDING > max_width:
            y += shelf_h + PADDING
            x = shelf_h = 0
        positions[i] = (x, y)
        x += w + PADDING
        shelf_h = max(shelf_h, h)
        width = max(width, x)
    return positions, (width, y + shelf_h)


def write_sheet(out_dir, sheet_name, frames, max_width=1024):
    """frames: list of (frame name, cairo.ImageSurface). Writes sheet_name.png and .plist.

    Returns the manifest entry of the sheet (the PNG's entry is part of it)."""
    sizes = [(s.get_width(), s.get_height()) for _, s in frames]
    max_width = max(max_width, max(w for w, _ in sizes) + PADDING)
    positions, (tw, th) = _shelf_pack(sizes, max_width)
    texture = cairo.ImageSurface(cairo.FORMAT_ARGB32, tw, th)
    ctx = cairo.Context(texture)
    for (_, surface), (x, y) in zip(frames, positions):
        ctx.set_source_surface(surface, x, y)
        ctx.paint()
    out_dir.mkdir(parents=True, exist_ok=True)
    texture_name = f"{sheet_name}.png"
    texture.write_to_png(str(out_dir / texture_name))
    frame_dict = {}
    manifest_frames = {}
    for (name, surface), (x, y) in zip(frames, positions):
        w, h = surface.get_width(), surface.get_height()
        frame_dict[name] = {
            "frame": f"{{{{{x},{y}}},{{{w},{h}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{w},{h}}}}}",
            "sourceSize": f"{{{w},{h}}}",
        }
        manifest_frames[name] = [x, y, w, h]
    plist.write(out_dir / f"{sheet_name}.plist", {
        "frames": frame_dict,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture_name,
            "size": f"{{{tw},{th}}}",
            "textureFileName": texture_name,
        },
    })
    return {"kind": "sheet", "texture": texture_name, "width": tw, "height": th,
            "frames": manifest_frames}

"""The label font: Liberation Sans (metric-compatible with Arial) copied from Debian with its licence."""
import shutil
from pathlib import Path

SOURCE = Path("/usr/share/fonts/truetype/liberation")
LICENCE = Path("/usr/share/doc/fonts-liberation/copyright")


def generate(out):
    folder = out / "fonts"
    folder.mkdir(parents=True, exist_ok=True)
    entries = []
    for name in ("LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"):
        shutil.copyfile(SOURCE / name, folder / name)
        entries.append({"path": f"fonts/{name}", "kind": "font"})
    shutil.copyfile(LICENCE, folder / "LICENSE.txt")
    entries.append({"path": "fonts/LICENSE.txt", "kind": "licence"})
    return entries

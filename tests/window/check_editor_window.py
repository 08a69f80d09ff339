#!/usr/bin/env python3
"""The level editor in a real window on an Xvfb display of its own, used with a real mouse and
keyboard: a drag with the right button erases three bubbles of a saved level, a click with the
left one paints the palette's kind, Ctrl+S saves, and the level file on disk holds exactly that.

Usage: check_editor_window.py GAME ASSETS [SHOTS_DIR]
SHOTS_DIR, when given, keeps the screenshot of the editor.
"""
import os
import plistlib
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import check_window_shape as shape  # noqa: E402

GRID_TOP = 1175  # the editor's grid hangs from here, in design units, y up
PITCH = 68
ROW_PITCH = 68 * 0.8660252948527859


def cell_centre(row, col):
    return PITCH * col + 34 + 34 * (row % 2), GRID_TOP - (row * ROW_PITCH + 34)


def level_text(rows):
    return plistlib.dumps({f"arry{r}": {f"arr{c}": v for c, v in enumerate(row)} for r, row in enumerate(rows)},
                          sort_keys=False).decode()


def main():
    game, assets = sys.argv[1:3]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory(prefix="pipplefox-window-editor-") as tmp:
        work = Path(tmp)
        pack = work / "pack"
        pack.mkdir()
        rows = [[1, 2, 3, 4, 5, 6, 0, 1, 2, 3]] + [[-1] * 10 for _ in range(9)]
        (pack / "level_(1).plist").write_text(level_text(rows))
        shape.CASES["editor"] = ((1920, 1080), (450, 800), False, None)
        run = shape.Game(work, game, assets, "editor", "wait 60\n", ("--edit", pack))
        # The editor opens in place of the title: the same launch with --edit.
        problems = []
        try:
            run.logged("editing 1 levels", 60)
            time.sleep(1.5)
            width, height = shape.geometry(run.env, run.window)
            left, top, w, h = shape.expected_picture((width, height), width, height)

            def point(design):
                return round(left + design[0] * w / 720), round(top + (1280 - design[1]) * h / 1280)

            start = point(cell_centre(0, 1))
            x = lambda *args: shape.x(run.env, "xdotool", *args)  # noqa: E731
            x("mousemove", "--window", run.window, *start, "mousedown", "3")
            for col in (2, 3):
                time.sleep(0.2)
                x("mousemove", "--window", run.window, *point(cell_centre(0, col)))
            time.sleep(0.2)
            x("mouseup", "3")
            time.sleep(0.3)
            x("mousemove", "--window", run.window, *point(cell_centre(1, 0)), "click", "1")
            time.sleep(0.5)
            x("key", "--window", run.window, "ctrl+s")
            run.logged("saved 1 level in", 20)
            if shots:
                Path(shots).mkdir(parents=True, exist_ok=True)
                shape.x(run.env, "import", "-window", run.window, Path(shots) / "editor-window.png")
            saved = plistlib.loads((pack / "level_(1).plist").read_bytes())
            got = [[saved[f"arry{r}"][f"arr{c}"] for c in range(10)] for r in range(len(saved))]
            rows[0][1:4] = [-1, -1, -1]
            rows[1][0] = 0
            if got != rows:
                problems.append(f"the level saved is {got[:2]}, not {rows[:2]}")
        except TimeoutError as e:
            problems.append(f"{e}: {run.log.read_text()[-800:]}")
        finally:
            run.process.send_signal(signal.SIGTERM)
            run.finish()
    for problem in problems:
        print(f"editor: {problem}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The game in a real window of one shape on an Xvfb display of its own, as a player sizes it: the window
asks for its minimum size and the design's aspect, opens on the screen, the title is shown whole, letterboxed in the window (bars beside or above it, none over it), and a real mouse
click at Play's centre, where the window shows it, opens the map; then level 1 is played to a
win by the bot in a window of the same shape. A case may resize the window (as a player drags
its edge) or press F11 once the title shows, before the picture is checked and Play is clicked,
or before the bot plays.

Usage: check_window_shape.py GAME ASSETS CASE [SHOTS_DIR]
CASE is a name from CASES; SHOTS_DIR, when given, keeps the screenshot of the title.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from PIL import Image

DESIGN = (720, 1280)
PLAY = (360, 673.68)  # Play's centre in design units, y up
# name: (screen, the size settings.ini leaves, fullscreen in settings.ini, then: a size to resize
# to, "F11", or None)
CASES = {
    "portrait": ((1920, 1080), (450, 800), False, None),
    "square": ((1920, 1080), (800, 800), False, None),
    "landscape": ((1920, 1080), (1280, 720), False, None),
    "landscape-900x700": ((1920, 1080), (900, 700), False, None),
    "tall": ((1920, 1080), (400, 1000), False, None),
    "tiny": ((1920, 1080), (200, 150), False, None),
    "4k-fullscreen": ((3840, 2160), (450, 800), True, None),
    "4k-f11": ((3840, 2160), (450, 800), False, "F11"),
    "portrait-to-landscape": ((1920, 1080), (450, 800), False, (1400, 700)),
    "landscape-to-portrait": ((1920, 1080), (1280, 720), False, (500, 900)),
    "fullscreen-to-4k": ((3840, 2160), (900, 700), False, "F11"),
    # A size saved on a bigger monitor than this one: the window opens at the default instead.
    "saved-4k-on-hd": ((1920, 1080), (3840, 2160), False, None),
}
# The smallest window the game allows, and a saved size larger than any screen here.
MINIMUM = (270, 480)


def wait_for(predicate, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = predicate()
        if found:
            return found
        time.sleep(0.1)
    raise TimeoutError(what)


def x(env, *args):
    return subprocess.run([str(a) for a in args], env=env, capture_output=True, text=True, timeout=30)


def geometry(env, window):
    info = x(env, "xwininfo", "-id", window).stdout
    values = {key: int(value) for key, value in re.findall(r"(Width|Height|Absolute upper-left [XY]):\s+(-?\d+)", info)}
    return values["Width"], values["Height"]


def expected_picture(launched, width, height):
    """Where the design lands in a window now width x height that opened at `launched`: the
    frame the screens were laid out for at the launch (the launched window itself when it was as
    tall as the design's shape or taller, the phone's exact fit; else the design's own shape),
    scaled whole into the window as it is now and centred."""
    frame = launched if launched[0] * DESIGN[1] <= DESIGN[0] * launched[1] else DESIGN
    k = min(width / frame[0], height / frame[1])
    w, h = frame[0] * k, frame[1] * k
    return ((width - w) / 2, (height - h) / 2, w, h)


def check_picture(shot, launched, width, height):
    image = Image.open(shot).convert("RGB")
    if image.size != (width, height):
        return [f"the screenshot is {image.size}, the window {width}x{height}"]
    box = image.point(lambda v: 255 if v > 12 else 0).convert("L").getbbox()
    left, top, w, h = expected_picture(launched, width, height)
    want = (round(left), round(top), round(left + w), round(top + h))
    if not box or any(abs(a - b) > 3 for a, b in zip(box, want)):
        return [f"the title covers {box} of the {width}x{height} window, not {want} (whole, letterboxed)"]
    return []


def play_point(launched, width, height):
    left, top, w, h = expected_picture(launched, width, height)
    return round(left + PLAY[0] * w / DESIGN[0]), round(top + (DESIGN[1] - PLAY[1]) * h / DESIGN[1])


class Game:
    """The game in a window on a display of its own."""

    def __init__(self, work, game, assets, case, script, extra=()):
        screen, size, fullscreen, _ = CASES[case]
        self.work = work
        self.user = work / "user"
        self.user.mkdir(exist_ok=True)
        (self.user / "settings.ini").write_text(
            f"[window]\nfullscreen = {'true' if fullscreen else 'false'}\nwidth = {size[0]}\nheight = {size[1]}\n")
        (work / "script.txt").write_text(script)
        # SDL's window start on X11 opens D-Bus, whose library keeps a buffer to the end; under a
        # sanitised build's leak checker only that library's leaks are let pass.
        leaks = work / "leaks.supp"
        leaks.write_text("leak:libdbus-1.so\n")
        self.log = work / "game.log"
        self.log.write_text("")
        self.stderr = open(work / "stderr.txt", "w")
        # Xvfb picks a free display itself and writes its number to the pipe: no race with
        # the other tests starting displays beside this one.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{screen[0]}x{screen[1]}x24", "-nolisten",
             "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as told:
            number = told.readline().strip()
        if not number:
            raise RuntimeError("Xvfb started no display")
        self.env = dict(os.environ, DISPLAY=f":{number}")
        self.env.pop("XAUTHORITY", None)
        self.process = subprocess.Popen(
            [game, "--script", work / "script.txt", "--no-sound", "--no-music", "--userdir", self.user, "--assets",
             assets, "--log", self.log, *extra], stdout=subprocess.DEVNULL, stderr=self.stderr,
            env=dict(self.env, LSAN_OPTIONS=f"suppressions={leaks}", SDL_AUDIODRIVER="dummy"))
        try:
            self.window = wait_for(
                lambda: x(self.env, "xdotool", "search", "--name", "^Pipplefox$").stdout.split(), 60,
                "no window")[0]
        except TimeoutError:
            self.process.terminate()
            self.finish()
            raise

    def logged(self, text, seconds=60):
        wait_for(lambda: text in self.log.read_text(), seconds, f"the log never said {text!r}")

    def reshape(self, then):
        if then == "F11":
            x(self.env, "xdotool", "key", "--window", self.window, "F11")
        elif then:
            # Kept on the screen, as a player's drag keeps it.
            x(self.env, "xdotool", "windowmove", "--sync", self.window, 0, 0)
            x(self.env, "xdotool", "windowsize", "--sync", self.window, *then)
        time.sleep(1)

    def finish(self):
        try:
            return self.process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            self.process.terminate()
            return self.process.wait(timeout=30)
        finally:
            self.stderr.close()
            self.xvfb.terminate()
            self.xvfb.wait(timeout=30)

    def said(self):
        """The end of what the game wrote to the terminal, for a failure's message."""
        return (self.work / "stderr.txt").read_text()[-600:]


def check_title(work, game, assets, case, shots):
    run = Game(work / "title", game, assets, case, "wait 60\n")
    problems = []
    try:
        run.logged("title: [enter] shown")
        time.sleep(1.5)  # the title's buttons come in
        launched = geometry(run.env, run.window)
        hints = x(run.env, "xprop", "-id", run.window, "WM_NORMAL_HINTS").stdout
        for hint in (f"minimum size: {MINIMUM[0]} by {MINIMUM[1]}",
                     f"minimum aspect ratio: {DESIGN[0]}/{DESIGN[1]}", f"maximum aspect ratio: {DESIGN[0]}/{DESIGN[1]}"):
            if hint not in hints:
                problems.append(f"the window does not ask for {hint}: {hints}")
        screen = CASES[case][0]
        if launched[0] > screen[0] or launched[1] > screen[1]:
            problems.append(f"the window opened at {launched}, larger than the {screen} screen")
        run.reshape(CASES[case][3])
        width, height = geometry(run.env, run.window)
        if width < MINIMUM[0] or height < MINIMUM[1]:
            problems.append(f"the window is {width}x{height}, under the minimum {MINIMUM}")
        shot = work / f"title-{case}.png"
        # A slow build (a sanitiser's, at 4K) may take a while to draw the new size: the picture
        # must come right within the half minute.
        end = time.monotonic() + 30
        while True:
            x(run.env, "import", "-window", run.window, shot)
            seen = check_picture(shot, launched, width, height)
            if not seen or time.monotonic() > end:
                break
            time.sleep(0.5)
        if shots:
            Path(shots).mkdir(parents=True, exist_ok=True)
            Image.open(shot).save(Path(shots) / shot.name)
        problems += seen
        px, py = play_point(launched, width, height)
        x(run.env, "xdotool", "mousemove", "--window", run.window, px, py, "click", "1")
        try:
            run.logged("ShowInterstitialMap", 15)
        except TimeoutError:
            problems.append(f"a click at Play's centre ({px}, {py}) of the {width}x{height} window opened no map")
    finally:
        # As a desktop's logout ends it: the game quits at its next frame.
        run.process.send_signal(signal.SIGTERM)
        run.finish()
    return problems


def check_level(work, game, assets, case):
    run = Game(work / "level", game, assets, case, "level 1\nwait 2\nautoplay 120\nwait 1\n")
    run.logged("DismissBanner()", 60)
    run.reshape(CASES[case][3])
    code = run.finish()
    log = run.log.read_text()
    if code != 0 or "bot: level 1 won" not in log:
        return [f"level 1 was not won (exit {code}): {[l for l in log.splitlines() if 'bot:' in l or 'level 1' in l]}"
                f" {run.said()}"]
    return []


def main():
    game, assets, case = sys.argv[1:4]
    shots = sys.argv[4] if len(sys.argv) > 4 else None
    with tempfile.TemporaryDirectory(prefix=f"pipplefox-window-{case}-") as tmp:
        work = Path(tmp)
        for sub in ("title", "level"):
            (work / sub).mkdir()
        problems = check_title(work, game, assets, case, shots) + check_level(work, game, assets, case)
    for problem in problems:
        print(f"{case}: {problem}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

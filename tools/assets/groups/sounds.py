"""Sound effects: pops, clicks, whooshes, chimes, explosions, applause and the spoken praise.

Names with a folder sit exactly there; bare names go into "effect/", which the game searches
right after "sounds/". Each effect is a small recipe of numpy synthesis, encoded with lame.
"""
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy as np

from lib import audio
from lib.audio import RATE, band, decay, midi_hz, noise, place, release, sweep, times
from lib.loudness import level, trim_silence

BITRATE = 96
# One loudness for every effect, so a click is as easy to hear as a bomb; the peaks stay under
# the ceiling with room for the MP3's overshoot and for sounds that play together.
LOUDNESS_DB = -14.0
PEAK_DB = -2.0


def _tone(freq, seconds, tau, partials=((1, 1.0),), attack=0.003):
    t = times(seconds)
    wave = sum(a * np.sin(2 * np.pi * freq * k * t) for k, a in partials)
    return wave * decay(seconds, tau, attack)


def _bell(freq, seconds=0.6, tau=0.25):
    return _tone(freq, seconds, tau, ((1, 1.0), (2.76, 0.35), (5.4, 0.12)))


def button_click():
    # A short rising "blip" with a soft tick on top: buttons and every cleared bubble.
    body = sweep(520, 1100, 0.09) * decay(0.09, 0.03)
    tick = band(noise(0.09, 11), 2000, 6000) * decay(0.09, 0.004, 0.0005) * 0.4
    return release(body + tick, 0.005)


def bubble_land():
    # The shot settling into the grid: a rounded "plop" whose pitch drops.
    body = sweep(480, 170, 0.14) * decay(0.14, 0.05)
    return release(body + 0.3 * sweep(960, 340, 0.14) * decay(0.14, 0.02), 0.01)


def swap_bubbles():
    # Two quick tones, up then down: the queue's bubbles trade places.
    up = sweep(400, 800, 0.08) * decay(0.08, 0.05)
    down = sweep(800, 500, 0.1) * decay(0.1, 0.05)
    return release(place(0.2, [(0, up), (0.09, down)]), 0.01)


def line_bomb():
    # A laser zap that hisses away: the line bomb tearing through a row.
    zap = sweep(1800, 120, 0.7) * decay(0.7, 0.25)
    zap = np.sign(zap) * np.abs(zap) ** 0.5 * 0.4
    hiss = band(noise(0.7, 21), 1500, 7000) * decay(0.7, 0.2) * 0.5
    return release(band(zap, None, 6000) + hiss, 0.03)


def game_over():
    # The classic sad descending "wah wah wah waaah".
    notes = [(0.0, 67, 0.38), (0.42, 66, 0.38), (0.84, 65, 0.38), (1.26, 64, 1.2)]
    parts = []
    for start, note, length in notes:
        t = times(length)
        vibrato = 1 + 0.012 * np.sin(2 * np.pi * 5.5 * t) * (t > 0.3)
        phase = 2 * np.pi * np.cumsum(midi_hz(note - 12) * vibrato) / RATE
        # Bright brass: its upper harmonics carry the low notes on a phone's small speaker.
        brass = sum(np.sin(k * phase) / k for k in range(1, 9))
        env = np.minimum(1, t / 0.04) * np.exp(-t / (length * 0.9))
        parts.append((start, release(brass * env, 0.05)))
    return place(2.6, parts)


def applause():
    # Many hand claps at random moments, swelling and dying away.
    length = 3.0
    rng = np.random.default_rng(31)
    claps = [band(noise(0.03, 40 + i), 700 + 300 * i, 4000) * decay(0.03, 0.006, 0.0005)
             for i in range(4)]
    count = 260
    starts = np.sort(rng.beta(1.6, 3.0, count)) * (length - 0.1)
    parts = [(s, claps[i % 4] * rng.uniform(0.3, 1.0)) for i, s in enumerate(starts)]
    return release(place(length, parts), 0.3)


def coin():
    # A bright two-note coin: a gold nut or an award landing in the purse.
    first = _tone(midi_hz(83), 0.08, 0.2, ((1, 1.0), (3, 0.3), (5, 0.1)))
    second = _tone(midi_hz(88), 0.35, 0.12, ((1, 1.0), (3, 0.3), (5, 0.1)))
    return release(place(0.45, [(0, first), (0.07, second)]), 0.02)


def star_sparkle():
    # A quick upward bell arpeggio with a shimmer: a result star appearing.
    notes = [76, 79, 83, 88]
    parts = [(i * 0.07, _bell(midi_hz(n), 0.6, 0.2) * (0.7 + 0.1 * i)) for i, n in enumerate(notes)]
    shimmer = band(noise(0.8, 51), 6000, 12000) * decay(0.8, 0.25) * 0.15
    return release(place(0.9, parts + [(0.1, shimmer)]), 0.05)


def energy():
    # A rising charged hum with tremolo: a liquid bubble repainting its row.
    t = times(0.6)
    hum = sweep(200, 900, 0.6) * (0.6 + 0.4 * np.sin(2 * np.pi * 18 * t))
    whoosh = band(noise(0.6, 61), 800, 3000) * np.sin(np.pi * t / 0.6) * 0.5
    return release((hum + whoosh) * np.minimum(1, t / 0.05) * np.exp(-t / 0.5), 0.04)


def explosion(seconds, low, seed):
    # A roar of noise over a falling, overdriven thump, with crackle on top; bigger bombs are
    # longer and deeper. The roar and the thump's overtones reach well above 300 Hz, so the blast
    # is still heard on a phone's small speaker, which gives nothing of the thump's own pitch.
    roar = band(noise(seconds, seed), 150, low) * decay(seconds, seconds / 4, 0.002)
    thump = np.tanh(4 * sweep(120, 35, seconds)) * decay(seconds, seconds / 5, 0.002)
    crackle = band(noise(seconds, seed + 1), 2000, 8000) * decay(seconds, seconds / 12) * 0.3
    return release(roar * 1.6 + thump * 0.5 + crackle, 0.05)


def freeze():
    # Icy bells falling through a cold hiss: the board freezes.
    parts = [(i * 0.06, _bell(midi_hz(n), 0.9, 0.35) * 0.5)
             for i, n in enumerate([100, 96, 93, 88, 84, 81])]
    hiss = band(noise(1.3, 71), 5000, 14000) * np.sin(np.pi * times(1.3) / 1.3) * 0.25
    return release(place(1.3, parts + [(0, hiss)]), 0.05)


def unfreeze():
    # Ice cracking, then a soft upward glide as it melts.
    rng = np.random.default_rng(81)
    cracks = [(float(s), band(noise(0.02, 90 + i), 1500, 9000) * decay(0.02, 0.004, 0.0003))
              for i, s in enumerate(np.sort(rng.uniform(0, 0.35, 14)))]
    glide = sweep(300, 1200, 0.5) * np.sin(np.pi * times(0.5) / 0.5) * 0.35
    return release(place(0.9, cracks + [(0.3, glide)]), 0.05)


def push_up():
    # A whoosh with three rising steps: the board is pushed back up.
    steps = [(i * 0.1, _tone(midi_hz(n), 0.25, 0.08, ((1, 1.0), (2, 0.3)))) for i, n in
             enumerate([67, 71, 74])]
    whoosh = band(noise(0.6, 101), 500, 4000) * np.sin(np.pi * times(0.6) / 0.6) * 0.4
    return release(place(0.7, steps + [(0, whoosh)]), 0.03)


def dialog_open():
    # A soft whoosh ending in a pop: the pause dialog slides in.
    whoosh = band(noise(0.3, 111), 300, 2500) * np.sin(np.pi * times(0.3) / 0.3) ** 2 * 0.5
    pop = sweep(300, 700, 0.08) * decay(0.08, 0.03)
    return release(place(0.45, [(0, whoosh), (0.24, pop)]), 0.02)


def ready():
    # A bright little fanfare: the level starts.
    parts = [(i * 0.1, _tone(midi_hz(n), 0.5, 0.18, ((1, 1.0), (2, 0.4), (3, 0.2))))
             for i, n in enumerate([72, 76, 79])]
    parts.append((0.3, _tone(midi_hz(84), 0.8, 0.3, ((1, 1.0), (2, 0.4), (3, 0.2)))))
    return release(place(1.1, parts), 0.05)


def voice(words, pitch):
    def make():
        samples, rate = audio.speak(words, pitch=pitch)
        # Resample to the common rate so every effect shares one format.
        positions = np.arange(int(len(samples) * RATE / rate)) * rate / RATE
        return np.interp(positions, np.arange(len(samples)), samples)
    return make


EFFECTS = {
    "sounds/buttonEff.mp3": button_click,
    "sounds/paopao.mp3": bubble_land,
    "sounds/change_bubble.mp3": swap_bubbles,
    "sounds/lineBomb.mp3": line_bomb,
    "sounds/gameOver.mp3": game_over,
    "sounds/guzhang.mp3": applause,
    "sounds/xing.mp3": coin,
    "sounds/sound_bubSpeEnergy.mp3": energy,
    "sounds/bombSmall.mp3": lambda: explosion(0.8, 2200, 121),
    "sounds/bombBig.mp3": lambda: explosion(1.6, 1300, 131),
    "sounds/freeze.mp3": freeze,
    "sounds/unfreeze.mp3": unfreeze,
    "sounds/uplayer.mp3": push_up,
    "effect/showPlayer.mp3": dialog_open,
    "effect/ready.mp3": ready,
    "effect/xingxing.mp3": star_sparkle,
    "effect/good.mp3": voice("Good!", 60),
    "effect/great.mp3": voice("Great!", 65),
    "effect/excellent.mp3": voice("Excellent!", 70),
    "effect/amazing.mp3": voice("Amazing!", 75),
}


def finish(samples):
    """The effect at the common loudness, without the silence a recipe or a voice leaves at
    its ends (the word is heard as its picture appears, and no channel is held by silence)."""
    return level(trim_silence(samples), LOUDNESS_DB, PEAK_DB)


def _make(out, name):
    samples = finish(EFFECTS[name]())
    audio.encode_mp3(out / name, audio.wav_bytes(samples), BITRATE)
    return {"path": name, "kind": "sound", "seconds": round(len(samples) / RATE, 3)}


def generate(out: Path):
    with ThreadPoolExecutor() as pool:
        return list(pool.map(lambda name: _make(out, name), sorted(EFFECTS)))

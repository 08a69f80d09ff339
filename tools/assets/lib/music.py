"""A tiny sequencer for the music loops: instruments, chord patterns and a seamless render.

A song is a list of notes (start beat, length in beats, MIDI note, instrument, velocity). The
render is circular: a note ringing past the end of the loop wraps round to its start, so the
last bar flows into the first and the repeat has neither a gap nor a click. The game's MP3
decoder (mpg123 under SDL_mixer) honours the encoder's delay and padding, so the decoded loop
starts and ends exactly where the render does.
"""
from functools import lru_cache

import numpy as np

from lib.audio import RATE, band, decay, midi_hz, noise, times


@lru_cache(maxsize=None)
def _instrument(name, note, seconds):
    f = midi_hz(note) if note else 0.0
    t = times(seconds)
    if name == "marimba":
        wave = np.sin(2 * np.pi * f * t) * decay(seconds, 0.35) + \
            0.25 * np.sin(2 * np.pi * 4 * f * t) * decay(seconds, 0.04)
    elif name == "musicbox":
        wave = np.sin(2 * np.pi * f * t) * decay(seconds, 0.6) + \
            0.3 * np.sin(2 * np.pi * 2.76 * f * t) * decay(seconds, 0.15) + \
            0.1 * np.sin(2 * np.pi * 5.4 * f * t) * decay(seconds, 0.06)
    elif name == "pluck":
        wave = sum(np.sin(2 * np.pi * k * f * t) / k * decay(seconds, 0.5 / (1 + 0.7 * k))
                   for k in range(1, 9) if k * f < 9000)
    elif name == "lead":
        vibrato = 1 + 0.004 * np.sin(2 * np.pi * 5.5 * t)
        phase = 2 * np.pi * np.cumsum(f * vibrato) / RATE
        wave = sum(np.sin(k * phase) / k ** 1.5 for k in range(1, 7)) * \
            np.minimum(1, t / 0.015) * np.exp(-t / 0.8)
    elif name == "bass":
        wave = (np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t)) * decay(seconds, 0.4, 0.006)
    elif name == "pad":
        wave = sum(np.sin(2 * np.pi * k * f * d * t) / k
                   for k in range(1, 6) for d in (0.997, 1.003)) * 0.5
        ramp = np.minimum(1, np.minimum(t / 0.4, (seconds - t) / 0.5))
        wave = wave * np.clip(ramp, 0, 1)
    elif name == "kick":
        phase = 2 * np.pi * np.cumsum(50 + 110 * np.exp(-t / 0.03)) / RATE
        wave = np.sin(phase) * decay(seconds, 0.12, 0.001)
    elif name == "snare":
        wave = band(noise(seconds, 7), 1200, 6000) * decay(seconds, 0.07, 0.001) + \
            0.5 * np.sin(2 * np.pi * 190 * t) * decay(seconds, 0.04, 0.001)
    elif name == "hat":
        wave = band(noise(seconds, 8), 7000, None) * decay(seconds, 0.018, 0.0005)
    elif name == "shaker":
        wave = band(noise(seconds, 9), 4000, 10000) * np.sin(np.pi * t / seconds) ** 2
    else:
        raise ValueError(f"music: unknown instrument {name}")
    n = min(len(wave), max(1, int(0.01 * RATE)))
    wave = wave.copy()
    wave[-n:] *= np.linspace(1, 0, n)
    return wave


# Per instrument: mix level, pan (-1 left .. 1 right), how long a note rings beyond its length.
VOICES = {
    "marimba": (0.35, -0.3, 1.2), "musicbox": (0.35, 0.25, 1.5), "pluck": (0.3, 0.3, 0.8),
    "lead": (0.22, 0.1, 0.3), "bass": (0.5, 0.0, 0.2), "pad": (0.12, 0.0, 0.0),
    "kick": (0.6, 0.0, 0.0), "snare": (0.3, 0.1, 0.0), "hat": (0.12, 0.35, 0.0),
    "shaker": (0.08, -0.35, 0.0),
}
FIXED_LENGTH = {"kick": 0.35, "snare": 0.25, "hat": 0.08, "shaker": 0.12}


def render(notes, bpm, beats):
    """Stereo loop of exactly `beats` beats; returns an (n, 2) array in -1..1."""
    beat = 60.0 / bpm
    length = int(round(beats * beat * RATE))
    out = np.zeros((length, 2))
    for start, dur, note, name, velocity in notes:
        level, pan, ring = VOICES[name]
        seconds = FIXED_LENGTH.get(name, dur * beat + ring)
        wave = _instrument(name, note, round(seconds, 4)) * level * velocity
        i = int(round(start * beat * RATE)) % length
        gains = (np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4))
        for ch, g in enumerate(gains):
            _add_circular(out[:, ch], i, wave * g)
    # Rounds off the loudest hits; the loop keeps no fade and no silence at its ends, because
    # the last sample runs straight on into the first when the music repeats.
    peak = float(np.max(np.abs(out)))
    return np.tanh(out / peak * 1.2) / np.tanh(1.2) * 0.9


def _add_circular(buffer, start, wave):
    pos = 0
    while pos < len(wave):
        i = (start + pos) % len(buffer)
        n = min(len(wave) - pos, len(buffer) - i)
        buffer[i:i + n] += wave[pos:pos + n]
        pos += n


CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
                "7": (0, 4, 7, 10), "sus": (0, 5, 7)}
ROOTS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def chord(name, octave=4):
    """MIDI notes of a chord such as "Am", "Fmaj7", "G7" with its root in the given octave."""
    root = ROOTS[name[0]]
    rest = name[1:]
    if rest.startswith("b"):
        root, rest = root - 1, rest[1:]
    return [12 * (octave + 1) + root + i for i in CHORD_SHAPES[rest]]


def melody(progression, beats_per_chord, rhythm, scale, seed, low=72, high=88):
    """A singable line: on each rhythm step a chord tone or a scale step near the last note."""
    rng = np.random.default_rng(seed)
    notes, last = [], None
    for bar, name in enumerate(progression):
        tones = chord(name, 5)
        for step, (offset, length) in enumerate(rhythm):
            start = bar * beats_per_chord + offset
            strong = offset == int(offset)
            if last is None or strong:
                pool = [n for n in tones + [t + 12 for t in tones] if low <= n <= high]
            else:
                pool = [n for n in range(last - 3, last + 4) if n % 12 in scale and low <= n <= high]
            if last is not None:
                pool = sorted(pool, key=lambda n: (abs(n - last), n))[:3]
            last = int(pool[rng.integers(len(pool))])
            notes.append((start, length, last))
    return notes

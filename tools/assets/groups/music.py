"""The three music loops: a cheerful title tune, a calm map tune and a driving in-game tune.

Each song is a table (tempo, chord progression, which instruments play which pattern); the
notes are built from it and rendered as a seamless stereo loop of at least 30 seconds.
"""
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from lib import audio, music
from lib.loudness import level

BITRATE = 128
# Music sits 6 dB under the effects (groups/sounds.py), so a burst or a word always stands out.
LOUDNESS_DB = -20.0
PEAK_DB = -2.0
MAJOR = {0, 2, 4, 5, 7, 9, 11}
MINOR = {0, 2, 3, 5, 7, 8, 10}

SONGS = {
    # Title screen: bright and bouncy, C major, marimba arpeggios under a music-box tune.
    "sounds/coverBGM.mp3": {
        "bpm": 112, "key": MAJOR, "seed": 1,
        "chords": ["C", "G", "Am", "F", "C", "G", "F", "G"] * 2,
        "arp": ("marimba", [0, 1, 2, 1, 0, 1, 2, 1], 0.5),
        "melody": ("musicbox", [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1), (3, 1)]),
        "bass": [(0, 1.5), (2, 1.5)],
        "drums": {"kick": [0, 2], "hat": [0.5, 1.5, 2.5, 3.5], "shaker": [1, 3]},
    },
    # Level map: slow and dreamy, F major seventh chords on a pad with a sparse music box.
    "sounds/menuBGM.mp3": {
        "bpm": 84, "key": MAJOR, "seed": 2,
        "chords": ["Fmaj7", "Em7", "Dm7", "Cmaj7", "Fmaj7", "Em7", "Dm7", "G7"] * 2,
        "pad": True,
        "arp": ("pluck", [0, 2, 1, 3], 1.0),
        "melody": ("musicbox", [(0, 2), (2.5, 0.5), (3, 1)]),
        "bass": [(0, 3.5)],
        "drums": {"shaker": [0.5, 1.5, 2.5, 3.5]},
    },
    # In game: quick and driving, A minor, pluck riffs, a lead line and a full beat.
    "sounds/gameBGM.mp3": {
        "bpm": 132, "key": MINOR, "seed": 3,
        "chords": ["Am", "F", "C", "G", "Am", "F", "G", "E"] * 2 + ["Am", "F", "C", "G"],
        "arp": ("pluck", [0, 1, 2, 1, 0, 2, 1, 2], 0.5),
        "melody": ("lead", [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 0.5),
                            (3.5, 0.5)]),
        "bass": [(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 0.5), (2, 0.5), (2.5, 0.5), (3, 0.5),
                 (3.5, 0.5)],
        "drums": {"kick": [0, 1, 2, 3], "snare": [1, 3], "hat": [0.5, 1.5, 2.5, 3.5]},
    },
}
BEATS_PER_CHORD = 4


def notes_of(song):
    notes = []
    for bar, name in enumerate(song["chords"]):
        start = bar * BEATS_PER_CHORD
        tones = music.chord(name, 4)
        if song.get("pad"):
            notes += [(start, BEATS_PER_CHORD, n, "pad", 1.0) for n in tones]
        instrument, pattern, step = song["arp"]
        for i, index in enumerate(pattern):
            notes.append((start + i * step, step, tones[index % len(tones)], instrument,
                          0.9 if i == 0 else 0.7))
        root = music.chord(name, 2)[0]
        notes += [(start + offset, length, root, "bass", 1.0) for offset, length in song["bass"]]
        for drum, beats in song.get("drums", {}).items():
            notes += [(start + b, 0.25, 0, drum, 1.0) for b in beats]
    instrument, rhythm = song["melody"]
    line = music.melody(song["chords"], BEATS_PER_CHORD, rhythm, song["key"], song["seed"])
    notes += [(start, length, note, instrument, 0.9) for start, length, note in line]
    return notes


def _make(out, name):
    song = SONGS[name]
    beats = len(song["chords"]) * BEATS_PER_CHORD
    samples = level(music.render(notes_of(song), song["bpm"], beats), LOUDNESS_DB, PEAK_DB)
    audio.encode_mp3(out / name, audio.wav_bytes(samples), BITRATE, stereo=True)
    return {"path": name, "kind": "music", "seconds": round(len(samples) / audio.RATE, 3)}


def generate(out: Path):
    with ThreadPoolExecutor() as pool:
        return list(pool.map(lambda name: _make(out, name), sorted(SONGS)))

#!/usr/bin/env python3
"""Checks every sound effect and music loop of the generated assets as the game's mixer plays them.

usage: check_sounds.py ASSET_DIR [--table]

Each file is decoded by SDL_mixer itself, opened with the game's output format, so the MP3
encoder's delay and padding count exactly as the player hears them. Each loop is also played
looping through the mixer into SDL's disk audio driver: that must give the decoded file twice
over, so the seam the player hears is where the decoded end meets the decoded start.

--table prints the measurements: seconds, peak and RMS in dBFS, loudness of the loud stretch (dB,
K-weighted and gated, see tools/assets/lib/loudness.py), and for loops the sample step and the
level dip at the seam.
"""
import argparse
import ctypes
import ctypes.util
import json
import os
import sys
import tempfile
import time
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/assets"))
sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_assets import candidates, read_names  # noqa: E402
from lib.loudness import RATE, loudness  # noqa: E402

# The game opens its mixer with these (src/engine/sdl/MixerAudioBackend.cpp).
AUDIO_S16LSB, CHANNELS, CHUNK_FRAMES, MIX_INIT_MP3 = 0x8010, 2, 1024, 0x8

EFFECT_BAND_DB = 1.5      # every effect this close to the effects' median loudness
LOOP_BAND_DB = 1.5        # every loop this close to the loops' median loudness
MUSIC_BELOW_DB = (4, 8)   # the loops' median this far below the effects' median
PEAK_CEILING_DB = -0.5    # decoded peaks stay under this: nothing reaches full scale
AUDIBLE_PEAK_DB = -20     # a sound whose peak stays under this is as good as silent
ONSET_SECONDS = 0.03      # an effect is heard within this time of being played
SILENT_TAIL_SECONDS = 0.1  # near-silence an effect may carry at its end
SMALL_SPEAKER_HZ = 300    # a phone speaker gives little below this
SMALL_SPEAKER_LOSS_DB = 6  # an effect loses at most this much loudness on one
SEAM_DIP_MARGIN_DB = 3    # the seam no quieter than the loop's quietest 20 ms less this
LOOP_SECONDS = 30
# How long an effect may last: the click also sounds for every bubble of a clear, one bubble
# every 0.03 s, and the landing plop for every shot; the win and loss sounds may take their time.
LONGEST = {"sounds/buttonEff.mp3": 0.25, "sounds/paopao.mp3": 0.3}
LONGEST_EFFECT = 3.5
PRAISE = ["good.mp3", "great.mp3", "excellent.mp3", "amazing.mp3"]


class Mixer:
    """SDL_mixer on the disk audio driver, for decoding and for recording what it plays."""

    def __init__(self, folder):
        self.folder = folder
        os.environ["SDL_AUDIODRIVER"] = "disk"
        self.sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
        self.mix = ctypes.CDLL(ctypes.util.find_library("SDL2_mixer-2.0")
                               or "libSDL2_mixer-2.0.so.0")
        self.sdl.SDL_RWFromFile.restype = ctypes.c_void_p
        self.sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.mix.Mix_LoadWAV_RW.restype = ctypes.POINTER(_Chunk)
        self.mix.Mix_LoadWAV_RW.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.mix.Mix_FreeChunk.argtypes = [ctypes.POINTER(_Chunk)]
        self.mix.Mix_LoadMUS.restype = ctypes.c_void_p
        self.mix.Mix_LoadMUS.argtypes = [ctypes.c_char_p]
        self.mix.Mix_PlayMusic.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.mix.Mix_FreeMusic.argtypes = [ctypes.c_void_p]
        self.mix.Mix_Init(MIX_INIT_MP3)

    def _open(self, out, delay_ms):
        # The disk driver writes what the mixer plays to a file, waiting delay_ms between chunks.
        os.environ["SDL_DISKAUDIOFILE"] = str(out)
        os.environ["SDL_DISKAUDIODELAY"] = str(delay_ms)
        if self.mix.Mix_OpenAudio(RATE, AUDIO_S16LSB, CHANNELS, CHUNK_FRAMES) != 0:
            raise RuntimeError("SDL_mixer cannot open the disk audio driver")

    def decode(self, paths):
        """Each file as the game's effect player decodes it: (n, 2) samples in -1..1."""
        self._open(self.folder / "idle.raw", 1000)
        try:
            return {p: self._decode(p) for p in paths}
        finally:
            self.mix.Mix_CloseAudio()

    def _decode(self, path):
        chunk = self.mix.Mix_LoadWAV_RW(self.sdl.SDL_RWFromFile(str(path).encode(), b"rb"), 1)
        if not chunk:
            return None
        data = np.ctypeslib.as_array(chunk.contents.abuf, (chunk.contents.alen,)).copy()
        self.mix.Mix_FreeChunk(chunk)
        return data.view("<i2").reshape(-1, CHANNELS).astype(float) / 32768.0

    def play_looping(self, path, frames):
        """At least `frames` frames of the file played as looping music, from its first sound."""
        out = self.folder / "loop.raw"
        self._open(out, 0)
        music = self.mix.Mix_LoadMUS(str(path).encode())
        try:
            if not music or self.mix.Mix_PlayMusic(music, -1) != 0:
                return None
            # Whatever the driver wrote before the music started is silence; wait for the rest.
            enough = out.stat().st_size + (frames + RATE) * CHANNELS * 2
            deadline = time.monotonic() + 30
            while out.stat().st_size < enough and time.monotonic() < deadline:
                time.sleep(0.02)
            self.mix.Mix_HaltMusic()
        finally:
            self.mix.Mix_FreeMusic(music)
            self.mix.Mix_CloseAudio()
        played = np.fromfile(out, "<i2").reshape(-1, CHANNELS).astype(float) / 32768.0
        # The driver plays silence until the music starts.
        sounding = np.nonzero(np.abs(played).max(axis=1) > 0)[0]
        return played[sounding[0]:] if len(sounding) else played[:0]


class _Chunk(ctypes.Structure):
    _fields_ = [("allocated", ctypes.c_int), ("abuf", ctypes.POINTER(ctypes.c_uint8)),
                ("alen", ctypes.c_uint32), ("volume", ctypes.c_uint8)]


def db(value):
    return 20 * np.log10(value) if value > 0 else -np.inf


def db_each(values):
    return 20 * np.log10(np.maximum(values, 1e-10))


def measure(x):
    """The figures of one decoded sound."""
    top = np.abs(x).max(axis=1)
    heard = np.nonzero(top > 10 ** (-40 / 20))[0]
    above_floor = np.nonzero(top > 10 ** (-60 / 20))[0]
    spectrum = np.fft.rfft(x, axis=0)
    spectrum[np.fft.rfftfreq(len(x), 1 / RATE) < SMALL_SPEAKER_HZ] = 0
    high = np.fft.irfft(spectrum, len(x), axis=0)
    return {
        "seconds": len(x) / RATE,
        "peak": db(top.max()),
        "rms": db(np.sqrt(np.mean(x ** 2))),
        "loudness": loudness(x),
        "speaker_loss": loudness(x) - loudness(high),
        "onset": heard[0] / RATE if len(heard) else np.inf,
        "tail": (len(x) - 1 - above_floor[-1]) / RATE if len(above_floor) else np.inf,
        "full_scale": int(np.sum(np.abs(x) >= 32767 / 32768)),
    }


def seam(x):
    """Where the loop's end runs into its start: the sample step there (dBFS) against the
    loop's own large steps (its 99.9th percentile), and the level of the 20 ms on each side
    (dB against the loop's median 20 ms) against its quietest moments (1st percentile). The
    quiet moments are taken from the loop's middle half, so a silence at its ends cannot
    count as one of them."""
    n = int(0.02 * RATE)
    middle = x[len(x) // 4:len(x) * 3 // 4]
    blocks = middle[:len(middle) // n * n].reshape(-1, n, CHANNELS)
    blocks = db_each(np.sqrt(np.mean(blocks ** 2, axis=(1, 2))))
    median = np.median(blocks)
    sides = min(db(np.sqrt(np.mean(x[-n:] ** 2))), db(np.sqrt(np.mean(x[:n] ** 2))))
    return {"step": db(np.abs(x[0] - x[-1]).max()),
            "usual_step": db(np.percentile(np.abs(np.diff(x, axis=0)), 99.9)),
            "dip": sides - median, "quietest": np.percentile(blocks, 1) - median}


def measures_faults():
    """The measures themselves, on made-up sounds whose answers are known."""
    t = np.arange(20 * RATE) / RATE
    tone = 0.3 * np.cos(2 * np.pi * 1000 * t)  # a whole number of periods: a clean loop
    fade, hole = int(0.05 * RATE), int(0.03 * RATE)  # faded out, then silent: no click, a gap
    gapped = tone * np.concatenate([np.ones(len(t) - fade - hole), np.linspace(1, 0, fade),
                                    np.zeros(hole)])
    gapped[:hole] *= np.linspace(0, 1, hole)
    jumped = 0.3 * np.cos(2 * np.pi * 1000.025 * t)  # half a period short: the seam jumps
    cases = [("a clean loop", tone, 0), ("a loop fading into 30 ms of silence", gapped, 1),
             ("a loop whose seam jumps", jumped, 1)]
    for label, wave, expected in cases:
        x = np.stack([wave, wave], axis=1)
        found = len(list(seam_faults(label, x, seam(x), np.concatenate([x, x]))))
        if found != expected:
            yield f"the seam measure finds {found} fault(s) in {label}, expected {expected}"
    # A full-scale 997 Hz tone on one speaker is -3.01 dB, the loudness standard's own figure.
    one_side = np.stack([np.sin(2 * np.pi * 997 * t[:RATE]), np.zeros(RATE)], axis=1)
    if abs(loudness(one_side) + 3.01) > 0.05:
        yield f"a reference tone measures {loudness(one_side):.2f} dB, expected -3.01"


def sound_faults(name, kind, m):
    if m["peak"] < AUDIBLE_PEAK_DB:
        yield f"{name}: silent (peak {m['peak']:.1f} dBFS)"
    if m["peak"] > PEAK_CEILING_DB or m["full_scale"]:
        yield f"{name}: clipped (peak {m['peak']:.2f} dBFS, {m['full_scale']} at full scale)"
    if kind == "music":
        if m["seconds"] < LOOP_SECONDS:
            yield f"{name}: {m['seconds']:.1f} s, a loop lasts at least {LOOP_SECONDS} s"
        return
    longest = LONGEST.get(name, LONGEST_EFFECT)
    if not 0.05 <= m["seconds"] <= longest:
        yield f"{name}: {m['seconds']:.3f} s, expected 0.05 to {longest} s"
    if m["onset"] > ONSET_SECONDS:
        yield f"{name}: first heard {m['onset'] * 1000:.0f} ms after it starts"
    if m["tail"] > SILENT_TAIL_SECONDS:
        yield f"{name}: ends in {m['tail'] * 1000:.0f} ms of silence"
    if m["speaker_loss"] > SMALL_SPEAKER_LOSS_DB:
        yield (f"{name}: loses {m['speaker_loss']:.1f} dB on a small speaker (too much of it "
               f"below {SMALL_SPEAKER_HZ} Hz)")


def seam_faults(name, x, s, played):
    n = len(x)
    if played is None or len(played) < 2 * n:
        yield f"{name}: the mixer did not play it twice over"
    elif not np.array_equal(played[:2 * n], np.concatenate([x, x])):
        yield f"{name}: looping in the mixer does not give the decoded file twice over"
    if s["step"] > s["usual_step"]:
        yield (f"{name}: clicks at the seam (step {s['step']:.1f} dBFS, "
               f"the loop's usual {s['usual_step']:.1f})")
    if s["dip"] < s["quietest"] - SEAM_DIP_MARGIN_DB:
        yield (f"{name}: the level drops {-s['dip']:.1f} dB at the seam, "
               f"{-s['quietest']:.1f} elsewhere")


def loudness_faults(figures, kinds):
    def median(kind):
        return float(np.median([f["loudness"] for n, f in figures.items() if kinds[n] == kind]))
    effects, loops = median("sound"), median("music")
    for name, f in figures.items():
        centre, band = ((effects, EFFECT_BAND_DB) if kinds[name] == "sound"
                        else (loops, LOOP_BAND_DB))
        if abs(f["loudness"] - centre) > band:
            yield (f"{name}: loudness {f['loudness']:.1f} dB, "
                   f"{kinds[name]} median {centre:.1f} ± {band}")
    low, high = MUSIC_BELOW_DB
    if not low <= effects - loops <= high:
        yield (f"music median {loops:.1f} dB is {effects - loops:.1f} dB under the effects', "
               f"expected {low} to {high}")


def praise_faults(decoded):
    words = [decoded.get(n) for n in PRAISE]
    if any(w is None for w in words):
        return
    for i in range(len(words)):
        for j in range(i + 1, len(words)):
            if len(words[i]) == len(words[j]) and np.array_equal(words[i], words[j]):
                yield f"{PRAISE[i]} and {PRAISE[j]} are the same recording"


def print_table(figures, seams):
    print(f"{'file':30} {'seconds':>7} {'peak':>6} {'RMS':>6} {'loud':>6}  "
          "seam step (usual)  dip (quietest)")
    for name, f in figures.items():
        s = seams.get(name)
        tail = (f"{s['step']:9.1f} ({s['usual_step']:5.1f}) {s['dip']:6.1f} ({s['quietest']:5.1f})"
                if s else "")
        print(f"{name:30} {f['seconds']:7.3f} {f['peak']:6.1f} {f['rms']:6.1f} "
              f"{f['loudness']:6.1f}  {tail}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("assets")
    parser.add_argument("--table", action="store_true")
    args = parser.parse_args()
    root = Path(args.assets)
    kinds_by_path = {e["path"]: e["kind"] for e in
                     json.loads((root / "manifest.json").read_text())["assets"]}
    names = [n for n in read_names(ROOT / "tools/assets/data/names.txt")[0] if n.endswith(".mp3")]
    faults, files, kinds = list(measures_faults()), {}, {}
    for name in names:
        found = candidates(root, name)
        if not found:
            faults.append(f"{name}: not found")
            continue
        files[name] = found[0]
        kinds[name] = kinds_by_path.get(found[0].relative_to(root).as_posix(), "sound")
    with tempfile.TemporaryDirectory() as tmp:
        mixer = Mixer(Path(tmp))
        decoded = mixer.decode(files.values())
        decoded = {n: decoded[p] for n, p in files.items()}
        figures, seams = {}, {}
        for name, x in decoded.items():
            if x is None or len(x) == 0:
                faults.append(f"{name}: the mixer cannot decode it")
                continue
            figures[name] = measure(x)
            faults += sound_faults(name, kinds[name], figures[name])
            if kinds[name] == "music":
                seams[name] = seam(x)
                played = mixer.play_looping(files[name], 2 * len(x))
                faults += seam_faults(name, x, seams[name], played)
    faults += loudness_faults(figures, {n: kinds[n] for n in figures})
    faults += praise_faults(decoded)
    if args.table:
        print_table(figures, seams)
    for fault in faults:
        print(f"FAIL: {fault}")
    loops = sum(k == "music" for k in kinds.values())
    print(f"{len(names)} sounds, {loops} loops, {len(faults)} faults")
    sys.exit(1 if faults or not names else 0)


if __name__ == "__main__":
    main()

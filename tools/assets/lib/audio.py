"""Sound synthesis with numpy and repeatable MP3 encoding with lame.

Everything here is deterministic: noise comes from seeded generators, samples are rounded (no
dither) and lame writes no tag that carries a date, so the same call gives the same bytes.
"""
import io
import subprocess
import wave

import numpy as np

RATE = 44100


def times(seconds, rate=RATE):
    return np.arange(int(round(seconds * rate))) / rate


def noise(seconds, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, int(round(seconds * RATE)))


def sweep(f0, f1, seconds, curve="exp"):
    """A sine whose pitch glides from f0 to f1 (exponentially or linearly)."""
    t = times(seconds)
    frac = t / max(seconds, 1e-9)
    freq = f0 * (f1 / f0) ** frac if curve == "exp" else f0 + (f1 - f0) * frac
    return np.sin(2 * np.pi * np.cumsum(freq) / RATE)


def decay(seconds, tau, attack=0.002):
    """Exponential decay with a short linear attack so no note starts with a click."""
    t = times(seconds)
    env = np.exp(-t / tau)
    a = max(1, int(attack * RATE))
    env[:a] *= np.linspace(0.0, 1.0, a)
    return env


def release(signal, seconds=0.01):
    """Fades the last few milliseconds to zero."""
    n = min(len(signal), max(1, int(seconds * RATE)))
    out = signal.copy()
    out[-n:] *= np.linspace(1.0, 0.0, n)
    return out


def band(signal, low=None, high=None, order=2):
    """Zero-phase band filter in the frequency domain (Butterworth-shaped magnitude)."""
    spectrum = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(len(signal), 1.0 / RATE)
    gain = np.ones_like(freqs)
    if low:
        gain *= 1.0 / np.sqrt(1.0 + (low / np.maximum(freqs, 1e-3)) ** (2 * order))
    if high:
        gain *= 1.0 / np.sqrt(1.0 + (freqs / high) ** (2 * order))
    return np.fft.irfft(spectrum * gain, len(signal))


def place(length_seconds, parts):
    """Mixes (start seconds, samples) pairs into one buffer of the given length."""
    out = np.zeros(int(round(length_seconds * RATE)))
    for start, samples in parts:
        i = int(round(start * RATE))
        n = min(len(samples), len(out) - i)
        if n > 0:
            out[i:i + n] += samples[:n]
    return out


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def wav_bytes(signal, rate=RATE):
    """16-bit PCM WAV of a mono (n,) or stereo (n, 2) signal in -1..1, rounded without dither."""
    data = np.clip(np.round(np.asarray(signal) * 32767.0), -32768, 32767).astype("<i2")
    channels = 1 if data.ndim == 1 else data.shape[1]
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())
    return buffer.getvalue()


def encode_mp3(path, wav, bitrate, stereo=False):
    """Encodes WAV bytes with lame into path (constant bit rate, no replay-gain scan, no tags)."""
    path.parent.mkdir(parents=True, exist_ok=True)
    mode = "j" if stereo else "m"
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", mode, "-b", str(bitrate), "-q", "2",
                    "-", str(path)], input=wav, check=True)


def read_wav(data):
    """Mono float samples and rate of 16-bit WAV bytes."""
    with wave.open(io.BytesIO(data), "rb") as w:
        rate = w.getframerate()
        frames = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
        if w.getnchannels() == 2:
            frames = frames.reshape(-1, 2).mean(axis=1)
    return frames, rate


def speak(words, voice="en-us+f3", speed=150, pitch=70):
    """The words spoken by espeak-ng, as mono samples and their rate."""
    result = subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch),
                             "-a", "100", "--stdout", words],
                            capture_output=True, check=True)
    return read_wav(result.stdout)

"""How loud a sound is as the player hears it, and bringing a sound to a chosen loudness.

Loudness is measured like LUFS (K-weighted, gated), but on short 50 ms blocks so that a 0.1 s
click and a 3 s applause are both judged by their loud stretch: blocks quieter than 10 dB below the
average of the audible blocks do not count, so a sound's fading tail or a pause between words
does not pull its figure down. A mono sound is measured as the mixer plays it, on both speakers.
"""
import numpy as np

RATE = 44100
BLOCK_SECONDS = 0.05
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


def _biquad_gain(b, a, z):
    return np.abs((b[0] + b[1] / z + b[2] / z ** 2) / (a[0] + a[1] / z + a[2] / z ** 2))


def k_weighting(freqs, rate=RATE):
    """Gain of the K-weighting (a +4 dB shelf above 1.5 kHz, a high-pass at 38 Hz) at freqs."""
    z = np.exp(2j * np.pi * np.asarray(freqs) / rate)
    k = np.tan(np.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = _biquad_gain([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                          (vh - vb * k / q + k * k) / a0],
                         [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0], z)
    k = np.tan(np.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    high_pass = _biquad_gain([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0], z)
    return shelf * high_pass


def as_played(signal):
    """(n, 2) samples: a mono sound comes out of both speakers."""
    signal = np.asarray(signal, dtype=float)
    return np.stack([signal, signal], axis=1) if signal.ndim == 1 else signal


def loudness(signal, rate=RATE):
    """Gated K-weighted loudness of the sound's loud stretch, in dB (LUFS-like); -inf if silent."""
    x = as_played(signal)
    spectrum = np.fft.rfft(x, axis=0) * k_weighting(np.fft.rfftfreq(len(x), 1 / rate))[:, None]
    weighted = np.fft.irfft(spectrum, len(x), axis=0)
    power = np.cumsum(np.concatenate([[0.0], np.sum(weighted ** 2, axis=1)]))
    size = min(len(x), int(BLOCK_SECONDS * rate))
    starts = np.arange(0, len(x) - size + 1, max(1, size // 4))
    blocks = (power[starts + size] - power[starts]) / max(size, 1)
    blocks = blocks[blocks > 10 ** ((ABSOLUTE_GATE + 0.691) / 10)]
    if len(blocks) == 0:
        return -np.inf
    loud = blocks[blocks >= np.mean(blocks) * 10 ** (RELATIVE_GATE / 10)]
    return -0.691 + 10 * np.log10(np.mean(loud))


def peak_db(signal):
    top = float(np.max(np.abs(signal))) if len(signal) else 0.0
    return 20 * np.log10(top) if top > 0 else -np.inf


def limit(signal, ceiling_db, hold_seconds=0.005, rate=RATE):
    """Turns the peaks above the ceiling down with a smooth gain, so nothing is clipped.

    The gain at each moment is the smallest needed anywhere within the hold time around it,
    then averaged over that same time: it is never more than any nearby peak allows, and it
    changes gently enough not to crackle.
    """
    x = np.asarray(signal, dtype=float)
    ceiling = 10 ** (ceiling_db / 20)
    top = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    need = np.minimum(1.0, ceiling / np.maximum(top, 1e-12))
    if need.min() >= 1.0:
        return x
    half = max(1, int(hold_seconds * rate / 2))
    padded = np.pad(need, half, constant_values=1.0)
    held = np.lib.stride_tricks.sliding_window_view(padded, 2 * half + 1).min(axis=1)
    sums = np.cumsum(np.pad(held, (half + 1, half), mode="edge"))
    gain = (sums[2 * half + 1:] - sums[:-2 * half - 1]) / (2 * half + 1)
    return x * (gain if x.ndim == 1 else gain[:, None])


def level(signal, target_db, ceiling_db):
    """The sound scaled to the target loudness with its peaks held under the ceiling."""
    out = np.asarray(signal, dtype=float)
    for _ in range(4):
        out = limit(out * 10 ** ((target_db - loudness(out)) / 20), ceiling_db)
    return out


def trim_silence(signal, below_peak_db=60.0, margin_seconds=0.005, rate=RATE):
    """Drops the near-silence before the first and after the last audible sample.

    Audible is within below_peak_db of the sound's peak; a short margin is kept at each end and
    faded, so the cut never clicks.
    """
    x = np.asarray(signal, dtype=float)
    top = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    audible = np.nonzero(top > top.max() * 10 ** (-below_peak_db / 20))[0]
    if len(audible) == 0:
        return x
    margin = int(margin_seconds * rate)
    first, last = max(0, audible[0] - margin), min(len(x), audible[-1] + margin + 1)
    out = x[first:last].copy()
    ramp = np.linspace(0.0, 1.0, min(margin, len(out) // 2))
    shape = (-1,) if out.ndim == 1 else (-1, 1)
    if audible[0] - first >= len(ramp):
        out[:len(ramp)] *= ramp.reshape(shape)
    out[len(out) - len(ramp):] *= ramp[::-1].reshape(shape)
    return out

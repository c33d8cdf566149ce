#!/usr/bin/env python3
"""Writes the game's sounds, all made from sine waves and seeded noise, so that the same files
come out on every machine: 16-bit mono WAV, effects at 22050 Hz, music at 11025 Hz.

    python3 tools/make_sounds.py [assets-folder]

engine.wav is a one-second loop of whole periods (no click when it loops; the game changes its
pitch); the two music tracks are loops of whole bars."""
import math
import os
import random
import struct
import sys

SEED = 20261223
EFFECTS_RATE = 22050
MUSIC_RATE = 11025


def write_wav(path, samples, rate):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + \
        struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as out:
        out.write(header + data)


def tone(freq, seconds, rate, volume=0.5, attack=0.005, decay=None, harmonics=(1.0,)):
    """A note with a short attack and an exponential decay (`decay` seconds to a third)."""
    n = int(seconds * rate)
    out = []
    for i in range(n):
        t = i / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        v = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
        out.append(volume * env * v)
    return out


def noise(seconds, rate, rng, volume=0.5, decay=0.1, smooth=0.0):
    """Seeded noise with an exponential decay; `smooth` in [0, 1) low-passes it (a duller thud)."""
    out, last = [], 0.0
    for i in range(int(seconds * rate)):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(volume * math.exp(-(i / rate) / decay) * last)
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def at(offset_seconds, rate, samples):
    return [0.0] * int(offset_seconds * rate) + samples


def engine():
    r = EFFECTS_RATE
    return [0.6 * (0.5 * math.sin(2 * math.pi * 90 * i / r) + 0.25 * math.sin(2 * math.pi * 180 * i / r)
                   + 0.12 * math.sin(2 * math.pi * 270 * i / r)) for i in range(r)]


def click():
    return tone(1800, 0.04, EFFECTS_RATE, volume=0.5, attack=0.001, decay=0.008)


def crash_metal(rng):
    r = EFFECTS_RATE
    ring = mix(tone(310, 0.9, r, 0.25, decay=0.25, harmonics=(1.0, 0.6, 0.35)),
               tone(523, 0.9, r, 0.15, decay=0.18, harmonics=(1.0, 0.4)))
    return mix(noise(0.9, r, rng, 0.7, decay=0.12), ring)


def crash_thud(rng):
    r = EFFECTS_RATE
    return mix(noise(0.6, r, rng, 0.9, decay=0.09, smooth=0.92), tone(70, 0.6, r, 0.5, decay=0.12))


def crash_glass(rng):
    r = EFFECTS_RATE
    shards = [at(rng.uniform(0.0, 0.35), r, tone(rng.uniform(2500, 5200), 0.25, r, 0.12, decay=0.05))
              for _ in range(14)]
    return mix(noise(0.8, r, rng, 0.5, decay=0.06), *shards)


def coin():
    r = EFFECTS_RATE
    return mix(tone(988, 0.08, r, 0.35, decay=0.05), at(0.07, r, tone(1319, 0.3, r, 0.35, decay=0.09)))


def clapping(rng):
    r = EFFECTS_RATE
    claps = [at(rng.uniform(0.0, 2.3), r, noise(0.05, r, rng, rng.uniform(0.2, 0.45), decay=0.012))
             for _ in range(90)]
    return mix([0.0] * int(2.5 * r), *claps)


def fireworks(rng):
    r = EFFECTS_RATE
    parts = []
    for k in range(4):
        start = 0.45 * k + rng.uniform(0, 0.1)
        parts.append(at(start, r, tone(rng.uniform(600, 900), 0.25, r, 0.08, decay=0.2)))  # the whistle up
        parts.append(at(start + 0.25, r, noise(0.9, r, rng, 0.6, decay=0.25, smooth=0.6)))  # the bang
    return mix(*parts)


def ten_seconds_warning():
    r = EFFECTS_RATE
    beep = tone(880, 0.15, r, 0.4, attack=0.005, decay=None, harmonics=(1.0, 0.3))
    return mix(beep, at(0.3, r, beep), at(0.6, r, tone(1175, 0.35, r, 0.4, decay=0.2, harmonics=(1.0, 0.3))))


def music(chords, bpm, melody_rng):
    """Bars of four beats: a bass note and a chord pad per bar, a seeded melody in eighths."""
    r = MUSIC_RATE
    beat = 60.0 / bpm
    bars = []
    for root, chord in chords:
        bass = [tone(root / 2, beat * 0.9, r, 0.3, decay=beat) for _ in range(4)]
        bar = mix(*[at(b * beat, r, bass[b]) for b in range(4)],
                  *[tone(f, beat * 4, r, 0.07, attack=0.05, harmonics=(1.0, 0.2)) for f in chord])
        notes = [at(e * beat / 2, r, tone(melody_rng.choice(chord) * 2, beat / 2, r, 0.12, decay=beat / 3))
                 for e in range(8) if melody_rng.random() < 0.7]
        bar = mix(bar, *notes)[:int(beat * 4 * r)]
        bars.extend(bar + [0.0] * (int(beat * 4 * r) - len(bar)))
    return bars


def hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def main(assets):
    rng = random.Random(SEED)
    sounds = os.path.join(assets, "sounds")
    write_wav(os.path.join(sounds, "engine.wav"), engine(), EFFECTS_RATE)
    write_wav(os.path.join(assets, "resources", "SoundFolder", "Click.wav"), click(), EFFECTS_RATE)
    write_wav(os.path.join(sounds, "crash_metal.wav"), crash_metal(rng), EFFECTS_RATE)
    write_wav(os.path.join(sounds, "crash_thud.wav"), crash_thud(rng), EFFECTS_RATE)
    write_wav(os.path.join(sounds, "crash_glass.wav"), crash_glass(rng), EFFECTS_RATE)
    write_wav(os.path.join(sounds, "coin.wav"), coin(), EFFECTS_RATE)
    write_wav(os.path.join(sounds, "clapping.wav"), clapping(rng), EFFECTS_RATE)
    write_wav(os.path.join(sounds, "fireworks.wav"), fireworks(rng), EFFECTS_RATE)
    write_wav(os.path.join(sounds, "ten_seconds.wav"), ten_seconds_warning(), EFFECTS_RATE)
    # The menu's track: calm, in C; the riding track: faster, in A minor.
    c, f, g, am = (hz(-9), [hz(-9), hz(-5), hz(-2)]), (hz(-4), [hz(-4), hz(0), hz(3)]), \
        (hz(-2), [hz(-2), hz(2), hz(5)]), (hz(0), [hz(0), hz(3), hz(7)])
    write_wav(os.path.join(sounds, "music_menu.wav"), music([c, am, f, g], 96, random.Random(SEED + 1)), MUSIC_RATE)
    dm, e = (hz(-7), [hz(-7), hz(-4), hz(0)]), (hz(-5), [hz(-5), hz(-1), hz(2)])
    write_wav(os.path.join(sounds, "music_ride.wav"), music([am, f, dm, e], 128, random.Random(SEED + 2)),
              MUSIC_RATE)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")

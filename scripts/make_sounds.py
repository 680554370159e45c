#!/usr/bin/env python3
# Writes the game's sound cues as small 16-bit mono WAV files into
# content/sounds/: the tap, level-complete and level-fail cues, the good and
# bad gate sounds, the enemy hit and one final-enemy hit a step higher for
# each contact of the final fight. Pure synthesis, no dependencies (the noise
# is seeded, so every run writes the same files); the output is committed.
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "sounds")


def tone(freq, seconds, volume=0.5, attack=0.005, decay=None, shape="sine"):
    n = int(RATE * seconds)
    decay = decay if decay is not None else seconds
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-3.0 * t / decay)
        phase = 2 * math.pi * freq * t
        if shape == "square":
            v = 0.6 * math.copysign(1.0, math.sin(phase)) + 0.4 * math.sin(phase)
        else:
            v = math.sin(phase) + 0.3 * math.sin(2 * phase)
        out.append(volume * env * v / 1.3)
    return out


def sequence(notes):
    samples = []
    for freq, seconds, volume in notes:
        samples += tone(freq, seconds, volume)
    return samples


def mix(a, b, offset):
    out = list(a) + [0.0] * max(0, offset + len(b) - len(a))
    for i, v in enumerate(b):
        out[offset + i] += v
    return out


def glide(start, end, seconds, volume=0.5, decay=None, shape="sine"):
    # A tone whose pitch moves from `start` to `end` Hz over its length (the phase is summed, so it never clicks).
    n = int(RATE * seconds)
    decay = decay if decay is not None else seconds
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = start + (end - start) * (i / max(1, n - 1))
        phase += 2 * math.pi * freq / RATE
        env = min(1.0, t / 0.004) * math.exp(-3.0 * t / decay)
        if shape == "square":
            v = 0.55 * math.copysign(1.0, math.sin(phase)) + 0.45 * math.sin(phase)
        else:
            v = math.sin(phase) + 0.25 * math.sin(2 * phase)
        out.append(volume * env * v / 1.3)
    return out


def noise(seconds, volume, decay, seed):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out, low = [], 0.0
    for i in range(n):
        low += 0.35 * (rng.uniform(-1, 1) - low)  # a gentle low-pass: a thump rather than a hiss
        out.append(volume * math.exp(-3.0 * (i / RATE) / decay) * low)
    return out


# The final fight's contacts climb a major pentatonic scale, one step a contact.
FINAL_HIT_NOTES = [523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1174.66, 1318.51]


def final_hit(freq, index):
    punch = mix(glide(220, 90, 0.12, 0.55, decay=0.08), noise(0.08, 0.5, 0.04, seed=10 + index), 0)
    bell = mix(tone(freq, 0.32, 0.45, decay=0.22), tone(freq * 2, 0.2, 0.12, decay=0.1), 0)
    return mix(punch, bell, int(RATE * 0.01))


def write(name, samples):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        peak = max(1e-9, max(abs(s) for s in samples))
        scale = min(1.0, 0.9 / peak)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))
    print("wrote", os.path.relpath(path, os.path.join(HERE, "..")), f"{len(samples) / RATE:.2f} s")


def main():
    os.makedirs(OUT, exist_ok=True)
    # Tap: a short bright click.
    write("tap.wav", tone(1320, 0.07, 0.6, attack=0.001, decay=0.03))
    # Level complete: a rising major arpeggio with a held top note.
    up = sequence([(523.25, 0.12, 0.5), (659.25, 0.12, 0.5), (783.99, 0.12, 0.5)])
    write("level_complete.wav", mix(up, tone(1046.5, 0.7, 0.6, decay=0.5), len(up)))
    # Level fail: two falling notes.
    write("level_fail.wav", sequence([(392.0, 0.22, 0.5), (311.13, 0.22, 0.5), (233.08, 0.5, 0.55)]))
    # Good gate: a quick bright upward pair.
    write("gate_good.wav", mix(tone(987.77, 0.08, 0.5, decay=0.06), tone(1479.98, 0.22, 0.55, decay=0.14),
                               int(RATE * 0.06)))
    # Bad gate: a low buzz sliding down.
    write("gate_bad.wav", glide(330, 150, 0.3, 0.55, decay=0.25, shape="square"))
    # Enemy hit: a short thump with a knock of noise.
    write("enemy_hit.wav", mix(glide(160, 55, 0.16, 0.6, decay=0.1), noise(0.1, 0.7, 0.04, seed=1), 0))
    for i, freq in enumerate(FINAL_HIT_NOTES, start=1):
        write(f"final_hit_{i}.wav", final_hit(freq, i))


if __name__ == "__main__":
    main()

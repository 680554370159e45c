#!/usr/bin/env python3
# Writes the game's three sound cues as small 16-bit mono WAV files into
# content/sounds/. Pure synthesis, no dependencies; the output is committed.
import math
import os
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


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the player's five built-in sounds into gui/resources/.

Each is an uncompressed PCM wave file: 8 bits, mono, 12000 samples a second.
The start sound is a rising three-note chime of about 0.45 s; the others are
short cues of about 0.1 s. Run it again after changing a sound; the output is
the same bytes every time (no randomness), so the committed files can be
checked against it.

    python3 tools/make-sounds.py [output folder]
"""
import math
import os
import sys
import wave

RATE = 12000


def tone(segments, volume=0.55):
    """segments: (seconds, start Hz, end Hz) played back to back, each with a
    short attack and an exponential decay so nothing clicks."""
    samples = []
    phase = 0.0
    for seconds, f0, f1 in segments:
        count = int(seconds * RATE)
        for i in range(count):
            t = i / count
            freq = f0 + (f1 - f0) * t
            phase += 2 * math.pi * freq / RATE
            attack = min(1.0, i / (0.004 * RATE))
            decay = math.exp(-4.0 * t)
            # A little of the second harmonic makes it less of a bare beep.
            value = math.sin(phase) + 0.25 * math.sin(2 * phase)
            samples.append(volume * attack * decay * value / 1.25)
    return samples


def write(path, samples):
    data = bytes(max(0, min(255, round(128 + 127 * s))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        out.writeframes(data)


SOUNDS = {
    "start.wav": [(0.15, 523.25, 523.25), (0.15, 659.25, 659.25), (0.15, 783.99, 783.99)],
    "select.wav": [(0.1, 1760.0, 1500.0)],
    "click.wav": [(0.1, 880.0, 620.0)],
    "change.wav": [(0.05, 660.0, 660.0), (0.05, 990.0, 990.0)],
    "exit.wav": [(0.1, 700.0, 350.0)],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "gui", "resources")
    os.makedirs(folder, exist_ok=True)
    for name, segments in SOUNDS.items():
        write(os.path.join(folder, name), tone(segments))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Synthesises Versalune's five sounds: 16-bit PCM, mono, 22050 Hz.

    python3 make_sounds.py <output folder>

The same wave files come out on every run (no randomness).
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def note(freq, start, length, partials, attack=0.005, decay=4.0, amp=1.0):
    """One tone: (start, samples). partials: (ratio, level) pairs; decay is the exponential rate per second."""
    n = int(length * RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        v = 0.0
        for ratio, level in partials:
            v += level * math.sin(2 * math.pi * freq * ratio * t)
        out[i] = v * env * amp
    return int(start * RATE), out


def mix(total, notes, peak=0.55):
    n = int(total * RATE)
    buf = [0.0] * n
    for start, samples in notes:
        for i, v in enumerate(samples):
            if start + i < n:
                buf[start + i] += v
    top = max(1e-9, max(abs(v) for v in buf))
    fade = int(0.03 * RATE)
    for i in range(fade):  # no click at the end
        buf[n - 1 - i] *= i / fade
    return [v / top * peak for v in buf]


BELL = [(1, 1.0), (2, 0.35), (2.76, 0.18), (5.4, 0.06)]
SOFT = [(1, 1.0), (2, 0.18), (3, 0.06)]
BRASS = [(1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1)]
HOLLOW = [(1, 1.0), (3, 0.3), (5, 0.12)]


def login():
    return mix(0.45, [note(659.25, 0.0, 0.3, BELL, decay=7), note(880.0, 0.13, 0.32, BELL, decay=6)])


def start():
    return mix(0.5, [note(523.25, 0.0, 0.2, SOFT, decay=9), note(659.25, 0.08, 0.2, SOFT, decay=9),
                     note(783.99, 0.16, 0.34, SOFT, decay=7), note(1567.98, 0.16, 0.3, SOFT, decay=10, amp=0.2)])


def ddang():
    return mix(0.25, [note(233.08, 0.0, 0.11, HOLLOW, attack=0.004, decay=14),
                      note(174.61, 0.1, 0.15, HOLLOW, attack=0.004, decay=12)], peak=0.5)


def jang():
    return mix(0.8, [note(783.99, 0.0, 0.8, BELL, decay=4.5), note(1174.66, 0.06, 0.74, BELL, decay=5, amp=0.7)])


def complete():
    seq = [(523.25, 0.0, 0.2), (659.25, 0.15, 0.2), (783.99, 0.3, 0.2), (1046.5, 0.45, 0.95)]
    notes = [note(fr, st, ln, BRASS, attack=0.02, decay=3.0 if ln > 0.5 else 7.0) for fr, st, ln in seq]
    notes.append(note(523.25, 0.45, 0.95, SOFT, attack=0.03, decay=2.5, amp=0.5))
    notes.append(note(783.99, 0.45, 0.95, SOFT, attack=0.03, decay=2.5, amp=0.4))
    return mix(1.4, notes)


SOUNDS = {'login': login, 'start': start, 'ddang': ddang, 'jang': jang, 'complete': complete}


def write(path, samples):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else '.'
    os.makedirs(out, exist_ok=True)
    for name, fn in SOUNDS.items():
        write(os.path.join(out, name + '.wav'), fn())


if __name__ == '__main__':
    main()

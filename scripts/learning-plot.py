#!/usr/bin/env python3
"""Mixed practice against fixed difficulties, measured with the bot's simulated learner.

Plays three runs headless (mixed practice, every kind at difficulty 1, every kind at
difficulty 3), exports each run's answers with --export-progress, reads them back with the
csv module, prints the share right over questions 61-300 and writes a plot of the running
share (the last 40 answers) with the 70-85 % band. Only the standard library: the PNG is
written by hand.

    scripts/learning-plot.py build-release/brindle OUT.png [--skill SPEC] [--seed N]
"""
import argparse
import csv
import struct
import subprocess
import sys
import tempfile
import zlib

SKILL = "Addition=0.9,Subtraction=0.8,Multiplication=0.3,Division=0.3,other=0.7,learn=0.005"
RUNS = [("mixed practice", [], 90, (0x2E, 0x7D, 0x1A)),
        ("every kind at difficulty 1", ["--difficulty", "1"], 120, (0x2F, 0x6F, 0xDE)),
        ("every kind at difficulty 3", ["--difficulty", "3"], 320, (0xC6, 0x28, 0x28))]
WINDOW = 40
FIRST, LAST = 61, 300


def play(brindle, extra, levels, skill, seed):
    with tempfile.TemporaryDirectory() as data:
        run = [brindle, "--headless", "--autoplay", str(levels), "--adaptive", *extra, "--bot-skill", skill,
               "--seed", str(seed), "--data-dir", data]
        out = subprocess.run(run, capture_output=True, text=True, check=True).stdout
        ratings = [line for line in out.splitlines() if line.startswith("rating ")]
        table = data + "/answers.csv"
        subprocess.run([brindle, "--data-dir", data, "--export-progress", table], capture_output=True, check=True)
        with open(table, newline="", encoding="utf-8") as f:
            rows = list(csv.DictReader(f))
    return [row["result"] == "right" for row in rows], ratings


def png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def plot(path, series):
    w, h, left, right, top, bottom = 900, 500, 50, 20, 20, 40
    pixels = bytearray([255] * (w * h * 3))

    def put(x, y, colour):
        if 0 <= x < w and 0 <= y < h:
            pixels[(y * w + x) * 3:(y * w + x) * 3 + 3] = bytes(colour)

    def to_y(share):
        return int(top + (1 - share) * (h - top - bottom))

    def to_x(i):
        return int(left + i / LAST * (w - left - right))

    for y in range(to_y(0.85), to_y(0.70) + 1):  # the band
        for x in range(left, w - right):
            put(x, y, (0xE6, 0xF9, 0xC4))
    for share in (0, 0.25, 0.5, 0.75, 1.0):  # grid, every quarter
        for x in range(left, w - right):
            put(x, to_y(share), (0xC0, 0xC0, 0xC0))
    for q in range(0, LAST + 1, 50):  # ticks every 50 questions
        for y in range(h - bottom, h - bottom + 8):
            put(to_x(q), y, (0x60, 0x60, 0x60))
    for x in (to_x(FIRST),):  # where the measured window starts
        for y in range(top, h - bottom):
            put(x, y, (0x90, 0x90, 0x90))
    for answers, colour in series:
        last = None
        for i in range(WINDOW, min(len(answers), LAST) + 1):
            point = (to_x(i), to_y(sum(answers[i - WINDOW:i]) / WINDOW))
            if last:
                steps = max(abs(point[0] - last[0]), abs(point[1] - last[1]), 1)
                for s in range(steps + 1):
                    x = last[0] + (point[0] - last[0]) * s // steps
                    y = last[1] + (point[1] - last[1]) * s // steps
                    for dx in (0, 1):
                        for dy in (0, 1):
                            put(x + dx, y + dy, colour)
            last = point
    png(path, w, h, pixels)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("brindle")
    parser.add_argument("out")
    parser.add_argument("--skill", default=SKILL)
    parser.add_argument("--seed", type=int, default=3)
    args = parser.parse_args()
    series = []
    print(f"learner {args.skill}, seed {args.seed}")
    for name, extra, levels, colour in RUNS:
        answers, ratings = play(args.brindle, extra, levels, args.skill, args.seed)
        window = answers[FIRST - 1:LAST]
        share = sum(window) / len(window) if window else 0
        print(f"{name}: {len(answers)} answers; questions {FIRST}-{LAST}: {len(window)} answers, {100 * share:.1f}% right")
        for line in ratings:
            if any(c in line for c in ("Addition", "Subtraction", "Multiplication", "Division")):
                print("  " + line)
        series.append((answers, colour))
    plot(args.out, series)
    print(f"plot: {args.out} (running share of the last {WINDOW} answers; green mixed, blue difficulty 1, "
          f"red difficulty 3; the band is 70-85 %, the grey line question {FIRST})")
    return 0


if __name__ == "__main__":
    sys.exit(main())

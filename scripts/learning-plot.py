#!/usr/bin/env python3
"""Mixed practice against fixed difficulties, measured with the bot's simulated learner.

Plays three runs headless (mixed practice, every kind at difficulty 1, every kind at
difficulty 3), exports each run's answers with --export-progress, reads them back with the
csv module, prints the share right over questions 61-300 (and whether it lies in the
70-85 % band) and writes a plot of the running share (the last 40 answers) with the band,
labelled axes and a legend. Only the standard library: the PNG and its letters are drawn
by hand.

    scripts/learning-plot.py build-release/brindle OUT.png [--skill SPEC] [--seed N]
"""
import argparse
import csv
import struct
import subprocess
import sys
import tempfile
import zlib

# A learner of mixed skills for whom both fixed difficulties land well outside the band.
SKILL = "Addition=0.95,Subtraction=0.9,Multiplication=0.5,Division=0.4,other=0.6,learn=0.01"
RUNS = [("mixed practice", [], 90, (0x2E, 0x7D, 0x1A)),
        ("every kind at difficulty 1", ["--difficulty", "1"], 120, (0x2F, 0x6F, 0xDE)),
        ("every kind at difficulty 3", ["--difficulty", "3"], 320, (0xC6, 0x28, 0x28))]
WINDOW = 40
FIRST, LAST = 61, 300
LOW, HIGH = 0.70, 0.85

# 5 x 7 letters, one string of five 0/1 columns per row.
FONT = {
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "%": "11001 11010 00010 00100 01000 01011 10011", "-": "00000 00000 00000 11111 00000 00000 00000",
    ".": "00000 00000 00000 00000 00000 01100 01100", ",": "00000 00000 00000 00000 01100 00100 01000",
    "(": "00010 00100 01000 01000 01000 00100 00010", ")": "01000 00100 00010 00010 00010 00100 01000",
    " ": "00000 00000 00000 00000 00000 00000 00000",
}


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
    w, h, left, right, top, bottom = 960, 560, 90, 20, 60, 70
    pixels = bytearray([255] * (w * h * 3))
    ink, muted = (0x30, 0x30, 0x30), (0x60, 0x60, 0x60)

    def put(x, y, colour):
        if 0 <= x < w and 0 <= y < h:
            pixels[(y * w + x) * 3:(y * w + x) * 3 + 3] = bytes(colour)

    def text(x, y, words, colour=ink, scale=2, vertical=False):
        # Upper-case letters from the font above; vertical text reads from the bottom up.
        for n, ch in enumerate(words.upper()):
            rows = FONT.get(ch, FONT[" "]).split()
            for r, row in enumerate(rows):
                for c, bit in enumerate(row):
                    if bit != "1":
                        continue
                    for dx in range(scale):
                        for dy in range(scale):
                            gx, gy = n * 6 * scale + c * scale + dx, r * scale + dy
                            put(x + gy, y - gx, colour) if vertical else put(x + gx, y + gy, colour)

    def width(words, scale=2):
        return len(words) * 6 * scale

    def to_y(share):
        return int(top + (1 - share) * (h - top - bottom))

    def to_x(i):
        return int(left + i / LAST * (w - left - right))

    for y in range(to_y(HIGH), to_y(LOW) + 1):  # the band
        for x in range(left, w - right):
            put(x, y, (0xE6, 0xF9, 0xC4))
    text(w - right - width("BAND 70-85 %") - 6, to_y(HIGH) + 4, "band 70-85 %", (0x4A, 0x7A, 0x1A))
    for share in (0, 0.25, 0.5, 0.75, 1.0):  # grid every quarter, labelled on the left
        for x in range(left, w - right):
            put(x, to_y(share), (0xC0, 0xC0, 0xC0))
        label = f"{int(share * 100)}%"
        text(left - 8 - width(label), to_y(share) - 7, label, muted)
    for x in (left,):  # the axes
        for y in range(top, h - bottom + 1):
            put(x, y, ink)
    for x in range(left, w - right):
        put(x, h - bottom, ink)
    for q in range(0, LAST + 1, 50):  # ticks every 50 questions, labelled below
        for y in range(h - bottom, h - bottom + 8):
            put(to_x(q), y, muted)
        text(to_x(q) - width(str(q)) // 2, h - bottom + 12, str(q), muted)
    for y in range(top, h - bottom):  # where the measured window starts
        if y % 6 < 3:
            put(to_x(FIRST), y, (0x90, 0x90, 0x90))
    xlabel = f"question (the share is measured over {FIRST}-{LAST})"
    text((left + w - right - width(xlabel)) // 2, h - 26, xlabel)
    ylabel = f"share right, last {WINDOW} answers"
    text(16, (top + h - bottom + width(ylabel)) // 2, ylabel, vertical=True)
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
    x = left
    for name, (answers, colour) in zip(("mixed practice", "all at difficulty 1", "all at difficulty 3"), series):  # legend
        for dx in range(24):
            for dy in range(4):
                put(x + dx, 22 + dy, colour)
        text(x + 30, 17, name)
        x += 30 + width(name) + 30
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
        where = "inside" if LOW <= share <= HIGH else "outside"
        print(f"{name}: {len(answers)} answers; questions {FIRST}-{LAST}: {len(window)} answers, {100 * share:.1f}% right "
              f"({where} the band)")
        for line in ratings:
            if any(c in line for c in ("Addition", "Subtraction", "Multiplication", "Division")):
                print("  " + line)
        series.append((answers, colour))
    plot(args.out, series)
    print(f"plot: {args.out} (running share of the last {WINDOW} answers; green mixed, blue difficulty 1, "
          f"red difficulty 3; the band is 70-85 %, the dashed line question {FIRST})")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes tile.bmp: the 150 x 150 pale yellow paper texture that the roster
manager tiles over its main window. Periodic in both directions, so the
tiles meet without seams. 24-bit uncompressed BMP, rows bottom-up."""
import math
import random
import struct

SIZE = 150
BASE = (250, 242, 196)  # pale yellow paper


def waves(seed):
    rnd = random.Random(seed)
    # Whole numbers of periods across the tile keep it seamless.
    return [(rnd.randint(1, 6), rnd.randint(-6, 6), rnd.uniform(0, 2 * math.pi), rnd.uniform(0.4, 1.0))
            for _ in range(14)]


def main():
    cloud = waves(3)
    fibre = waves(11)
    grain = random.Random(5)
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            u, v = 2 * math.pi * x / SIZE, 2 * math.pi * y / SIZE
            c = sum(a * math.sin(fx * u + fy * v + p) for fx, fy, p, a in cloud) / 7.0
            f = sum(a * math.sin(3 * fx * u + 3 * fy * v + p) for fx, fy, p, a in fibre) / 14.0
            shade = 7.0 * c + 3.0 * f + grain.uniform(-2.5, 2.5)
            r, g, b = (max(0, min(255, round(ch + k * shade))) for ch, k in zip(BASE, (0.6, 1.0, 1.6)))
            row += bytes((b, g, r))
        row += b"\0" * ((4 - len(row) % 4) % 4)
        rows.append(bytes(row))
    pixels = b"".join(reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open("tile.bmp", "wb") as out:
        out.write(header + info + pixels)


if __name__ == "__main__":
    main()

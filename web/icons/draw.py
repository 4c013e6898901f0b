#!/usr/bin/env python3
"""Draws the game's icon, a sun over a lounger on the sand by the sea, as square PNG files.

    web/icons/draw.py OUT_DIR SIZE...    writes OUT_DIR/icon-SIZE.png for each size

The picture fills the square (the launcher cuts its own shape from it) and keeps what matters
inside the middle 80 %, where every launcher's mask leaves it. Each shape is a distance field, so
edges are smoothed at any size without drawing larger first.
"""
import math
import struct
import sys
import zlib

SKY_TOP, SKY_LOW = (73, 183, 224), (168, 222, 240)
SEA, FOAM = (38, 138, 196), (220, 242, 250)
SAND, SAND_LOW = (243, 217, 164), (233, 194, 131)
SUN, RAYS = (255, 214, 64), (255, 186, 48)
FRAME, CLOTH, STRIPE = (122, 78, 40), (231, 76, 60), (255, 255, 255)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def segment(px, py, ax, ay, bx, by):
    """Distance from a point to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def cover(distance, pixel):
    """How much of a pixel a shape covers, given the distance to its edge (negative inside)."""
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def colour(x, y, pixel):
    """The icon at (x, y) in [0, 1], y down."""
    horizon, shore = 0.56, 0.66
    if y < horizon:
        c = mix(SKY_TOP, SKY_LOW, y / horizon)
    elif y < shore:
        c = SEA
    else:
        c = mix(SAND, SAND_LOW, (y - shore) / (1 - shore))
    # the foam line where the waves meet the sand
    wave = shore + 0.012 * math.sin(x * 9 * math.pi)
    c = mix(c, FOAM, cover(abs(y - wave) - 0.012, pixel))

    sun_x, sun_y, sun_r = 0.68, 0.30, 0.13
    d = math.hypot(x - sun_x, y - sun_y)
    angle = math.atan2(y - sun_y, x - sun_x)
    rays = abs(math.sin(angle * 6)) * 0.9 + 0.1  # twelve rays: thin where the sine is small
    c = mix(c, RAYS, cover(max(d - sun_r * 1.6, sun_r * 1.15 - d, (rays - 0.55) * d * 0.6), pixel))
    c = mix(c, SUN, cover(d - sun_r, pixel))

    # the lounger: a slanted back and a flat seat of striped cloth on a wooden frame with legs
    frame = min(segment(x, y, 0.22, 0.78, 0.66, 0.78), segment(x, y, 0.22, 0.78, 0.32, 0.55),
                segment(x, y, 0.27, 0.78, 0.25, 0.88), segment(x, y, 0.62, 0.78, 0.64, 0.88))
    c = mix(c, FRAME, cover(frame - 0.018, pixel))
    cloth = min(segment(x, y, 0.30, 0.745, 0.64, 0.745), segment(x, y, 0.255, 0.74, 0.345, 0.55))
    stripe = STRIPE if math.sin((x + y * 0.5) * 60) > 0.35 else CLOTH
    c = mix(c, stripe, cover(cloth - 0.022, pixel))
    return c


def png(size):
    rows = bytearray()
    for j in range(size):
        rows.append(0)  # no filter
        for i in range(size):
            r, g, b = colour((i + 0.5) / size, (j + 0.5) / size, 1.0 / size)
            rows += bytes((round(r), round(g), round(b)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: draw.py OUT_DIR SIZE...")
    for size in map(int, sys.argv[2:]):
        with open(f"{sys.argv[1]}/icon-{size}.png", "wb") as out:
            out.write(png(size))


if __name__ == "__main__":
    main()

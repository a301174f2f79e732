#!/usr/bin/env python3
"""Draws the completion marker images (16 x 16 RGBA PNG) into trevance/resources/.

A bullet and a five-pointed star, each in black and in grey (the grey forms mark completed days
that lie in the future). Edges are antialiased by 4 x 4 supersampling. Run from anywhere:
    python3 scripts/make_marker_images.py
"""

import math
import os

from png_file import png_bytes

SIZE = 16
SAMPLES = 4
INK = (0, 0, 0)
GRAY = (128, 128, 128)


def render(inside, colour):
    """inside(x, y) -> bool for a point in pixel units; coverage becomes alpha."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    if inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                        hits += 1
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            row.append(colour + (alpha,))
        pixels.append(row)
    return pixels


def bullet(x, y):
    return (x - 8) ** 2 + (y - 8) ** 2 <= 4.5 ** 2


def star_polygon():
    points = []
    for i in range(10):
        radius = 7.0 if i % 2 == 0 else 2.9
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((8 + radius * math.cos(angle), 8.4 + radius * math.sin(angle)))
    return points


STAR = star_polygon()


def star(x, y):
    # Even-odd ray casting over the polygon.
    inside = False
    n = len(STAR)
    for i in range(n):
        (x1, y1), (x2, y2) = STAR[i], STAR[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "trevance", "resources")
    images = {
        "completion_16.png": (bullet, INK),
        "completion_gray_16.png": (bullet, GRAY),
        "completestar_16.png": (star, INK),
        "completestar_gray_16.png": (star, GRAY),
    }
    for name, (shape, colour) in images.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png_bytes(render(shape, colour)))


if __name__ == "__main__":
    main()

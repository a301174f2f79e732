#!/usr/bin/env python3
"""Draws the application icon's picture (128 x 128 RGBA PNG) from the rounded rectangles of its
SVG, for the window icon and the about button, which then need no SVG reader. Edges are
antialiased by 4 x 4 supersampling. Run from anywhere:
    python3 scripts/make_app_icon.py
"""

import os
import re

from make_dimple_images import SAMPLES, clamp
from png_file import png_bytes

SIDE = 128


def rectangles(svg):
    """(x, y, width, height, rx, (r, g, b)) of every rect, in drawing order; a group's fill is
    inherited by rects without their own."""
    shapes = []
    group_fill = None
    for tag in re.finditer(r"<(/?)(g|rect)\b([^>]*)>", svg):
        closing, name, attributes = tag.groups()
        values = dict(re.findall(r'(\w+)="([^"]*)"', attributes))
        if name == "g":
            group_fill = None if closing else values.get("fill")
            continue
        fill = values.get("fill", group_fill)
        colour = tuple(int(fill[i:i + 2], 16) for i in (1, 3, 5))
        shapes.append(tuple(float(values.get(k, 0)) for k in ("x", "y", "width", "height", "rx")) + (colour,))
    return shapes


def inside(x, y, shape):
    left, top, width, height, radius, _ = shape
    if not (left <= x <= left + width and top <= y <= top + height):
        return False
    cx = min(max(x, left + radius), left + width - radius)
    cy = min(max(y, top + radius), top + height - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "trevance", "resources")
    with open(os.path.join(folder, "com.zorvane.Trevance.svg")) as source:
        shapes = rectangles(source.read())
    pixels = []
    for py in range(SIDE):
        row = []
        for px in range(SIDE):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES
                    colour = None
                    for shape in shapes:
                        if inside(x, y, shape):
                            colour = shape[5]
                    if colour:
                        for i in range(3):
                            total[i] += colour[i]
                        total[3] += 1
            if total[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(clamp(total[i] / total[3]) for i in range(3))
                           + (clamp(255 * total[3] / (SAMPLES * SAMPLES)),))
        pixels.append(row)
    with open(os.path.join(folder, "ApplicationIcon.png"), "wb") as out:
        out.write(png_bytes(pixels))


if __name__ == "__main__":
    main()

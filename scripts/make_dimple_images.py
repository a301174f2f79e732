#!/usr/bin/env python3
"""Draws the status dimples (16 x 16 RGBA PNG) and the splitter handle into trevance/resources/.

A dimple is a round hollow: a disc of its colour, darker towards the upper left (the shadow of the
rim) and lighter towards the lower right, inside a thin dark ring. The clear dimple is the ring
alone over a faint grey hollow. The splitter handle is a 5 x 5 grey dimple for the splitter's
middle. Edges are antialiased by 4 x 4 supersampling. Run from anywhere:
    python3 scripts/make_dimple_images.py
"""

import os
import struct
import zlib

SAMPLES = 4

COLOURS = {
    "Dimple16Green.png": (40, 180, 40),
    "Dimple16Yellow.png": (240, 200, 0),
    "Dimple16Red.png": (220, 30, 30),
}


def png_bytes(pixels):
    height = len(pixels)
    width = len(pixels[0])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def clamp(value):
    return max(0, min(255, int(round(value))))


def dimple(size, colour, fill_alpha):
    """A dimple of the given side; colour None draws the clear form."""
    centre = size / 2.0
    outer = size / 2.0 - 1.0
    ring = 1.2 if size > 8 else 0.9
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            red = green = blue = alpha = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES - centre
                    y = py + (sy + 0.5) / SAMPLES - centre
                    distance = (x * x + y * y) ** 0.5
                    if distance > outer:
                        continue
                    if distance > outer - ring:
                        sample = (60, 60, 60, 255)
                    else:
                        # Shadow at the upper left, light at the lower right.
                        shade = 0.75 + 0.35 * (x + y) / (2 * outer)
                        base = colour if colour else (200, 200, 200)
                        sample = tuple(clamp(c * shade) for c in base) + (fill_alpha,)
                    red += sample[0] * sample[3]
                    green += sample[1] * sample[3]
                    blue += sample[2] * sample[3]
                    alpha += sample[3]
            count = SAMPLES * SAMPLES
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((clamp(red / alpha), clamp(green / alpha), clamp(blue / alpha), clamp(alpha / count)))
        pixels.append(row)
    return pixels


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "trevance", "resources")
    images = {name: dimple(16, colour, 255) for name, colour in COLOURS.items()}
    images["Dimple16Clear.png"] = dimple(16, None, 60)
    images["SplitterHandle.png"] = dimple(5, (128, 128, 128), 255)
    for name, pixels in images.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png_bytes(pixels))


if __name__ == "__main__":
    main()

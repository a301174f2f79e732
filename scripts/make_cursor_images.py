#!/usr/bin/env python3
"""Draws the application's cursor images (16 x 16 RGBA PNG) into trevance/resources/.

Each cursor is a shape of pixels with a one-pixel outline around it. Run from anywhere:
    python3 scripts/make_cursor_images.py
"""

import os

from png_file import png_bytes

SIZE = 16
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def render(shape, fill, outline):
    """shape: set of (x, y); the outline takes every pixel next to it (eight neighbours)."""
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    for (x, y) in shape:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                nx, ny = x + dx, y + dy
                if 0 <= nx < SIZE and 0 <= ny < SIZE and (nx, ny) not in shape:
                    pixels[ny][nx] = outline
    for (x, y) in shape:
        if 0 <= x < SIZE and 0 <= y < SIZE:
            pixels[y][x] = fill
    return pixels


def vertical_splitter():
    # Two bars either side of the centre column 8, arrows pointing left and right.
    shape = set()
    for y in range(2, 15):
        shape.add((7, y))
        shape.add((9, y))
    for x in range(1, 5):
        for y in range(8 - (x - 1), 8 + x):
            shape.add((x, y))
            shape.add((16 - x, y))
    for x in (5, 6, 10, 11):
        shape.add((x, 8))
    return shape


def horizontal_splitter():
    return {(y, x) for (x, y) in vertical_splitter()}


def arrow():
    # The pointer, tip at (1, 1).
    shape = set()
    for y in range(1, 12):
        for x in range(1, 2 + (y - 1) * 6 // 10):
            shape.add((x, y))
    for y in range(11, 15):
        shape.add((3 + (y - 11) // 2, y))
        shape.add((4 + (y - 11) // 2, y))
    return shape


def copy_cursor():
    shape = arrow()
    for i in range(10, 15):
        shape.add((i, 12))
        shape.add((12, i))
    return shape


def link_cursor():
    # The pointer with a small hooked arrow.
    shape = arrow()
    for y in range(10, 15):
        shape.add((10, y))
    for x in range(10, 15):
        shape.add((x, 14))
    for x in range(9, 12):
        shape.add((x, 10 + (x == 9 or x == 11)))
    return shape


def hyperlink_cursor():
    # A pointing hand, the finger tip at (5, 0).
    shape = set()
    for y in range(0, 8):
        for x in range(4, 7):
            shape.add((x, y))
    for y in range(6, 15):
        for x in range(2, 13):
            if y == 14 and x in (2, 12):
                continue
            shape.add((x, y))
    for x in (8, 10, 12):
        shape.add((x, 5))
    return shape


CURSORS = {
    "VerticalSplitterCursor": (vertical_splitter, BLACK, WHITE),
    "HorizontalSplitterCursor": (horizontal_splitter, BLACK, WHITE),
    "CopyCursor": (copy_cursor, BLACK, WHITE),
    "LinkCursor": (link_cursor, BLACK, WHITE),
    "HyperlinkCursor": (hyperlink_cursor, WHITE, BLACK),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "trevance", "resources")
    for name, (shape, fill, outline) in CURSORS.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png_bytes(render(shape(), fill, outline)))


if __name__ == "__main__":
    main()

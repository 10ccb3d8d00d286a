#!/usr/bin/env python3
"""Draws the offline promotion feed's icons (content/promo/icons/*.png): a bright rounded
tile with a simple white shape, 64 x 64 pixels, written as small palette-free PNGs."""
import math
import os

from png_file import write_png

SIZE = 64
OUT = os.path.join(os.path.dirname(__file__), "..", "content", "promo", "icons")


def tile(colour, inside):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            cx, cy = x - 31.5, y - 31.5
            corner = max(abs(cx) - 22, 0) ** 2 + max(abs(cy) - 22, 0) ** 2
            if corner > 81:
                row.append((0, 0, 0, 0))
            elif inside(cx, cy):
                row.append((255, 255, 255, 255))
            else:
                row.append(colour + (255,))
        rows.append(row)
    return rows


SHAPES = {
    "sky-hopper": ((52, 152, 219), lambda x, y: abs(y) < 4 and abs(x) < 20 or abs(x + 2) < 4 and abs(y) < 16),
    "puddle-boats": ((46, 204, 113), lambda x, y: 0 < y < 12 and abs(x) < 20 - y or -16 < y <= 0 and 0 < x < 3),
    "star-racers": ((231, 76, 60), lambda x, y: math.hypot(x, y) < 8 + 10 * abs(math.cos(2.5 * math.atan2(y, x)))),
    "moon-diggers": ((155, 89, 182), lambda x, y: math.hypot(x, y) < 18 and math.hypot(x - 8, y - 6) > 14),
}

os.makedirs(OUT, exist_ok=True)
for name, (colour, inside) in SHAPES.items():
    write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, tile(colour, inside))

#!/usr/bin/env python3
"""Draws the game's desktop icon: a red toy plane in a blue sky over a green hill, on a rounded
tile. Writes the scalable SVG and the PNGs at the desktop's usual sizes from the same shapes
(packaging/icons/), anti-aliased by sampling each pixel several times. Standard library only."""
import math
import os
import sys

sys.dont_write_bytecode = True
from png_file import write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
NAME = "com.pocketpilots.game"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
VIEW = 512.0

SKY_TOP, SKY_BOTTOM = (110, 206, 255), (38, 124, 214)

# The plane is drawn tilted nose-up about its middle.
PLANE_CENTRE = (256.0, 292.0)
PLANE_TILT = -10.0  # degrees; negative turns the nose up on screen

# Each shape: (kind, parameters, colour, tilted with the plane). Drawn in order, clipped to the tile.
SHAPES = [
    ("circle", (386, 126, 50), (255, 217, 59), False),  # sun
    ("circle", (148, 168, 34), (255, 255, 255), False),  # cloud
    ("circle", (190, 150, 46), (255, 255, 255), False),
    ("circle", (236, 170, 32), (255, 255, 255), False),
    ("ellipse", (192, 186, 78, 22), (255, 255, 255), False),
    ("circle", (256, 860, 470), (76, 201, 100), False),  # hill
    ("circle", (120, 900, 440), (58, 170, 84), False),
    ("polygon", ((118, 292), (98, 206), (150, 206), (196, 282)), (176, 46, 40), True),  # tail fin
    ("ellipse", (262, 292, 136, 46), (231, 76, 60), True),  # body
    ("ellipse", (250, 310, 40, 86), (192, 57, 43), True),  # wing
    ("circle", (322, 276, 20), (236, 248, 255), True),  # window
    ("ellipse", (404, 292, 9, 62), (70, 70, 80), True),  # propeller
    ("circle", (404, 292, 12), (255, 217, 59), True),  # hub
]

TILE = (32.0, 32.0, 448.0, 448.0, 96.0)  # x, y, width, height, corner radius


def in_tile(x, y):
    tx, ty, w, h, r = TILE
    if not (tx <= x <= tx + w and ty <= y <= ty + h):
        return False
    dx = max(tx + r - x, 0, x - (tx + w - r))
    dy = max(ty + r - y, 0, y - (ty + h - r))
    return dx * dx + dy * dy <= r * r


def untilt(x, y):
    """The point in the plane's own (untilted) frame."""
    cx, cy = PLANE_CENTRE
    a = math.radians(-PLANE_TILT)
    dx, dy = x - cx, y - cy
    return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)


def inside(kind, p, x, y):
    if kind == "circle":
        cx, cy, r = p
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "ellipse":
        cx, cy, rx, ry = p
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
    # polygon: even-odd rule
    hit = False
    for (x1, y1), (x2, y2) in zip(p, p[1:] + p[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def sky(y):
    t = min(max((y - TILE[1]) / TILE[3], 0.0), 1.0)
    return tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM))


def colour_at(x, y):
    if not in_tile(x, y):
        return None
    colour = sky(y)
    tx, ty = untilt(x, y)
    for kind, p, c, tilted in SHAPES:
        if inside(kind, p, *((tx, ty) if tilted else (x, y))):
            colour = c
    return colour


def raster(size):
    samples = 4 if size <= 128 else 2
    scale = VIEW / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) * scale, (py + (sy + 0.5) / samples) * scale)
                    if c:
                        r, g, b, covered = r + c[0], g + c[1], b + c[2], covered + 1
            if covered:
                row.append((round(r / covered), round(g / covered), round(b / covered),
                            round(255 * covered / samples ** 2)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def svg():
    def hexc(c):
        return "#%02x%02x%02x" % c

    def element(kind, p, c):
        if kind == "circle":
            return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (*p, hexc(c))
        if kind == "ellipse":
            return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (*p, hexc(c))
        return '<polygon points="%s" fill="%s"/>' % (" ".join("%g,%g" % q for q in p), hexc(c))

    tx, ty, w, h, r = TILE
    flat = [element(k, p, c) for k, p, c, tilted in SHAPES if not tilted]
    plane = [element(k, p, c) for k, p, c, tilted in SHAPES if tilted]
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">',
        "  <defs>",
        '    <linearGradient id="sky" x1="0" y1="%g" x2="0" y2="%g" gradientUnits="userSpaceOnUse">' % (ty, ty + h),
        '      <stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>' % (hexc(SKY_TOP), hexc(SKY_BOTTOM)),
        "    </linearGradient>",
        '    <clipPath id="tile"><rect x="%g" y="%g" width="%g" height="%g" rx="%g"/></clipPath>' % (tx, ty, w, h, r),
        "  </defs>",
        '  <g clip-path="url(#tile)">',
        '    <rect x="%g" y="%g" width="%g" height="%g" fill="url(#sky)"/>' % (tx, ty, w, h),
        *("    " + e for e in flat),
        '    <g transform="rotate(%g %g %g)">' % (PLANE_TILT, *PLANE_CENTRE),
        *("      " + e for e in plane),
        "    </g>",
        "  </g>",
        "</svg>",
        "",
    ])


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, NAME + ".svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        write_png(os.path.join(OUT, "%s-%d.png" % (NAME, size)), size, size, raster(size))


if __name__ == "__main__":
    main()

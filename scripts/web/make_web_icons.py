#!/usr/bin/env python3
"""Draws the page's icons (app/web/icons/: the sizes a home screen asks a web app for) from the
same shapes as the desktop icon (scripts/make_app_icon.py). Standard library only."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_app_icon  # noqa: E402
from png_file import write_png  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "app", "web", "icons")
SIZES = (192, 512)


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        write_png(os.path.join(OUT, "icon-%d.png" % size), size, size, make_app_icon.raster(size))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the page's icons in the title box's colours: light grey double
lines on red, as the menu's title box, on a black ground. Writes
icon-192.png, icon-512.png and icon.svg beside this script. Only the
standard library is used, so the committed icons can be made anew anywhere:
    python3 web/icons/make_icons.py
"""
import os
import struct
import zlib

BLACK = (0x00, 0x00, 0x00)
RED = (0xAA, 0x00, 0x00)
GREY = (0xAA, 0xAA, 0xAA)


def box_pixel(x, y, size):
    """The colour at (x, y) of a `size` square icon: a red box with a double
    grey frame, a black margin round it (kept for masked icons' safe zone)."""
    unit = size / 16.0
    margin = 2 * unit
    if not (margin <= x < size - margin and margin <= y < size - margin):
        return BLACK
    # Distance from the box's edge, in units.
    edge = min(x - margin, y - margin, size - margin - 1 - x, size - margin - 1 - y) / unit
    if 1.0 <= edge < 1.5 or 2.0 <= edge < 2.5:
        return GREY
    return RED


def png(size, alpha=False):
    """A size x size PNG of the icon, 8 bits a channel; with `alpha`, with
    an opaque alpha channel too (as a Windows icon's images have)."""
    opaque = b"\xff" if alpha else b""
    rows = b"".join(
        b"\x00" + b"".join(bytes(box_pixel(x, y, size)) + opaque for x in range(size))
        for y in range(size))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    colour_type = 6 if alpha else 2  # RGBA or RGB
    header = struct.pack(">IIBBBBB", size, size, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


SVG = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">
<rect width="16" height="16" fill="#000000"/>
<rect x="2" y="2" width="12" height="12" fill="#AA0000"/>
<rect x="3.25" y="3.25" width="9.5" height="9.5" fill="none" stroke="#AAAAAA" stroke-width="0.5"/>
<rect x="4.25" y="4.25" width="7.5" height="7.5" fill="none" stroke="#AAAAAA" stroke-width="0.5"/>
</svg>
"""

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for size in (192, 512):
        with open(os.path.join(here, "icon-%d.png" % size), "wb") as out:
            out.write(png(size))
    with open(os.path.join(here, "icon.svg"), "w") as out:
        out.write(SVG)

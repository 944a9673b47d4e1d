#!/usr/bin/env python3
"""Draws the Windows program's icon, quantoramics.ico beside this script:
the page's icon (web/icons/make_icons.py, whose drawing and PNG writer it
uses) at each size Explorer, the taskbar and the console's title bar ask
for, every size drawn anew rather than scaled down, so the double frame
stays sharp. Each image is a 32-bit PNG, as icons are stored since Windows
Vista. Only the
standard library is used, and the bytes are the same wherever it runs:
    python3 packaging/windows/make_icon.py
With --check it writes nothing and fails where the committed icon is not
the one it would draw.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing left beside the page's icons
sys.path.insert(0, os.path.join(HERE, "..", "..", "web", "icons"))
from make_icons import png  # noqa: E402

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def ico(sizes):
    """An icon file holding one PNG image for each size: the header, one
    directory entry an image (a width or height of 256 is written 0), then
    the images in the same order."""
    images = [png(size, alpha=True) for size in sizes]
    offset = 6 + 16 * len(images)
    entries = b""
    for size, image in zip(sizes, images):
        side = size % 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return struct.pack("<HHH", 0, 1, len(images)) + entries + b"".join(images)


if __name__ == "__main__":
    icon_path = os.path.join(HERE, "quantoramics.ico")
    if sys.argv[1:] == ["--check"]:
        # The committed icon is the one the page's drawing gives today.
        with open(icon_path, "rb") as committed:
            if committed.read() != ico(SIZES):
                sys.exit("quantoramics.ico is not the page's icon: run make_icon.py again")
    elif sys.argv[1:]:
        sys.exit("usage: make_icon.py [--check]")
    else:
        with open(icon_path, "wb") as out:
            out.write(ico(SIZES))

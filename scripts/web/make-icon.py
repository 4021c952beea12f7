#!/usr/bin/env python3
"""Draws the home-screen icon (a baby's face peeking over a blanket) as a PNG of a given size."""
import struct
import sys
import zlib


def png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel((x + 0.5) / size, (y + 0.5) / size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def icon(u, v):
    # Inside the central 80 % (the safe zone of a maskable icon) sits the face.
    background = (0x2B, 0x21, 0x18)
    skin, blanket, eye = (0xF3, 0xD9, 0xA4), (0x5E, 0x8C, 0xC9), (0x2B, 0x21, 0x18)
    dx, dy = u - 0.5, v - 0.47
    if v > 0.66:
        return blanket
    for ex in (0.40, 0.60):
        if (u - ex) ** 2 + (v - 0.46) ** 2 < 0.035 ** 2:
            return eye
    if dx * dx + dy * dy < 0.27 ** 2:
        return skin
    return background


if __name__ == "__main__":
    out, size = sys.argv[1], int(sys.argv[2])
    png(out, size, icon)

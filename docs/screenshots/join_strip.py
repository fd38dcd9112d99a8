#!/usr/bin/env python3
"""Joins pictures side by side, each shrunk by a whole factor: the README's rally strip.

usage: join_strip.py FACTOR OUT.png IN.png...

Reads and writes 8-bit RGB or RGBA PNG files (what the game's screenshots are) with Python's
own zlib, so making the README's pictures needs nothing beyond the game and Python.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    # Every picture as RGB rows.
    if channels == 4:
        rows = [bytearray(b for i in range(0, stride, 4) for b in r[i:i + 3]) for r in rows]
    return width, height, rows


def shrink(width, height, rows, factor):
    out_w, out_h = width // factor, height // factor
    out = []
    for oy in range(out_h):
        sums = [0] * (out_w * 3)
        for y in range(oy * factor, oy * factor + factor):
            row = rows[y]
            for ox in range(out_w):
                base = ox * factor * 3
                for c in range(3):
                    sums[ox * 3 + c] += sum(row[base + c:base + factor * 3:3])
        out.append(bytearray(s // (factor * factor) for s in sums))
    return out_w, out_h, out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    factor, out, inputs = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    pictures = [shrink(*read_png(p), factor) for p in inputs]
    height = min(h for _, h, _ in pictures)
    rows = [bytearray().join(p[2][y] for p in pictures) for y in range(height)]
    write_png(out, sum(w for w, _, _ in pictures), height, rows)


if __name__ == "__main__":
    main()

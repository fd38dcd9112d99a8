#!/usr/bin/env python3
"""Compares two folders of PNG pictures (or two pictures) pixel by pixel.

For each picture found in both, prints the share of pixels whose red, green or blue differs
by more than a threshold (default 8 of 255), and exits non-zero when any share is above the
limit (default 0.2 %) or a picture's size differs. A refactoring of the renderer should leave
the README's pictures as they were: render them before and after, then compare.

    tools/compare_pictures.py BEFORE AFTER [--threshold 8] [--limit 0.2]

Reads 8-bit RGB and RGBA PNGs without anything beyond Python's standard library.
"""
import argparse
import os
import struct
import sys
import zlib


def read_png(path):
    """Returns (width, height, channels, rows), rows being one bytes object per picture row."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit, non-interlaced RGB or RGBA pictures are read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError(f"{path}: unknown row filter {kind}")
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def differing_share(before, after, threshold):
    """The share (0..1) of pixels whose colour differs by more than threshold in any of r, g, b."""
    w1, h1, c1, rows1 = read_png(before)
    w2, h2, c2, rows2 = read_png(after)
    if (w1, h1) != (w2, h2):
        raise ValueError(f"{after}: {w2} x {h2}, not {w1} x {h1}")
    differing = 0
    for row1, row2 in zip(rows1, rows2):
        if row1 == row2 and c1 == c2:
            continue
        for x in range(w1):
            p1, p2 = x * c1, x * c2
            if (abs(row1[p1] - row2[p2]) > threshold or abs(row1[p1 + 1] - row2[p2 + 1]) > threshold
                    or abs(row1[p1 + 2] - row2[p2 + 2]) > threshold):
                differing += 1
    return differing / float(w1 * h1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--threshold", type=int, default=8, help="largest difference that counts as the same (of 255)")
    parser.add_argument("--limit", type=float, default=0.2, help="largest share of differing pixels, in percent")
    args = parser.parse_args()
    if os.path.isdir(args.before):
        names = sorted(n for n in os.listdir(args.before) if n.endswith(".png"))
        pairs = [(os.path.join(args.before, n), os.path.join(args.after, n), n) for n in names]
    else:
        pairs = [(args.before, args.after, os.path.basename(args.after))]
    worst, failed = 0.0, False
    for before, after, name in pairs:
        if not os.path.exists(after):
            print(f"{name:32} missing in {args.after}")
            failed = True
            continue
        try:
            share = differing_share(before, after, args.threshold) * 100
        except ValueError as error:
            print(f"{name:32} {error}")
            failed = True
            continue
        worst = max(worst, share)
        over = share > args.limit
        failed |= over
        print(f"{name:32} {share:7.3f} % of pixels differ by more than {args.threshold}/255{'  TOO MANY' if over else ''}")
    print(f"worst: {worst:.3f} % (limit {args.limit} %)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

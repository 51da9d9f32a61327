#!/usr/bin/env python3
"""Writes the two colour swatch files of the palettes into the resource folder.

Both use the swatch record layout the palettes read: a 16-bit big-endian
version (1), the record count, then per record a 16-bit colour space (0 RGB,
1 HSB, 2 CMYK) and four 16-bit components scaled to 0..65535.

  cpallete1.aaaa  the palette tab of the colour picker: 18 cells a row, four
                  rows of hues (HSB records), a row of common colours and a
                  row of greys (RGB records)
  256_Color.aaa   the text-colour palette: 256 colours, fifteen rows of one
                  hue each from light tint to deep shade, then sixteen greys

Run it again after a change of the colours below (from the project folder):

  python3 scripts/write-colour-swatches.py resources
"""
import os
import struct
import sys

RGB, HSB, CMYK = 0, 1, 2


def scaled(value):
    return max(0, min(65535, round(value * 65535)))


def record(space, a, b, c, d=0.0):
    return struct.pack(">5H", space, scaled(a), scaled(b), scaled(c), scaled(d))


def swatch_file(records):
    return struct.pack(">2H", 1, len(records)) + b"".join(records)


def picker_palette():
    records = []
    hues = [i / 18 for i in range(18)]
    for saturation, brightness in ((1.0, 1.0), (0.45, 1.0), (1.0, 0.65), (1.0, 0.35)):
        records += [record(HSB, hue, saturation, brightness) for hue in hues]
    common = [
        (0.5, 0.0, 0.0), (0.8, 0.4, 0.0), (0.6, 0.5, 0.3), (0.95, 0.85, 0.6),
        (0.5, 0.5, 0.0), (0.2, 0.4, 0.1), (0.0, 0.5, 0.5), (0.4, 0.7, 0.9),
        (0.0, 0.0, 0.5), (0.3, 0.2, 0.6), (0.5, 0.0, 0.5), (1.0, 0.75, 0.8),
        (0.55, 0.27, 0.07), (0.82, 0.71, 0.55), (1.0, 0.84, 0.0), (0.75, 0.75, 0.75),
        (0.96, 0.96, 0.86), (0.44, 0.5, 0.56),
    ]
    records += [record(RGB, *rgb) for rgb in common]
    records += [record(RGB, g / 17, g / 17, g / 17) for g in range(17, -1, -1)]
    return records


def text_palette():
    records = []
    for row in range(15):
        hue = row / 15
        for column in range(16):
            # Light tints on the left, the pure hue in the middle, deep shades
            # on the right.
            if column < 8:
                saturation, brightness = 0.15 + column * 0.85 / 7, 1.0
            else:
                saturation, brightness = 1.0, 1.0 - (column - 7) * 0.1
            records.append(record(HSB, hue, saturation, brightness))
    records += [record(RGB, g / 15, g / 15, g / 15) for g in range(15, -1, -1)]
    return records


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources"
    for name, records in (("cpallete1.aaaa", picker_palette()), ("256_Color.aaa", text_palette())):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(swatch_file(records))
        print(f"{name}: {len(records)} colours")


if __name__ == "__main__":
    main()

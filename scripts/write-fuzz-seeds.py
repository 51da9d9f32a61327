#!/usr/bin/env python3
"""Writes the seed inputs of the album-artwork and photo-album fuzz targets.

  fuzz/corpus/artwork_decoder/  album-artwork cache files ("itc"): the
      284-byte file header alone; raw pixel items (alpha, red, green, blue)
      after it, one or three items, rows tight or padded, an item that claims
      more bytes than the file holds or rows shorter than its width, a file
      that ends inside the item's header; a PNG stream (one also claiming
      5000 x 5000 pixels) and a JPEG stream behind the same header
  fuzz/corpus/album_file/       photo-album files as XML and binary property
      lists: a "Photos" album, an "Aperture Library" album beside it, keys
      with and without an entry and paths, and a root that is not a dictionary

The PNG and JPEG streams are the image_header seeds. Run it again after a
change of the inputs below (from the project folder):

  python3 scripts/write-fuzz-seeds.py
"""
import os
import plistlib
import struct
import zlib

FIRST_ITEM = 284
ITEM_HEADER = 208


def file_header():
    header = struct.pack(">I4s", FIRST_ITEM, b"itch")
    return header + bytes(FIRST_ITEM - len(header))


def raw_item(width, height, row_bytes=None, claimed=None):
    row_bytes = row_bytes or width * 4
    pixels = bytearray()
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes((255 - 16 * y, 40 * x % 256, 60 * y % 256, 200))
        pixels += row + bytes(row_bytes - len(row))
    size = ITEM_HEADER + len(pixels)
    header = bytearray(ITEM_HEADER)
    struct.pack_into(">I4sI", header, 0, claimed or size, b"item", ITEM_HEADER)
    header[48:52] = b"ARGb"
    struct.pack_into(">II", header, 56, width, height)
    return bytes(header) + bytes(pixels)


def png_claiming(png, width, height):
    """The PNG with its header chunk claiming another size (its checksum
    made to match)."""
    start = 8 + 8  # the signature, then the header chunk's length and type
    fields = struct.pack(">II", width, height) + png[start + 8:start + 13]
    chunk = b"IHDR" + fields
    return png[:start] + fields + struct.pack(">I", zlib.crc32(chunk)) + png[start + 17:]


def artwork_seeds():
    with open("fuzz/corpus/image_header/seed.png", "rb") as f:
        png = f.read()
    with open("fuzz/corpus/image_header/seed.jpg", "rb") as f:
        jpeg = f.read()
    return {
        "no_picture.itc": file_header(),
        "raw_one_item.itc": file_header() + raw_item(4, 3),
        "raw_three_items.itc": file_header() + raw_item(2, 2) + raw_item(3, 2) + raw_item(4, 4),
        "raw_padded_rows.itc": file_header() + raw_item(3, 3, row_bytes=16),
        "raw_item_past_end.itc": file_header() + raw_item(2, 2, claimed=4096),
        "raw_rows_too_short.itc": file_header() + raw_item(4, 2)[:56] + struct.pack(">II", 5, 2)
        + raw_item(4, 2)[64:],
        "raw_file_too_short.itc": file_header() + raw_item(1, 1)[:60],
        "png_stream.itc": file_header() + png,
        "png_too_large.itc": file_header() + png_claiming(png, 5000, 5000),
        "jpeg_stream.itc": file_header() + jpeg,
    }


def album(name, keys):
    return {"AlbumName": name, "KeyList": keys}


def album_seeds():
    masters = {
        "1": {"ImagePath": "/home/user/Pictures/beach.jpg", "ThumbPath": "/home/user/Pictures/beach_t.jpg"},
        "2": {"ImagePath": "/home/user/Pictures/hill.png"},
        "3": {"ThumbPath": "/home/user/Pictures/lake_t.jpg"},
        "4": {"Caption": "no paths"},
        "5": "not a dictionary",
    }
    iphoto = {
        "Application Version": "9.0",
        "List of Albums": [album("Photos", ["1", "2", "3", "4", "5", "6"]), album("Holiday", ["1"])],
        "Master Image List": masters,
    }
    aperture = {
        "List of Albums": [album("Photos", ["2"]), album("Aperture Library", ["1", "3"])],
        "Master Image List": masters,
    }
    return {
        "iphoto.xml": plistlib.dumps(iphoto, fmt=plistlib.FMT_XML),
        "iphoto.bplist": plistlib.dumps(iphoto, fmt=plistlib.FMT_BINARY),
        "aperture.xml": plistlib.dumps(aperture, fmt=plistlib.FMT_XML),
        "aperture.bplist": plistlib.dumps(aperture, fmt=plistlib.FMT_BINARY),
        "array_root.xml": plistlib.dumps([album("Photos", ["1"])], fmt=plistlib.FMT_XML),
    }


def write(corpus, seeds):
    os.makedirs(corpus, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(corpus, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write("fuzz/corpus/artwork_decoder", artwork_seeds())
    write("fuzz/corpus/album_file", album_seeds())

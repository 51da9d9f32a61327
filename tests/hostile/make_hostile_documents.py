#!/usr/bin/env python3
"""Writes document packages that claim more than any real document holds.

Each package is at most 1 MB on disk. They are made by hand, with the
property list's shared references, compressed streams and picture headers
that make a small file expand: the program must refuse each or open, draw
and save it within its bounds.

    make_hostile_documents.py FOLDER [NAME ...]

writes FOLDER/NAME.qvxdvd for each name (all of them without names) and
prints one line per package: its name and its size in bytes. A few names
are other inputs of the program (see OTHER_FILES): a package holding only a
preview, for the thumbnailer, or an album-artwork file, FOLDER/NAME.itc.
"""

import gzip
import os
import plistlib
import struct
import sys
import zlib

APP_VERSION = 30000
MAX_PACKAGE_BYTES = 1 << 20


# ---- binary property lists with shared objects

class Shared:
    """A value written once and referenced wherever it appears."""

    def __init__(self, value):
        self.value = value


class BinaryPlist:
    """A binary property list writer that writes a Shared value once, so that
    a list can hold a million references to one dictionary."""

    def __init__(self):
        self.objects = []
        self.index_of = {}

    def add(self, value):
        key = None
        if isinstance(value, Shared):
            key = ('shared', id(value))
        elif isinstance(value, (str, bytes, float, bool)) or (isinstance(value, int)):
            key = (type(value).__name__, value)
        if key is not None and key in self.index_of:
            return self.index_of[key]
        index = len(self.objects)
        self.objects.append(None)
        if key is not None:
            self.index_of[key] = index
        inner = value.value if isinstance(value, Shared) else value
        if isinstance(inner, dict):
            keys = [self.add(k) for k in inner]
            values = [self.add(v) for v in inner.values()]
            self.objects[index] = ('dict', keys, values)
        elif isinstance(inner, list):
            self.objects[index] = ('array', [self.add(v) for v in inner])
        else:
            self.objects[index] = ('scalar', inner)
        return index

    @staticmethod
    def _count(marker, count):
        if count < 15:
            return bytes([marker | count])
        return bytes([marker | 0xF]) + BinaryPlist._int(count)

    @staticmethod
    def _int(value):
        if 0 <= value < 1 << 8:
            return b'\x10' + struct.pack('>B', value)
        if 0 <= value < 1 << 16:
            return b'\x11' + struct.pack('>H', value)
        if 0 <= value < 1 << 32:
            return b'\x12' + struct.pack('>I', value)
        return b'\x13' + struct.pack('>q', value)

    def dumps(self, top):
        self.add(top)
        count = len(self.objects)
        ref_size = 1 if count < 1 << 8 else 2 if count < 1 << 16 else 3 if count < 1 << 24 else 4

        def ref(i):
            return i.to_bytes(ref_size, 'big')

        out = bytearray(b'bplist00')
        offsets = []
        for kind, *rest in self.objects:
            offsets.append(len(out))
            if kind == 'dict':
                keys, values = rest
                out += self._count(0xD0, len(keys))
                out += b''.join(ref(k) for k in keys) + b''.join(ref(v) for v in values)
            elif kind == 'array':
                out += self._count(0xA0, len(rest[0]))
                out += b''.join(ref(v) for v in rest[0])
            else:
                value = rest[0]
                if value is True:
                    out += b'\x09'
                elif value is False:
                    out += b'\x08'
                elif isinstance(value, int):
                    out += self._int(value)
                elif isinstance(value, float):
                    out += b'\x23' + struct.pack('>d', value)
                elif isinstance(value, bytes):
                    out += self._count(0x40, len(value)) + value
                elif isinstance(value, str):
                    if value.isascii():
                        out += self._count(0x50, len(value)) + value.encode('ascii')
                    else:
                        encoded = value.encode('utf-16-be')
                        out += self._count(0x60, len(encoded) // 2) + encoded
                else:
                    raise TypeError(type(value))
        table = len(out)
        offset_size = 1 if table < 1 << 8 else 2 if table < 1 << 16 else 4 if table < 1 << 32 else 8
        out += b''.join(o.to_bytes(offset_size, 'big') for o in offsets)
        out += struct.pack('>6xBBQQQ', offset_size, ref_size, count, 0, table)
        return bytes(out)


# ---- what a document holds

def keyed_archive(objects):
    """A keyed archive whose root is objects[1]."""
    return plistlib.dumps({'$archiver': 'NSKeyedArchiver', '$version': 100000,
                           '$top': {'root': plistlib.UID(1)}, '$objects': objects},
                          fmt=plistlib.FMT_BINARY)


def text_archive(text, font_size=None):
    """An attributed string: the text, with a font when a size is given."""
    if font_size is None:
        return keyed_archive([
            '$null',
            {'$class': plistlib.UID(5), 'NSAttributes': plistlib.UID(3), 'NSString': plistlib.UID(2)},
            text,
            {'$class': plistlib.UID(4), 'NS.keys': [], 'NS.objects': []},
            {'$classes': ['NSDictionary', 'NSObject'], '$classname': 'NSDictionary'},
            {'$classes': ['NSMutableAttributedString', 'NSAttributedString', 'NSObject'],
             '$classname': 'NSMutableAttributedString'}])
    return keyed_archive([
        '$null',
        {'$class': plistlib.UID(9), 'NSAttributes': plistlib.UID(3), 'NSString': plistlib.UID(2)},
        text,
        {'$class': plistlib.UID(8), 'NS.keys': [plistlib.UID(4)], 'NS.objects': [plistlib.UID(5)]},
        'NSFont',
        {'$class': plistlib.UID(7), 'NSName': plistlib.UID(6), 'NSSize': float(font_size), 'NSfFlags': 16},
        'Helvetica',
        {'$classes': ['NSFont', 'NSObject'], '$classname': 'NSFont'},
        {'$classes': ['NSDictionary', 'NSObject'], '$classname': 'NSDictionary'},
        {'$classes': ['NSMutableAttributedString', 'NSAttributedString', 'NSObject'],
         '$classname': 'NSMutableAttributedString'}])


def element(kind, x=0.0, y=0.0):
    return {'00': APP_VERSION, 'EL': kind, 'X0': float(x), 'Y0': float(y),
            'X1': 0.0, 'Y1': 0.0, 'X2': 0.0, 'Y2': 0.0}


def rect_path(x, y, w, h):
    return {'00': APP_VERSION, 'PH': [element(0, x, y), element(1, x + w, y), element(1, x + w, y + h),
                                      element(1, x, y + h), element(3)]}


def colour(r, g, b, a=1.0):
    return {'00': APP_VERSION, 'RD': float(r), 'GR': float(g), 'BL': float(b), 'AL': float(a)}


LAYER = 1000.0


def frame(frame_id, kind, path, **extra):
    result = {'00': APP_VERSION, 'ID': float(frame_id), 'OT': kind, 'OL': LAYER, 'OR': True, 'OD': True,
              'GB': path, 'GD': 5.0, 'GI': True, 'GH': 100.0, 'GV': 100.0, 'FF': 1,
              'FC': colour(0.5, 0.5, 1.0), 'LL': 1, 'LC': colour(0, 0, 0), 'IS': 2}
    result.update(extra)
    return result


def disc_shape(width=340.157470703125, height=340.157470703125):
    return {'00': APP_VERSION, 'sid': 'CDDisc', 'CA': 'CD/DVD/Blu-Ray', 'IC': 'CD_DVD_Labels_or_Disk',
            'TL': 'Label or Disc', 'W': float(width), 'H': float(height), 'OD': float(min(width, height)),
            'ID': 104.88188934326172, 'IM': 5.0, 'PT': 1}


def document(frames, shape=None, images=None):
    layers = [{'00': APP_VERSION, 'BS': True, 'BV': True, 'ID': 999.0, 'NM': 'Background'},
              {'00': APP_VERSION, 'BE': True, 'BV': True, 'ID': LAYER, 'NM': 'Layer1'},
              {'00': APP_VERSION, 'BE': True, 'ID': 1001.0, 'NM': 'Layer2'},
              {'00': APP_VERSION, 'BE': True, 'ID': 1002.0, 'NM': 'Layer3'}]
    item = {'00': APP_VERSION, 'BS': True, 'DE': shape or disc_shape(), 'DN': 'CDDisc', 'FA': frames,
            'GU': {'00': APP_VERSION, 'GD': []}, 'ID': 1.0, 'LI': layers, 'LM': 0, 'LV': 0, 'OM': 1,
            'OX': 0.0, 'OY': 0.0, 'VM': 0,
            'ZF': {'00': APP_VERSION, 'PM': 0, 'PZ': 1.0, 'ZM': 0, 'ZO': 1.0}, 'ZX': 0.0, 'ZY': 0.0}
    content = {'00': APP_VERSION, 'DI': [item], 'LI': []}
    if images:
        content['IC'] = {'00': APP_VERSION, 'Images': [
            {'00': APP_VERSION, 'ID': float(image_id), 'BN': False, 'UP': False,
             'CI': keyed_archive(['$null', data])} for image_id, data in images]}
    return {'00': APP_VERSION, 'AppVersion': '3.0.0', 'DocElement': content}


def docz(top):
    return gzip.compress(BinaryPlist().dumps(top), 9, mtime=0)


def xml_docz(top, repeats=None):
    """The document as an XML property list, compressed. repeats maps a
    placeholder string in top to (a value's XML, a count): the list holding
    the placeholder holds that value count times instead, written out in
    full as XML has no shared values."""
    text = plistlib.dumps(top, fmt=plistlib.FMT_XML)
    packer = zlib.compressobj(9, zlib.DEFLATED, 31)
    out = bytearray()
    for placeholder, (value, count) in (repeats or {}).items():
        before, after = text.split(b'<string>%s</string>' % placeholder.encode(), 1)
        out += packer.compress(before)
        block = value * 4096
        for _ in range(count // 4096):
            out += packer.compress(block)
        out += packer.compress(value * (count % 4096))
        text = after
    out += packer.compress(text) + packer.flush()
    return bytes(out)


def picture_document(data):
    picture = frame(10, 1, rect_path(40, 40, 260, 260), IM=77.0, IS=1)
    return docz(document([picture], images=[(77.0, data)]))


# ---- pictures

def png_chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


def large_png(side):
    """A real RGB picture of side x side pixels: a diagonal stripe on grey."""
    packer = zlib.compressobj(9)
    parts = []
    grey = b'\x80' * (3 * side)
    for y in range(side):
        row = bytearray(grey)
        x = (y * 7) % side
        row[3 * x:3 * x + 3] = b'\x10\x20\xf0'
        parts.append(packer.compress(b'\x00' + bytes(row)))
    parts.append(packer.flush())
    header = struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header) + png_chunk(b'IDAT', b''.join(parts))
            + png_chunk(b'IEND', b''))


def jpeg2000_claiming(side, levels=5, components=1):
    """A raw JPEG 2000 codestream of grey (or, with three components, colour)
    that claims side x side pixels: every packet is empty, so it decodes to a
    flat grey."""
    siz = (struct.pack('>HIIIIIIIIH', 0, side, side, 0, 0, side, side, 0, 0, components)
           + bytes([7, 1, 1]) * components)
    cod = bytes([0, 0]) + struct.pack('>H', 1) + bytes([0, levels, 4, 4, 0, 1])
    qcd = bytes([0x40]) + bytes([0x40] * (3 * levels + 1))

    def segment(marker, body):
        return struct.pack('>HH', marker, len(body) + 2) + body

    sot = struct.pack('>HIBB', 0, 0, 0, 1)
    return (b'\xff\x4f' + segment(0xFF51, siz) + segment(0xFF52, cod) + segment(0xFF5C, qcd)
            + segment(0xFF90, sot) + b'\xff\x93' + bytes((levels + 1) * components) + b'\xff\xd9')


def pdf_with_strokes(count):
    """A one-page PDF whose content stream strokes count short lines."""
    stroke = b'10 10 m 200 200 l S\n'
    content = zlib.compress(b'0.2 w\n' + stroke * count, 9)
    objects = [
        b'<< /Type /Catalog /Pages 2 0 R >>',
        b'<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
        b'<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << >> >>',
        b'<< /Length %d /Filter /FlateDecode >>\nstream\n' % len(content) + content + b'\nendstream',
    ]
    out = bytearray(b'%PDF-1.4\n')
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b'%d 0 obj\n' % number + body + b'\nendobj\n'
    table = len(out)
    out += b'xref\n0 %d\n0000000000 65535 f \n' % (len(objects) + 1)
    out += b''.join(b'%010d 00000 n \n' % offset for offset in offsets)
    out += b'trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' % (len(objects) + 1, table)
    return bytes(out)


# ---- the packages

def power_text(characters):
    text = ('Power Text ' * (characters // 11 + 1))[:characters]
    glyphs = {'00': APP_VERSION, 'PT': text, 'FC': colour(0, 0, 0), 'SC': colour(0, 0, 0)}
    power = frame(10, 10, rect_path(40, 120, 260, 60), GY=glyphs, PS=1.0, PSY=1.0,
                  TT=text_archive(text, 50), TL=[10.0])
    return docz(document([power]))


def frame_references(count):
    shared = Shared(frame(10, 1, rect_path(40, 40, 200, 100)))
    return docz(document([shared] * count))


def path_points(count):
    # Only what a point needs, so that the property list stays within the
    # number of values its reader takes.
    line_a = Shared({'EL': 1, 'X0': 300.0, 'Y0': 60.0})
    line_b = Shared({'EL': 1, 'X0': 60.0, 'Y0': 300.0})
    elements = [element(0, 60, 60)] + [line_a, line_b] * ((count - 1) // 2)
    return docz(document([frame(10, 6, {'00': APP_VERSION, 'PH': elements})]))


def xml_path_points(count):
    line = (b'<dict><key>EL</key><integer>1</integer><key>X0</key><real>300</real><key>Y0</key><real>60</real></dict>'
            b'<dict><key>EL</key><integer>1</integer><key>X0</key><real>60</real><key>Y0</key><real>300</real></dict>')
    path = {'00': APP_VERSION, 'PH': [element(0, 60, 60), 'POINTS']}
    return xml_docz(document([frame(10, 6, path)]), {'POINTS': (line, (count - 1) // 2)})


def xml_tiny_frames(count):
    tiny = b'<dict><key>OT</key><integer>1</integer></dict>'
    return xml_docz(document(['FRAMES']), {'FRAMES': (tiny, count)})


def long_text(characters):
    text = 'Track list ' * (characters // 11) + 'x' * (characters % 11)
    return docz(document([frame(10, 7, rect_path(40, 40, 260, 260), TL=[10.0], TT=text_archive(text, 12))]))


def huge_label(side, pack=docz):
    return pack(document([frame(10, 3, rect_path(100, 100, 400, 400))], shape=disc_shape(side, side)))


def nested_groups(depth):
    inner = frame(100, 3, rect_path(100, 100, 80, 80))
    for level in range(depth):
        inner = frame(101 + level, 12, rect_path(100, 100, 80, 80), OS=[inner])
    return docz(document([inner]))


def qr_code(characters):
    bar_info = {'00': APP_VERSION, 'BS': '7' * characters, 'TP': 25}
    return docz(document([frame(10, 11, rect_path(60, 60, 200, 200), BR=bar_info)]))


def gzip_bomb(size):
    """Zeros compressed as far as deflate goes, to at most size bytes."""
    packer = zlib.compressobj(9, zlib.DEFLATED, 31)
    chunk = bytes(1 << 20)
    out = bytearray()
    while len(out) < size - 64 * 1024:
        out += packer.compress(chunk)
    out += packer.flush()
    return bytes(out)


PACKAGES = {
    'power-text-16k': lambda: power_text(16000),
    'power-text-120k': lambda: power_text(120000),
    'frame-references-100k': lambda: frame_references(100000),
    'path-points-2m': lambda: path_points(2000000),
    # As many as a stored path may hold (PathElementArray::kMaxElements).
    'path-points-100k': lambda: path_points(100000),
    'text-20mi': lambda: long_text(20 << 20),
    'label-9990': lambda: huge_label(9990),
    'label-9990-xml': lambda: huge_label(9990, lambda top: xml_docz(top)),
    'path-points-2m-xml': lambda: xml_path_points(2000000),
    'tiny-frames-700k-xml': lambda: xml_tiny_frames(700000),
    # As many frames as a document holds (DocElement::kMaxFrames).
    'tiny-frames-20000-xml': lambda: xml_tiny_frames(20000),
    'jpeg2000-claims-9999': lambda: picture_document(jpeg2000_claiming(9999)),
    # One resolution level: nothing to decode it smaller at.
    'jpeg2000-5700-colour': lambda: picture_document(jpeg2000_claiming(5700, levels=0, components=3)),
    'png-10000': lambda: picture_document(large_png(10000)),
    'pdf-2m-strokes': lambda: picture_document(pdf_with_strokes(2000000)),
    'nested-groups-40': lambda: nested_groups(40),
    # As deep as the property list of a document holds frames.
    'nested-groups-123': lambda: nested_groups(123),
    'gzip-bomb': lambda: gzip_bomb(1000000),
    # Far more digits than any QR symbol holds.
    'qr-digits-4mi': lambda: qr_code(4 << 20),
}


def artwork_file(picture):
    """An album-artwork cache file whose picture is an embedded stream."""
    return bytes(284) + picture


# Inputs other than a document: the file each is written to, inside FOLDER.
OTHER_FILES = {
    # A preview of 8000 pixels a side, asked for at the thumbnailer's largest
    # size: between two of its levels.
    'thumbnail-8000-at-4096': ('thumbnail-8000-at-4096.qvxdvd/preview', lambda: jpeg2000_claiming(8000)),
    'artwork-png-4096': ('artwork-png-4096.itc', lambda: artwork_file(large_png(4096))),
}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    names = sys.argv[2:] or list(PACKAGES) + list(OTHER_FILES)
    for name in names:
        if name in OTHER_FILES:
            entry, make = OTHER_FILES[name]
            path = os.path.join(folder, entry)
        else:
            make = PACKAGES[name]
            path = os.path.join(folder, name + '.qvxdvd', 'docz')
        data = make()
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as out:
            out.write(data)
        if len(data) > MAX_PACKAGE_BYTES:
            sys.exit('%s: %d bytes, more than %d' % (name, len(data), MAX_PACKAGE_BYTES))
        print(name, len(data))


if __name__ == '__main__':
    main()

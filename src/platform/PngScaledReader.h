#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Reads a non-interlaced PNG straight into a smaller bitmap: its rows are
// decoded one at a time and averaged into the pixels they fall in (a box
// filter, each channel on its own as Qt's scaled reading does), so that
// neither the picture at its own size nor a second scaling is ever held.
// Grey and colour rows of 8 or 16 bits come from PngImageRows, in a fraction
// of the time; palettes, fewer bits and a transparent colour go through
// libpng. The data's checksum over its compressed rows is not checked:
// the smaller bitmap is for the screen, and a damaged row shows where it is.
class PngScaledReader {
public:
    enum class Outcome {
        // The bitmap was read.
        Read,
        // Not a PNG this reader takes (another format, an interlaced one, a
        // header it cannot read): another reader may try.
        NotTaken,
        // The rows could not be read: the data is damaged.
        Damaged,
    };

    // Reads data at size, which lies within the picture's own size; refuses
    // pictures of more than pixelLimit pixels (NotTaken). The bitmap is
    // RGB32, or ARGB32 when the picture has transparency; its
    // resolution is left unset.
    static Outcome read(const QByteArray &data, const QSize &size, qint64 pixelLimit, QImage *image);
};

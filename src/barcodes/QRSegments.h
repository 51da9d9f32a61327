#pragma once

#include <QByteArray>
#include <QList>

// Splits QR data into runs of numeric, alphanumeric and 8-bit mode, choosing
// each switch of mode by the bits it saves, the way libqrencode's string
// encoder does with the 8-bit hint and case sensitivity on. Unlike that
// encoder it reads every byte: a NUL is one more 8-bit character, not the
// end of the data.
class QRSegments {
public:
    enum class Mode { Numeric, Alphanumeric, Byte };
    struct Segment {
        Mode mode;
        qsizetype start;
        qsizetype length;
        bool operator==(const Segment &) const = default;
    };

    QRSegments() = delete;

    // The runs in order, covering the data without gaps; none for empty data.
    static QList<Segment> split(const QByteArray &data);
};

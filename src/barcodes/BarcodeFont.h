#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class QPainter;

// Fonts of barcode texts, measured in points whatever screen the program
// runs on.
class BarcodeFont {
public:
    // A text laid out in points with the top of its line at the origin.
    struct LaidOutText {
        QList<QGlyphRun> runs; // each with the bounds of its ink
        double ascent = 0;     // from the top of the line to the baseline
        std::optional<double> width;
    };

    BarcodeFont() = delete;

    // The font of human-readable barcode text when none is chosen.
    static QFont labelFont(double pointSize);
    // The font of error texts.
    static QFont systemFont(double pointSize);
    // The installed font of that family, or none.
    static std::optional<QFont> fontNamed(const QString &name, double pointSize);
    // The family name stored with the parameters.
    static QString fontName(const QFont &font);
    // The font at another size.
    static QFont withSize(const QFont &font, double pointSize);

    // Metrics in points; the descender is negative.
    static double ascender(const QFont &font);
    static double descender(const QFont &font);
    static double textWidth(const QFont &font, const QString &text);
    // The text laid out once in points with the left end of its baseline at
    // the position: drawn with QPainter::drawGlyphRun at the origin, it
    // looks as drawText with forPainter's font does, without laying it out
    // again.
    static QList<QGlyphRun> glyphRuns(const QFont &font, const QString &text, const QPointF &baseline);
    // The same text laid out at the origin, kept per thread: valid until the
    // thread lays out another text.
    static const LaidOutText &laidOut(const QFont &font, const QString &text);

    // The font to set on a painter so that one unit of its coordinates is
    // one point of type size, whatever the resolution of its device.
    static QFont forPainter(const QFont &font, const QPainter &painter);
};

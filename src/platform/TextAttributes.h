#pragma once

#include "ParagraphStyle.h"
#include "PlistValue.h"
#include "TextFont.h"
#include "TextRunColor.h"

#include <QMap>
#include <QString>

#include <optional>

// The attributes of a run of characters. Every attribute may be absent;
// attributes the program does not interpret are kept as plain values under
// their stored keys so that nothing read is lost when written again.
class TextAttributes {
public:
    enum class Key { Font, ForegroundColor, ParagraphStyle, Kern, BaselineOffset, Underline };

    std::optional<TextFont> font;
    std::optional<TextRunColor> foregroundColor;
    std::optional<::ParagraphStyle> paragraphStyle;
    // Extra space after each character, in points.
    std::optional<double> kern;
    // Points the glyphs are raised above the baseline.
    std::optional<double> baselineOffset;
    // The underline style; 0 is none, 1 a single line.
    std::optional<qint64> underline;
    QMap<QString, PlistValue> other;

    bool isEmpty() const;
    // Takes every attribute that is present in more.
    void merge(const TextAttributes &more);
    void remove(Key key);

    bool operator==(const TextAttributes &) const = default;
    QString debugString() const;
};

#pragma once

#include "AttributedString.h"

#include <QString>

// The most a frame's text (and a Power Text frame's text) holds: far more
// than a label or a booklet shows, few enough that reading, laying out and
// saving it stays quick. A longer text is cut there where it is read or set,
// between whole characters, and the cut is logged; so nothing longer is
// ever saved.
class FrameTextBound {
public:
    // In UTF-16 units, as text lengths count.
    static constexpr qsizetype kMaxLength = qsizetype(1) << 16;

    // How much of a text of this string is kept: all of it, or up to the
    // bound and not past the first half of a surrogate pair.
    static qsizetype keptLength(const QString &text);
    static QString cut(const QString &text);
    static AttributedString cut(const AttributedString &text);
    static bool isTooLong(const QString &text) { return text.size() > kMaxLength; }
};

#pragma once

#include <QFont>
#include <QString>

// A font of the text system: the name stored in documents (a PostScript-style
// name such as "Helvetica-Bold"), the family and traits it stands for, and a
// size in points. The stored name is written back unchanged as long as the
// family and traits are not changed; the family is matched to an installed
// one (fontconfig picks a close font when it is missing) only when drawing.
class TextFont {
public:
    TextFont() = default;
    TextFont(const QString &family, double pointSize, bool bold = false, bool italic = false);
    // A font from its stored name; family and traits are read from the name.
    static TextFont fromName(const QString &name, double pointSize);

    QString name() const { return m_name; }
    QString family() const { return m_family; }
    double pointSize() const { return m_pointSize; }
    bool isBold() const { return m_bold; }
    bool isItalic() const { return m_italic; }
    // The flags word stored with the font, kept as read.
    qint64 storedFlags() const { return m_flags; }
    void setStoredFlags(qint64 flags) { m_flags = flags; }

    TextFont withPointSize(double pointSize) const;
    TextFont withFamily(const QString &family) const;
    TextFont withTraits(bool bold, bool italic) const;

    // The font for Qt, sized in points for a device of 72 dots per inch.
    QFont toQFont() const;
    // An installed family for the stored family (spaces ignored, case
    // ignored), or the family as it stands.
    static QString installedFamily(const QString &family);

    // The family is only how the name is understood, so it takes no part.
    bool operator==(const TextFont &other) const;
    QString debugString() const;

private:
    static QString composeName(const QString &family, bool bold, bool italic);

    QString m_name;
    QString m_family;
    double m_pointSize = 12.0;
    bool m_bold = false;
    bool m_italic = false;
    qint64 m_flags = 16;
};

#pragma once

#include "PlistValue.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

// Encodes an XML property list (<plist version="1.0"> with the usual
// doctype), the form PlistXmlReader and other readers take back unchanged:
// carriage returns are escaped (XML readers turn a bare one into a line
// feed), reals keep their sign and shortest exact digits, uids are written
// as "CF$UID" dictionaries.
class PlistXmlWriter {
public:
    // Empty, with the reason in error, when the value cannot be written: a
    // null value, nesting deeper than PlistSerialization::maximumDepth, a
    // date outside the years 1 to 9999, or a string holding a character
    // XML 1.0 cannot carry.
    static QByteArray write(const PlistValue &plist, QString &error);

private:
    explicit PlistXmlWriter(QByteArray *out);
    bool writeValue(const PlistValue &value, int depth);
    bool writeText(const QString &element, const QString &text);
    bool fail(const QString &reason);

    QXmlStreamWriter m_xml;
    qint64 m_values = 0;
    QString m_error;
};

#pragma once

#include "PlistValue.h"
#include "PlistXmlOutput.h"

#include <QByteArray>
#include <QString>

struct PlistXmlTags;

// Encodes an XML property list (<plist version="1.0"> with the usual
// doctype), the form PlistXmlReader and other readers take back unchanged:
// carriage returns are escaped (XML readers turn a bare one into a line
// feed), reals keep their sign and shortest exact digits, uids are written
// as "CF$UID" dictionaries. Each element stands on a line of its own,
// indented by one tab per level; an element with no content is written
// empty (<string/>), except data (<data></data>). Strings are UTF-8 encoded
// and escaped as they are copied into the output.
class PlistXmlWriter {
public:
    // Empty, with the reason in error, when the value cannot be written: a
    // null value, nesting deeper than PlistSerialization::maximumDepth, a
    // date outside the years 1 to 9999, or a string holding a character
    // XML 1.0 cannot carry.
    static QByteArray write(const PlistValue &plist, QString &error);

private:
    bool writeValue(const PlistValue &value, int depth);
    bool writeContainer(const PlistValue &value, int depth);
    // The element holding the text, empty (<key/>) for empty text.
    bool writeText(const PlistXmlTags &tags, const QString &text, int level);
    // The element holding ASCII text that needs no escaping.
    void writeAscii(const PlistXmlTags &tags, const char *text, qsizetype size, int level);
    template <class Integer>
    void writeInteger(Integer value, int level);
    void writeReal(double value, int level);
    void writeData(const QByteArray &data, int level);
    // A start, end or empty tag on a new line.
    void writeTag(const char *tag, int tagSize, int level);
    bool fail(const QString &reason);

    PlistXmlOutput m_output;
    qint64 m_values = 0;
    QString m_error;
};

#pragma once

#include "PlistValue.h"

#include <QByteArray>
#include <QXmlStreamReader>

// Decodes an XML property list. The root is a <plist> element holding one
// value (a bare value is accepted too); a dictionary holding only an integer
// under "CF$UID" is a uid, as keyed archives write them.
class PlistXmlReader {
public:
    // Null and a logged reason on any malformed or excessive input.
    static PlistValue read(const QByteArray &data, bool *ok);
    // The same with the full XML parser alone, without the quick scanner that
    // read() tries first.
    static PlistValue readWithParser(const QByteArray &data, bool *ok);
    // A scalar element's value from its text; false when the text does not
    // fit the element's kind or the element is not a scalar.
    static bool scalarFromText(QStringView name, const QString &text, PlistValue &out, QString *reason = nullptr);

private:
    explicit PlistXmlReader(const QByteArray &data);
    bool readDocument(PlistValue &out);
    bool readValue(int depth, PlistValue &out);
    bool readContainer(bool isDictionary, int depth, PlistValue &out);
    bool readScalar(const QString &name, PlistValue &out);
    bool readText(QString &out);
    // Moves to the next start or end element, skipping whitespace, comments
    // and processing instructions; false on text or a parse error.
    bool nextElement();
    bool fail(const QString &reason);

    QXmlStreamReader m_xml;
    qint64 m_count = 0;
    QString m_error;
};

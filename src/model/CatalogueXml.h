#pragma once

#include <QList>
#include <QString>

class QByteArray;
class QDomDocument;
class QDomElement;

// Reading values out of the catalogue XML, where every value is the text of
// a child element.
namespace CatalogueXml {
// The element's child elements in document order.
QList<QDomElement> childElements(const QDomElement &element);
// A length: a number with an optional unit word; points without one.
float length(const QDomElement &element);
// The text's leading integer after white space and an optional sign; 0 when
// there is none.
qint64 leadingInteger(const QString &text);
// Yes, true or a non-zero number (after white space): the text as a flag.
bool flag(const QString &text);
// The text of a catalogue resource: the enciphered copy "<cipherName>.bin"
// when it deciphers, else "<xmlName>.xml"; empty when neither is readable.
QByteArray resourceData(const QString &cipherName, const QString &xmlName);
// Parses a catalogue; false (and no document) for malformed data.
bool parse(const QByteArray &data, QDomDocument &document);
} // namespace CatalogueXml

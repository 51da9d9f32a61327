/*
 * Turns catalogue XML into plain values. A catalogue's bytes come from resourceData, go through
 * parse into a DOM document, and the elements found there are read with childElements, length,
 * leadingInteger and flag. The functions share no state, and bad input gives an empty, zero or
 * false result instead of an error.
 */
#include "CatalogueXml.h"

#include "Encryption.h"
#include "Measuring.h"
#include "Resources.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <limits>

namespace CatalogueXml {

QList<QDomElement> childElements(const QDomElement &element)
{
    QList<QDomElement> children;
    // Text and comment nodes are skipped, and grandchildren are not visited.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(child);
    return children;
}

float length(const QDomElement &element)
{
    return Measuring::S2Points(element.text().trimmed());
}

qint64 leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // The sign is kept apart while the digits add up: " -12pt" gathers 12, stops at "p" and
    // returns -12.
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        if (value > limit)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -value : value;
}

bool flag(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QChar first = trimmed.at(0).toLower();
    if (first == QLatin1Char('y') || first == QLatin1Char('t'))
        return true;
    // Signs and zeros decide nothing, so the first other character does: "-03" is true, "000"
    // false, and "0.5" false because the point is reached first.
    for (QChar c : trimmed) {
        if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('0'))
            continue;
        return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    }
    return false;
}

QByteArray resourceData(const QString &cipherName, const QString &xmlName)
{
    const QString cipherPath = Resources::pathForResource(cipherName, QStringLiteral("bin"));
    if (!cipherPath.isEmpty()) {
        QFile file(cipherPath);
        if (file.open(QIODevice::ReadOnly)) {
            // A failed or empty decryption falls through to the plain XML below.
            if (auto plain = Encryption::AESDecryptWithPassphrase(file.readAll()); plain && !plain->isEmpty())
                return *plain;
        }
    }
    const QString path = Resources::pathForResource(xmlName, QStringLiteral("xml"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool parse(const QByteArray &data, QDomDocument &document)
{
    document = QDomDocument();
    if (!document.setContent(data)) {
        // Drops anything a failed parse left behind, so the caller gets a null document.
        document = QDomDocument();
        return false;
    }
    return true;
}

} // namespace CatalogueXml

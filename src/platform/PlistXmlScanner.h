#pragma once

#include "PlistValue.h"

#include <QByteArray>

#include <string_view>
#include <unordered_map>

// Reads the plain form of XML property lists that writers produce, straight
// from the bytes: UTF-8, the predefined entities and character references,
// comments and a DOCTYPE without an internal subset. It declines anything
// else (other encodings, CDATA, processing instructions, any malformed or
// excessive input), which PlistXmlReader then reads with the full XML parser;
// what it does read, it reads to the same value.
class PlistXmlScanner {
public:
    // False when the data is left to the full parser; out is then unspecified.
    static bool read(const QByteArray &data, PlistValue &out);

private:
    explicit PlistXmlScanner(const QByteArray &data);
    bool readDocument(PlistValue &out);
    // A start tag's name, after its '<'; empty is true for "<name/>".
    bool readStartTag(std::string_view &name, bool &empty);
    bool readEndTag(std::string_view name);
    bool readValue(std::string_view name, bool empty, int depth, PlistValue &out);
    bool readContainer(bool isDictionary, int depth, PlistValue &out);
    // An element's text up to its end tag; raw when it holds no references.
    bool readText(std::string_view name, bool empty, QByteArray &decoded, std::string_view &raw);
    bool readKey(QString &key);
    // Skips whitespace and comments; false on a malformed comment.
    bool skipSpaceAndComments();
    // The same, then false on anything else but a tag.
    bool skipMisc();
    bool skipComment();
    bool skipDoctype();
    bool readDeclaration();

    const char *m_at;
    const char *m_end;
    qint64 m_count = 0;
    // Keys repeat from dictionary to dictionary: each distinct one is made once.
    std::unordered_map<std::string_view, QString> m_keys;
};

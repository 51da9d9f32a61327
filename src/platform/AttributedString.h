#pragma once

#include "TextAttributes.h"

#include <QList>
#include <QString>

#include <functional>

// A mutable text with attributes over runs of characters; locations and
// lengths count UTF-16 units. The runs always cover the whole text, adjacent
// runs differ in their attributes, and an empty text has no runs.
// Operations given a range outside the text change nothing and answer false.
class AttributedString {
public:
    struct Run {
        int location = 0;
        int length = 0;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(const QString &text, const TextAttributes &attributes = {});

    const QString &string() const { return m_text; }
    int length() const { return int(m_text.size()); }

    // Replaces the characters of a range. Plain characters take the
    // attributes of the first replaced character, or of the character before
    // the range when nothing is replaced (none for an empty text).
    bool replaceCharacters(int location, int length, const QString &text);
    bool replaceCharacters(int location, int length, const AttributedString &text);
    bool deleteCharacters(int location, int length) { return replaceCharacters(location, length, QString()); }
    bool insert(const AttributedString &text, int location) { return replaceCharacters(location, 0, text); }
    void append(const AttributedString &text) { replaceCharacters(length(), 0, text); }
    // Adds characters with their attributes at the end without looking at
    // the runs before: a text of many runs is built in time that grows with
    // its length.
    void appendRun(const QString &text, const TextAttributes &attributes);
    // Takes the whole of another text, keeping this object.
    void setAttributedString(const AttributedString &text);

    bool setAttributes(const TextAttributes &attributes, int location, int length);
    bool addAttributes(const TextAttributes &attributes, int location, int length);
    bool removeAttribute(TextAttributes::Key key, int location, int length);
    bool removeOtherAttribute(const QString &name, int location, int length);

    // The attributes at an index and the run holding it; empty attributes and
    // an empty range outside the text.
    TextAttributes attributesAtIndex(int index, int *runLocation = nullptr, int *runLength = nullptr) const;
    QList<Run> runs() const;
    // Calls back once per run that meets the range, clipped to the range.
    void enumerateRuns(int location, int length, const std::function<void(const Run &)> &visit) const;

    // The text of a range with its attributes; empty outside the text.
    AttributedString substring(int location, int length) const;

    // Bumped by every change; layout managers compare it to notice edits.
    quint64 revision() const { return m_revision; }

    bool operator==(const AttributedString &other) const;
    bool operator!=(const AttributedString &other) const { return !(*this == other); }
    QString debugString() const;

private:
    struct Segment {
        int length;
        TextAttributes attributes;
    };

    bool validRange(int location, int length) const;
    // Splits runs so that one starts at location; returns its index.
    qsizetype splitAt(int location);
    void changeAttributes(int location, int length, const std::function<void(TextAttributes &)> &change);
    void mergeNeighbours();
    void touch();

    QString m_text;
    QList<Segment> m_runs;
    quint64 m_revision = 0;
};

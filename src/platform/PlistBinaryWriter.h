#pragma once

#include "PlistValue.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

// Encodes a binary property list ("bplist00"): the objects, then the table of
// their offsets, then the trailer. Equal strings, numbers and uids are written
// once and referenced from every place that holds them, and so is a string,
// data, array or dictionary that several places share (as the reader gives
// an object named from several places); references and offsets take the
// fewest bytes that can hold them.
class PlistBinaryWriter {
public:
    // Empty, with the reason in error, when the value cannot be written: a
    // null value, nesting deeper than PlistSerialization::maximumDepth, a
    // date out of range, a string holding U+0000, or more values than
    // PlistSerialization::maximumObjects or a container of more than
    // PlistSerialization::maximumEntries entries (the reader would refuse them).
    // Unpaired surrogates, which no reader takes, are written as U+FFFD.
    static QByteArray write(const PlistValue &plist, QString &error);

private:
    // Object indices; the readers refuse far fewer objects than 32 bits name.
    using Index = quint32;

    // One object of the table: a value of the tree (a PlistValue), or a
    // dictionary key (a QString).
    struct Object {
        const void *item = nullptr;
        // Containers: where their references start in m_refs.
        Index firstRef = 0;
        bool isKey = false;
    };

    // A part already written for storage that several places share: its
    // object, the values it stands for (itself and everything in it) and
    // the levels of containers it holds (0 for no container).
    struct SharedPart {
        Index index = 0;
        qint64 weight = 1;
        int height = 0;
    };

    bool flatten(const PlistValue &value, int depth, Index &index);
    // A value not written before.
    bool flattenNew(const PlistValue &value, int depth, Index &index);
    // Refers to a shared part again, reached at depth.
    bool reuse(const SharedPart &part, int depth, Index &index);
    bool flattenKey(const QString &key, Index &index);
    bool flattenString(const QString &text, const void *item, bool isKey, Index &index);
    Index addObject(const void *item, bool isKey = false);
    template <typename Key>
    Index unique(QHash<Key, Index> &table, const Key &key, const void *item, bool isKey = false);
    QByteArray encode() const;
    void encodeObject(const Object &object, int refSize, QByteArray &out) const;
    bool fail(const QString &reason);

    std::vector<Object> m_objects;
    std::vector<Index> m_refs;
    QHash<QString, Index> m_strings;
    QHash<qint64, Index> m_integers;
    QHash<quint64, Index> m_reals;
    QHash<quint64, Index> m_uids;
    qint64 m_bools[2] = {-1, -1};
    QHash<PlistValue::SharedStorage, SharedPart> m_shared;
    // The deepest container met since the current shared part began.
    int m_deepest = -1;
    // Values in the tree, shared ones counted each time they are reached, as
    // the reader counts them.
    qint64 m_values = 0;
    // Bytes the strings and data put out take beyond their marker, at most.
    quint64 m_payload = 0;
    QString m_error;
};

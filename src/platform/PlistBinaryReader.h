#pragma once

#include "PlistValue.h"

#include <QByteArray>

#include <vector>

// Decodes a binary property list ("bplist00"), checking every offset, length
// and reference against the data before it is used.
class PlistBinaryReader {
public:
    static bool looksBinary(const QByteArray &data);
    // Null and a logged reason on any malformed or excessive input.
    static PlistValue read(const QByteArray &data, bool *ok);

private:
    explicit PlistBinaryReader(const QByteArray &data);
    bool readTrailer();
    // Counts, for every object, how often the containers name it.
    void countReferences();
    bool readValue(quint64 index, int depth, PlistValue &out, qint64 &weight);
    // A container's item, added to the container's weight.
    bool readItem(quint64 index, int depth, PlistValue &out, qint64 &weight);
    // A dictionary key: a string object.
    bool readKey(quint64 index, int depth, QString &out);
    bool readObjectAt(quint64 offset, int depth, PlistValue &out, qint64 &weight);
    bool readLength(quint64 &pos, quint8 marker, quint64 &length) const;
    // Whether count references starting at pos lie in the object area.
    bool referencesFit(quint64 pos, quint64 count) const;
    bool readUnsigned(quint64 pos, int size, quint64 &out) const;
    bool inObjectArea(quint64 pos, quint64 size) const;
    bool fail(const QString &reason);

    const uchar *m_bytes;
    quint64 m_size;
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_objectCount = 0;
    quint64 m_topObject = 0;
    quint64 m_offsetTable = 0;
    // Per object: how often containers name it (kNamedMask: 0, 1 or 2 for
    // more), kBeingRead while it is read (a reference to it then is a cycle),
    // and from kSlotShift up, one more than its place in m_cache once read.
    std::vector<quint32> m_state;
    // Objects named more than once, read once with the number of values each
    // stands for (children included): a shared string or container is then
    // shared in the result too, and shared objects cannot blow a small file
    // up into a huge tree.
    struct Cached {
        PlistValue value;
        qint64 weight = 0;
        // The text of a string, null otherwise: what a key takes.
        QString key;
    };
    std::vector<Cached> m_cache;
    QString m_error;
};

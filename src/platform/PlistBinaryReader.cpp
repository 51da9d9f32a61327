/*
 * Decodes a binary property list held in memory into a PlistValue tree. The trailer is checked
 * first, since the bounds and table positions used later come from it; a pass over the containers
 * then notes which objects are referenced more than once. The tree is read recursively from the
 * top object, with readValue resolving an object's index to its offset and readObjectAt decoding
 * the bytes there. One state word per object holds its reference count, a mark against cycles and
 * its place in the cache of shared values. The first failure sets the reason, and the whole read
 * is then given up.
 */
#include "PlistBinaryReader.h"

#include "Log.h"
#include "PlistSerialization.h"

#include <QDateTime>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <map>

namespace {
constexpr quint64 kHeaderSize = 8;
constexpr quint64 kTrailerSize = 32;
// The layout of a state word: bits 0 and 1 count references up to 2, bit 2 is set while the object
// is being read, and the bits from 3 up hold its cache slot plus one, 0 meaning not cached. An
// object referenced twice and cached first has 1 << 3 | 2 = 10.
constexpr quint32 kNamedMask = 0x3;
constexpr quint32 kBeingRead = 0x4;
constexpr int kSlotShift = 3;

// A big-endian unsigned number of 1 to 8 bytes.
Q_ALWAYS_INLINE quint64 bigEndian(const uchar *p, int size)
{
    switch (size) {
    case 1:
        return p[0];
    case 2:
        return qFromBigEndian<quint16>(p);
    case 4:
        return qFromBigEndian<quint32>(p);
    case 8:
        return qFromBigEndian<quint64>(p);
    default: {
        // The odd sizes 3, 5, 6 and 7 are gathered byte by byte: 01 02 03 gives 0x010203.
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | p[i];
        return value;
    }
    }
}

// Copies the bit pattern rather than converting the number. Callers pass 4 or 8 as the size; a
// 4-byte float is widened to double.
double readBigEndianDouble(const uchar *p, int size)
{
    const quint64 bits = bigEndian(p, size);
    if (size == 4) {
        const quint32 narrow = quint32(bits);
        float value;
        std::memcpy(&value, &narrow, sizeof value);
        return value;
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

bool PlistBinaryReader::looksBinary(const QByteArray &data)
{
    // Looks at the prefix without the version digits; readTrailer insists on version 00, so data
    // can pass here and still be refused by read.
    return data.startsWith("bplist");
}

PlistValue PlistBinaryReader::read(const QByteArray &data, bool *ok)
{
    PlistBinaryReader reader(data);
    PlistValue result;
    qint64 weight = 0;
    bool success = reader.readTrailer();
    if (success) {
        // Must come between the two: it needs the table position and state words set up by
        // readTrailer, and readValue decides by its counts what to cache.
        reader.countReferences();
        success = reader.readValue(reader.m_topObject, 0, result, weight);
    }
    if (!success) {
        Log::write(QStringLiteral("Could not read a binary property list: %1").arg(reader.m_error));
        // A failure deep inside may leave part of a tree, which the caller must not see.
        result = PlistValue();
    }
    if (ok)
        *ok = success;
    return result;
}

// Keeps a bare pointer into data without owning it, so the array must outlive the reader.
PlistBinaryReader::PlistBinaryReader(const QByteArray &data)
    : m_bytes(reinterpret_cast<const uchar *>(data.constData())), m_size(quint64(data.size()))
{
}

bool PlistBinaryReader::fail(const QString &reason)
{
    // The first reason stays, being the one nearest the bad bytes; callers further out can fail
    // again without hiding it.
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

bool PlistBinaryReader::readTrailer()
{
    // The smallest acceptable input is 8 + 32 + 1 = 41 bytes. Checking the size first keeps the
    // trailer subtractions below from wrapping.
    if (m_size < kHeaderSize + kTrailerSize + 1 || std::memcmp(m_bytes, "bplist00", kHeaderSize) != 0)
        return fail(QStringLiteral("no bplist00 header or too short"));
    const uchar *trailer = m_bytes + m_size - kTrailerSize;
    m_offsetSize = trailer[6];
    m_refSize = trailer[7];
    if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
        return fail(QStringLiteral("bad offset or reference size"));
    readUnsigned(m_size - kTrailerSize + 8, 8, m_objectCount);
    readUnsigned(m_size - kTrailerSize + 16, 8, m_topObject);
    readUnsigned(m_size - kTrailerSize + 24, 8, m_offsetTable);
    const quint64 tableEnd = m_size - kTrailerSize;
    if (m_objectCount == 0 || m_objectCount > quint64(PlistSerialization::maximumObjects))
        return fail(QStringLiteral("bad object count"));
    if (m_topObject >= m_objectCount)
        return fail(QStringLiteral("top object out of range"));
    // The table must lie between header and trailer. Dividing the room by the entry size avoids a
    // product that could overflow: 21 bytes of room with 2-byte offsets hold at most 10 objects.
    if (m_offsetTable < kHeaderSize || m_offsetTable > tableEnd
        || m_objectCount > (tableEnd - m_offsetTable) / quint64(m_offsetSize))
        return fail(QStringLiteral("offset table out of range"));
    // Object references must be able to name every object.
    if (m_refSize < 8 && m_objectCount - 1 > (quint64(1) << (8 * m_refSize)) - 1)
        return fail(QStringLiteral("references too small for the object count"));
    // The object count has been held to its maximum by now, which bounds this allocation.
    m_state.assign(m_objectCount, 0);
    return true;
}

// Walks the objects in table order, without recursion, and counts how often arrays and
// dictionaries name each one. The counts only steer caching, so skipping an object here loses no
// error.
void PlistBinaryReader::countReferences()
{
    // Malformed objects are skipped here: reading them reports them.
    for (quint64 index = 0; index < m_objectCount; ++index) {
        quint64 pos = bigEndian(m_bytes + m_offsetTable + index * quint64(m_offsetSize), m_offsetSize);
        if (!inObjectArea(pos, 1))
            continue;
        const quint8 marker = m_bytes[pos++];
        if ((marker >> 4) != 0xA && (marker >> 4) != 0xD)
            continue;
        quint64 count = 0;
        if (!readLength(pos, marker, count))
            continue;
        if ((marker >> 4) == 0xD) {
            // Checked before doubling for keys and values, so that the product cannot wrap.
            if (count > m_size / 2)
                continue;
            count *= 2;
        }
        if (!referencesFit(pos, count))
            continue;
        const uchar *refs = m_bytes + pos;
        for (quint64 i = 0; i < count; ++i, refs += m_refSize) {
            const quint64 ref = bigEndian(refs, m_refSize);
            // Stops at 2, as only "more than once" matters; counting on would carry from 3 into
            // the kBeingRead bit.
            if (ref < m_objectCount && (m_state[ref] & kNamedMask) < 2)
                ++m_state[ref];
        }
    }
}

bool PlistBinaryReader::readUnsigned(quint64 pos, int size, quint64 &out) const
{
    if (size < 1 || size > 8 || pos > m_size || quint64(size) > m_size - pos)
        return false;
    out = bigEndian(m_bytes + pos, size);
    return true;
}

bool PlistBinaryReader::inObjectArea(quint64 pos, quint64 size) const
{
    // Objects live between the header and the offset table. The size is compared with the room
    // left, not added to pos, so a huge value cannot wrap past the check.
    return pos >= kHeaderSize && pos <= m_offsetTable && size <= m_offsetTable - pos;
}

// Expects pos just after the marker and leaves it at the first content byte. Low bits 0 to 14 are
// the length itself; 15 says that an integer object holding it follows. For 5F 10 14 the size is 1
// << 0 = 1, the length 20, and pos moves on by 2. On failure pos stays put and the caller names
// the reason.
bool PlistBinaryReader::readLength(quint64 &pos, quint8 marker, quint64 &length) const
{
    const quint8 low = marker & 0x0f;
    if (low != 0x0f) {
        length = low;
        return true;
    }
    if (!inObjectArea(pos, 1))
        return false;
    const quint8 intMarker = m_bytes[pos];
    if ((intMarker & 0xf0) != 0x10 || (intMarker & 0x0f) > 3)
        return false;
    const int size = 1 << (intMarker & 0x0f);
    if (!inObjectArea(pos + 1, quint64(size)) || !readUnsigned(pos + 1, size, length))
        return false;
    pos += 1 + quint64(size);
    return true;
}

bool PlistBinaryReader::referencesFit(quint64 pos, quint64 count) const
{
    // A container may name one object many times, so only the data bounds the
    // count (and keeps the multiplication from overflowing).
    return count <= m_size && inObjectArea(pos, count * quint64(m_refSize));
}

bool PlistBinaryReader::readValue(quint64 index, int depth, PlistValue &out, qint64 &weight)
{
    if (index >= m_objectCount)
        return fail(QStringLiteral("reference out of range"));
    // The reference stays valid through the recursion below because m_state is not resized after
    // readTrailer.
    quint32 &state = m_state[index];
    // The mark is set only while the object's own contents are being read, so meeting it again
    // means that the object contains itself.
    if (state & kBeingRead)
        return fail(QStringLiteral("reference cycle"));
    if (state >> kSlotShift) {
        const Cached &cached = m_cache[(state >> kSlotShift) - 1];
        out = cached.value;
        // A shared value weighs its full amount wherever it is used: an array of 1000 numbers
        // weighs 1001, and ten uses add 10010. This keeps a small file from unfolding into an
        // enormous tree.
        weight = cached.weight;
        return true;
    }
    const quint64 offset = bigEndian(m_bytes + m_offsetTable + index * quint64(m_offsetSize), m_offsetSize);
    state |= kBeingRead;
    if (!readObjectAt(offset, depth, out, weight))
        return false;
    state &= ~kBeingRead;
    // Numbers are as quick to decode again as to look up.
    if ((state & kNamedMask) > 1 && !out.isNumber() && !out.isUid()) {
        // Strings are also kept as a plain QString for readKey; for other values that field is
        // null.
        m_cache.push_back(Cached{out, weight, out.isString() ? out.toString() : QString()});
        // The size after the push is the index plus one, which leaves 0 free to mean not cached.
        state |= quint32(m_cache.size()) << kSlotShift;
    }
    return true;
}

// Reads one element and adds its weight to the container's running total, so the limit stops a
// read as soon as it is passed.
bool PlistBinaryReader::readItem(quint64 index, int depth, PlistValue &out, qint64 &weight)
{
    qint64 itemWeight = 0;
    if (!readValue(index, depth, out, itemWeight))
        return false;
    weight += itemWeight;
    return weight <= PlistSerialization::maximumObjects || fail(QStringLiteral("too many values"));
}

bool PlistBinaryReader::readKey(quint64 index, int depth, QString &out)
{
    // Keys are mostly shared: take a cached one without the general path.
    const quint32 state = index < m_objectCount ? m_state[index] : 0;
    if (state >> kSlotShift) {
        const Cached &cached = m_cache[(state >> kSlotShift) - 1];
        // A null key, as a cached value that is not a string has, falls through to the general
        // path, which reports the error.
        if (!cached.key.isNull()) {
            out = cached.key;
            return true;
        }
    }
    PlistValue key;
    // This weight is dropped: keys do not count toward the container's total.
    qint64 weight = 0;
    if (!readValue(index, depth, key, weight))
        return false;
    if (!key.isString())
        return fail(QStringLiteral("dictionary key is not a string"));
    out = key.toString();
    return true;
}

// The marker's high four bits choose the type and its low four bits give a size or length. The
// weight starts at 1 for the object itself, and containers add their elements to it.
bool PlistBinaryReader::readObjectAt(quint64 offset, int depth, PlistValue &out, qint64 &weight)
{
    if (!inObjectArea(offset, 1))
        return fail(QStringLiteral("object offset out of range"));
    const quint8 marker = m_bytes[offset];
    const quint8 low = marker & 0x0f;
    quint64 pos = offset + 1;
    weight = 1;
    switch (marker >> 4) {
    case 0x0:
        if (marker == 0x08 || marker == 0x09) {
            out = PlistValue(marker == 0x09);
            return true;
        }
        return fail(QStringLiteral("unsupported marker %1").arg(marker));
    case 0x1: {
        if (low > 4)
            return fail(QStringLiteral("bad integer size"));
        const quint64 size = quint64(1) << low;
        if (!inObjectArea(pos, size))
            return fail(QStringLiteral("integer past the end"));
        quint64 value = 0;
        if (size == 16) {
            // A 16-byte integer holds values beyond the signed 64-bit range
            // only in its high half; accept it when it still fits.
            quint64 high = 0;
            readUnsigned(pos, 8, high);
            readUnsigned(pos + 8, 8, value);
            // The high half must merely extend the sign of the low half: all ones in both is -1,
            // while a high half of 0 with a low half of 2^63 is refused.
            const bool fits = (high == 0 && value <= quint64(std::numeric_limits<qint64>::max()))
                              || (high == ~quint64(0) && value > quint64(std::numeric_limits<qint64>::max()));
            if (!fits)
                return fail(QStringLiteral("integer out of range"));
        } else {
            // A single byte FF fills only the low bits and gives 255, whereas eight bytes of FF
            // become -1 in the cast below.
            readUnsigned(pos, int(size), value);
        }
        // Sizes below 8 bytes are unsigned; 8 bytes are two's complement.
        out = PlistValue::integer(qint64(value));
        return true;
    }
    case 0x2: {
        if (low != 2 && low != 3)
            return fail(QStringLiteral("bad real size"));
        const int size = 1 << low;
        if (!inObjectArea(pos, quint64(size)))
            return fail(QStringLiteral("real past the end"));
        out = PlistValue::real(readBigEndianDouble(m_bytes + pos, size));
        return true;
    }
    case 0x3: {
        if (marker != 0x33 || !inObjectArea(pos, 8))
            return fail(QStringLiteral("bad date"));
        const double seconds = readBigEndianDouble(m_bytes + pos, 8);
        // Checked before the rounding, since a NaN or huge number has no valid conversion to an
        // integer.
        if (!std::isfinite(seconds) || std::fabs(seconds) > PlistSerialization::maximumDateSeconds)
            return fail(QStringLiteral("date out of range"));
        const qint64 msecs = qint64(std::llround((seconds + double(PlistSerialization::epochOffsetSeconds)) * 1000.0));
        out = PlistValue(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
        return true;
    }
    case 0x4:
    case 0x5:
    case 0x6: {
        quint64 length = 0;
        if (!readLength(pos, marker, length))
            return fail(QStringLiteral("bad length"));
        // For type 6 the length counts 16-bit units, so 5 characters take 10 bytes. Holding length
        // to m_size first keeps the product from overflowing.
        const quint64 unit = (marker >> 4) == 0x6 ? 2 : 1;
        if (length > m_size || !inObjectArea(pos, length * unit))
            return fail(QStringLiteral("data or string past the end"));
        const char *start = reinterpret_cast<const char *>(m_bytes + pos);
        if ((marker >> 4) == 0x4) {
            out = PlistValue(QByteArray(start, qsizetype(length)));
        } else if ((marker >> 4) == 0x5) {
            out = PlistValue(QString::fromLatin1(start, qsizetype(length)));
        } else {
            QString text(qsizetype(length), Qt::Uninitialized);
            // Swaps each unit to the machine's byte order and fills the whole uninitialized
            // buffer.
            qFromBigEndian<char16_t>(start, qsizetype(length), text.data());
            out = PlistValue(text);
        }
        return true;
    }
    case 0x8: {
        // The low bits hold the size less one, so marker 0x81 has 2 bytes. Sizes above 8 are
        // refused by readUnsigned.
        const quint64 size = quint64(low) + 1;
        quint64 value = 0;
        if (!inObjectArea(pos, size) || !readUnsigned(pos, int(size), value))
            return fail(QStringLiteral("bad uid"));
        out = PlistValue::uid(value);
        return true;
    }
    case 0xA:
    case 0xD: {
        const bool isDictionary = (marker >> 4) == 0xD;
        quint64 count = 0;
        if (!readLength(pos, marker, count))
            return fail(QStringLiteral("bad container length"));
        // Bounds the recursion before any element is read.
        if (depth >= PlistSerialization::maximumDepth)
            return fail(QStringLiteral("nesting too deep"));
        const quint64 keysAt = pos;
        // A dictionary stores all its key references, then all its value references: with keys at
        // 20, 3 entries and 2-byte references, the values start at 26. A huge count may wrap this
        // sum, but the check of the keys refuses it before valuesAt is used.
        const quint64 valuesAt = isDictionary ? pos + count * quint64(m_refSize) : pos;
        if (!referencesFit(keysAt, count) || !referencesFit(valuesAt, count))
            return fail(QStringLiteral("container references past the end"));
        // Every element is at least one value: refuse an excessive count
        // before anything is allocated for it.
        if (count > quint64(PlistSerialization::maximumEntries) || count >= quint64(PlistSerialization::maximumObjects))
            return fail(QStringLiteral("too many values"));
        const uchar *valueRefs = m_bytes + valuesAt;
        if (!isDictionary) {
            // Each item is read straight into its place.
            PlistArray array(static_cast<qsizetype>(count));
            // The array already has its full size, so the pointer holds during the nested reads.
            PlistValue *items = array.data();
            for (quint64 i = 0; i < count; ++i, valueRefs += m_refSize) {
                if (!readItem(bigEndian(valueRefs, m_refSize), depth + 1, items[i], weight))
                    return false;
            }
            out = PlistValue(std::move(array));
            return true;
        }
        // Filled as a standard map: keys usually come in order, so each goes
        // in at the end without a search. A repeated key keeps its last value.
        std::map<QString, PlistValue> dictionary;
        const uchar *keyRefs = m_bytes + keysAt;
        for (quint64 i = 0; i < count; ++i, keyRefs += m_refSize, valueRefs += m_refSize) {
            QString key;
            if (!readKey(bigEndian(keyRefs, m_refSize), depth + 1, key))
                return false;
            // For a repeated key this returns the entry already there and the read below
            // overwrites it: a = 1 followed by a = 2 leaves 2. Map entries do not move, so the
            // slot stays valid meanwhile.
            const auto slot = dictionary.try_emplace(dictionary.end(), std::move(key));
            if (!readItem(bigEndian(valueRefs, m_refSize), depth + 1, slot->second, weight))
                return false;
        }
        out = PlistValue(PlistDictionary(std::move(dictionary)));
        return true;
    }
    default:
        return fail(QStringLiteral("unsupported marker %1").arg(marker));
    }
}

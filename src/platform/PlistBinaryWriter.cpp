/*
 * Turns a tree of values into bytes in two passes. flatten walks the tree depth first, gives each
 * distinct object an index and enforces the limits, filling m_objects and m_refs; encode then
 * writes the objects in index order, followed by the offset table and trailer. The object table
 * holds bare pointers into the caller's tree, so that tree must stay alive and unchanged until
 * encode returns. The first failure ends the walk with its reason in m_error, and nothing is
 * encoded.
 */
#include "PlistBinaryWriter.h"

#include "PlistSerialization.h"
#include "PlistWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
constexpr quint8 kFalse = 0x08;
constexpr quint8 kTrue = 0x09;
constexpr quint8 kInteger = 0x10;
constexpr quint8 kReal = 0x20;
constexpr quint8 kDate = 0x33;
constexpr quint8 kData = 0x40;
constexpr quint8 kAsciiString = 0x50;
constexpr quint8 kUtf16String = 0x60;
constexpr quint8 kUid = 0x80;
constexpr quint8 kArray = 0xa0;
constexpr quint8 kDictionary = 0xd0;

// The fewest bytes that hold value: 1 to 8.
int bytesFor(quint64 value)
{
    // Testing size < 8 first keeps the shift below 64 bits, where it would be undefined. 0 and 255
    // take 1 byte, 256 takes 2.
    int size = 1;
    while (size < 8 && (value >> (8 * size)) != 0)
        ++size;
    return size;
}

// Integer and uid objects come in sizes of 1, 2, 4 and 8 bytes.
int powerOfTwoBytesFor(quint64 value)
{
    // Sizes of 3, 5, 6 and 7 are rounded up: 70000 needs 3 bytes and gets 4.
    const int size = bytesFor(value);
    return size <= 2 ? size : size <= 4 ? 4 : 8;
}

// Fills the buffer from its last byte backwards, so the lowest byte ends up last: 0x0102 in 2
// bytes gives 01 02. size must be 1 to 8; higher bytes of value that do not fit are dropped
// silently, so callers work out the size first.
void appendBigEndian(QByteArray &out, quint64 value, int size)
{
    char bytes[8] = {};
    for (int i = size - 1; i >= 0; --i) {
        bytes[i] = char(value & 0xff);
        value >>= 8;
    }
    out.append(bytes, size);
}

void appendMarker(QByteArray &out, quint8 marker)
{
    out.append(char(marker));
}

// An integer object: unsigned in 1, 2 or 4 bytes, two's complement in 8
// (so every negative value takes 8).
void appendInteger(QByteArray &out, qint64 value)
{
    const int size = value < 0 ? 8 : powerOfTwoBytesFor(quint64(value));
    // The low nibble is the base-two logarithm of the size, which for a power of two is its count
    // of trailing zero bits: 300 takes 2 bytes and becomes 11 01 2c.
    appendMarker(out, quint8(kInteger | std::countr_zero(unsigned(size))));
    appendBigEndian(out, quint64(value), size);
}

// A marker whose low nibble holds a length below 15, or 15 and the length as
// an integer object after it.
void appendMarkerWithLength(QByteArray &out, quint8 marker, quint64 length)
{
    // 15 itself cannot go into the nibble, as 0x0f there announces the integer object: data of 15
    // bytes starts with 4f 10 0f.
    if (length < 15) {
        appendMarker(out, quint8(marker | length));
        return;
    }
    appendMarker(out, quint8(marker | 0x0f));
    appendInteger(out, qint64(length));
}

void appendDouble(QByteArray &out, quint8 marker, double value)
{
    // The bits of the double are taken unchanged and written high byte first, whatever the byte
    // order of the host.
    appendMarker(out, marker);
    appendBigEndian(out, std::bit_cast<quint64>(value), 8);
}

void appendString(QByteArray &out, const QString &raw)
{
    // The length and the units must both come from the replaced text, not from raw. The length
    // counts UTF-16 units in either form, and a single unit of 0x80 or above puts the whole string
    // into two bytes a unit.
    const QString text = PlistWriter::withoutLoneSurrogates(raw);
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype length = text.size();
    bool ascii = true;
    for (qsizetype i = 0; i < length && ascii; ++i)
        ascii = units[i] < 0x80;
    appendMarkerWithLength(out, ascii ? kAsciiString : kUtf16String, quint64(length));
    const qsizetype start = out.size();
    out.resize(start + (ascii ? length : 2 * length));
    // Taken after the resize, which may move the buffer.
    char *p = out.data() + start;
    if (ascii) {
        for (qsizetype i = 0; i < length; ++i)
            p[i] = char(units[i]);
    } else {
        for (qsizetype i = 0; i < length; ++i) {
            // High byte first: U+20AC becomes 20 ac.
            p[2 * i] = char(units[i] >> 8);
            p[2 * i + 1] = char(units[i] & 0xff);
        }
    }
}
} // namespace

QByteArray PlistBinaryWriter::write(const PlistValue &plist, QString &error)
{
    // One writer serves one call, so its tables and counts start empty. error is assigned on
    // failure only.
    PlistBinaryWriter writer;
    Index top = 0;
    if (!writer.flatten(plist, 0, top)) {
        error = writer.m_error;
        return QByteArray();
    }
    return writer.encode();
}

bool PlistBinaryWriter::fail(const QString &reason)
{
    // Later reasons are dropped, so that the one that stopped the walk is the one reported. The
    // result is always false, for callers to return directly.
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

// Appends without looking for an equal object. The index is the place in m_objects, and encode
// puts the object's offset at the same place in the offset table. The vector may move here, so no
// reference to an Object may be held across this call.
PlistBinaryWriter::Index PlistBinaryWriter::addObject(const void *item, bool isKey)
{
    m_objects.push_back(Object{item, 0, isKey});
    return Index(m_objects.size() - 1);
}

template <typename Key>
PlistBinaryWriter::Index PlistBinaryWriter::unique(QHash<Key, Index> &table, const Key &key, const void *item,
                                                   bool isKey)
{
    // Slots hold the object's index plus one; a new slot starts at zero.
    Index &slot = table[key];
    // addObject leaves the table alone, so slot stays valid across it. The shift by one lets zero
    // mean new: the first object is stored as 1 and returned as 0. Later equal items are not kept;
    // the first one is what gets encoded.
    if (slot == 0)
        slot = addObject(item, isKey) + 1;
    return slot - 1;
}

bool PlistBinaryWriter::flattenString(const QString &text, const void *item, bool isKey, Index &index)
{
    // unique does not say whether the text was new, but the table grows only then. Keys and string
    // values use the same table, so a key and a value of equal text become one object.
    const qsizetype known = m_strings.size();
    index = unique(m_strings, text, item, isKey);
    // Checked once per distinct string.
    if (m_strings.size() != known) {
        if (text.contains(QChar(0)))
            return fail(QStringLiteral("a string holds characters the format cannot keep"));
        // Two bytes a unit is the UTF-16 size. ASCII text takes half, so this is an upper bound.
        m_payload += 2 * quint64(text.size());
    }
    return true;
}

// Counts the value, then either refers to a shared part already met or flattens it and records its
// weight and height. Around a new shared part m_deepest is saved, reset and merged back, so that
// meanwhile it measures that part alone.
bool PlistBinaryWriter::flatten(const PlistValue &value, int depth, Index &index)
{
    if (++m_values > PlistSerialization::maximumObjects)
        return fail(QStringLiteral("too many values"));
    // Only storage that more than one value holds can be met twice.
    const PlistValue::Kind kind = value.kind();
    const bool shareable = kind == PlistValue::Kind::String || kind == PlistValue::Kind::Data
                           || kind == PlistValue::Kind::Array || kind == PlistValue::Kind::Dictionary;
    const PlistValue::SharedStorage storage = shareable ? value.sharedStorage() : PlistValue::SharedStorage{};
    // The value itself is counted already; taking one off makes it part of its own weight, so an
    // array of two numbers weighs 3.
    const qint64 valuesBefore = m_values - 1;
    const int outerDeepest = m_deepest;
    if (storage.first) {
        const auto found = m_shared.constFind(storage);
        if (found != m_shared.cend())
            return reuse(*found, depth, index);
        m_deepest = -1;
    }
    if (!flattenNew(value, depth, index))
        return false;
    if (storage.first) {
        // A part reached at depth 2 whose deepest container lies at depth 4 has height 3. A string
        // or data leaves m_deepest at -1 and gets height 0.
        const int height = m_deepest < depth ? 0 : m_deepest - depth + 1;
        // Recorded after the walk, once weight and height are known. The address in storage stays
        // a valid identity because the caller's tree keeps it alive.
        m_shared.insert(storage, SharedPart{index, m_values - valuesBefore, height});
        m_deepest = std::max(outerDeepest, m_deepest);
    }
    return true;
}

bool PlistBinaryWriter::reuse(const SharedPart &part, int depth, Index &index)
{
    // Reached again, a part counts and nests as it did the first time.
    if (part.height > 0) {
        // Where the deepest container of the part lands this time: height 3 reached at depth 254
        // gives 256, which is refused.
        const int deepest = depth + part.height - 1;
        if (deepest >= PlistSerialization::maximumDepth)
            return fail(QStringLiteral("nesting too deep"));
        m_deepest = std::max(m_deepest, deepest);
    }
    // flatten has already counted one for the part itself, so only the rest of its weight is
    // added.
    m_values += part.weight - 1;
    if (m_values > PlistSerialization::maximumObjects)
        return fail(QStringLiteral("too many values"));
    index = part.index;
    return true;
}

bool PlistBinaryWriter::flattenKey(const QString &key, Index &index)
{
    // Keys bypass flatten and so do not add to m_values. Text sharing storage with an earlier
    // string is found by address, without hashing its characters.
    const PlistValue::SharedStorage storage = PlistValue::sharedStorage(key);
    if (!storage.first)
        return flattenString(key, &key, true, index);
    const auto found = m_shared.constFind(storage);
    if (found != m_shared.cend()) {
        index = found->index;
        return true;
    }
    if (!flattenString(key, &key, true, index))
        return false;
    // Weight 1 and height 0 are what flatten records for a string value, which matters because a
    // value sharing this text may find the entry.
    m_shared.insert(storage, SharedPart{index, 1, 0});
    return true;
}

bool PlistBinaryWriter::flattenNew(const PlistValue &value, int depth, Index &index)
{
    switch (value.kind()) {
    case PlistValue::Kind::Null:
        return fail(QStringLiteral("a null value has no property-list form"));
    case PlistValue::Kind::Bool: {
        // Holds -1 until the first true or false is met, so each takes at most one object.
        qint64 &slot = m_bools[value.toBool() ? 1 : 0];
        if (slot < 0)
            slot = addObject(&value);
        index = Index(slot);
        return true;
    }
    case PlistValue::Kind::Integer:
        index = unique(m_integers, value.toInteger(), &value);
        return true;
    case PlistValue::Kind::Real:
        // Keyed by the bits, so 0.0 and -0.0 stay apart.
        index = unique(m_reals, std::bit_cast<quint64>(value.toReal()), &value);
        return true;
    case PlistValue::Kind::Uid:
        index = unique(m_uids, value.toUid(), &value);
        return true;
    case PlistValue::Kind::String:
        return flattenString(value.toString(), &value, false, index);
    case PlistValue::Kind::Date:
        if (!PlistWriter::writableDate(value.toDate(), PlistSerialization::Format::Binary))
            return fail(QStringLiteral("date out of the range the formats can hold"));
        // Dates have no table of equal values: each one met gets an object of its own.
        index = addObject(&value);
        return true;
    case PlistValue::Kind::Data:
        index = addObject(&value);
        m_payload += quint64(value.toData().size());
        return true;
    case PlistValue::Kind::Array: {
        // Tested before recursing, which also bounds the depth of the call stack.
        if (depth >= PlistSerialization::maximumDepth)
            return fail(QStringLiteral("nesting too deep"));
        m_deepest = std::max(m_deepest, depth);
        const PlistArray &array = value.toArray();
        if (array.size() > PlistSerialization::maximumEntries)
            return fail(QStringLiteral("a container of more entries than a reader takes"));
        // A container takes its index before its children do. The top value is therefore object 0,
        // which encode relies on.
        index = addObject(&value);
        const Index first = Index(m_refs.size());
        m_objects[index].firstRef = first;
        // The whole block is set aside before the children are visited, because nested containers
        // append their own blocks behind it. Entries are reached by index, as that growth may move
        // the vector.
        m_refs.resize(first + size_t(array.size()));
        for (qsizetype i = 0; i < array.size(); ++i) {
            Index child = 0;
            if (!flatten(array.at(i), depth + 1, child))
                return false;
            m_refs[first + size_t(i)] = child;
        }
        return true;
    }
    case PlistValue::Kind::Dictionary: {
        if (depth >= PlistSerialization::maximumDepth)
            return fail(QStringLiteral("nesting too deep"));
        m_deepest = std::max(m_deepest, depth);
        const PlistDictionary &dictionary = value.toDictionary();
        if (dictionary.size() > PlistSerialization::maximumEntries)
            return fail(QStringLiteral("a container of more entries than a reader takes"));
        index = addObject(&value);
        const size_t count = size_t(dictionary.size());
        const Index first = Index(m_refs.size());
        m_objects[index].firstRef = first;
        // All keys come first, then all values in the same order: 3 entries starting at 10 have
        // their keys at 10 to 12 and their values at 13 to 15.
        m_refs.resize(first + 2 * count);
        size_t i = 0;
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it, ++i) {
            Index key = 0;
            Index child = 0;
            if (!flattenKey(it.key(), key) || !flatten(it.value(), depth + 1, child))
                return false;
            m_refs[first + i] = key;
            m_refs[first + count + i] = child;
        }
        return true;
    }
    }
    return fail(QStringLiteral("unknown value kind"));
}

void PlistBinaryWriter::encodeObject(const Object &object, int refSize, QByteArray &out) const
{
    // isKey decides which type the untyped pointer is read as, so it must match what addObject was
    // given.
    if (object.isKey) {
        appendString(out, *static_cast<const QString *>(object.item));
        return;
    }
    const PlistValue &value = *static_cast<const PlistValue *>(object.item);
    switch (value.kind()) {
    // Not reached from write, as flattenNew refuses null values.
    case PlistValue::Kind::Null:
        break;
    case PlistValue::Kind::Bool:
        appendMarker(out, value.toBool() ? kTrue : kFalse);
        break;
    case PlistValue::Kind::Integer:
        appendInteger(out, value.toInteger());
        break;
    case PlistValue::Kind::Real:
        appendDouble(out, kReal | 3, value.toReal());
        break;
    case PlistValue::Kind::Date: {
        // The epochs are subtracted in whole milliseconds before the change to seconds: 1500 ms
        // past the property-list epoch is written as 1.5.
        const qint64 msecs = value.toDate().toMSecsSinceEpoch() - PlistSerialization::epochOffsetSeconds * 1000;
        appendDouble(out, kDate, double(msecs) / 1000.0);
        break;
    }
    case PlistValue::Kind::String:
        appendString(out, value.toString());
        break;
    case PlistValue::Kind::Data: {
        const QByteArray data = value.toData();
        appendMarkerWithLength(out, kData, quint64(data.size()));
        out.append(data);
        break;
    }
    case PlistValue::Kind::Uid: {
        const int size = powerOfTwoBytesFor(value.toUid());
        // The nibble holds the size less one, not its logarithm as for integers: a 4-byte uid has
        // the marker 0x83.
        appendMarker(out, quint8(kUid | (size - 1)));
        appendBigEndian(out, value.toUid(), size);
        break;
    }
    case PlistValue::Kind::Array:
    case PlistValue::Kind::Dictionary: {
        const bool isArray = value.isArray();
        // A dictionary's length counts its entries, although two references follow for each.
        const quint64 count = quint64(isArray ? value.toArray().size() : value.toDictionary().size());
        appendMarkerWithLength(out, isArray ? kArray : kDictionary, count);
        const quint64 refs = isArray ? count : 2 * count;
        const qsizetype start = out.size();
        out.resize(start + qsizetype(refs) * refSize);
        uchar *p = reinterpret_cast<uchar *>(out.data() + start);
        for (quint64 i = 0; i < refs; ++i) {
            Index ref = m_refs[object.firstRef + i];
            // refSize may also be a size no integer type has, such as 3, so the bytes are placed
            // one by one, lowest last.
            for (int b = refSize - 1; b >= 0; --b) {
                p[b] = uchar(ref & 0xff);
                ref >>= 8;
            }
            p += refSize;
        }
        break;
    }
    }
}

QByteArray PlistBinaryWriter::encode() const
{
    const quint64 count = m_objects.size();
    // Some readers want the count itself, not only the last index, to fit.
    const int refSize = bytesFor(count);
    // Room for the whole file, so that it is never moved while it grows:
    // each object's marker and length or value in at most 10 bytes, then
    // the bytes of its text or data and its references, then the offset
    // table and trailer.
    const int offsetSizeAtMost = bytesFor(count * 10 + m_payload + m_refs.size() * quint64(refSize) + 8);
    QByteArray out;
    out.reserve(qsizetype(count * (10 + quint64(offsetSizeAtMost)) + m_payload + m_refs.size() * quint64(refSize) + 64));
    out.append("bplist00", 8);
    std::vector<quint64> offsets(count);
    for (quint64 i = 0; i < count; ++i) {
        offsets[i] = quint64(out.size());
        encodeObject(m_objects[i], refSize, out);
    }
    const quint64 tableOffset = quint64(out.size());
    // Every object starts before the table, so a size that holds tableOffset holds all the
    // offsets.
    const int offsetSize = bytesFor(tableOffset);
    out.reserve(out.size() + qsizetype(count) * offsetSize + 32);
    for (quint64 offset : offsets)
        appendBigEndian(out, offset, offsetSize);
    // The trailer takes the 32 bytes reserved above: 6 zeros, the two sizes, then three numbers of
    // 8 bytes.
    out.append(QByteArray(6, '\0'));
    appendMarker(out, quint8(offsetSize));
    appendMarker(out, quint8(refSize));
    appendBigEndian(out, count, 8);
    // The index of the top object, which is 0 because write flattens the top value first.
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, tableOffset, 8);
    return out;
}

// Saving and loading a large document's property dictionaries: binary
// property list, with and without gzip, as the document entry is stored;
// reading it (binary and XML) against libplist reading the same bytes, and
// writing it as XML against libplist writing the same tree.
#include "BenchRatio.h"
#include "Compression.h"
#include "PlistSerialization.h"
#include "PlistValue.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

namespace {
// The tree grows in step with this count: 2,600 frames of 24 path elements with 3 points each make
// 187,200 points, or 374,400 coordinate values. Changing it changes document_MB and makes the
// timings incomparable with earlier ones.
constexpr int kFrames = 2600;

// The components go through PlistValue::real so that whole values such as 0.0 and 1.0 are stored
// as reals, while the "00" entry is passed as a plain integer.
PlistDictionary colour(double red, double green, double blue)
{
    return PlistDictionary{{QStringLiteral("00"), 30000}, {QStringLiteral("R"), PlistValue::real(red)},
                           {QStringLiteral("G"), PlistValue::real(green)}, {QStringLiteral("B"), PlistValue::real(blue)},
                           {QStringLiteral("A"), PlistValue::real(1.0)}};
}

// A path of a few dozen elements, each with its points as single-precision values.
PlistArray pathElements(int seed)
{
    PlistArray elements;
    for (int i = 0; i < 24; ++i) {
        PlistArray points;
        // With seed 2, element 4 and p = 1, the point is (2 + 6 + 1, 1 - 1) = (9, 0). The
        // coordinates are multiples of a quarter and small enough for a float to hold exactly, so
        // the cast loses nothing.
        for (int p = 0; p < 3; ++p)
            points.append(PlistArray{PlistValue::real(float(seed + i * 1.5 + p)), PlistValue::real(float(i * 0.25 - p))});
        elements.append(PlistDictionary{{QStringLiteral("00"), 30000}, {QStringLiteral("T"), i % 4},
                                        {QStringLiteral("P"), points}});
    }
    return elements;
}

// One frame-like dictionary of about thirty keys.
PlistDictionary frame(int index)
{
    PlistDictionary d;
    d.insert(QStringLiteral("00"), 30000);
    // Each frame gets its own whole number stored as a real, from 710000000 to 710002599.
    // Single-precision values lie 64 apart at this size, so these need a double to stay distinct
    // and to compare equal after a read.
    d.insert(QStringLiteral("ID"), PlistValue::real(7.1e8 + index));
    d.insert(QStringLiteral("OL"), PlistValue::real(index % 3));
    d.insert(QStringLiteral("TY"), 1 + index % 11);
    d.insert(QStringLiteral("NM"), QStringLiteral("Frame %1").arg(index));
    d.insert(QStringLiteral("BX"), PlistValue::real(index * 0.5));
    d.insert(QStringLiteral("BY"), PlistValue::real(index * 0.25));
    d.insert(QStringLiteral("BW"), PlistValue::real(120.0));
    d.insert(QStringLiteral("BH"), PlistValue::real(48.5));
    d.insert(QStringLiteral("AN"), PlistValue::real((index * 7) % 360));
    d.insert(QStringLiteral("FX"), 100);
    // Odd frames get 100 and even ones -100, so negative integers are part of the round trip too.
    d.insert(QStringLiteral("FY"), index % 2 ? 100 : -100);
    d.insert(QStringLiteral("LW"), PlistValue::real(0.75));
    d.insert(QStringLiteral("LS"), index % 5);
    d.insert(QStringLiteral("LJ"), 0);
    d.insert(QStringLiteral("LP"), 1);
    d.insert(QStringLiteral("FO"), 100);
    d.insert(QStringLiteral("LO"), 80);
    d.insert(QStringLiteral("SO"), 50);
    d.insert(QStringLiteral("LK"), false);
    d.insert(QStringLiteral("VS"), true);
    d.insert(QStringLiteral("PN"), index % 7 == 0);
    // The remainder is taken first, so green runs from 0.2 to 0.65 in ten steps: frame 13 gives
    // 0.2 + 3 * 0.05 = 0.35.
    d.insert(QStringLiteral("FC"), colour(0.1, 0.2 + index % 10 * 0.05, 0.3));
    d.insert(QStringLiteral("LC"), colour(0.0, 0.0, 0.0));
    d.insert(QStringLiteral("SC"), colour(0.2, 0.2, 0.2));
    d.insert(QStringLiteral("SX"), PlistValue::real(2.0));
    d.insert(QStringLiteral("SY"), PlistValue::real(-2.0));
    d.insert(QStringLiteral("SB"), PlistValue::real(3.0));
    d.insert(QStringLiteral("GB"), PlistDictionary{{QStringLiteral("00"), 30000},
                                                   {QStringLiteral("EL"), pathElements(index)},
                                                   {QStringLiteral("WR"), 1}});
    d.insert(QStringLiteral("DS"), PlistArray{PlistValue::real(4.0), PlistValue::real(2.0)});
    // The en dash puts a character outside ASCII into each of these strings, so the readers and
    // writers cannot get by with plain ASCII text.
    d.insert(QStringLiteral("TX"), QStringLiteral("Track %1 \u2013 label text").arg(index));
    // An archived styled text, as text frames keep theirs.
    QByteArray styled(320, Qt::Uninitialized);
    // The array starts uninitialized, so this loop has to set all 320 bytes. For frame 2, byte 30
    // is (62 + 210) & 0xff = 16. The pattern runs through all 256 byte values, zero included, so
    // the data has to be carried by length and not as a terminated string.
    for (qsizetype i = 0; i < styled.size(); ++i)
        styled[i] = char((index * 31 + i * 7) & 0xff);
    d.insert(QStringLiteral("AS"), styled);
    return d;
}

PlistValue largeDocument()
{
    PlistArray frames;
    for (int i = 0; i < kFrames; ++i)
        frames.append(frame(i));
    // The frames sit three levels down: the root's "DI" array holds this single dictionary, and
    // its "FR" array holds the frames.
    PlistDictionary designItem{{QStringLiteral("00"), 30000}, {QStringLiteral("DN"), "cd-label"},
                               {QStringLiteral("FR"), frames}};
    return PlistDictionary{{QStringLiteral("00"), 30000},
                           {QStringLiteral("AppVersion"), "3.0.0"},
                           {QStringLiteral("DI"), PlistArray{designItem}}};
}

const PlistValue &document()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The later comparisons of what was read use this same tree.
    static const PlistValue value = largeDocument();
    return value;
}

const QByteArray &binaryDocument()
{
    // The first call also builds the document if nothing has asked for it yet; later calls only
    // return the stored bytes.
    static const QByteArray data =
        PlistSerialization::dataFromPropertyList(document(), PlistSerialization::Format::Binary);
    return data;
}

const QByteArray &compressedDocument()
{
    static const QByteArray data = Compression::gzipDeflate(binaryDocument());
    return data;
}

const QByteArray &xmlDocument()
{
    static const QByteArray data =
        PlistSerialization::dataFromPropertyList(document(), PlistSerialization::Format::Xml);
    return data;
}

// The document and its encoded forms are built before the timed loops.
void prepare()
{
    // This one call fills three caches, since the compressed form is made from the binary one and
    // that from the document. The XML form depends on the document alone and needs its own call.
    compressedDocument();
    xmlDocument();
}

// libplist's tree as our value, to check that both readers see the same
// document.
PlistValue fromLibplist(plist_t node)
{
    // Arrays and dictionaries recurse, and the other cases copy the scalar out. The result holds
    // no pointer into libplist's tree, so the caller may free that tree afterwards.
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PlistValue(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // libplist hands integers out as unsigned 64-bit values, negative ones included. The -100
        // of an even frame arrives as 18446744073709551516, and the cast turns it back into -100.
        return PlistValue::integer(qint64(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PlistValue::real(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        // The pointer leads into the node and must not be freed here; fromUtf8 makes the copy.
        const char *text = plist_get_string_ptr(node, &length);
        return PlistValue(QString::fromUtf8(text, qsizetype(length)));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char *bytes = plist_get_data_ptr(node, &length);
        // This constructor copies the bytes, unlike QByteArray::fromRawData, so the value stays
        // valid after plist_free.
        return PlistValue(QByteArray(bytes, qsizetype(length)));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t micros = 0;
        plist_get_date_val(node, &seconds, &micros);
        // libplist counts dates from the start of 2001, and the offset moves them to the Unix
        // epoch. Widening to 64 bits comes before the addition and the multiplication, which would
        // overflow 32 bits. Microseconds are cut to whole milliseconds: 1,999 becomes 1.
        const qint64 msecs = (qint64(seconds) + PlistSerialization::epochOffsetSeconds) * 1000 + micros / 1000;
        return PlistValue(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return PlistValue::uid(value);
    }
    case PLIST_ARRAY: {
        PlistArray array;
        const uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count; ++i)
            array.append(fromLibplist(plist_array_get_item(node, i)));
        return array;
    }
    case PLIST_DICT: {
        PlistDictionary dictionary;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        // The end of the dictionary shows only as a null item. Each key is allocated for the
        // caller and has to be freed once it is copied, and the iterator itself is freed after the
        // loop.
        while (true) {
            char *key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            if (!item)
                break;
            dictionary.insert(QString::fromUtf8(key), fromLibplist(item));
            free(key);
        }
        free(it);
        return dictionary;
    }
    default:
        return PlistValue();
    }
}

using LibplistReader = void (*)(const char *, uint32_t, plist_t *);

// Both readers must give the document back as it was written.
bool readersAgree(const QByteArray &data, LibplistReader peerRead)
{
    plist_t root = nullptr;
    peerRead(data.constData(), uint32_t(data.size()), &root);
    // The null test comes first, so a failed libplist read gives false without walking a tree.
    // Both results are compared with the source document and not just with each other, so an error
    // common to both readers would still show.
    const bool agree = root && fromLibplist(root) == document()
                       && PlistSerialization::propertyListWithData(data) == document();
    // Runs after the comparison, which still needs the tree, and also when root is null, which
    // plist_free accepts.
    plist_free(root);
    return agree;
}

// How the reads of the two sides follow one another: each after an untimed
// run of its own (as in a program of its own), or in strict turns, each after
// the other side has freed its whole tree (as a document opened right after
// another one was closed).
enum class Turns { AfterOwnRun, Strict };

void readAgainstLibplist(benchmark::State &state, const QByteArray &data, LibplistReader peerRead, double target,
                         Turns turns = Turns::AfterOwnRun)
{
    prepare();
    if (!readersAgree(data, peerRead)) {
        // Times of readers that return different trees say nothing about each other, so nothing is
        // measured in that case.
        state.SkipWithError("the readers disagree about the document");
        return;
    }
    // The tree that was read is a temporary destroyed at the end of this statement, so the time
    // covers freeing it, just as the peer's time covers plist_free.
    const auto ours = [&] { benchmark::DoNotOptimize(PlistSerialization::propertyListWithData(data)); };
    const auto peer = [&] {
        plist_t root = nullptr;
        peerRead(data.constData(), uint32_t(data.size()), &root);
        benchmark::DoNotOptimize(root);
        plist_free(root);
    };
    if (turns == Turns::Strict)
        measureAgainstPeer(state, target, ours, peer);
    else
        measureAgainstPeerInTurns(state, target, ours, peer);
    // Counts the encoded bytes that were read, so the XML benchmark reports XML bytes and the
    // binary ones binary bytes. The counter below uses decimal megabytes: 5,000,000 bytes show as
    // 5.
    state.SetBytesProcessed(state.iterations() * data.size());
    state.counters["document_MB"] = double(data.size()) / 1e6;
}

void ReadBinaryAgainstLibplist(benchmark::State &state)
{
    readAgainstLibplist(state, binaryDocument(), plist_from_bin, 1.0);
}
TESSALY_PEER_BENCHMARK(ReadBinaryAgainstLibplist);

void ReadBinaryAfterLibplist(benchmark::State &state)
{
    readAgainstLibplist(state, binaryDocument(), plist_from_bin, 1.0, Turns::Strict);
}
TESSALY_PEER_BENCHMARK(ReadBinaryAfterLibplist);

void ReadXmlAgainstLibplist(benchmark::State &state)
{
    readAgainstLibplist(state, xmlDocument(), plist_from_xml, 1.5);
}
TESSALY_PEER_BENCHMARK(ReadXmlAgainstLibplist);

// Writing the document as XML against libplist writing the same tree: each
// output must read back as the document.
void WriteXmlAgainstLibplist(benchmark::State &state)
{
    prepare();
    plist_t root = nullptr;
    // The tree is parsed once, outside the timing, and used again for each peer write, so that
    // only the writing is compared.
    plist_from_bin(binaryDocument().constData(), uint32_t(binaryDocument().size()), &root);
    // Serves the check only. It copies the text into a QByteArray before freeing libplist's
    // buffer; the timed peer further down leaves that copy out.
    const auto peerWrite = [root] {
        char *xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        const QByteArray bytes(xml, qsizetype(length));
        free(xml);
        return bytes;
    };
    // The order matters: root must be known to exist before peerWrite uses it. The second test
    // sends our XML through both readers, and the third sends libplist's XML through ours.
    if (!root || !readersAgree(xmlDocument(), plist_from_xml)
        || PlistSerialization::propertyListWithData(peerWrite()) != document()) {
        // The early return skips the plist_free at the end, so the tree has to be released here as
        // well.
        plist_free(root);
        state.SkipWithError("the writers disagree about the document");
        return;
    }
    measureAgainstPeer(
        state, 1.5,
        [&] {
            benchmark::DoNotOptimize(
                PlistSerialization::dataFromPropertyList(document(), PlistSerialization::Format::Xml));
        },
        [&] {
            char *xml = nullptr;
            uint32_t length = 0;
            plist_to_xml(root, &xml, &length);
            benchmark::DoNotOptimize(xml);
            free(xml);
        });
    // The peer lambda uses root in each of its runs, so the tree may go only after the measurement
    // has returned.
    plist_free(root);
    state.SetBytesProcessed(state.iterations() * xmlDocument().size());
    state.counters["document_MB"] = double(xmlDocument().size()) / 1e6;
}
TESSALY_PEER_BENCHMARK(WriteXmlAgainstLibplist);

// Bytes per second count the uncompressed binary property list throughout.
void WriteBinary(benchmark::State &state)
{
    // Has to come before the loop; otherwise the first timed pass would also pay for building the
    // document.
    prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlistSerialization::dataFromPropertyList(document(), PlistSerialization::Format::Binary));
    state.SetBytesProcessed(state.iterations() * binaryDocument().size());
}
BENCHMARK(WriteBinary)->Unit(benchmark::kMillisecond);

void ReadBinary(benchmark::State &state)
{
    prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlistSerialization::propertyListWithData(binaryDocument()));
    state.SetBytesProcessed(state.iterations() * binaryDocument().size());
}
BENCHMARK(ReadBinary)->Unit(benchmark::kMillisecond);

void WriteCompressed(benchmark::State &state)
{
    prepare();
    // Encoding and compressing are timed as one step. WriteBinary and GzipDeflate time the two
    // halves alone, which shows where a change in this figure comes from.
    for (auto _ : state)
        benchmark::DoNotOptimize(Compression::gzipDeflate(
            PlistSerialization::dataFromPropertyList(document(), PlistSerialization::Format::Binary)));
    state.SetBytesProcessed(state.iterations() * binaryDocument().size());
}
BENCHMARK(WriteCompressed)->Unit(benchmark::kMillisecond);

void ReadCompressed(benchmark::State &state)
{
    prepare();
    for (auto _ : state) {
        const auto inflated = Compression::gzipInflate(compressedDocument());
        // value_or copies a QByteArray, which in Qt shares the bytes instead of duplicating them,
        // so the copy adds next to nothing to the time. A failed inflate passes an empty array to
        // the reader.
        benchmark::DoNotOptimize(PlistSerialization::propertyListWithData(inflated.value_or(QByteArray())));
    }
    state.SetBytesProcessed(state.iterations() * binaryDocument().size());
}
BENCHMARK(ReadCompressed)->Unit(benchmark::kMillisecond);

void GzipDeflate(benchmark::State &state)
{
    prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(Compression::gzipDeflate(binaryDocument()));
    state.SetBytesProcessed(state.iterations() * binaryDocument().size());
}
BENCHMARK(GzipDeflate)->Unit(benchmark::kMillisecond);

void GzipInflate(benchmark::State &state)
{
    prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(Compression::gzipInflate(compressedDocument()));
    // Counts the bytes that come out, not the compressed ones that go in, so the rate can be set
    // beside that of GzipDeflate.
    state.SetBytesProcessed(state.iterations() * binaryDocument().size());
}
BENCHMARK(GzipInflate)->Unit(benchmark::kMillisecond);
} // namespace

#include "CipherSettings.h"
#include "Compression.h"
#include "Encryption.h"

#include "TestSupport.h"
#include "UserDefaults.h"

#include <QRandomGenerator>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <functional>

namespace {
// Text that compresses like a document: repetitive, but not trivially so.
QByteArray samplePayload()
{
    QByteArray payload;
    for (int i = 0; i < 2000; ++i)
        payload += "<key>frame " + QByteArray::number(i) + "</key><real>" + QByteArray::number(i * 0.37) + "</real>\n";
    return payload;
}

QByteArray gzipCommand(const QStringList &arguments, const QByteArray &input)
{
    QByteArray output;
    EXPECT_EQ(TestSupport::runProgram(QStringLiteral("gzip"), arguments, &output, input), 0);
    return output;
}

struct InflateCase {
    const char *name;
    std::function<QByteArray()> input;
    qint64 maxOutput;
    std::optional<QByteArray> expected;
};

class GzipInflateTable : public ::testing::TestWithParam<InflateCase> {};

TEST_P(GzipInflateTable, DecodesTheFirstStreamOrFailsCleanly)
{
    const InflateCase &c = GetParam();
    const auto result = Compression::gzipInflate(c.input(), c.maxOutput);
    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (result) {
        EXPECT_EQ(*result, *c.expected);
    }
}

const qint64 kCap = Compression::kDefaultMaxInflatedSize;
const QByteArray kZeros(10000, '\0');

INSTANTIATE_TEST_SUITE_P(
    Table, GzipInflateTable,
    ::testing::Values(
        InflateCase{"Empty", [] { return QByteArray(); }, kCap, QByteArray()},
        InflateCase{"RoundTrip", [] { return Compression::gzipDeflate(samplePayload()); }, kCap, samplePayload()},
        InflateCase{"WrittenByGzip", [] { return gzipCommand({QStringLiteral("-c")}, samplePayload()); }, kCap,
                    samplePayload()},
        // qCompress writes a 4-byte length and then a zlib stream.
        InflateCase{"ZlibHeader", [] { return qCompress(samplePayload()).mid(4); }, kCap, samplePayload()},
        InflateCase{"TrailingBytesIgnored",
                    [] { return Compression::gzipDeflate("abc") + QByteArray("trailing garbage"); }, kCap,
                    QByteArray("abc")},
        InflateCase{"Truncated", [] { return Compression::gzipDeflate(samplePayload()).chopped(6); }, kCap,
                    std::nullopt},
        InflateCase{"HeaderOnly", [] { return Compression::gzipDeflate(samplePayload()).left(10); }, kCap,
                    std::nullopt},
        InflateCase{"CorruptBody",
                    [] {
                        QByteArray data = Compression::gzipDeflate(samplePayload());
                        data[data.size() / 2] = char(data[data.size() / 2] ^ 0x55);
                        return data;
                    },
                    kCap, std::nullopt},
        InflateCase{"NotCompressed", [] { return QByteArray("plain text, no header"); }, kCap, std::nullopt},
        InflateCase{"ExactlyAtTheCap", [] { return Compression::gzipDeflate(kZeros); }, 10000, kZeros},
        InflateCase{"OverTheCap", [] { return Compression::gzipDeflate(kZeros); }, 9999, std::nullopt},
        InflateCase{"ZeroCap", [] { return Compression::gzipDeflate("x"); }, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<InflateCase> &info) { return std::string(info.param.name); });

TEST(GzipDeflate, WritesGzipThatOtherToolsRead)
{
    EXPECT_TRUE(Compression::gzipDeflate(QByteArray()).isEmpty());
    const QByteArray compressed = Compression::gzipDeflate(samplePayload());
    ASSERT_GE(compressed.size(), 2);
    EXPECT_EQ(quint8(compressed[0]), 0x1f);
    EXPECT_EQ(quint8(compressed[1]), 0x8b);
    EXPECT_LT(compressed.size(), samplePayload().size() / 4);
    EXPECT_EQ(gzipCommand({QStringLiteral("-dc")}, compressed), samplePayload());
}

// 50 MB that compress to a few kilobytes.
QByteArray largeCompressible()
{
    QByteArray large(50 * 1000 * 1000, 'a');
    for (qsizetype i = 0; i < large.size(); i += 4096)
        large[i] = char('a' + (i / 4096) % 26);
    return large;
}

// The four bytes of a gzip trailer's size field.
QByteArray sizeField(quint32 size)
{
    return QByteArray(1, char(size & 0xff)) + char((size >> 8) & 0xff) + char((size >> 16) & 0xff)
           + char(size >> 24);
}

TEST(GzipInflate, HighlyCompressibleInputDecompressesWhole)
{
    // The output outgrows the first buffer of a stream of unknown size many
    // times; the trailer's size sets it right at once.
    const QByteArray large = largeCompressible();
    const QByteArray compressed = Compression::gzipDeflate(large);
    ASSERT_LT(compressed.size(), large.size() / 100);
    const auto inflated = Compression::gzipInflate(compressed);
    ASSERT_TRUE(inflated);
    EXPECT_TRUE(*inflated == large);
    EXPECT_FALSE(Compression::gzipInflate(compressed, large.size() - 1));
}

// Bytes after the stream (ignored) make the last four bytes a wrong size:
// too small, too large, or past the ceiling. The stream still inflates
// whole, and the ceiling still holds.
TEST(GzipInflate, AWrongSizeAtTheEndOfTheDataStillInflatesWhole)
{
    const QByteArray large = largeCompressible();
    const QByteArray compressed = Compression::gzipDeflate(large);
    for (const quint32 wrong : {quint32(0), quint32(1000), quint32(large.size() - 1), quint32(large.size() + 4096),
                                quint32(0xffffffff)}) {
        SCOPED_TRACE(wrong);
        const QByteArray data = compressed + sizeField(wrong);
        const auto inflated = Compression::gzipInflate(data);
        ASSERT_TRUE(inflated);
        EXPECT_TRUE(*inflated == large);
        EXPECT_FALSE(Compression::gzipInflate(data, large.size() - 1));
    }
}

// A stream too long for the first buffer is counted to its own end, not on
// into what follows it (here another stream that would pass the cap), in a
// gzip or a zlib wrapper.
TEST(GzipInflate, ALongStreamIsCountedToItsOwnEndOnly)
{
    const QByteArray large = largeCompressible();
    const QByteArray next = Compression::gzipDeflate(QByteArray(20 << 20, 'b'));
    const qint64 cap = large.size() + (10 << 20);
    for (const QByteArray &data : {Compression::gzipDeflate(large) + next, qCompress(large).mid(4) + next}) {
        const auto inflated = Compression::gzipInflate(data, cap);
        ASSERT_TRUE(inflated);
        EXPECT_TRUE(*inflated == large);
        EXPECT_FALSE(Compression::gzipInflate(data, large.size() - 1));
    }
}

// A small stream that claims far more than the cap is refused without ever
// holding the output it would make: the process may grow by half the cap
// only.
TEST(GzipInflate, StreamPastTheCapIsRefusedWithoutHoldingItsOutput)
{
    constexpr qint64 kCap = 200 << 20;
    const QByteArray bomb = Compression::gzipDeflate(QByteArray(kCap + (8 << 20), '\0'));
    ASSERT_LT(bomb.size(), 1 << 20);
    EXPECT_TRUE(TestSupport::passesWithinMemory(kCap / 2, [&] { return !Compression::gzipInflate(bomb, kCap); }));
    // Nor when bytes after it claim a small size.
    const QByteArray claimingLittle = bomb + sizeField(1 << 20);
    EXPECT_TRUE(
        TestSupport::passesWithinMemory(kCap / 2, [&] { return !Compression::gzipInflate(claimingLittle, kCap); }));
}

// The cipher, checked against the openssl command line with the same key.
QByteArray opensslAes(const QString &passphrase, const QByteArray &input, bool encrypt, bool pad = true)
{
    QByteArray key = passphrase.toUtf8();
    key.append(QByteArray(32 - key.size(), '\0'));
    QStringList arguments{QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"),
                          QString::fromLatin1(key.toHex()), QStringLiteral("-iv"), QString(32, QLatin1Char('0'))};
    if (!encrypt)
        arguments.append(QStringLiteral("-d"));
    if (!pad)
        arguments.append(QStringLiteral("-nopad"));
    QTemporaryFile in;
    EXPECT_TRUE(in.open());
    in.write(input);
    in.flush();
    arguments << QStringLiteral("-in") << in.fileName();
    QByteArray output;
    EXPECT_EQ(TestSupport::runProgram(QStringLiteral("openssl"), arguments, &output), 0);
    return output;
}

TEST(Encryption, RoundTripAndAgreementWithOpenssl)
{
    const QString passphrase = CipherSettings::defaultPassphrase();
    for (const QByteArray &plain : {QByteArray(""), QByteArray("x"), QByteArray(16, 'b'), samplePayload()}) {
        const auto enciphered = Encryption::AESEncryptWithPassphrase(plain);
        ASSERT_TRUE(enciphered);
        EXPECT_EQ(enciphered->size(), (plain.size() / 16 + 1) * 16) << "always one block of padding";
        EXPECT_EQ(*enciphered, opensslAes(passphrase, plain, true));
        const auto deciphered = Encryption::AESDecryptWithPassphrase(*enciphered);
        ASSERT_TRUE(deciphered);
        EXPECT_EQ(*deciphered, plain);
    }
    const QByteArray fromOpenssl = opensslAes(passphrase, "catalogue", true);
    EXPECT_EQ(Encryption::AESDecryptWithPassphrase(fromOpenssl), QByteArray("catalogue"));
}

TEST(Encryption, BuiltInPassphraseIsTenLettersAndDigits)
{
    const QString passphrase = CipherSettings::defaultPassphrase();
    EXPECT_EQ(passphrase.size(), 10);
    for (QChar c : passphrase)
        EXPECT_TRUE(c.unicode() < 128 && c.isLetterOrNumber());
}

TEST(Encryption, RefusesWhatIsNotValidCipherText)
{
    const QByteArray enciphered = *Encryption::AESEncryptWithPassphrase(samplePayload());
    EXPECT_FALSE(Encryption::AESDecryptWithPassphrase(enciphered.chopped(1))) << "length not a multiple of 16";
    EXPECT_FALSE(Encryption::AESDecryptWithPassphrase(QByteArray())) << "no block at all";

    // Wrong padding: a final block whose plain text ends in a padding byte
    // that is not repeated.
    const QByteArray badPadding =
        opensslAes(CipherSettings::defaultPassphrase(), QByteArray(15, 'p') + '\x03', true, false);
    ASSERT_EQ(badPadding.size(), 16);
    EXPECT_FALSE(Encryption::AESDecryptWithPassphrase(badPadding));

    // Another passphrase never yields the original bytes.
    const auto other = Encryption::AESDecryptWithPassphrase(enciphered, QStringLiteral("Other12345"));
    EXPECT_TRUE(!other || *other != samplePayload());
    // A passphrase that does not fit in the key is refused.
    EXPECT_FALSE(Encryption::AESEncryptWithPassphrase("x", QString(33, QLatin1Char('k'))));
    EXPECT_TRUE(Encryption::AESEncryptWithPassphrase("x", QString(32, QLatin1Char('k'))));
}
TEST(Encryption, PassphraseSettingOverridesTheBuiltInOne)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QByteArray plain("catalogue");
    const QByteArray withDefault = *Encryption::AESEncryptWithPassphrase(plain);

    defaults.setObject(QStringLiteral("Custom9876"), CipherSettings::settingKey());
    EXPECT_EQ(CipherSettings::passphrase(), QStringLiteral("Custom9876"));
    EXPECT_EQ(Encryption::AESEncryptWithPassphrase(plain),
              Encryption::AESEncryptWithPassphrase(plain, QStringLiteral("Custom9876")));
    EXPECT_NE(Encryption::AESEncryptWithPassphrase(plain), withDefault);

    // A setting of another kind, or an empty one, keeps the built-in passphrase.
    defaults.setObject(42, CipherSettings::settingKey());
    EXPECT_EQ(CipherSettings::passphrase(), CipherSettings::defaultPassphrase());
    defaults.setObject(QString(""), CipherSettings::settingKey());
    EXPECT_EQ(CipherSettings::passphrase(), CipherSettings::defaultPassphrase());
    defaults.removeObjectForKey(CipherSettings::settingKey());
    EXPECT_EQ(Encryption::AESDecryptWithPassphrase(withDefault), plain);
}
} // namespace

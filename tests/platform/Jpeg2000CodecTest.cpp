#include "Jpeg2000Codec.h"

#include "ImageCodec.h"
#include "TestSupport.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A soft diagonal gradient with a translucent right half.
QImage gradient(bool alpha)
{
    QImage image(40, 30, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 6, y * 8, 128, alpha && x >= 20 ? 100 : 255));
    return image;
}

// A raw codestream of one grey component (or three of colour) claiming
// side × side pixels in one tile of five wavelet levels (or as many as
// given), every packet empty: it decodes to flat grey.
QByteArray claimingCodestream(quint32 side, int levels = 5, int components = 1)
{
    QByteArray out("\xff\x4f", 2);
    const auto segment = [&out](quint16 marker, const QByteArray &body) {
        QByteArray head(4, '\0');
        qToBigEndian<quint16>(marker, head.data());
        qToBigEndian<quint16>(quint16(body.size() + 2), head.data() + 2);
        out += head + body;
    };
    QByteArray siz(36, '\0');
    for (const int at : {2, 6, 18, 22}) // image and tile size
        qToBigEndian<quint32>(side, siz.data() + at);
    qToBigEndian<quint16>(quint16(components), siz.data() + 34);
    for (int c = 0; c < components; ++c)
        siz += QByteArray("\7\1\1", 3); // 8 bits, no subsampling
    segment(0xff51, siz);
    QByteArray cod("\0\0\0\1\0\5\4\4\0\1", 10);
    cod[5] = char(levels);
    segment(0xff52, cod);
    segment(0xff5c, QByteArray(1, '\x40') + QByteArray(3 * levels + 1, '\x40'));
    QByteArray sot(8, '\0');
    sot[7] = 1;
    segment(0xff90, sot);
    return out + QByteArray("\xff\x93", 2) + QByteArray((levels + 1) * components, '\0') + QByteArray("\xff\xd9", 2);
}

} // namespace

TEST(Jpeg2000Codec, LosslessDataDecodesHereAndInOpenJpegsOwnTool)
{
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha);
        const QImage source = gradient(alpha);
        const QByteArray jp2 = Jpeg2000Codec::encode(source, 1.0, 300);
        EXPECT_DOUBLE_EQ(Jpeg2000Codec::resolution(jp2), 300);

        const QImage decoded = Jpeg2000Codec::decode(jp2);
        ASSERT_EQ(decoded.size(), source.size());
        EXPECT_EQ(decoded.pixel(3, 4), source.pixel(3, 4));
        EXPECT_EQ(decoded.pixel(30, 25), source.pixel(30, 25));
        EXPECT_DOUBLE_EQ(ImageCodec::resolution(decoded), 300);

        const QString dir = TestSupport::makeTempDir();
        QFile file(dir + QStringLiteral("/in.jp2"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jp2);
        file.close();
        const QString out = dir + QStringLiteral("/out.png");
        ASSERT_EQ(TestSupport::runProgram(QStringLiteral("opj_decompress"),
                                          {QStringLiteral("-i"), file.fileName(), QStringLiteral("-o"), out}),
                  0);
        const QImage theirs(out);
        ASSERT_EQ(theirs.size(), source.size());
        EXPECT_EQ(theirs.pixel(3, 4), source.pixel(3, 4));
        EXPECT_EQ(theirs.hasAlphaChannel(), alpha);
    }
}

TEST(Jpeg2000Codec, ResolutionBoxCarriesUncommonResolutions)
{
    for (const double dpi : {72.0, 96.0, 2400.0}) {
        const QByteArray jp2 = Jpeg2000Codec::encode(gradient(false), 0.6, dpi);
        EXPECT_NEAR(Jpeg2000Codec::resolution(jp2), dpi, dpi * 1e-4);
    }
    EXPECT_EQ(Jpeg2000Codec::resolution(Jpeg2000Codec::encode(gradient(false), 0.6, 0)), 0);
}

TEST(Jpeg2000Codec, CodestreamPromisingTooManyPixelsIsRefusedBeforeDecoding)
{
    const QByteArray jp2 = Jpeg2000Codec::encode(gradient(false), 1.0, 72);
    const qsizetype start = jp2.indexOf(QByteArray("\xff\x4f\xff\x51", 4));
    ASSERT_GT(start, 0);
    QByteArray codestream = jp2.mid(start);
    EXPECT_EQ(Jpeg2000Codec::decode(codestream).size(), QSize(40, 30));
    // Image and tile size in the SIZ segment: 50,000 × 50,000 pixels in one tile.
    for (const int offset : {8, 12, 24, 28})
        qToBigEndian<quint32>(50000, codestream.data() + offset);
    LogCapture log;
    EXPECT_TRUE(Jpeg2000Codec::decode(codestream).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("50000 × 50000 pixels refused")));
}

TEST(Jpeg2000Codec, TheLimitCountsEveryComponentsSamples)
{
    // 40 × 30 pixels: 3600 samples in colour, 4800 with alpha. The decoder
    // holds every sample of every component, so that is what the limit weighs.
    struct Case {
        bool alpha;
        qint64 pixelLimit;
        bool decoded;
    };
    const Case cases[] = {{false, 3600, true}, {false, 3599, false}, {true, 4800, true}, {true, 4799, false}};
    for (const Case &c : cases) {
        const QByteArray jp2 = Jpeg2000Codec::encode(gradient(c.alpha), 1.0, 72);
        EXPECT_EQ(Jpeg2000Codec::decode(jp2, c.pixelLimit).isNull(), !c.decoded) << c.alpha << " " << c.pixelLimit;
    }

    // A tiny codestream promising 10000 × 10000 pixels of four components:
    // within the pixel count, far beyond the memory that count stands for.
    const QByteArray jp2 = Jpeg2000Codec::encode(gradient(true), 1.0, 72);
    QByteArray codestream = jp2.mid(jp2.indexOf(QByteArray("\xff\x4f\xff\x51", 4)));
    for (const int offset : {8, 12, 24, 28})
        qToBigEndian<quint32>(10000, codestream.data() + offset);
    LogCapture log;
    EXPECT_TRUE(Jpeg2000Codec::decode(codestream).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("10000 × 10000 pixels refused")));
}

TEST(Jpeg2000Codec, TruncatedDataGivesANullImage)
{
    const QByteArray jp2 = Jpeg2000Codec::encode(gradient(false), 0.6, 72);
    for (const qsizetype length : {qsizetype(12), qsizetype(60), jp2.size() / 2})
        EXPECT_TRUE(Jpeg2000Codec::decode(jp2.left(length)).isNull()) << length;
}

// A picture decoded smaller takes the smallest of its resolution levels at
// least the size asked: a tiny codestream claiming 9999 × 9999 pixels, which
// takes 400 MB decoded whole, decodes at 625 × 625 in a few megabytes.
TEST(Jpeg2000Codec, ReducedLevelsDecodeALargeClaimInLittleMemory)
{
    const QByteArray codestream = claimingCodestream(9999);
    EXPECT_EQ(Jpeg2000Codec::pixelSize(codestream), QSize(9999, 9999));
    EXPECT_TRUE(TestSupport::passesWithinMemory(qint64(64) << 20, [&] {
        const QImage level = Jpeg2000Codec::decode(codestream, Jpeg2000Codec::kDefaultPixelLimit, QSize(500, 500));
        const QImage fitted = ImageCodec::decodeToFit(codestream, QSize(500, 400));
        return level.size() == QSize(625, 625) && qGray(level.pixel(300, 300)) == 128
               && fitted.size() == QSize(400, 400) && qGray(fitted.pixel(200, 200)) == 128;
    }));
    // Measured in a forked child, which must come before this process has
    // scaled a picture: Qt's image threads do not live on in a fork.
    // A level too large to decode within that gives way to the one below
    // it, brought up to the size: 6000 × 6000 asked at 3001 decodes the
    // 3000 level, not the 36 million samples above it.
    EXPECT_TRUE(TestSupport::passesWithinMemory(qint64(192) << 20, [&] {
        const QByteArray large = claimingCodestream(6000);
        return Jpeg2000Codec::decode(large, Jpeg2000Codec::kDefaultPixelLimit, QSize(3001, 3001)).size()
                   == QSize(3000, 3000)
               && ImageCodec::decodeToFit(large, QSize(3001, 3001)).size() == QSize(3001, 3001);
    }));
    // Without a level near the size asked, a picture that would take far
    // more than that is refused, not decoded whole: 5700 × 5700 pixels of
    // colour in one level take 500 MB and seconds; a smaller one decodes.
    EXPECT_TRUE(ImageCodec::decodeToFit(claimingCodestream(5700, 0, 3), QSize(500, 500)).isNull());
    EXPECT_EQ(ImageCodec::decodeToFit(claimingCodestream(1000, 0, 3), QSize(500, 500)).size(), QSize(500, 500));
    // A level beyond the ones the codestream holds is never asked for.
    EXPECT_EQ(Jpeg2000Codec::decode(claimingCodestream(1000), Jpeg2000Codec::kDefaultPixelLimit, QSize(1, 1)).size(),
              QSize(32, 32));
}

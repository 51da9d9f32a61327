#include "MyImage.h"
#include "PictureCache.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QString &path, const QColor &color)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TestSupport::pngBytes(QSize(10, 10), color));
    return path;
}

// A made picture of 100 × 100 pixels: 40 000 bytes.
PictureCache::Make square(int *made)
{
    return [made] {
        ++*made;
        QImage bitmap(100, 100, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::red);
        return MyImage::initWithTImage(bitmap);
    };
}

} // namespace

TEST(PictureCache, FileIsDecodedOnceUntilItChanges)
{
    PictureCache cache;
    const QString path = writeFile(TestSupport::makeTempDir() + QStringLiteral("/a.png"), Qt::red);
    const auto first = cache.decodedFile(path);
    ASSERT_TRUE(first->isValid());
    EXPECT_EQ(cache.decodedFile(path), first);
    EXPECT_EQ(cache.decodeCount(), 1);

    // Written again (later, and a different picture): decoded anew.
    writeFile(path, Qt::blue);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    file.close();
    const auto second = cache.decodedFile(path);
    EXPECT_EQ(cache.decodeCount(), 2);
    EXPECT_EQ(QColor(second->image().pixel(0, 0)), QColor(Qt::blue));

    // What cannot be read is answered without a picture and not kept.
    const QString gone = path + QStringLiteral(".gone");
    EXPECT_FALSE(cache.decodedFile(gone)->isValid());
    EXPECT_FALSE(cache.decodedFile(gone)->isValid());
    EXPECT_EQ(cache.decodeCount(), 4);
}

TEST(PictureCache, LeastRecentlyUsedGoFirstPastTheLimit)
{
    PictureCache cache(100000); // room for two squares
    int made = 0;
    cache.picture("a", square(&made));
    cache.picture("b", square(&made));
    cache.picture("a", square(&made)); // a is now the most recently used
    EXPECT_EQ(made, 2);
    cache.picture("c", square(&made));
    EXPECT_EQ(cache.heldBytes(), 80000);

    // b went; a and c stayed.
    made = 0;
    cache.picture("a", square(&made));
    cache.picture("c", square(&made));
    EXPECT_EQ(made, 0);
    cache.picture("b", square(&made));
    EXPECT_EQ(made, 1);
    EXPECT_LE(cache.heldBytes(), cache.byteLimit());

    // A picture let go while someone still shows it is found, not made again.
    std::shared_ptr<MyImage> shown = cache.picture("d", square(&made));
    cache.setByteLimit(0);
    made = 0;
    cache.picture("e", square(&made));
    EXPECT_EQ(cache.picture("d", square(&made)), shown);
    EXPECT_EQ(made, 1);
    // Nothing made without pixels is kept.
    cache.picture("f", [] { return std::make_shared<MyImage>(); });
    cache.picture("f", square(&made));
    EXPECT_EQ(made, 2);
}

/*
 * Exercises the file helpers of QarUtils on real files: free names, counts and listings, stored
 * image paths, and the numbers from tickCount(). The first three tests build a temporary tree with
 * TestSupport and then compare whole paths or counts, so the order of touchFile() calls and checks
 * matters. The path test also points the process-wide TESSALY_RESOURCES variable at its own folder
 * for as long as it runs.
 */
#include "QarUtils.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>


// The answer depends on what is on disk at the time of the call, so each file is created before
// the next query. The number goes before the extension, or at the end of a name that has none.
TEST(QarUtilsFiles, FreeNamesCountUpInParentheses)
{
    const QString dir = TestSupport::makeTempDir();
    const QString png = dir + "/a/b.png";
    EXPECT_EQ(QarUtils::getNotExistFileName(png), png);
    TestSupport::touchFile(png);
    EXPECT_EQ(QarUtils::getNotExistFileName(png), dir + "/a/b(1).png");
    TestSupport::touchFile(dir + "/a/b(1).png");
    EXPECT_EQ(QarUtils::getNotExistFileName(png), dir + "/a/b(2).png");
    TestSupport::touchFile(dir + "/a/plain");
    EXPECT_EQ(QarUtils::getNotExistFileName(dir + "/a/plain"), dir + "/a/plain(1)");
}

TEST(QarUtilsFiles, ScansTreatCaseAndHiddenEntriesAsDocumented)
{
    const QString dir = TestSupport::makeTempDir();
    TestSupport::touchFile(dir + "/a.png");
    TestSupport::touchFile(dir + "/b.PNG");
    TestSupport::touchFile(dir + "/.hidden/c.png");
    TestSupport::touchFile(dir + "/sub/d.txt");
    // A link back up the tree must not make the scans run forever.
    QFile::link(dir, dir + "/sub/loop");

    // Counting compares the extension as written with the lower-cased argument.
    EXPECT_EQ(QarUtils::existDirectoryFiles(dir, "PNG", false), 1);
    // With no extension given, a.png, b.PNG and sub/d.txt count; the file under .hidden and the
    // loop link do not.
    EXPECT_EQ(QarUtils::existDirectoryFiles(dir, QString(), false), 3);
    EXPECT_EQ(QarUtils::existDirectoryFiles(dir, QString(), true), 1);
    EXPECT_EQ(QarUtils::existDirectoryFiles(dir + "/missing", QString(), false), 0);

    // Listing compares both in lower case and includes hidden folders.
    QStringList listed = QarUtils::scanDirectoryFilesExt(dir, "PNG");
    // Sorted so that the check does not depend on the order in which the folder is read.
    listed.sort();
    EXPECT_EQ(listed, QStringList({dir + "/.hidden/c.png", dir + "/a.png", dir + "/b.PNG"}));
    // The three images, the hidden one included, plus sub/d.txt; the loop link adds nothing.
    EXPECT_EQ(QarUtils::scanDirectoryFiles(dir).size(), 4);

    QList<QUrl> images = QarUtils::scanURLIgnoringExtras(QUrl::fromLocalFile(dir));
    QStringList imagePaths;
    for (const QUrl &url : images)
        imagePaths.append(url.toLocalFile());
    imagePaths.sort();
    EXPECT_EQ(imagePaths, QStringList({dir + "/a.png", dir + "/b.PNG"}));

    // Names come back without folder or extension, and b.PNG matches "png".
    QStringList names = QarUtils::scanFolderFilesByExt(dir, QStringList{"png"});
    names.sort();
    EXPECT_EQ(names, QStringList({"a", "b"}));
    // No list takes every entry; an empty list takes none.
    names = QarUtils::scanFolderFilesByExt(dir);
    names.sort();
    EXPECT_EQ(names, QStringList({".hidden", "a", "b", "sub"}));
    EXPECT_TRUE(QarUtils::scanFolderFilesByExt(dir, QStringList()).isEmpty());
    // A path to a file, not a folder, gives an empty list even though its extension is in the
    // list.
    EXPECT_TRUE(QarUtils::scanFolderFilesByExt(dir + "/a.png", QStringList{"png"}).isEmpty());
}

TEST(QarUtilsFiles, StoredImagePathsResolveAgainstTheResources)
{
    const QByteArray savedResources = qgetenv("TESSALY_RESOURCES");
    const QString resources = TestSupport::makeTempDir();
    qputenv("TESSALY_RESOURCES", QFile::encodeName(resources));
    // The path is only put together here; the file is created two lines further down.
    const QString image = QarUtils::getBandleResoursePath("Data/Images", "testimage", "png");
    EXPECT_EQ(image, resources + "/Data/Images/testimage.png");
    TestSupport::touchFile(image);

    bool isBundle = false;
    EXPECT_EQ(QarUtils::fullPathFromRelativePath("/Data/Images/testimage.png", &isBundle), QDir::cleanPath(image));
    EXPECT_TRUE(isBundle);
    // The way back: the resource folder is cut off and the leading slash stays, giving the form
    // that fullPathFromRelativePath() took above.
    EXPECT_EQ(QarUtils::pathToBandleResoursePath(image), "/Data/Images/testimage.png");
    EXPECT_TRUE(QarUtils::isPathIsBandleResoursePath(image));

    EXPECT_EQ(QarUtils::fullPathFromRelativePath("/home/u/own.png", &isBundle), "/home/u/own.png");
    EXPECT_FALSE(isBundle);
    // A miss can still set isBundle, so callers have to test the returned path for null as well.
    EXPECT_TRUE(QarUtils::fullPathFromRelativePath("nosuch.png", &isBundle).isNull());
    EXPECT_TRUE(isBundle);
    // A file at the root has the folder "/": looked up at the top of the
    // resources, and kept as the user's own path when they lack it.
    TestSupport::touchFile(resources + "/top.png");
    EXPECT_EQ(QarUtils::fullPathFromRelativePath("/top.png", &isBundle), QDir::cleanPath(resources + "/top.png"));
    EXPECT_TRUE(isBundle);
    EXPECT_EQ(QarUtils::fullPathFromRelativePath("/x.png", &isBundle), "/x.png");
    EXPECT_FALSE(isBundle);
    // A stored path may not climb out of the resources.
    EXPECT_EQ(QarUtils::fullPathFromRelativePath("/../../etc/passwd", &isBundle), "/../../etc/passwd");
    EXPECT_FALSE(isBundle);

    // EXPECT checks carry on after a failure, so this line is still reached; an ASSERT above it
    // would return early and leave the variable changed for later tests.
    qputenv("TESSALY_RESOURCES", savedResources);
}

TEST(QarUtilsFiles, IdentifiersNeverRepeatNorDecreaseAcrossThreads)
{
    // One list per thread, so the appends need no lock; the lists are read here only after wait().
    QList<double> ids[8];
    QList<QThread *> threads;
    for (auto &list : ids) {
        threads.append(QThread::create([&list] {
            for (int i = 0; i < 500; ++i)
                list.append(QarUtils::tickCount());
            for (qsizetype i = 1; i < list.size(); ++i)
                EXPECT_LT(list[i - 1], list[i]);
        }));
    }
    // Started only once all are created, so that their calls to tickCount() can overlap.
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    QSet<double> all;
    for (const auto &list : ids) {
        for (double id : list)
            all.insert(id);
    }
    // 8 threads times 500 numbers; a set drops duplicates, so a single repeat between threads
    // would make it smaller.
    EXPECT_EQ(all.size(), 4000);
}

#include "DocumentFixture.h"

#include "FileNodeWriter.h"
#include "ImageCache.h"
#include "MyImage.h"
#include "OnlyImage.h"
#include "UndoManager.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A saved package, and the document that now holds other content.
class DocumentSave : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        fill(document);
        package = path(QStringLiteral("Kept.qvxdvd"));
        QString error;
        ASSERT_TRUE(document.saveToURL(package, &error)) << error.toStdString();
        saved = topOf(document);
        // A change the failed saves try to store.
        DocElement *content = document.curDocElement();
        content->removeDesignItem(content->getDesignItemByIndex(0));
        document.updateChangeCount(PlatformDocument::ChangeDone);
        ASSERT_NE(topOf(document), saved);
    }

    void expectOldPackageOpens()
    {
        Document reopened;
        QString error;
        ASSERT_TRUE(reopened.readDocumentAt(package, &error)) << error.toStdString();
        EXPECT_EQ(topOf(reopened), saved);
    }

    // Puts the picture into the first frame of the document; its identifier.
    double placePicture(const QImage &picture)
    {
        DocElement *content = document.curDocElement();
        const double imageId = content->getImageCache()->addMyImage(MyImage::initWithTImage(picture));
        content->getDesignItemByIndex(0)->getFramesArray().first()->setImageID1(imageId);
        return imageId;
    }

    // A square picture of random pixels, which no encoding makes smaller.
    static QImage noise(int side)
    {
        QImage picture(side, side, QImage::Format_ARGB32);
        for (int y = 0; y < side; ++y)
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(picture.scanLine(y)), side);
        return picture;
    }

    // What stands in the package's folder, hidden entries too.
    std::string namesBeside() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ').toStdString();
    }

    Document document;
    QString package;
    PlistDictionary saved;
};

TEST_F(DocumentSave, AFailedSaveIsShownAndTheDocumentStaysUnsaved)
{
    // A package whose folder cannot be made: a file stands where it should be.
    writeFile(path(QStringLiteral("blocker")), "x");
    prompts.savePath = path(QStringLiteral("blocker/Elsewhere.qvxdvd"));
    EXPECT_FALSE(document.saveDocumentAs());
    ASSERT_EQ(prompts.alerts.size(), 1);
    EXPECT_TRUE(prompts.alerts[0].message.contains(QStringLiteral("could not be saved")));
    EXPECT_FALSE(prompts.alerts[0].text.isEmpty());
    EXPECT_TRUE(document.isDocumentEdited());
    EXPECT_TRUE(document.curDocElement()->isDirty());
    EXPECT_EQ(document.fileName(), package);
}

TEST_F(DocumentSave, ASaveIntoAReadOnlyFolderKeepsTheOldPackage)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    bool savedAnyway = true;
    const bool bound = TestSupport::withFilePermissionsBinding([&] { savedAnyway = document.saveDocument(); });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    if (!bound)
        GTEST_SKIP() << "could not set the superuser's rights aside";
    EXPECT_FALSE(savedAnyway);
    ASSERT_EQ(prompts.alerts.size(), 1);
    EXPECT_TRUE(document.isDocumentEdited());
    expectOldPackageOpens();
}

TEST_F(DocumentSave, ASaveKilledHalfwayKeepsTheOldPackage)
{
    // A picture of noise makes the package large enough to be caught
    // while it is written.
    placePicture(noise(2400));

    // The package is made here; the child only writes it, for a child of a
    // process with threads may not draw (Qt's painting threads are not in it).
    QString error;
    const std::shared_ptr<FileNode> made = document.fileWrapperOfType(Document::kExtension, &error);
    ASSERT_TRUE(made) << error.toStdString();
    const std::string before = namesBeside();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileNodeWriter::writeAtomically(*made, package, nullptr);
        ::_exit(0);
    }
    // Kill the child as soon as the new package appears beside the old one.
    bool caught = false;
    bool reaped = false;
    int status = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        if (namesBeside() != before) {
            caught = ::kill(child, SIGKILL) == 0;
            break;
        }
        if (::waitpid(child, &status, WNOHANG) == child) {
            reaped = true;
            break;
        }
        QThread::usleep(200);
    }
    if (!reaped) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(caught) << "the save ended before it could be interrupted";
    EXPECT_TRUE(WIFSIGNALED(status));
    expectOldPackageOpens();
    // Opening it cleared away what the killed save left beside it.
    EXPECT_EQ(namesBeside(), before);
}

TEST_F(DocumentSave, ALargePictureOfFewColoursSavesAndOpensAgain)
{
    // 81 million pixels: inside the picture limit, over 300 MB as plain pixels.
    QImage picture(9000, 9000, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(500, 500, 8000, 3000), QColor(30, 80, 200));
        painter.setBrush(QColor(240, 180, 0, 160));
        painter.drawEllipse(QRect(1000, 2000, 7000, 6500));
    }
    const double imageId = placePicture(picture);
    QString error;
    ASSERT_TRUE(document.saveToURL(package, &error)) << error.toStdString();
    EXPECT_LT(QFileInfo(package + QStringLiteral("/docz")).size(), qint64(64) << 20);

    Document reopened;
    ASSERT_TRUE(reopened.readDocumentAt(package, &error)) << error.toStdString();
    const auto stored = reopened.curDocElement()->getImageCache()->getImageByID(imageId);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getCGImage().size(), picture.size());
}

TEST_F(DocumentSave, ADocumentTooLargeToOpenAgainIsNotSaved)
{
    // 67 million pixels of noise: no encoding brings them under what a
    // document may hold.
    placePicture(noise(8192));
    const std::string before = namesBeside();
    EXPECT_FALSE(document.saveDocument());
    ASSERT_EQ(prompts.alerts.size(), 1);
    EXPECT_TRUE(prompts.alerts[0].message.contains(QStringLiteral("could not be saved")));
    EXPECT_TRUE(prompts.alerts[0].text.contains(QStringLiteral("too large"))) << prompts.alerts[0].text.toStdString();
    EXPECT_TRUE(document.isDocumentEdited());
    EXPECT_EQ(namesBeside(), before);
    expectOldPackageOpens();
}

} // namespace

#include "DocumentFixture.h"

#include "ImageCache.h"
#include "MyImage.h"
#include "UndoManager.h"

#include <QElapsedTimer>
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
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    EXPECT_FALSE(document.saveDocument());
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ASSERT_EQ(prompts.alerts.size(), 1);
    EXPECT_TRUE(document.isDocumentEdited());
    expectOldPackageOpens();
}

TEST_F(DocumentSave, ASaveKilledHalfwayKeepsTheOldPackage)
{
    // A picture of noise makes the package large enough to be caught
    // while it is written.
    QImage noise(2400, 2400, QImage::Format_ARGB32);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random->generate() | 0xff000000u;
    }
    DocElement *content = document.curDocElement();
    const double imageId = content->getImageCache()->addMyImage(MyImage::initWithTImage(noise));
    content->getDesignItemByIndex(0)->getFramesArray().first()->setImageID1(imageId);

    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        document.saveToURL(package, nullptr);
        ::_exit(0);
    }
    // Kill the child as soon as the new package appears beside the old one.
    bool caught = false;
    bool reaped = false;
    int status = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        if (QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) != before) {
            caught = ::kill(child, SIGKILL) == 0;
            break;
        }
        if (::waitpid(child, &status, WNOHANG) == child) {
            reaped = true;
            break;
        }
        QThread::usleep(200);
    }
    if (!reaped)
        ::waitpid(child, &status, 0);
    ASSERT_TRUE(caught) << "the save ended before it could be interrupted";
    EXPECT_TRUE(WIFSIGNALED(status));
    expectOldPackageOpens();
}

} // namespace

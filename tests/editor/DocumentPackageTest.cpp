/*
 * Saves documents as packages, reads them back, and checks what a good, odd or broken package does
 * to the document that reads it. The tests either let saveToURL write the package or lay out its
 * entries by hand: doc holds a binary property list, docz the same gzipped. Reading goes through
 * readDocumentAt, through a DocumentController or, for bytes without a package, through
 * readFromData. Documents are compared by the dictionary that topOf gives, so a refused read has
 * to leave that dictionary equal to the one taken before it.
 */
#include "DocumentFixture.h"

#include "DocumentController.h"
#include "UndoManager.h"

#include <QProcess>
#include <QStandardPaths>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using DocumentPackage = DocumentTest;

TEST_F(DocumentPackage, RoundTripGivesTheSameDocumentWithNothingToUndo)
{
    Document original;
    fill(original);
    const QString package = path(QStringLiteral("Round trip.qvxdvd"));
    QString error;
    ASSERT_TRUE(original.saveToURL(package, &error)) << error.toStdString();
    EXPECT_FALSE(original.isDocumentEdited());
    EXPECT_FALSE(original.curDocElement()->isDirty());
    EXPECT_EQ(original.fileName(), package);
    EXPECT_EQ(original.displayName(), QStringLiteral("Round trip"));
    // entryList sorts by name and the whole list is compared, so one more visible file in the
    // package would fail this.
    EXPECT_EQ(QDir(package).entryList(QDir::Files), (QStringList{QStringLiteral("docz"), QStringLiteral("preview")}));

    // The top dictionary holds exactly its three keys.
    const std::optional<QByteArray> plist = Compression::gzipInflate(readFile(package + QStringLiteral("/docz")));
    ASSERT_TRUE(plist);
    const PlistValue top = PlistSerialization::propertyListWithData(*plist);
    ASSERT_TRUE(top.isDictionary());
    EXPECT_EQ(top.toDictionary().keys(),
              (QStringList{QStringLiteral("00"), QStringLiteral("AppVersion"), QStringLiteral("DocElement")}));

    Document reopened;
    ASSERT_TRUE(reopened.readDocumentAt(package, &error)) << error.toStdString();
    // Nothing but the package passes between the two documents, so equal dictionaries show that
    // neither writing nor reading lost anything topOf covers.
    EXPECT_EQ(topOf(reopened), topOf(original));
    EXPECT_EQ(reopened.curDocElement()->getDesignItems().size(), 2);
    EXPECT_FALSE(reopened.undoManager()->canUndo());
    EXPECT_FALSE(reopened.isDocumentEdited());
    EXPECT_FALSE(reopened.curDocElement()->isDirty());

    // Independent readers: Python's plistlib and OpenJPEG's decoder.
    QByteArray keys;
    // With -c, sys.argv[1] is the first argument after the script, here the path of docz. print
    // puts a space between its two values, so three sorted keys and two design items give
    // "00,AppVersion,DocElement 2".
    ASSERT_EQ(TestSupport::runProgram(
                  QStringLiteral("python3"),
                  {QStringLiteral("-c"),
                   QStringLiteral("import gzip,plistlib,sys\n"
                                  "d=plistlib.loads(gzip.decompress(open(sys.argv[1],'rb').read()))\n"
                                  "print(','.join(sorted(d)), len(d['DocElement']['DI']))"),
                   package + QStringLiteral("/docz")},
                  &keys),
              0);
    EXPECT_EQ(keys.trimmed(), QByteArray("00,AppVersion,DocElement 2"));

    // Looked up last, so that without the decoder the checks above have still run before the test
    // is skipped.
    const QString decoder = QStandardPaths::findExecutable(QStringLiteral("opj_decompress"));
    if (decoder.isEmpty())
        GTEST_SKIP() << "opj_decompress is not installed";
    // The preview entry has no extension, while the decoder goes by the extensions of its file
    // names, so it gets a copy ending in .jp2 and a target ending in .png.
    const QString jp2 = path(QStringLiteral("preview.jp2"));
    const QString png = path(QStringLiteral("preview.png"));
    ASSERT_TRUE(QFile::copy(package + QStringLiteral("/preview"), jp2));
    ASSERT_EQ(TestSupport::runProgram(decoder, {QStringLiteral("-i"), jp2, QStringLiteral("-o"), png}), 0);
    const QImage decoded(png);
    EXPECT_FALSE(decoded.isNull());
    EXPECT_GT(decoded.width(), 10);
}

TEST_F(DocumentPackage, PlainDocEntryIsReadBeforeDocz)
{
    Document plain;
    fill(plain);
    // Left unfilled, so that the two entries differ and the count of two design items tells which
    // one was read.
    Document other;
    const QString package = path(QStringLiteral("Both.qvxdvd"));
    writeFile(package + QStringLiteral("/doc"), binaryPlist(topOf(plain)));
    writeFile(package + QStringLiteral("/docz"), Compression::gzipDeflate(binaryPlist(topOf(other))));
    Document reopened;
    QString error;
    ASSERT_TRUE(reopened.readDocumentAt(package, &error)) << error.toStdString();
    EXPECT_EQ(reopened.curDocElement()->getDesignItems().size(), 2);
}

TEST_F(DocumentPackage, ADictionaryWithoutContentOpensAndLeavesTheContent)
{
    Document document;
    fill(document);
    const PlistDictionary before = topOf(document);
    const QString package = path(QStringLiteral("Empty top.qvxdvd"));
    // The dictionary is valid but lacks DocElement. Reading it counts as success, yet the content
    // the document already had must stay.
    PlistDictionary top;
    top.insert(QStringLiteral("00"), PlistValue::integer(1));
    writeFile(package + QStringLiteral("/docz"), Compression::gzipDeflate(binaryPlist(top)));
    QString error;
    EXPECT_TRUE(document.readDocumentAt(package, &error));
    EXPECT_EQ(topOf(document), before);
    EXPECT_FALSE(document.curDocElement()->isDirty());
}

TEST_F(DocumentPackage, NewDocumentStartsInStep1AndASavedOneReopensInStep2)
{
    Document fresh;
    fresh.initAfterApplicationLoad();
    EXPECT_EQ(fresh.step(), Document::kStepTemplates);

    fill(fresh);
    const QString package = path(QStringLiteral("Steps.qvxdvd"));
    ASSERT_TRUE(fresh.saveToURL(package, nullptr));
    Document reopened;
    ASSERT_TRUE(reopened.readDocumentAt(package, nullptr));
    // The step is chosen by this call, so it has to follow the read.
    reopened.initAfterApplicationLoad();
    EXPECT_EQ(reopened.step(), Document::kStepEditor);
}

// Each bad package fails to open with a message naming what is wrong, and
// neither a new window nor any open document comes of it.
TEST_F(DocumentPackage, BadPackagesFailWithAClearMessageAndChangeNothing)
{
    // A complete, valid property list: the cases that use it are wrong only in what surrounds it.
    const QByteArray goodPlist = [] {
        Document document;
        return binaryPlist(document.writeDictionary());
    }();
    // A gzip header takes at least ten bytes, so twenty keep a recognisable start and break off
    // long before the end.
    const QByteArray truncated = Compression::gzipDeflate(goodPlist).left(20);
    // The name serves as trace text and as file name, make puts the bad package at the path it is
    // given, and reason is a part of the text the alert must show.
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
        const char *reason;
    } cases[] = {
        {"no entries", [&](const QString &p) { writeFile(p + QStringLiteral("/preview"), "x"); },
         "holds no document data"},
        {"empty docz", [&](const QString &p) { writeFile(p + QStringLiteral("/docz"), QByteArray()); },
         "is empty"},
        {"truncated docz", [&](const QString &p) { writeFile(p + QStringLiteral("/docz"), truncated); },
         "is damaged"},
        {"not gzip", [&](const QString &p) { writeFile(p + QStringLiteral("/docz"), "plain words"); },
         "is damaged"},
        {"not a plist",
         [&](const QString &p) { writeFile(p + QStringLiteral("/docz"), Compression::gzipDeflate("plain words")); },
         "not a property list"},
        {"not a dictionary",
         [&](const QString &p) {
             // Sound gzip around a sound property list whose root is an array, so only the check
             // of the root's type can refuse it.
             writeFile(p + QStringLiteral("/docz"),
                       Compression::gzipDeflate(binaryPlist(PlistValue(PlistArray{PlistValue(1.0)}))));
         },
         "holds no dictionary"},
        {"regular file", [&](const QString &p) { writeFile(p, goodPlist); }, "not a document package"},
        {"missing", [](const QString &) {}, "does not exist"},
        {"nested 200 deep",
         [&](const QString &p) {
             // The document data is good here; only the 200 folders inside one another can make
             // the package fail.
             writeFile(p + QStringLiteral("/docz"), Compression::gzipDeflate(goodPlist));
             ASSERT_TRUE(QDir().mkpath(p + QStringLiteral("/d").repeated(200)));
         },
         "nested"},
    };

    DocumentController controller;
    // The seeding document is destroyed when the lambda returns, so the controller opens a package
    // that no other document holds.
    Document *open = controller.openDocument([&] {
        Document seed;
        fill(seed);
        const QString package = path(QStringLiteral("Good.qvxdvd"));
        seed.saveToURL(package, nullptr);
        return package;
    }());
    ASSERT_TRUE(open);
    const PlistDictionary openTop = topOf(*open);
    const QString openFile = open->fileName();

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = path(QString::fromLatin1(c.name) + QStringLiteral(".qvxdvd"));
        c.make(package);
        // The alerts of earlier cases would otherwise add up and break the count of one.
        prompts.alerts.clear();
        EXPECT_EQ(controller.openDocument(package), nullptr);
        ASSERT_EQ(prompts.alerts.size(), 1);
        EXPECT_TRUE(prompts.alerts[0].message.contains(QStringLiteral("could not be opened")));
        EXPECT_TRUE(prompts.alerts[0].text.contains(QString::fromLatin1(c.reason)))
            << prompts.alerts[0].text.toStdString();
        EXPECT_EQ(controller.documents().size(), 1);

        // Reading it into the open document leaves that document whole.
        QString error;
        // The same package by the second route: no controller is involved, so the reason comes
        // back in error instead of an alert.
        EXPECT_FALSE(open->readDocumentAt(package, &error));
        EXPECT_EQ(topOf(*open), openTop);
        EXPECT_EQ(open->fileName(), openFile);
    }
}

// Why a document fails to open for a user without the superuser's rights:
// for the superuser, found in a child process that gave them up. Null when
// that cannot be done.
QString openFailureWithoutPrivileges(Document &document, const QString &package)
{
    QString error;
    // File modes do not hold back the superuser, so only an ordinary user can try the package in
    // this process.
    if (::geteuid() != 0) {
        EXPECT_FALSE(document.readDocumentAt(package, &error));
        return error;
    }
    // The child has its own copy of memory, so its error text can come back only through the pipe.
    int channel[2];
    if (::pipe(channel) != 0)
        return QString();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const uid_t nobody = 65534;
        // The groups go first and the user last, for after setuid the process could no longer
        // change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        // A read that wrongly succeeds sends "opened", which fails the caller's comparison instead
        // of looking like a skipped check.
        const QByteArray text = document.readDocumentAt(package, &error) ? QByteArray("opened") : error.toUtf8();
        // _exit ends the child at once, without the parent's exit handlers or a second flush of
        // its buffered output.
        const bool written = ::write(channel[1], text.constData(), size_t(text.size())) == text.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray text;
    char buffer[512];
    // The loop ends when no write end is left open, which is why the parent closed its own above.
    // Reading before waitpid keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Any exit status but 0 gives null: 2 for rights that could not be given up, 1 for text not
    // fully written.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromUtf8(text) : QString();
}

TEST_F(DocumentPackage, ADocumentInAFolderThatCannotBeEnteredIsRefusedNotMissing)
{
    Document seed;
    fill(seed);
    const QString locked = path(QStringLiteral("locked"));
    const QString inside = locked + QStringLiteral("/Inside.qvxdvd");
    const QString unreadable = path(QStringLiteral("Unreadable.qvxdvd"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(seed.saveToURL(inside, nullptr));
    ASSERT_TRUE(seed.saveToURL(unreadable, nullptr));
    // ASSERT_EQ returns from the function it stands in without a value, so the lambda must return
    // void.
    const auto setMode = [](const QString &file, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    };
    // Others may pass through the test's folder, but neither enter the
    // locked folder nor list the unreadable package.
    setMode(folder, 0711);
    // Without the execute bit no name inside a folder can be reached, even by its owner.
    setMode(locked, 0600);
    // The owner may enter the package but not list it; others may do neither.
    setMode(unreadable, 0300);
    Document document;
    const QString insideReason = openFailureWithoutPrivileges(document, inside);
    const QString packageReason = openFailureWithoutPrivileges(document, unreadable);
    // The modes are put back before anything can skip or fail, so the folders can be entered and
    // removed again.
    setMode(locked, 0755);
    setMode(unreadable, 0755);
    setMode(folder, 0700);
    if (insideReason.isNull() || packageReason.isNull())
        GTEST_SKIP() << "could not give up the superuser's rights";
    EXPECT_TRUE(packageReason.contains(QStringLiteral("Permission denied"))) << packageReason.toStdString();
    // Both obstacles must give the same words; a folder that cannot be entered must not pass for a
    // missing package.
    EXPECT_EQ(insideReason.toStdString(), packageReason.toStdString());
}

TEST_F(DocumentPackage, FlatDataReadsOnlyWhatIsADocument)
{
    Document source;
    fill(source);
    const QByteArray data = source.dataOfType(Document::kExtension, nullptr);
    ASSERT_FALSE(data.isEmpty());

    Document target;
    fill(target);
    // One item fewer than the source, so the successful read at the end has something to change.
    target.curDocElement()->removeDesignItem(target.curDocElement()->getDesignItemByIndex(0));
    const PlistDictionary before = topOf(target);
    // The three fail at different points: no gzip at all, gzip around something that is no
    // property list, and no bytes.
    for (const QByteArray &bad : {QByteArray("garbage"), Compression::gzipDeflate("garbage"), QByteArray()}) {
        QString error;
        EXPECT_FALSE(target.readFromData(bad, Document::kExtension, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(topOf(target), before);
    }
    // The same target still takes good data after three refusals.
    EXPECT_TRUE(target.readFromData(data, Document::kExtension, nullptr));
    EXPECT_EQ(topOf(target), topOf(source));
}

} // namespace

/*
 * Exercises a package that is a folder on disk, edited as a tree in memory and saved as a whole.
 * Opening reads the folder into nodes, or creates it; adding, removing and entering directories
 * change the tree alone, relative to a current directory; write() then replaces the folder on
 * disk. Most tests therefore follow the order open, edit, write, and then look at the disk with
 * helpers that do not go through the package code. The others cover what must hold when a step
 * fails: an error code is set, the old package stays whole, nothing is left beside it, and links,
 * odd names and size limits are respected.
 */
#include "FileNodeReader.h"
#include "FileNodeWriter.h"
#include "QarWrapper.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A file that cannot be opened gives a null array, which compares equal to an empty one. The tests
// compare with non-empty bytes, so a missing file still fails them.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent folder must exist. A failed assertion leaves this helper but not the test that called
// it. The file is closed on return, so the bytes can be read back at once.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The contents of a file named by raw bytes; null when it cannot be read.
QByteArray rawFileContents(const QByteArray &path)
{
    // Goes straight to the system call, because a name that is not valid text cannot pass through
    // a QString unchanged.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    // Starts as empty but not null, so that an empty file differs from one that could not be
    // opened.
    QByteArray contents("");
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        contents.append(buffer, n);
    ::close(fd);
    return contents;
}

void writeRawFile(const QByteArray &path, const QByteArray &bytes)
{
    // O_EXCL makes the call fail if the name already exists, so a test cannot overwrite an entry
    // by mistake.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
}

// The names in a folder, hidden ones included.
QStringList folderNames(const QString &path)
{
    // Hidden is needed to see the dot-named folders that a write uses, and System to see broken
    // links. QDir sorts by name, so short expected lists can be written out in order.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(QarWrapper, LifecycleOnDisk)
{
    // Neither "missing" nor "parent" exists yet, so opening has to create the whole chain.
    const QString package = TestSupport::makeTempDir() + QStringLiteral("/missing/parent/doc.tlp");

    auto wrapper = QarWrapper::initWithPath(package);
    // Opening creates the parent folders and an empty package at once.
    EXPECT_EQ(wrapper->getErrorCode(), 0);
    EXPECT_TRUE(wrapper->getErrorDescription().isNull());
    EXPECT_TRUE(QFileInfo(package).isDir());
    EXPECT_EQ(wrapper->getPath(), package);

    EXPECT_TRUE(wrapper->addData("first", QStringLiteral("docz")));
    EXPECT_TRUE(wrapper->addData("second", QStringLiteral("docz"))); // replaces
    // A null array counts as no data and is refused, while the empty but non-null one on the next
    // line is stored as an entry of zero bytes.
    EXPECT_FALSE(wrapper->addData(QByteArray(), QStringLiteral("docz")));
    EXPECT_TRUE(wrapper->addData(QByteArray(""), QStringLiteral("empty")));
    EXPECT_TRUE(wrapper->addData("gone", QStringLiteral("removed")));
    EXPECT_TRUE(wrapper->removeKey(QStringLiteral("removed")));
    // The first call removed the entry, so the second finds nothing and says so.
    EXPECT_FALSE(wrapper->removeKey(QStringLiteral("removed")));
    EXPECT_EQ(wrapper->readData(QStringLiteral("docz")), QByteArray("second"));
    EXPECT_TRUE(wrapper->readData(QStringLiteral("nothing")).isNull());

    // A regular file is not a directory to enter, but activating replaces it.
    EXPECT_TRUE(wrapper->addData("file", QStringLiteral("images")));
    // The two ways of entering a directory differ on a regular file: setDirectory() fails and
    // stays where it was, while activateDirectory() puts a new directory in the file's place.
    EXPECT_FALSE(wrapper->setDirectory(QStringLiteral("images")));
    EXPECT_TRUE(wrapper->isExistFile(QStringLiteral("docz"))) << "current directory kept";
    EXPECT_TRUE(wrapper->activateDirectory(QStringLiteral("images")));
    EXPECT_TRUE(wrapper->addData("png", QStringLiteral("a.png")));
    // Names are looked up in the current directory, so without this step the checks below would
    // search inside "images" itself.
    wrapper->setRoot();
    EXPECT_TRUE(wrapper->isExistFolder(QStringLiteral("images")));
    EXPECT_FALSE(wrapper->isExistFile(QStringLiteral("images")));
    EXPECT_TRUE(wrapper->activateDirectory(QStringLiteral("images"))); // enters the existing one
    EXPECT_TRUE(wrapper->isExistFile(QStringLiteral("a.png")));
    wrapper->setRoot();

    ASSERT_TRUE(wrapper->write());
    EXPECT_EQ(wrapper->getErrorCode(), 0);
    EXPECT_EQ(fileContents(package + QStringLiteral("/docz")), QByteArray("second"));
    EXPECT_EQ(fileContents(package + QStringLiteral("/images/a.png")), QByteArray("png"));
    // The listing includes hidden names, so a temporary folder forgotten by write() would show up
    // here.
    EXPECT_EQ(folderNames(QFileInfo(package).absolutePath()), QStringList{QStringLiteral("doc.tlp")})
        << "nothing is left beside the package";

    // Read back by a second package object and by the one-shot read.
    auto reopened = QarWrapper::initWithPath(package);
    EXPECT_EQ(reopened->getErrorCode(), 0);
    EXPECT_EQ(reopened->readData(QStringLiteral("docz")), QByteArray("second"));
    const QByteArray empty = reopened->readData(QStringLiteral("empty"));
    EXPECT_TRUE(empty.isEmpty() && !empty.isNull()) << "an empty entry is not a missing one";
    EXPECT_TRUE(reopened->setDirectory(QStringLiteral("images")));
    EXPECT_EQ(reopened->readData(QStringLiteral("a.png")), QByteArray("png"));
    EXPECT_EQ(QarWrapper::readData(package, QStringLiteral("docz")), QByteArray("second"));
    // The name exists but is a folder, which has no data of its own.
    EXPECT_TRUE(QarWrapper::readData(package, QStringLiteral("images")).isNull());

    // A write replaces the whole package: removed entries leave the disk.
    reopened->setRoot();
    // Removing a directory takes its contents along: a.png is never removed by itself, yet the
    // whole folder is gone after the write.
    EXPECT_TRUE(reopened->removeKey(QStringLiteral("images")));
    ASSERT_TRUE(reopened->write());
    EXPECT_FALSE(QFileInfo::exists(package + QStringLiteral("/images")));
    EXPECT_EQ(folderNames(package), (QStringList{QStringLiteral("docz"), QStringLiteral("empty")}));
}

TEST(QarWrapper, RefusesNamesThatAreNotPlainFileNames)
{
    // The package lives in memory, so these refusals come from the name check and not from a file
    // system.
    auto wrapper = QarWrapper::initDirectoryWithFileWrappers({});
    // Covers a missing name, the two dot entries, separators in several places and embedded NUL
    // characters. A NUL matters because a C file function stops there: "nul", NUL, "name" would
    // reach the disk as "nul".
    const QString names[] = {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                             QStringLiteral("../escape"), QStringLiteral("/abs"), QString(QChar(0)),
                             QStringLiteral("nul") + QChar(0) + QStringLiteral("name")};
    for (const QString &name : names) {
        EXPECT_FALSE(wrapper->addData("x", name)) << name.toStdString();
        EXPECT_FALSE(wrapper->addDirectory(name)) << name.toStdString();
        EXPECT_FALSE(wrapper->activateDirectory(name)) << name.toStdString();
    }
    // Three refused calls for each name must not leave even an empty node behind.
    EXPECT_TRUE(wrapper->getRoot()->fileWrappers().isEmpty());
    // Names that merely look unusual are fine.
    EXPECT_TRUE(wrapper->addData("x", QStringLiteral("..hidden")));
    EXPECT_TRUE(wrapper->addData("x", QStringLiteral("dé jà vu.txt")));
}

TEST(QarWrapper, PackagesWithoutALocationOrRoot)
{
    // The entry with a separator in its name is dropped while the package is built; the other is
    // kept, which is why one entry is counted below.
    auto inMemory = QarWrapper::initDirectoryWithFileWrappers(
        {{QStringLiteral("docz"), FileNode::regularFile("bytes")}, {QStringLiteral("bad/name"), FileNode::directory()}});
    EXPECT_EQ(inMemory->readData(QStringLiteral("docz")), QByteArray("bytes"));
    EXPECT_EQ(inMemory->getRoot()->fileWrappers().size(), 1);
    EXPECT_TRUE(inMemory->getPath().isNull());
    // Without a location there is nowhere to write, and the failure shows in both the result and
    // the error code.
    EXPECT_FALSE(inMemory->write());
    EXPECT_NE(inMemory->getErrorCode(), 0);

    // With no root node each operation must report failure or return null rather than dereference
    // it.
    auto rootless = QarWrapper::initWithFileWrapper(nullptr);
    EXPECT_FALSE(rootless->addData("x", QStringLiteral("a")));
    EXPECT_FALSE(rootless->activateDirectory(QStringLiteral("a")));
    EXPECT_FALSE(rootless->isExistFile(QStringLiteral("a")));
    EXPECT_TRUE(rootless->readData(QStringLiteral("a")).isNull());
    EXPECT_FALSE(rootless->removeKey(QStringLiteral("a")));
}

TEST(QarWrapper, ARegularFileAtTheLocationIsUnreadable)
{
    const QString path = TestSupport::makeTempDir() + QStringLiteral("/plain");
    writeFile(path, "not a package");
    auto wrapper = QarWrapper::initWithPath(path);
    EXPECT_FALSE(wrapper->getRoot());
    // The error is the system's own errno value, and the description begins with the same number:
    // ENOTDIR is 20 on Linux, giving "Error: 20, ".
    EXPECT_EQ(wrapper->getErrorCode(), ENOTDIR);
    EXPECT_TRUE(wrapper->getErrorDescription().startsWith(QStringLiteral("Error: %1, ").arg(ENOTDIR)));
    EXPECT_FALSE(wrapper->addData("x", QStringLiteral("a")));
    // Without a root there is nothing to save, so the write is refused and the file at the path
    // keeps its bytes, as the next line checks.
    EXPECT_FALSE(wrapper->write());
    EXPECT_EQ(fileContents(path), QByteArray("not a package"));
    EXPECT_TRUE(QarWrapper::readData(path, QStringLiteral("a")).isNull());
}

TEST(QarWrapper, OneShotReadOfAMissingPackageCreatesNothing)
{
    const QString folder = TestSupport::makeTempDir();
    // Unlike initWithPath(), which creates missing folders, the static read must leave the disk as
    // it found it.
    EXPECT_TRUE(QarWrapper::readData(folder + QStringLiteral("/none/doc"), QStringLiteral("docz")).isNull());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/none")));
}

// The old package and what a failed write must leave of it.
class QarWrapperFailedWrite : public ::testing::Test {
protected:
    // Saves a known package in a folder of its own, so a test can list everything beside it or
    // take away the rights to that folder. An assertion that fails here keeps the test body from
    // running.
    void SetUp() override
    {
        parent = TestSupport::makeTempDir() + QStringLiteral("/parent");
        package = parent + QStringLiteral("/doc.tlp");
        auto original = QarWrapper::initWithPath(package);
        ASSERT_TRUE(original->addData("old", QStringLiteral("docz")));
        ASSERT_TRUE(original->write());
    }

    // Looks at three things: nothing beside the package, no new entry inside it, and the old bytes
    // in the old entry. A write that filled the package in place would fail the second or the
    // third.
    void expectOldPackageWhole()
    {
        EXPECT_EQ(folderNames(parent), QStringList{QStringLiteral("doc.tlp")}) << "no leftovers";
        EXPECT_EQ(folderNames(package), QStringList{QStringLiteral("docz")});
        EXPECT_EQ(fileContents(package + QStringLiteral("/docz")), QByteArray("old"));
    }

    QString parent;
    QString package;
};

TEST_F(QarWrapperFailedWrite, AnEntryTheDiskRefusesLeavesTheOldPackage)
{
    auto wrapper = QarWrapper::initWithPath(package);
    ASSERT_TRUE(wrapper->addData("new", QStringLiteral("docz")));
    ASSERT_TRUE(wrapper->addData("fits", QStringLiteral("a")));
    // 300 characters exceed the usual limit of 255 bytes for a file name. The name has no
    // forbidden character, so the tree accepts it and the failure comes during write(), when other
    // entries may already be on disk.
    ASSERT_TRUE(wrapper->addData("too long", QString(300, QLatin1Char('n'))));
    EXPECT_FALSE(wrapper->write());
    EXPECT_EQ(wrapper->getErrorCode(), ENAMETOOLONG);
    EXPECT_TRUE(wrapper->getErrorDescription().startsWith(QStringLiteral("Error: %1, ").arg(ENAMETOOLONG)));
    expectOldPackageWhole();

    // The error belongs to the last write only.
    ASSERT_TRUE(wrapper->removeKey(QString(300, QLatin1Char('n'))));
    // The failed write leaves the tree in memory usable: once the long name is gone, the same
    // object saves, and its error code returns to 0.
    EXPECT_TRUE(wrapper->write());
    EXPECT_EQ(wrapper->getErrorCode(), 0);
    EXPECT_EQ(fileContents(package + QStringLiteral("/docz")), QByteArray("new"));
}

TEST_F(QarWrapperFailedWrite, AReadOnlyParentFolderLeavesTheOldPackage)
{
    auto wrapper = QarWrapper::initWithPath(package);
    ASSERT_TRUE(wrapper->addData("new", QStringLiteral("docz")));
    bool skipped = false;
    // The error code is read in the same callback as the write, since one bool is all that comes
    // back.
    const bool refused = TestSupport::withoutWriteRights(
        parent, [&] { return !wrapper->write() && wrapper->getErrorCode() == EACCES; }, &skipped);
    // The superuser is not bound by the folder's permission bits, so the refusal cannot be tested
    // while those rights remain.
    if (skipped)
        GTEST_SKIP() << "could not give up the superuser's rights";
    EXPECT_TRUE(refused) << "the write fails with EACCES";
    expectOldPackageWhole();
}

// A write cut short (the program killed while it wrote) leaves its new
// folder beside the package; the next write clears such folders away, and
// nothing else.
TEST(QarWrapper, AWriteClearsAwayWhatWritesCutShortLeftBesideThePackage)
{
    const QString folder = TestSupport::makeTempDir();
    const QString package = folder + QStringLiteral("/doc.tlp");
    auto wrapper = QarWrapper::initWithPath(package);
    ASSERT_TRUE(wrapper->addData("old", QStringLiteral("docz")));
    ASSERT_TRUE(wrapper->write());

    // A leftover is named by a dot, the package's name, ".new-" and exactly six letters or digits.
    // Both of these fit and hold a file and a subfolder, so clearing them needs a recursive
    // removal.
    const QStringList leftovers = {QStringLiteral(".doc.tlp.new-Ab12Cd"), QStringLiteral(".doc.tlp.new-000000")};
    for (const QString &name : leftovers) {
        ASSERT_TRUE(QDir().mkpath(folder + QLatin1Char('/') + name + QStringLiteral("/images")));
        writeFile(folder + QLatin1Char('/') + name + QStringLiteral("/docz"), "half");
    }
    const QString outside = folder + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    writeFile(outside + QStringLiteral("/kept"), "kept");
    // Each name but the last breaks the pattern in one way: five characters, seven characters, an
    // underscore, another package, no leading dot, or a suffix. The last one fits and is spared
    // because it is locked further down.
    const QStringList others = {
        QStringLiteral(".doc.tlp.new-Ab12C"),   QStringLiteral(".doc.tlp.new-Ab12Cde"),
        QStringLiteral(".doc.tlp.new-Ab_2Cd"),  QStringLiteral(".other.tlp.new-Ab12Cd"),
        QStringLiteral("doc.tlp.new-Ab12Cd"),   QStringLiteral(".doc.tlp.new-Ab12Cd.old"),
        QStringLiteral(".doc.tlp.new-Busy01"),
    };
    for (const QString &name : others) {
        ASSERT_TRUE(QDir().mkpath(folder + QLatin1Char('/') + name));
        writeFile(folder + QLatin1Char('/') + name + QStringLiteral("/docz"), "other");
    }
    // This name and the next fit the pattern but belong to a regular file and to a link. Neither
    // may be removed, and the link may not be followed into "outside".
    writeFile(folder + QStringLiteral("/.doc.tlp.new-File01"), "a file");
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/.doc.tlp.new-Link01")));
    // A write of the same package under way elsewhere holds its folder.
    const int busy = ::open(QFile::encodeName(folder + QStringLiteral("/.doc.tlp.new-Busy01")).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    // flock() locks belong to an open file description, so the lock conflicts with an attempt
    // through another open() even within this process. It must be held until write() has returned;
    // closing the descriptor releases it.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    ASSERT_TRUE(wrapper->addData("new", QStringLiteral("docz")));
    ASSERT_TRUE(wrapper->write());
    ::close(busy);
    // Starts from the names that must survive, the locked folder among them. The two leftovers are
    // absent, so one that stays makes the lists differ.
    QStringList expected = others;
    expected << QStringLiteral("doc.tlp") << QStringLiteral("outside") << QStringLiteral(".doc.tlp.new-File01")
             << QStringLiteral(".doc.tlp.new-Link01");
    // Both lists are sorted the same way here, because QDir's order ignores case and would not
    // match a plain sort.
    expected.sort();
    QStringList names = folderNames(folder);
    names.sort();
    EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(fileContents(package + QStringLiteral("/docz")), QByteArray("new"));
    EXPECT_EQ(fileContents(outside + QStringLiteral("/kept")), QByteArray("kept"));
}

TEST(QarWrapper, SymbolicLinksInsideAreNotFollowed)
{
    const QString folder = TestSupport::makeTempDir();
    const QString outside = folder + QStringLiteral("/outside");
    QDir().mkpath(outside + QStringLiteral("/dir"));
    writeFile(outside + QStringLiteral("/secret"), "secret");
    writeFile(outside + QStringLiteral("/dir/inner"), "inner");

    const QString package = folder + QStringLiteral("/doc.tlp");
    QDir().mkpath(package);
    writeFile(package + QStringLiteral("/docz"), "doc");
    // One link points to a file and one to a folder, since a reader could refuse the first and
    // still descend into the second.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/secret"), package + QStringLiteral("/link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/dir"), package + QStringLiteral("/dirlink")));

    LogCapture log;
    auto wrapper = QarWrapper::initWithPath(package);
    // Links are skipped with a log message and are not an error, so the rest of the package
    // remains readable.
    EXPECT_EQ(wrapper->getErrorCode(), 0);
    EXPECT_TRUE(wrapper->isExistFile(QStringLiteral("docz")));
    EXPECT_FALSE(wrapper->isExistFile(QStringLiteral("link")));
    EXPECT_FALSE(wrapper->isExistFolder(QStringLiteral("dirlink")));
    EXPECT_TRUE(log.contains(QStringLiteral("symbolic link")));
    EXPECT_TRUE(QarWrapper::readData(package, QStringLiteral("link")).isNull());

    // Writing back replaces the package; what the links pointed at stays.
    EXPECT_TRUE(wrapper->write());
    EXPECT_EQ(fileContents(outside + QStringLiteral("/secret")), QByteArray("secret"));
    EXPECT_EQ(fileContents(outside + QStringLiteral("/dir/inner")), QByteArray("inner"));
    // The links were never part of the tree, so the written package no longer has them.
    EXPECT_EQ(folderNames(package), QStringList{QStringLiteral("docz")});
}

TEST(QarWrapper, AnEntryOverTheCapIsRefusedBeforeItIsRead)
{
    const QString package = TestSupport::makeTempDir() + QStringLiteral("/huge.tlp");
    QDir().mkpath(package);
    writeFile(package + QStringLiteral("/docz"), "doc");
    QFile huge(package + QStringLiteral("/huge"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // The cast comes before the shift because 2 << 30 does not fit in a 32-bit int.
    ASSERT_TRUE(huge.resize(qint64(2) << 30)); // sparse: takes no disk
    huge.close();

    // Opening the whole package fails on the large entry and leaves no root. The static read looks
    // at one entry, so "docz" can still be read from the same folder. All checks share one
    // callback so that they can run under the memory limit below.
    const auto refused = [&] {
        auto wrapper = QarWrapper::initWithPath(package);
        return !wrapper->getRoot() && wrapper->getErrorCode() == EFBIG
            && QarWrapper::readData(package, QStringLiteral("huge")).isNull()
            && QarWrapper::readData(package, QStringLiteral("docz")) == "doc";
    };
#ifdef __SANITIZE_ADDRESS__
    EXPECT_TRUE(refused()); // the sanitizer's shadow memory rules out an address-space cap
#else
    // Reading up to the cap would take a gigabyte; refusing takes next to nothing.
    EXPECT_TRUE(TestSupport::passesWithinMemory(qint64(256) << 20, refused));
#endif
}

TEST(QarWrapper, APackageReachedThroughALinkIsWrittenWhereTheLinkPoints)
{
    const QString folder = TestSupport::makeTempDir();
    const QString real = folder + QStringLiteral("/store/real.tlp");
    auto original = QarWrapper::initWithPath(real);
    ASSERT_TRUE(original->addData("old", QStringLiteral("docz")));
    ASSERT_TRUE(original->write());
    QDir().mkpath(folder + QStringLiteral("/links"));
    const QString link = folder + QStringLiteral("/links/doc.tlp");
    // A relative target is resolved from the folder that holds the link, so "../store" leads from
    // "links" to "store".
    ASSERT_EQ(::symlink("../store/real.tlp", QFile::encodeName(link).constData()), 0);

    auto wrapper = QarWrapper::initWithPath(link);
    EXPECT_EQ(wrapper->readData(QStringLiteral("docz")), QByteArray("old"));
    ASSERT_TRUE(wrapper->addData("new", QStringLiteral("docz")));
    ASSERT_TRUE(wrapper->write());
    // Replacing the package by its given path would put a folder where the link was and leave the
    // real package with its old contents.
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(fileContents(real + QStringLiteral("/docz")), QByteArray("new"));
    // Both folders are listed, because a temporary folder could have been left beside the link or
    // beside its target.
    EXPECT_EQ(folderNames(folder + QStringLiteral("/links")), QStringList{QStringLiteral("doc.tlp")});
    EXPECT_EQ(folderNames(folder + QStringLiteral("/store")), QStringList{QStringLiteral("real.tlp")});
}

TEST(QarWrapper, EntriesWhoseNamesAreNotTextSurviveASave)
{
    const QString package = TestSupport::makeTempDir() + QStringLiteral("/doc.tlp");
    QDir().mkpath(package);
    writeFile(package + QStringLiteral("/docz"), "old");
    const QByteArray raw = QFile::encodeName(package);
    // The bytes e9 and ff are not valid UTF-8 in these positions, so no QString stands for these
    // names and the files are made and checked through raw paths.
    const QByteArray latin1File = raw + "/caf\xe9.png";
    const QByteArray oddFolder = raw + "/d\xff";
    writeRawFile(latin1File, "latin");
    ASSERT_EQ(::mkdir(oddFolder.constData(), 0755), 0);
    writeRawFile(oddFolder + "/inner", "inner");

    auto wrapper = QarWrapper::initWithPath(package);
    EXPECT_EQ(wrapper->getErrorCode(), 0);
    // The tree does not list these entries, yet the checks after the write find them on disk.
    // Since a write replaces the whole package, they have to be carried over by their raw names or
    // a save would lose them.
    EXPECT_EQ(wrapper->getRoot()->fileWrappers().keys(), QStringList{QStringLiteral("docz")})
        << "no name stands for them";
    ASSERT_TRUE(wrapper->addData("new", QStringLiteral("docz")));
    ASSERT_TRUE(wrapper->write());
    EXPECT_EQ(fileContents(package + QStringLiteral("/docz")), QByteArray("new"));
    EXPECT_EQ(rawFileContents(latin1File), QByteArray("latin"));
    EXPECT_EQ(rawFileContents(oddFolder + "/inner"), QByteArray("inner"));
    // The temporary folder's own clean-up cannot name them.
    EXPECT_TRUE(FileNodeWriter::removeTree(raw));
}

TEST(QarWrapper, ReadingIsCapped)
{
    const QString package = TestSupport::makeTempDir() + QStringLiteral("/big");
    QDir().mkpath(package + QStringLiteral("/sub"));
    writeFile(package + QStringLiteral("/a"), QByteArray(600, 'a'));
    writeFile(package + QStringLiteral("/sub/b"), QByteArray(600, 'b'));

    FileError error;
    FileNodeReader::Limits limits;
    // The files hold 600 bytes each, 1200 together. Each fits in 1000 alone, so the refusal shows
    // that sizes are added up across subfolders.
    limits.maxTotalBytes = 1000;
    EXPECT_FALSE(FileNodeReader::read(package, &error, limits));
    EXPECT_EQ(error.code, EFBIG);
    EXPECT_TRUE(error.description.startsWith(QStringLiteral("Its files take more than 1")))
        << error.description.toStdString();

    // A total equal to the limit is allowed. The error object from the failed read is used again,
    // so the code of 0 shows that a successful read resets it.
    limits.maxTotalBytes = 1200;
    EXPECT_TRUE(FileNodeReader::read(package, &error, limits));
    EXPECT_EQ(error.code, 0);

    // "a", "sub" and "sub/b" make three entries, so folders count too. The byte limit still stands
    // at 1200, which these files meet, so the entry count alone causes this failure.
    limits.maxEntries = 2;
    EXPECT_FALSE(FileNodeReader::read(package, &error, limits));
    EXPECT_EQ(error.code, EFBIG);
    EXPECT_EQ(error.description.toStdString(), "It holds more than 2 files and folders.");
}
} // namespace

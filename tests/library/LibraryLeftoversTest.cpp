#include "LibraryFactory.h"
#include "LibraryFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

// Makes a folder with one file in it, as a cut-short package write leaves.
void makeFolder(const QString &path)
{
    writeFile(path + QStringLiteral("/doc"), QByteArrayLiteral("half a package"));
}

bool linkTo(const QString &target, const QString &link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    return QFile::link(target, link);
}

// What stands at the path itself, a link not followed.
bool standsThere(const QString &path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// The start of the program removes what library writes cut short left in the
// user's data folder (hidden folders of packages saved whole, files written
// beside the category lists and the files of packages), and only that: near
// misses of those names, the user's own files, links, a folder a write under
// way holds and everything outside the data folder stay as they were.
TEST(LibraryLeftovers, TheStartRemovesWhatCutShortWritesLeftAndNothingElse)
{
    const QString data = freshDataFolder();
    const QString templates = data + QStringLiteral("/Data/Templates/Custom.fld");
    const QString shapes = data + QStringLiteral("/Data/Shapes/Custom.fld");
    const QString cache = data + QStringLiteral("/Data/Images/Backgrounds.fld/Blue.fld/Sky.qvximg");
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());

    const QStringList leftovers{
        data + QStringLiteral("/categories.xml.AbCdEf"),
        data + QStringLiteral("/categories.xml.zzzzzz"),
        templates + QStringLiteral("/.My Cover.qvxtmp.new-a1B2c3"),
        templates + QStringLiteral("/.a.new-b.qvxtmp.new-000000"),
        shapes + QStringLiteral("/.Star.qvxshp.new-ZZZ999"),
        templates + QStringLiteral("/Mine.qvxtmp/info.xml.QwErTy"),
        templates + QStringLiteral("/Mine.qvxtmp/preview.abcdef"),
        cache + QStringLiteral("/preview.XyZabc"),
    };
    for (const QString &path : leftovers) {
        if (path.contains(QStringLiteral(".new-")))
            makeFolder(path);
        else
            writeFile(path, QByteArrayLiteral("half a file"));
    }

    const QStringList kept{
        data + QStringLiteral("/categories.xml"),
        data + QStringLiteral("/categories.xml.AbCdE"),
        data + QStringLiteral("/categories.xml.AbCdEfG"),
        data + QStringLiteral("/categories.xml.AbCd3f"),
        data + QStringLiteral("/categories.xml.AbCd-f"),
        data + QStringLiteral("/Categories.xml.AbCdEf"),
        data + QStringLiteral("/xcategories.xml.AbCdEf"),
        data + QStringLiteral("/notes.txt.abcdef"),
        data + QStringLiteral("/Downloads/categories.xml.AbCdEf"),
        data + QStringLiteral("/Data/categories.xml.AbCdEf"),
        templates + QStringLiteral("/categories.xml.AbCdEf"),
        templates + QStringLiteral("/Mine.qvxtmp/info.xml"),
        templates + QStringLiteral("/Mine.qvxtmp/doc.abcdef"),
        templates + QStringLiteral("/Mine.qvxtmp/info.xml.abcde"),
        templates + QStringLiteral("/Mine.qvxtmp/DE/info.xml.abcdef"),
        templates + QStringLiteral("/Mine.txt/info.xml.abcdef"),
        templates + QStringLiteral("/Mine.qvxtmp.new-a1B2c3/doc"),
        templates + QStringLiteral("/.Mine.qvxtmp.new-a1B2c/doc"),
        templates + QStringLiteral("/.Mine.qvxtmp.new-a1B2c3d/doc"),
        templates + QStringLiteral("/.Mine.qvxtmp.new-a1B2c!/doc"),
        templates + QStringLiteral("/.Mine.qvxtmp.new-a1B2c3.old/doc"),
        templates + QStringLiteral("/.Mine.txt.new-a1B2c3/doc"),
        templates + QStringLiteral("/.Mineqvxtmp.new-a1B2c3/doc"),
        templates + QStringLiteral("/.qvxtmp.new-a1B2c3/doc"),
        templates + QStringLiteral("/.Mine.qvxtmp.old-a1B2c3/doc"),
        data + QStringLiteral("/.Top.qvxtmp.new-a1B2c3/doc"),
        data + QStringLiteral("/Downloads/.Top.qvxtmp.new-a1B2c3/doc"),
        outside.path() + QStringLiteral("/categories.xml.AbCdEf"),
        outside.path() + QStringLiteral("/.Far.qvxtmp.new-a1B2c3/doc"),
        outside.path() + QStringLiteral("/Far.qvxtmp/info.xml.AbCdEf"),
    };
    for (const QString &path : kept)
        writeFile(path, QByteArrayLiteral("the user's"));
    // A file named as a package's leftover folder is not one.
    writeFile(templates + QStringLiteral("/.File.qvxtmp.new-a1B2c3"), QByteArrayLiteral("the user's"));

    // Links named as leftovers stay, and so does what they lead to; so does
    // what a link to a folder outside leads to.
    const QStringList links{
        data + QStringLiteral("/categories.xml.LiNkEd"),
        templates + QStringLiteral("/.Link.qvxtmp.new-l1nk00"),
        templates + QStringLiteral("/Mine.qvxtmp/preview.LiNkEd"),
        data + QStringLiteral("/Data/Templates/Outside.fld"),
        templates + QStringLiteral("/Outside.qvxtmp"),
    };
    ASSERT_TRUE(linkTo(outside.path() + QStringLiteral("/categories.xml.AbCdEf"), links[0]));
    ASSERT_TRUE(linkTo(outside.path() + QStringLiteral("/.Far.qvxtmp.new-a1B2c3"), links[1]));
    ASSERT_TRUE(linkTo(outside.path() + QStringLiteral("/categories.xml.AbCdEf"), links[2]));
    ASSERT_TRUE(linkTo(outside.path(), links[3]));
    ASSERT_TRUE(linkTo(outside.path() + QStringLiteral("/Far.qvxtmp"), links[4]));

    // A folder a write under way holds.
    const QString held = templates + QStringLiteral("/.Busy.qvxtmp.new-b0sy00");
    makeFolder(held);
    const int heldFd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(heldFd, 0);
    ASSERT_EQ(::flock(heldFd, LOCK_EX | LOCK_NB), 0);

    LibraryFactory::install();
    LibraryFactory::uninstall();
    ::close(heldFd);

    for (const QString &path : leftovers)
        EXPECT_FALSE(standsThere(path)) << qPrintable(path);
    for (const QString &path : kept)
        EXPECT_TRUE(QFileInfo(path).isFile()) << qPrintable(path);
    EXPECT_TRUE(QFileInfo(templates + QStringLiteral("/.File.qvxtmp.new-a1B2c3")).isFile());
    for (const QString &path : links)
        EXPECT_TRUE(QFileInfo(path).isSymLink()) << qPrintable(path);
    EXPECT_TRUE(QFileInfo(held + QStringLiteral("/doc")).isFile());
    // The package whose leftovers went is whole.
    EXPECT_TRUE(QFileInfo(templates + QStringLiteral("/Mine.qvxtmp/info.xml")).isFile());
}

} // namespace

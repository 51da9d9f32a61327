/*
 * Tests where the program looks for its resource folder, which resource requests it answers, and
 * that its data folder is created on demand. A scoped guard changes the environment variable that
 * names the resource folder and puts the old state back, so the tests do not affect each other
 * through it. The tests work on real files, in temporary folders and beside the test executable.
 */
#include "Resources.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {
// Sets (or, with a null value, unsets) TESSALY_RESOURCES for one scope.
class ResourceFolderVariable {
public:
    explicit ResourceFolderVariable(const QString &value)
        : m_had(qEnvironmentVariableIsSet("TESSALY_RESOURCES"))
        , m_old(qgetenv("TESSALY_RESOURCES"))
    {
        // Null and empty differ here: an empty but non-null string goes to qputenv() as an empty
        // value.
        if (value.isNull())
            qunsetenv("TESSALY_RESOURCES");
        else
            qputenv("TESSALY_RESOURCES", QFile::encodeName(value));
    }
    ~ResourceFolderVariable()
    {
        if (m_had)
            qputenv("TESSALY_RESOURCES", m_old);
        else
            qunsetenv("TESSALY_RESOURCES");
    }

private:
    // qgetenv() gives an empty array both for an unset and for an empty variable, so this flag
    // keeps the two apart when restoring.
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(Resources, FolderComesFromTheVariableOrBesideTheExecutable)
{
    const QString tmp = TestSupport::makeTempDir();
    {
        // The inner scope restores the variable before the second guard below saves it.
        ResourceFolderVariable variable(tmp + "/./res/");
        EXPECT_EQ(Resources::folder(), tmp + "/res");
    }

    // Without the variable: "resources" beside the executable, then the
    // installed layout. The test creates each one only where none exists.
    ResourceFolderVariable variable{QString()};
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString beside = exeDir + "/resources";
    const QString installed = QDir::cleanPath(exeDir + "/../share/tessaly-labels-pro/resources");
    // The end of this test removes both trees with all they hold, so it must not start where
    // either was there before.
    if (QFileInfo::exists(beside) || QFileInfo::exists(QDir::cleanPath(exeDir + "/../share")))
        GTEST_SKIP() << "the build folder already has resource folders";
    // The installed folder is made first, to be found while it is alone; once the one beside the
    // executable exists too, that one must win. With both removed, the answer is null.
    ASSERT_TRUE(QDir().mkpath(installed));
    EXPECT_EQ(Resources::folder(), installed);
    ASSERT_TRUE(QDir().mkpath(beside));
    EXPECT_EQ(Resources::folder(), beside);
    QDir(beside).removeRecursively();
    QDir(QDir::cleanPath(exeDir + "/../share")).removeRecursively();
    EXPECT_TRUE(Resources::folder().isNull());
}

TEST(Resources, PathsStayInsideTheFolder)
{
    const QString tmp = TestSupport::makeTempDir();
    const QString root = tmp + "/res";
    TestSupport::touchFile(root + "/Papers.plist");
    TestSupport::touchFile(root + "/README");
    TestSupport::touchFile(root + "/cursors/rotate.png");
    TestSupport::touchFile(tmp + "/secret.txt");
    // The link's own path lies inside the root, so a check of the path text alone would let it
    // through; its target has to be looked at.
    QFile::link(tmp + "/secret.txt", root + "/escape.txt");
    ResourceFolderVariable variable(root);

    struct Case {
        QString name, type, directory;
        QString expected; // relative to root; null when refused or missing
    };
    // The same file can be found or refused by how it is asked for: rotate with the directory
    // cursors is found, while cursors/rotate as a name is refused.
    const Case cases[] = {
        {"Papers", "plist", "", "Papers.plist"},
        {"README", "", "", "README"},
        {"Papers.plist", "", "", "Papers.plist"},
        {"rotate", "png", "cursors", "cursors/rotate.png"},
        {"Missing", "plist", "", QString()},
        {"", "plist", "", QString()},
        {"cursors", "", "", QString()}, // a folder is not a resource
        {"../secret", "txt", "", QString()},
        {"cursors/rotate", "png", "", QString()},
        {"Papers", "/plist", "", QString()},
        {"Papers", "..plist", "", QString()},
        {QString("Pap") + QChar(0) + "ers", "plist", "", QString()},
        {"secret", "txt", "..", QString()},
        {"secret", "txt", "cursors/../..", QString()},
        {"secret", "txt", tmp, QString()},
        {"escape", "txt", "", QString()}, // a link pointing out of the folder
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.name + "|" + c.type + "|" + c.directory).toStdString());
        const QString path = Resources::pathForResource(c.name, c.type, c.directory);
        EXPECT_EQ(path, c.expected.isNull() ? QString() : root + "/" + c.expected);
    }
    EXPECT_EQ(Resources::pathForResource("Papers", "plist"), root + "/Papers.plist");
}

TEST(Resources, AppDataFolderIsCreatedInTheUsersDataFolder)
{
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Removed first, contents included, so that the folder found below must come from the call.
    QDir(expected).removeRecursively();
    const QString folder = Resources::appDataFolder();
    EXPECT_EQ(folder, expected);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(folder.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
}

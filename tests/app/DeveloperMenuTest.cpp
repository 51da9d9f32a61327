/*
 * Checks that the Developer menu appears only when its setting is on, and that its commands work
 * on the asset libraries. Every test runs on a temporary copy of the resources without the bundled
 * libraries, so the commands meet only the package a test puts into the user's folder. Menus are
 * installed as each document window is set up, so the setting has to be stored before the document
 * is created. Compressing is checked straight after its command, while the previews are awaited
 * with events running.
 */
#include "MainMenu.h"

#include "MenuLookup.h"

#include "ApplicationDelegate.h"
#include "DesignElement.h"
#include "DocElement.h"
#include "Document.h"
#include "DocumentController.h"
#include "LibraryFactory.h"
#include "MyWindow.h"
#include "PlistSerialization.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

using namespace MenuLookup;

namespace {

// A copy of the program's resources without their asset libraries, so that
// the libraries hold only what a test puts into the user's folder.
class ResourcesWithoutLibraries {
public:
    // m_folder is declared before m_previous, so the temporary folder already exists when the old
    // value is read. The variable is switched to the copy only after all files are in place.
    ResourcesWithoutLibraries() : m_previous(qgetenv("TESSALY_RESOURCES"))
    {
        const QDir source(TestSupport::sourceDir() + QStringLiteral("/resources"));
        QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString relative = source.relativeFilePath(files.next());
            if (relative.startsWith(QLatin1String("Data/")))
                continue;
            const QString target = m_folder + QLatin1Char('/') + relative;
            // QFile::copy does not create folders, so the target's folder is made first;
            // Help/main.html, for example, needs Help.
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(source.filePath(relative), target);
        }
        qputenv("TESSALY_RESOURCES", QFile::encodeName(m_folder));
    }
    ~ResourcesWithoutLibraries() { qputenv("TESSALY_RESOURCES", m_previous); }

private:
    QString m_folder = TestSupport::makeTempDir();
    QByteArray m_previous;
};

class DeveloperMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The menus refer to the fixture's delegate and controller, and are installed for every
        // document the controller creates.
        documents.setWindowSetup(
            [this](Document &shown) { MainMenu::install(shown.documentWindow(), &delegate, &documents); });
    }
    void TearDown() override
    {
        // Settings outlast a test, so a menu switched on here would also show up in the next one.
        UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("DeveloperMenu"));
        LibraryFactory::uninstall();
    }

    QMenu *developerMenuOfANewWindow()
    {
        return menuTitled(documents.newDocument()->documentWindow(), QStringLiteral("&Developer"));
    }

    // Declared first, so that the resources already point at the copy when the delegate and the
    // controller are built, and go back only after both are destroyed.
    ResourcesWithoutLibraries resources;
    ApplicationDelegate delegate;
    DocumentController documents;
};

// Polls for up to 30 seconds while handling events, which work spread over the event loop needs to
// get on. The condition is asked once more at the end, so a result that arrives with the last pass
// still counts.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return done();
}

TEST_F(DeveloperMenu, ShownOnlyWhenTheSettingIsOn)
{
    EXPECT_FALSE(developerMenuOfANewWindow());
    UserDefaults::standardUserDefaults().setObject(PlistValue(true), QStringLiteral("DeveloperMenu"));
    QMenu *menu = developerMenuOfANewWindow();
    ASSERT_TRUE(menu);
    QStringList commands;
    for (QAction *item : menu->actions())
        if (!item->isSeparator())
            commands.append(item->objectName());
    QStringList expected;
    // Entries without a command have no action to compare and are skipped, as the separators are
    // in the menu. What remains must agree in order as well as in content.
    for (const Document::DeveloperCommand &entry : Document::developerCommands())
        if (entry.command)
            expected.append(QString::fromLatin1(entry.command));
    EXPECT_EQ(commands, expected);
}

// The maintenance commands reach the shared libraries through the document's
// content, in Step 1 too; a preview pass runs through the canvas tool.
TEST_F(DeveloperMenu, ItsCommandsWorkOnTheSharedLibraries)
{
    const QString package = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                          + QStringLiteral("/Data/Templates/Custom.fld/Developer.qvxtmp");
    // A package left by an earlier run could already hold docz or previews, and the checks below
    // would pass without the commands doing anything.
    QDir(package).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(package));
    const DocElement::Ptr content = DocElement::makeDocElementEmpty();
    content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDCover")).get());
    QFile doc(package + QStringLiteral("/doc"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write(PlistSerialization::dataFromPropertyList(content->getDocumentProperties(),
                                                       PlistSerialization::Format::Binary));
    doc.close();
    // Installed once the package is complete on disk, so that the library can find it whenever it
    // reads the folder.
    LibraryFactory::install();
    UserDefaults::standardUserDefaults().setObject(PlistValue(true), QStringLiteral("DeveloperMenu"));
    QMenu *menu = developerMenuOfANewWindow();
    ASSERT_TRUE(menu);

    QAction *compress = itemInside(menu, QStringLiteral("Compress Template Documents"));
    ASSERT_TRUE(compress);
    compress->trigger();
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral("/docz")));
    EXPECT_FALSE(QFileInfo::exists(package + QStringLiteral("/doc")));

    // The user's package keeps its previews itself.
    itemInside(menu, QStringLiteral("Make Template Previews"))->trigger();
    // Triggering only starts the previews. The pass counts as finished when both the package's own
    // preview and the one for its single design element, CDCover, exist.
    EXPECT_TRUE(waitFor([&] {
        return QFileInfo::exists(package + QStringLiteral("/preview"))
            && QFileInfo::exists(package + QStringLiteral("/DE/CDCover"));
    }));
}

} // namespace

// The help pages the program ships name only commands and shortcuts that
// the document window has, and their links lead to pages and places that
// exist.
#include "ApplicationDelegate.h"
#include "Document.h"
#include "DocumentController.h"
#include "MainMenu.h"
#include "MyWindow.h"
#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace {

QString plain(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

QString withoutMnemonic(QString title)
{
    return title.remove(QLatin1Char('&')).remove(QStringLiteral("…")).trimmed();
}

// The items of the menu and its submenus by their paths ("Arrange › Guides ›
// Lock Guide"), and every shortcut.
void collect(QMenu *menu, const QString &path, QStringList *items, QList<QKeySequence> *keys)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString item = path + QStringLiteral(" › ") + withoutMnemonic(action->text());
        items->append(item);
        keys->append(action->shortcuts());
        if (action->menu())
            collect(action->menu(), item, items, keys);
    }
}

QString helpFolder()
{
    return TestSupport::sourceDir() + QStringLiteral("/resources/Help");
}

QString readPage(const QString &name)
{
    QFile file(helpFolder() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList pageNames()
{
    return QDir(helpFolder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

TEST(HelpPage, NamesOnlyTheWindowsCommandsAndShortcuts)
{
    const QString page = readPage(QStringLiteral("main.html"));
    ASSERT_FALSE(page.isEmpty());

    ApplicationDelegate delegate;
    DocumentController documents;
    documents.setWindowSetup(
        [&](Document &document) { MainMenu::install(document.documentWindow(), &delegate, &documents); });
    MyWindow *window = documents.newDocument()->documentWindow();
    QStringList items;
    QList<QKeySequence> keys;
    for (QAction *menu : window->menuBar()->actions())
        collect(menu->menu(), withoutMnemonic(menu->text()), &items, &keys);

    // Commands in bold as menu paths, on every page: "<b>Help › Send
    // Feedback</b>".
    const QRegularExpression command(QStringLiteral("<b>([^<]*(?:&rsaquo;|›)[^<]*)</b>"));
    for (const QString &name : pageNames()) {
        for (const auto &match : command.globalMatch(readPage(name))) {
            const QString path = plain(match.captured(1));
            EXPECT_TRUE(items.contains(path)) << name.toStdString() << ": no such command: " << path.toStdString();
        }
    }
    EXPECT_TRUE(command.match(page).hasMatch());

    // Rows of the shortcut table: keys in the first cell.
    const QRegularExpression row(QStringLiteral("<tr><td>((?:<kbd>[^<]+</kbd>\\+?)+)</td>"));
    int shortcuts = 0;
    for (const auto &match : row.globalMatch(page)) {
        const QKeySequence key(plain(match.captured(1)));
        EXPECT_TRUE(keys.contains(key)) << "no command has " << plain(match.captured(1)).toStdString();
        ++shortcuts;
    }
    EXPECT_GT(shortcuts, 0);
}

// Every link of every page leads to a page of the help and, with a
// fragment, to an element of that page with that id; every page is
// reached from the first one.
TEST(HelpPage, EveryLinkLeadsToAPageAndPlaceThatExist)
{
    const QStringList names = pageNames();
    ASSERT_TRUE(names.contains(QStringLiteral("main.html")));
    const QRegularExpression link(QStringLiteral("<a\\s[^>]*href=\"([^\"]*)\""));
    const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]*)\""));
    QStringList reached{QStringLiteral("main.html")};
    for (const QString &name : names) {
        const QString page = readPage(name);
        EXPECT_TRUE(page.contains(QStringLiteral("<title>"))) << name.toStdString();
        for (const auto &match : link.globalMatch(page)) {
            const QUrl target(match.captured(1));
            SCOPED_TRACE((name + QStringLiteral(" → ") + match.captured(1)).toStdString());
            ASSERT_TRUE(target.isRelative() && target.path().indexOf(QLatin1Char('/')) < 0)
                << "links stay inside the help";
            const QString file = target.path().isEmpty() ? name : target.path();
            ASSERT_TRUE(names.contains(file)) << "no such page";
            if (name == QStringLiteral("main.html"))
                reached.append(file);
            if (target.hasFragment()) {
                QStringList ids;
                for (const auto &each : id.globalMatch(readPage(file)))
                    ids.append(each.captured(1));
                EXPECT_TRUE(ids.contains(target.fragment())) << "no such place";
            }
        }
    }
    for (const QString &name : names)
        EXPECT_TRUE(reached.contains(name)) << name.toStdString() << " is not linked from main.html";
}

} // namespace

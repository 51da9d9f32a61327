// The help page the program ships names only commands and shortcuts that
// the document window has.
#include "ApplicationDelegate.h"
#include "Document.h"
#include "DocumentController.h"
#include "MainMenu.h"
#include "MyWindow.h"
#include "TestSupport.h"

#include <QAction>
#include <QFile>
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

TEST(HelpPage, NamesOnlyTheWindowsCommandsAndShortcuts)
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/resources/Help/main.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());

    ApplicationDelegate delegate;
    DocumentController documents;
    documents.setWindowSetup(
        [&](Document &document) { MainMenu::install(document.documentWindow(), &delegate, &documents); });
    MyWindow *window = documents.newDocument()->documentWindow();
    QStringList items;
    QList<QKeySequence> keys;
    for (QAction *menu : window->menuBar()->actions())
        collect(menu->menu(), withoutMnemonic(menu->text()), &items, &keys);

    // Commands in bold as menu paths: "<b>Help › Send Feedback</b>".
    const QRegularExpression command(QStringLiteral("<b>([^<]*(?:&rsaquo;|›)[^<]*)</b>"));
    int commands = 0;
    for (const auto &match : command.globalMatch(page)) {
        const QString path = plain(match.captured(1));
        EXPECT_TRUE(items.contains(path)) << "no such command: " << path.toStdString();
        ++commands;
    }
    EXPECT_GT(commands, 0);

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

} // namespace

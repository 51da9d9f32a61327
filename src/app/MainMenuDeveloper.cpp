// The developer menu of a document window: the maintenance of the asset
// libraries, offered only when the setting asks for it.
#include "MainMenu.h"

#include "Document.h"
#include "MyWindow.h"
#include "UserDefaults.h"

#include <QMenu>
#include <QMenuBar>

namespace {
const QString kDeveloperMenuKey = QStringLiteral("DeveloperMenu");
} // namespace

void MainMenu::addDeveloperMenu(QMenuBar *bar, MyWindow *window, const DocumentOf &document)
{
    if (!UserDefaults::standardUserDefaults().boolForKey(kDeveloperMenuKey))
        return;
    QMenu *developer = bar->addMenu(QStringLiteral("&Developer"));
    for (const Document::DeveloperCommand &entry : Document::developerCommands()) {
        if (!entry.title)
            developer->addSeparator();
        else
            addCommand(developer, QString::fromUtf8(entry.title), entry.command, window, document);
    }
    validateWhileOpen(developer, window, document);
}

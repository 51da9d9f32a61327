#include "ApplicationDelegate.h"
#include "MainMenu.h"
#include "MyWindow.h"
#include "QarUtils.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly Labels Pro"));
    QApplication::setApplicationVersion(QarUtils::getAppVersion());
    // The desktop entry and icon the installation puts in place.
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaly-labels-pro"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tessaly-labels-pro")));

    // The main window, then the delegate that sizes it; the start-up
    // sequence runs once the event loop does.
    MyWindow window;
    window.setWindowTitle(QStringLiteral("Tessaly Labels Pro"));
    ApplicationDelegate delegate;
    MainMenu::install(&window, &delegate);
    delegate.awakeFromNib();
    window.show();
    QMetaObject::invokeMethod(&delegate, &ApplicationDelegate::applicationDidFinishLaunching, Qt::QueuedConnection);
    return app.exec();
}

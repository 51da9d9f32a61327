#include "QarUtils.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly Labels Pro"));
    QApplication::setApplicationVersion(QarUtils::getAppVersion());

    // The document window arrives with the application shell; until then the
    // program starts its application object and ends cleanly.
    std::printf("Tessaly Labels Pro %s\n", qPrintable(QarUtils::getAppVersion()));
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}

// The main() of every test executable: a headless application object, and a
// private home, configuration and data folder so that no test reads or
// writes the user's own settings, documents or libraries.

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    TestSupport::usePrivateHome(home.path());

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly Labels Pro Tests"));
    return RUN_ALL_TESTS();
}

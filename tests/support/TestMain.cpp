// The main() of every test executable: a headless application object, and a
// private home, configuration and data folder so that no test reads or
// writes the user's own settings, documents or libraries.
//
// Everything a run makes (that home, and every temporary folder of its tests,
// since the temporary folder points into it) lies in one folder of the run's
// own, removed when the process ends, whether its tests passed or failed.

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {
QByteArray runFolder;
pid_t runProcess = 0;

void removeRunFolder()
{
    // A forked child that ends through exit() leaves the folder to its parent.
    if (::getpid() == runProcess)
        TestSupport::removeTree(runFolder);
}
} // namespace

int main(int argc, char **argv)
{
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/tessaly-tests-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return EXIT_FAILURE;
    }
    runFolder = pattern;
    runProcess = ::getpid();
    // Registered before any static object of the tests exists, so it runs
    // after their destructors, which may still write settings into the home.
    std::atexit(removeRunFolder);
    qputenv("TMPDIR", runFolder);

    TestSupport::usePrivateHome(QFile::decodeName(runFolder + "/home"));

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly Labels Pro Tests"));
    return RUN_ALL_TESTS();
}

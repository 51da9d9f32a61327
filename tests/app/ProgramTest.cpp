// The built program as a shell starts it.
#include "TestSupport.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

TEST(Program, HelpAndVersionPrintWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display named and no platform chosen, a graphical application object could not be
    // counted on to start, so exit code 0 shows that these options are answered without one.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // The short -h is recognised by another part of the help, its entry for --version.
    const struct {
        const char *option;
        const char *shows;
    } cases[] = {
        {"--help", "tessaly-labels-pro [options] [documents...]"},
        {"-h", "--version"},
        {"--version", "Tessaly Labels Pro " TESSALY_TEST_VERSION},
    };
    for (const auto &c : cases) {
        QByteArray output;
        EXPECT_EQ(TestSupport::runProgram(QStringLiteral(TESSALY_TEST_PROGRAM), {QString::fromLatin1(c.option)}, &output,
                                          QByteArray(), environment),
                  0)
            << c.option;
        EXPECT_TRUE(output.contains(c.shows)) << c.option << ": " << output.toStdString();
    }
}

// Qt's own options (-platform and the like) need the application object,
// so this help is printed once it exists.
TEST(Program, HelpAllListsQtsOwnOptions)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the application object be made on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QByteArray output;
    EXPECT_EQ(TestSupport::runProgram(QStringLiteral(TESSALY_TEST_PROGRAM), {QStringLiteral("--help-all")}, &output,
                                      QByteArray(), environment),
              0);
    // Both must stand in the same output: the program's own usage and the options that Qt adds.
    EXPECT_TRUE(output.contains("[documents...]")) << output.toStdString();
    EXPECT_TRUE(output.contains("-platform")) << output.toStdString();
}

} // namespace

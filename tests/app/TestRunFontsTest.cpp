// A test run sees the fonts its tests rely on and no others, also in the
// programs it runs, so that a text is drawn with the same glyphs on every
// machine, whatever else the machine has installed.
#include "TestSupport.h"

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(TestRun, SeesOnlyItsOwnFontsAlsoInTheProgramsItRuns)
{
    QByteArray listed;
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("family")},
                                      &listed),
              0);
    QStringList families = QString::fromUtf8(listed).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    families.sort();
    EXPECT_EQ(families.join(QStringLiteral(", ")).toStdString(),
              "DejaVu Sans, DejaVu Sans Mono, DejaVu Serif, Liberation Mono, Liberation Sans, Liberation Serif");

    // The names documents and the tests' fixtures ask for.
    struct Case {
        const char *asked;
        const char *drawn;
    };
    for (const Case &c : {Case{"Helvetica", "Liberation Sans"}, Case{"Arial", "Liberation Sans"},
                          Case{"Times New Roman", "Liberation Serif"}, Case{"Courier", "Liberation Mono"},
                          Case{"sans-serif", "DejaVu Sans"}, Case{"serif", "DejaVu Serif"}}) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.asked))).family().toStdString(), c.drawn);
        QByteArray matched;
        EXPECT_EQ(TestSupport::runProgram(QStringLiteral("fc-match"),
                                          {QStringLiteral("-f"), QStringLiteral("%{family}"),
                                           QString::fromLatin1(c.asked)},
                                          &matched),
                  0);
        EXPECT_EQ(matched.toStdString(), c.drawn);
    }
}

} // namespace

// Documents that claim far more than they hold, each at most 1 MB on disk:
// the program refuses each or opens, draws and saves it, within a capped
// address space and without hanging, and what it saves opens again whole. The
// packages are written by make_hostile_documents.py; the program runs in a
// child process (see HostileRun.h). Their times are the benchmark's.

#include "HostileRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kAddressSpace = qint64(1) << 30;
constexpr qint64 kMostKilobytes = 256 * 1024;
// Only a hang runs into this.
constexpr int kTimeoutMs = 60000;

enum class Expect { Opens, Refused };

struct Hostile {
    const char *name;
    Expect expect;
    // Set while the program still runs out of the capped address space on
    // the package: the reason, and the case is skipped.
    const char *pending = nullptr;
};

void PrintTo(const Hostile &hostile, std::ostream *out)
{
    *out << hostile.name;
}

class HostileDocuments : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileDocuments, AreRefusedOrOpenedDrawnAndSavedWithinTheirBounds)
{
    const Hostile hostile = GetParam();
    if (hostile.pending)
        GTEST_SKIP() << hostile.pending;
    const QString folder = TestSupport::makeTempDir();
    QByteArray made;
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("python3"),
                                      {TestSupport::sourceDir() + QStringLiteral("/tests/hostile/make_hostile_documents.py"),
                                       folder, QString::fromLatin1(hostile.name)},
                                      &made),
              0);
    const QString package = QDir(folder).filePath(QString::fromLatin1(hostile.name) + QStringLiteral(".qvxdvd"));
    ASSERT_TRUE(QFileInfo(package + QStringLiteral("/docz")).size() <= (1 << 20));

    const HostileRun run = HostileRun::run(QStringLiteral(TESSALY_HOSTILE_OPEN), package, kAddressSpace, kTimeoutMs);
    std::cout << hostile.name << ": " << run.output.trimmed().toStdString() << std::endl;
    ASSERT_TRUE(run.finished) << "still running after " << kTimeoutMs << " ms";
    ASSERT_TRUE(run.exitedCleanly) << run.output.toStdString();
    // Whatever a package claims, the program holds no more than this.
    EXPECT_LE(run.peakKilobytes, kMostKilobytes);
    if (hostile.expect == Expect::Refused) {
        EXPECT_EQ(run.outcome, QStringLiteral("refused"));
        EXPECT_FALSE(run.alert.isEmpty()) << "the user is told why";
        return;
    }
    EXPECT_EQ(run.outcome, QStringLiteral("opened")) << run.alert.toStdString();
    // What was saved opens again, whole; a save refused says why.
    if (run.saved == QStringLiteral("yes")) {
        EXPECT_EQ(run.reopened, QStringLiteral("yes")) << run.alert.toStdString();
        EXPECT_EQ(run.kept, QStringLiteral("yes"));
    } else {
        EXPECT_FALSE(run.alert.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileDocuments,
                         ::testing::Values(Hostile{"power-text-16k", Expect::Opens},
                                           Hostile{"power-text-120k", Expect::Opens},
                                           Hostile{"frame-references-100k", Expect::Opens},
                                           Hostile{"path-points-2m", Expect::Refused},
                                           Hostile{"path-points-100k", Expect::Opens},
                                           Hostile{"text-20mi", Expect::Opens},
                                           Hostile{"label-9990", Expect::Opens},
                                           Hostile{"label-9990-xml", Expect::Opens},
                                           Hostile{"path-points-2m-xml", Expect::Refused},
                                           Hostile{"tiny-frames-700k-xml", Expect::Refused},
                                           Hostile{"tiny-frames-20000-xml", Expect::Opens},
                                           Hostile{"qr-digits-4mi", Expect::Opens},
                                           Hostile{"jpeg2000-claims-9999", Expect::Opens},
                                           Hostile{"jpeg2000-5700-colour", Expect::Opens},
                                           Hostile{"png-10000", Expect::Opens},
                                           Hostile{"pdf-2m-strokes", Expect::Opens},
                                           Hostile{"nested-groups-40", Expect::Opens},
                                           Hostile{"nested-groups-123", Expect::Opens},
                                           Hostile{"gzip-bomb", Expect::Refused}),
                         [](const ::testing::TestParamInfo<Hostile> &info) {
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace

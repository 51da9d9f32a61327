// Documents that claim far more than they hold, each at most 1 MB on disk:
// the program refuses each or opens, draws and saves it, within a capped
// address space and without hanging, and what it saves opens again whole. The
// packages are written by make_hostile_documents.py; the program runs in a
// child process (see HostileRun.h). Their times are the benchmark's.
//
// The thumbnailer's and the artwork reader's inputs are quick to run, so each
// runs three times and the largest of the three is held to the bound. Each
// document takes seconds to make and run on a busy machine: they run once.

#include "HostileRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr qint64 kAddressSpace = qint64(1) << 30;
constexpr qint64 kMostKilobytes = 256 * 1024;
// Only a hang runs into this.
constexpr int kTimeoutMs = 60000;

// The runs of a quick input whose largest is held to the bound.
constexpr int kQuickRuns = 3;

enum class Expect { Opens, Refused };

// A document package opened, drawn and saved; a package's preview made
// into the thumbnailer's largest thumbnail; an album-artwork file shown in
// the grid and placed in a design.
enum class Input { Document, Thumbnail, Artwork };

struct Hostile {
    const char *name;
    Expect expect;
    Input input = Input::Document;
    // Set while the program still runs out of the capped address space on
    // the package: the reason, and the case is skipped.
    const char *pending = nullptr;
};

// Where the script writes the input, and how the helper is told what it is.
QString inputPath(const QString &folder, const Hostile &hostile)
{
    const QString name = QString::fromLatin1(hostile.name);
    switch (hostile.input) {
    case Input::Artwork:
        return QDir(folder).filePath(name + QStringLiteral(".itc"));
    case Input::Thumbnail:
        return QDir(folder).filePath(name + QStringLiteral(".qvxdvd/preview"));
    case Input::Document:
        break;
    }
    return QDir(folder).filePath(name + QStringLiteral(".qvxdvd/docz"));
}

QStringList helperMode(const Hostile &hostile)
{
    switch (hostile.input) {
    case Input::Artwork:
        return {QStringLiteral("--artwork")};
    case Input::Thumbnail:
        return {QStringLiteral("--thumbnail"), QStringLiteral("4096")};
    case Input::Document:
        break;
    }
    return {};
}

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
    const QString input = inputPath(folder, hostile);
    ASSERT_TRUE(QFileInfo::exists(input));
    ASSERT_LE(QFileInfo(input).size(), 1 << 20);
    const QString package = hostile.input == Input::Artwork ? input : QFileInfo(input).path();

    const bool quick = hostile.input != Input::Document;
    HostileRun run;
    qint64 largest = 0;
    for (int turn = 0; turn < (quick ? kQuickRuns : 1); ++turn) {
        run = HostileRun::run(QStringLiteral(TESSALY_HOSTILE_OPEN), package, kAddressSpace, kTimeoutMs,
                              helperMode(hostile));
        std::cout << hostile.name << ": " << run.output.trimmed().toStdString() << std::endl;
        ASSERT_TRUE(run.finished) << "still running after " << kTimeoutMs << " ms";
        ASSERT_TRUE(run.exitedCleanly) << run.output.toStdString();
        largest = std::max(largest, run.peakKilobytes);
    }
#if !defined(__SANITIZE_ADDRESS__)
    // Whatever a package claims, the program holds no more than this. Under
    // the address sanitizer its red zones around every block and the freed
    // memory it holds back in quarantine (256 MB of its own) are counted
    // too, so there the run checks that the program stays correct, and the
    // bound is the ordinary build's.
    EXPECT_LE(largest, kMostKilobytes);
#endif
    if (hostile.expect == Expect::Refused) {
        EXPECT_EQ(run.outcome, QStringLiteral("refused"));
        EXPECT_FALSE(run.alert.isEmpty()) << "the user is told why";
        return;
    }
    EXPECT_EQ(run.outcome, QStringLiteral("opened")) << run.alert.toStdString();
    if (hostile.input != Input::Document)
        return;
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
                                           Hostile{"gzip-bomb", Expect::Refused},
                                           Hostile{"thumbnail-8000-at-4096", Expect::Opens, Input::Thumbnail},
                                           Hostile{"artwork-png-4096", Expect::Opens, Input::Artwork}),
                         [](const ::testing::TestParamInfo<Hostile> &info) {
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace

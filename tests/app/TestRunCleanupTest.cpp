// A test run leaves nothing behind in the temporary folder, also when a
// test fails after making awkward things there.
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const char *const kLeaveTraces = "TESSALY_TEST_LEAVE_TRACES";

// Run only inside the run the test below starts.
class LeavesTraces : public ::testing::Test {
public:
    void TestBody() override
    {
        const QString folder = TestSupport::makeTempDir();
        // A name that is not text, a folder left read-only, a folder kept on
        // purpose, a setting not yet written to the home's settings.
        TestSupport::touchFile(folder + QStringLiteral("/locked/inner"));
        QFile raw(QFile::decodeName(QFile::encodeName(folder) + "/caf\xe9.png"));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.close();
        ::chmod(QFile::encodeName(folder + QStringLiteral("/locked")).constData(), 0555);
        QTemporaryDir kept;
        kept.setAutoRemove(false);
        TestSupport::touchFile(kept.filePath(QStringLiteral("doc.tlp/docz")));
        UserDefaults::standardUserDefaults().setObject(PlistValue(QStringLiteral("left")), QStringLiteral("Traces"));
        ADD_FAILURE() << "fails on purpose";
    }
};

[[maybe_unused]] const bool registered = [] {
    if (qEnvironmentVariableIsSet(kLeaveTraces))
        ::testing::RegisterTest("TestRunTraces", "FailingTest", nullptr, nullptr, __FILE__, __LINE__,
                                []() -> ::testing::Test * { return new LeavesTraces; });
    return true;
}();

TEST(TestRun, RemovesWhatItsTestsMadeAlsoWhenOneFails)
{
    const QString temporary = TestSupport::makeTempDir();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    environment.insert(QString::fromLatin1(kLeaveTraces), QStringLiteral("1"));
    QByteArray output;
    EXPECT_EQ(TestSupport::runProgram(QCoreApplication::applicationFilePath(),
                                      {QStringLiteral("--gtest_filter=TestRunTraces.*")}, &output, QByteArray(),
                                      environment),
              1);
    EXPECT_TRUE(output.contains("fails on purpose")) << output.toStdString();
    EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}

} // namespace

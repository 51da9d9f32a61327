#include "TestSupport.h"

#include "Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

QString TestSupport::sourceDir()
{
    const QByteArray fromEnv = qgetenv("TESSALY_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(TESSALY_SOURCE_DIR_DEFAULT) : QString::fromLocal8Bit(fromEnv);
}

QString TestSupport::fixturePath(const QString &name)
{
    return sourceDir() + QStringLiteral("/tests/fixtures/") + name;
}

void TestSupport::touchFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    file.write("x");
}

QString TestSupport::makeTempDir()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return dirs.back()->path();
}

int TestSupport::runProgram(const QString &program, const QStringList &arguments, QByteArray *output,
                            const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    if (output)
        output->append(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

LogCapture::LogCapture()
{
    m_previous = Log::setSink([this](const QString &message) { m_messages.append(message); });
}

LogCapture::~LogCapture()
{
    Log::setSink(m_previous);
}

bool LogCapture::contains(const QString &fragment) const
{
    for (const QString &message : m_messages) {
        if (message.contains(fragment))
            return true;
    }
    return false;
}

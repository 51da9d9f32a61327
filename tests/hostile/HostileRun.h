#pragma once

// Runs the program's open, draw and save of one package in a child process
// (the hostile_open helper) with its address space capped, and reads back
// what the child reported. Shared by the tests and the benchmark.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <sys/resource.h>

struct HostileRun {
    bool finished = false;   // ended by itself within the timeout
    bool exitedCleanly = false; // exit code 0, no signal
    QString outcome;         // "opened" or "refused"
    QString saved;           // "yes", "no" or "-"
    QString reopened;        // "yes", "no" or "-"
    QString kept;            // "yes", "no" or "-": what was read again is what was saved
    qint64 milliseconds = -1;
    qint64 peakKilobytes = -1;
    QString alert;
    QString output;

    // The helper run on package, saving beside it; the address space capped
    // at addressSpaceBytes, the run ended after timeoutMs. mode goes before
    // the package (see HostileOpen.cpp: "--thumbnail SIZE", "--artwork").
    static HostileRun run(const QString &helper, const QString &package, qint64 addressSpaceBytes, int timeoutMs,
                          const QStringList &mode = {})
    {
        HostileRun result;
        const QString savedAs = package + QStringLiteral(".saved.qvxdvd");
        QDir(savedAs).removeRecursively();
        QFile::remove(savedAs);
        QProcess process;
#if !defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer reserves far more address space than any cap
        // leaves; under it only the timeout and the outcome are checked.
        process.setChildProcessModifier([addressSpaceBytes] {
            const rlimit limit{rlim_t(addressSpaceBytes), rlim_t(addressSpaceBytes)};
            ::setrlimit(RLIMIT_AS, &limit);
        });
#else
        Q_UNUSED(addressSpaceBytes);
#endif
        process.start(helper, mode + QStringList{package, savedAs});
        if (!process.waitForStarted())
            return result;
        result.finished = process.waitForFinished(timeoutMs);
        if (!result.finished) {
            process.kill();
            process.waitForFinished();
        }
        result.exitedCleanly =
            result.finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        result.output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
        const qsizetype start = result.output.indexOf(QStringLiteral("outcome="));
        if (start >= 0) {
            const QString line = result.output.mid(start).section(QLatin1Char('\n'), 0, 0);
            const qsizetype alertAt = line.indexOf(QStringLiteral(" alert="));
            for (const QString &field : line.left(alertAt).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString key = field.section(QLatin1Char('='), 0, 0);
                const QString value = field.section(QLatin1Char('='), 1);
                if (key == QLatin1String("outcome"))
                    result.outcome = value;
                else if (key == QLatin1String("saved"))
                    result.saved = value;
                else if (key == QLatin1String("reopened"))
                    result.reopened = value;
                else if (key == QLatin1String("kept"))
                    result.kept = value;
                else if (key == QLatin1String("ms"))
                    result.milliseconds = value.toLongLong();
                else if (key == QLatin1String("peak_kb"))
                    result.peakKilobytes = value.toLongLong();
            }
            if (alertAt >= 0)
                result.alert = line.mid(alertAt + 7);
        }
        QDir(savedAs).removeRecursively();
        QFile::remove(savedAs);
        return result;
    }
};

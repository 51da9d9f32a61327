#pragma once

// The program started on one document as a user starts it (offscreen
// platform, a private home), timed by the paints of its canvas until it has
// settled: the canvas logs each paint (TESSALY_CANVAS_PAINT_LOG) with the
// steady clock, which this process shares.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <utility>

struct ProgramPaintRun {
    double firstPaintSeconds = -1;    // from start to the first canvas paint
    double firstCompleteSeconds = -1; // to the first paint with nothing left to fill in
    int paintsToComplete = 0;         // paints up to and with that one
    int paintsAfterComplete = 0;      // paints after it, until the canvas stayed still
    bool settled = false;
    qint64 peakRssKb = -1;            // the program's peak resident memory when the run ended

    // Runs program on package; the canvas has settled once it painted
    // complete and then did not paint for quietMs. The run is abandoned
    // after timeoutMs.
    static ProgramPaintRun run(const QString &program, const QString &package, const QString &resources,
                               int quietMs = 1000, int timeoutMs = 30000)
    {
        ProgramPaintRun result;
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        const std::pair<const char *, const char *> folders[] = {{"XDG_CONFIG_HOME", "config"},
                                                                  {"XDG_DATA_HOME", "data"},
                                                                  {"XDG_CACHE_HOME", "cache"},
                                                                  {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto &[variable, folder] : folders) {
            QDir(home.path()).mkpath(QString::fromLatin1(folder));
            environment.insert(QString::fromLatin1(variable), home.filePath(QString::fromLatin1(folder)));
        }
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TESSALY_RESOURCES"), resources);
        environment.insert(QStringLiteral("TESSALY_CANVAS_PAINT_LOG"), QStringLiteral("1"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setReadChannel(QProcess::StandardError);
        const auto started = std::chrono::steady_clock::now();
        const qint64 startedNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
        process.start(program, {package});
        if (!process.waitForStarted())
            return result;
        const auto elapsedMs = [&] {
            return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                           .count());
        };
        QByteArray pending;
        auto lastPaint = std::chrono::steady_clock::now();
        while (elapsedMs() < timeoutMs) {
            const int wait = result.firstCompleteSeconds < 0 ? 100 : 50;
            if (process.waitForReadyRead(wait) || process.bytesAvailable() > 0) {
                pending += process.readAll();
                qsizetype end;
                while ((end = pending.indexOf('\n')) >= 0) {
                    const QByteArray line = pending.left(end);
                    pending.remove(0, end + 1);
                    if (!line.startsWith("canvas-paint "))
                        continue;
                    lastPaint = std::chrono::steady_clock::now();
                    const double at = double(field(line, "at_ns") - startedNs) / 1e9;
                    if (result.firstPaintSeconds < 0)
                        result.firstPaintSeconds = at;
                    if (result.firstCompleteSeconds >= 0) {
                        ++result.paintsAfterComplete;
                    } else {
                        ++result.paintsToComplete;
                        if (field(line, "complete") == 1)
                            result.firstCompleteSeconds = at;
                    }
                }
            } else if (process.state() != QProcess::Running) {
                break;
            }
            if (result.firstCompleteSeconds >= 0
                && std::chrono::steady_clock::now() - lastPaint > std::chrono::milliseconds(quietMs)) {
                result.settled = true;
                break;
            }
        }
        result.peakRssKb = peakRss(process.processId());
        process.kill();
        process.waitForFinished();
        return result;
    }

private:
    static qint64 peakRss(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (pid <= 0 || !status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return -1;
    }
    static qint64 field(const QByteArray &line, const char *name)
    {
        const QByteArray key = QByteArray(name) + '=';
        const qsizetype at = line.indexOf(key);
        if (at < 0)
            return -1;
        const qsizetype end = line.indexOf(' ', at);
        return line.mid(at + key.size(), end < 0 ? -1 : end - at - key.size()).toLongLong();
    }
};

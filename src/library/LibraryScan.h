#pragma once

#include "OneTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Reads the packages of a library's folder trees on a thread of its own, in
// the order in which a scan on the calling thread reads them, and keeps them
// until the library's thread takes them. Reading a package only reads
// files: the packages are handed over before anything else touches them.
class LibraryScan {
public:
    // Told on the scan's thread when packages are waiting to be taken, and
    // once more when the scan has ended.
    using Ready = std::function<void()>;

    // Starts reading the packages with the extension below the roots, one
    // root after the other.
    LibraryScan(const QStringList &roots, const QString &extension, Ready ready);
    // Stops the reading at its next package and waits for the thread.
    ~LibraryScan();
    LibraryScan(const LibraryScan &) = delete;
    LibraryScan &operator=(const LibraryScan &) = delete;

    // Up to most of the packages read and not yet taken, in reading order.
    QList<OneTemplate::Ptr> take(qsizetype most);
    // Whether packages are waiting to be taken.
    bool hasWaiting() const;
    // Whether every package has been read (some may still wait).
    bool finished() const { return m_finished.load(); }
    // Blocks until every package has been read.
    void waitUntilFinished();

    // The package paths below the folder, in reading order: the entries
    // with the extension, and those of every group folder ("fld") in turn.
    static void forEachPackage(const QString &folder, const QString &extension,
                               const std::function<void(const QString &path)> &found);

private:
    void run(const QStringList &roots, const QString &extension);
    static void walk(const QString &folder, const QString &extension, int depth,
                     const std::function<void(const QString &path)> &found);

    Ready m_ready;
    mutable std::mutex m_lock;
    std::condition_variable m_finishedSignal;
    QList<OneTemplate::Ptr> m_waiting;
    std::atomic<bool> m_finished = false;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

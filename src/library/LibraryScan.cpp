#include "LibraryScan.h"

#include "FolderListing.h"
#include "Log.h"
#include "PackageFormat.h"
#include "ScopedFd.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <chrono>

#include <fcntl.h>

namespace {
// Deeper group folders are not entered: a tree that deep is damaged.
constexpr int kMaxFolderDepth = 64;
// The library's thread is told about new packages at most this often, so
// that it is not flooded with notices while the reading runs far ahead.
constexpr auto kNoticeInterval = std::chrono::milliseconds(15);

QString extensionOfName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1) : QString();
}
} // namespace

LibraryScan::LibraryScan(const QStringList &roots, const QString &extension, Ready ready)
    : m_ready(std::move(ready))
{
    m_thread = std::thread([this, roots, extension] { run(roots, extension); });
}

LibraryScan::~LibraryScan()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void LibraryScan::run(const QStringList &roots, const QString &extension)
{
    auto lastNotice = std::chrono::steady_clock::now();
    for (const QString &root : roots) {
        forEachPackage(root, extension, [&](const QString &path) {
            if (m_stop.load())
                return;
            OneTemplate::Ptr package = OneTemplate::initWithPath(path);
            bool first;
            {
                std::lock_guard guard(m_lock);
                first = m_waiting.isEmpty();
                m_waiting.append(std::move(package));
            }
            const auto now = std::chrono::steady_clock::now();
            if (first || now - lastNotice >= kNoticeInterval) {
                lastNotice = now;
                m_ready();
            }
        });
    }
    {
        std::lock_guard guard(m_lock);
        m_finished = true;
    }
    m_finishedSignal.notify_all();
    m_ready();
}

QList<OneTemplate::Ptr> LibraryScan::take(qsizetype most)
{
    std::lock_guard guard(m_lock);
    if (m_waiting.size() <= most)
        return std::exchange(m_waiting, {});
    QList<OneTemplate::Ptr> taken = m_waiting.first(most);
    m_waiting.remove(0, most);
    return taken;
}

bool LibraryScan::hasWaiting() const
{
    std::lock_guard guard(m_lock);
    return !m_waiting.isEmpty();
}

void LibraryScan::waitUntilFinished()
{
    std::unique_lock guard(m_lock);
    m_finishedSignal.wait(guard, [this] { return m_finished.load(); });
}

void LibraryScan::forEachPackage(const QString &folder, const QString &extension,
                                 const std::function<void(const QString &path)> &found)
{
    walk(folder, extension, 0, found);
}

void LibraryScan::walk(const QString &folder, const QString &extension, int depth,
                       const std::function<void(const QString &path)> &found)
{
    QStringList names;
    const ScopedFd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const QByteArray &entry : dir.isValid() ? FolderListing::names(dir.get()) : QList<QByteArray>()) {
        // A name that is not valid UTF-8 cannot be reached again through its
        // text: the log says which entries were passed over.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString name = utf8(entry);
        if (utf8.hasError())
            Log::write(QStringLiteral("library entry %1 in %2 is skipped: its name is not valid UTF-8").arg(name, folder));
        else
            names.append(name);
    }
    names.sort();
    for (const QString &name : std::as_const(names)) {
        const QString ext = extensionOfName(name);
        const QString path = folder + QLatin1Char('/') + name;
        if (ext == PackageFormat::kFolderExtension) {
            // Group folders nest; a linked one is not followed out of the library.
            if (depth < kMaxFolderDepth && !QFileInfo(path).isSymLink())
                walk(path, extension, depth + 1, found);
        } else if (ext == extension) {
            found(path);
        }
    }
}

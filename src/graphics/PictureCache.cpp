#include "PictureCache.h"

#include "MyImage.h"

#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>

namespace {

// What names one version of a file: where it is, its size and when it was
// last written.
QByteArray fileKey(const QString &path)
{
    const QFileInfo info(path);
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << QByteArrayLiteral("file") << info.absoluteFilePath() << info.size()
        << info.lastModified().toMSecsSinceEpoch();
    return key;
}

qint64 bytesOf(const MyImage &picture)
{
    return picture.heldBytes();
}

} // namespace

PictureCache::PictureCache(qint64 byteLimit)
    : m_byteLimit(byteLimit)
{
}

PictureCache &PictureCache::shared()
{
    static PictureCache cache;
    return cache;
}

std::shared_ptr<MyImage> PictureCache::decodedFile(const QString &path)
{
    const QByteArray key = fileKey(path);
    if (std::shared_ptr<MyImage> known = find(key))
        return known;
    std::shared_ptr<MyImage> decoded = MyImage::initWithContentsOfFile(path);
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        ++m_decodes;
    }
    keep(key, decoded);
    return decoded;
}

std::shared_ptr<MyImage> PictureCache::picture(const QByteArray &key, const Make &make)
{
    if (std::shared_ptr<MyImage> known = find(key))
        return known;
    // Made outside the lock: two threads may make the same picture, and
    // the later one is kept.
    std::shared_ptr<MyImage> made = make ? make() : nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        ++m_makes;
    }
    keep(key, made);
    return made;
}

std::shared_ptr<MyImage> PictureCache::find(const QByteArray &key)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    Entry &entry = it.value();
    if (entry.held) {
        m_uses.splice(m_uses.begin(), m_uses, entry.use);
        return entry.held;
    }
    // Let go, but some frame still shows it: kept again.
    const std::shared_ptr<MyImage> shown = entry.shown.lock();
    if (!shown)
        return nullptr;
    hold(entry, key, shown);
    trim();
    return shown;
}

void PictureCache::keep(const QByteArray &key, const std::shared_ptr<MyImage> &picture)
{
    if (!picture || !picture->isValid())
        return;
    const std::lock_guard<std::mutex> lock(m_lock);
    Entry &entry = m_entries[key];
    if (entry.held) {
        m_heldBytes -= entry.bytes;
        m_uses.erase(entry.use);
    }
    hold(entry, key, picture);
    trim();
}

void PictureCache::hold(Entry &entry, const QByteArray &key, const std::shared_ptr<MyImage> &picture)
{
    entry.held = picture;
    entry.shown = picture;
    entry.bytes = bytesOf(*picture);
    m_uses.push_front(key);
    entry.use = m_uses.begin();
    m_heldBytes += entry.bytes;
}

// Lets the least recently used pictures go until the rest fit the limit; the
// one used last stays even when it alone is larger. Entries whose picture
// nobody shows any longer are dropped.
void PictureCache::trim()
{
    bool dropped = false;
    while (m_heldBytes > m_byteLimit && m_uses.size() > 1) {
        Entry &entry = m_entries[m_uses.back()];
        m_heldBytes -= entry.bytes;
        entry.held.reset();
        m_uses.pop_back();
        dropped = true;
    }
    if (!dropped)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->held && it->shown.expired())
            it = m_entries.erase(it);
        else
            ++it;
    }
}

void PictureCache::setByteLimit(qint64 bytes)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_byteLimit = bytes;
    trim();
}

qint64 PictureCache::byteLimit() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_byteLimit;
}

qint64 PictureCache::heldBytes() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_heldBytes;
}

qint64 PictureCache::decodeCount() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_decodes;
}

qint64 PictureCache::makeCount() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_makes;
}

void PictureCache::clear()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_entries.clear();
    m_uses.clear();
    m_heldBytes = 0;
}

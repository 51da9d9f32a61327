/*
 * Serves preview pictures from a cache limited by size, or decodes them on the thread pool. A
 * fetch files its asker under the request's key, and only the first asker of a key starts a job.
 * The job decodes if someone still wants the pictures and posts handOver() to the main thread,
 * which answers the askers of that key. One lock guards both the cache and the askers, and done is
 * called outside it.
 */
#include "PreviewPictures.h"

#include "MainQueue.h"
#include "MyImage.h"

#include <QThreadPool>

namespace {
// Separates the parts of a key; no path or name holds it.
constexpr QChar kPicturesKeySeparator(0x1f);
} // namespace

PreviewPictures::PreviewPictures()
    : m_kept(kKeptKilobytes)
{
}

PreviewPictures &PreviewPictures::shared()
{
    static PreviewPictures pictures;
    return pictures;
}

// A card "E" of "/t/a" shown at 200 by 100 gets the parts "/t/a", "card:E" and "200x100", so each
// shown size is kept separately.
QString PreviewPictures::keyOf(const Request &request)
{
    // The template's path first, so that its pictures are found by it.
    const QString what = request.elements ? QStringLiteral("strip:") + request.elements->join(kPicturesKeySeparator)
                                          : QStringLiteral("card:") + request.name;
    return request.item->filePath() + kPicturesKeySeparator + what + kPicturesKeySeparator
           + QString::number(request.shown.width()) + QLatin1Char('x') + QString::number(request.shown.height());
}

std::optional<PreviewPictures::Pictures> PreviewPictures::kept(const Request &request) const
{
    if (!request.item)
        return std::nullopt;
    std::lock_guard guard(m_lock);
    // The list is copied out under the lock, because the cache may delete its own copy once
    // another thread inserts.
    if (const Pictures *pictures = m_kept.object(keyOf(request)))
        return *pictures;
    return std::nullopt;
}

PreviewPictures::Pictures PreviewPictures::decode(const Request &request)
{
    return request.item ? decode(request, keyOf(request)) : Pictures();
}

PreviewPictures::Pictures PreviewPictures::decode(const Request &request, const QString &key)
{
    Pictures pictures;
    if (request.elements) {
        for (const OneTemplate::Image &image : request.item->dePreviewImagesAt(request.elements, true, request.shown))
            pictures.append(image ? image->image() : QImage());
    } else {
        const OneTemplate::Image image = request.item->previewImageAt(request.name, request.shown);
        pictures.append(image ? image->image() : QImage());
    }
    qint64 bytes = 0;
    for (const QImage &picture : std::as_const(pictures)) {
        // A missing preview is made later; nothing is kept of it.
        if (picture.isNull())
            return pictures;
        bytes += picture.sizeInBytes();
    }
    std::lock_guard guard(m_lock);
    // The cache owns the new list and weighs it in kilobytes, at least 1: a 200 by 100 picture of
    // 4 bytes a pixel has 80000 bytes and costs 78.
    m_kept.insert(key, new Pictures(pictures), int(std::max<qint64>(1, bytes / 1024)));
    return pictures;
}

void PreviewPictures::fetch(const Request &request, QObject *receiver, Wanted wanted, Done done)
{
    if (!request.item || !done)
        return;
    // Counts askers and not jobs; handOver() takes off one for each asker, also when its receiver
    // has gone.
    ++m_pending;
    const QString key = keyOf(request);
    {
        std::lock_guard guard(m_lock);
        QList<Asker> &askers = m_onTheWay[key];
        askers.append({receiver, std::move(wanted), std::move(done)});
        if (askers.size() > 1)
            return;
    }
    startDecoding(request, key);
}

void PreviewPictures::startDecoding(const Request &request, const QString &key)
{
    QThreadPool::globalInstance()->start([this, request, key] {
        // Stays unset when nobody wants the pictures, which handOver() tells apart from a decode
        // that found none.
        std::optional<Pictures> pictures;
        if (anyWants(key)) {
            // A job making the package's previews ends before they are read.
            request.item->waitUntilNotProcessing();
            pictures = decode(request, key);
        }
        MainQueue::dispatchAsync([this, request, key, pictures] { handOver(request, key, pictures); });
    });
}

bool PreviewPictures::anyWants(const QString &key) const
{
    std::lock_guard guard(m_lock);
    // wanted runs with the lock held, so it must not call anything here that takes the lock. An
    // asker without one counts as wanting the pictures.
    for (const Asker &asker : m_onTheWay.value(key))
        if (!asker.wanted || asker.wanted())
            return true;
    return false;
}

void PreviewPictures::handOver(const Request &request, const QString &key, const std::optional<Pictures> &pictures)
{
    // Someone asked after the pictures were found unwanted: they are
    // decoded after all.
    if (!pictures && anyWants(key)) {
        startDecoding(request, key);
        return;
    }
    QList<Asker> askers;
    {
        std::lock_guard guard(m_lock);
        // The key is emptied before the callbacks run, so a done that fetches the same pictures
        // again starts a new job instead of joining a finished list.
        askers = m_onTheWay.take(key);
    }
    for (const Asker &asker : std::as_const(askers)) {
        --m_pending;
        if (asker.receiver)
            asker.done(pictures.value_or(Pictures()));
    }
}

void PreviewPictures::forget(const QString &templatePath)
{
    // The separator ends the prefix, so forgetting "/t/a" leaves the pictures of "/t/ab" alone.
    const QString prefix = templatePath + kPicturesKeySeparator;
    std::lock_guard guard(m_lock);
    // keys() returns a copy, so entries can be removed during the walk.
    const QList<QString> keys = m_kept.keys();
    for (const QString &key : keys)
        if (key.startsWith(prefix))
            m_kept.remove(key);
}

void PreviewPictures::clear()
{
    std::lock_guard guard(m_lock);
    m_kept.clear();
}

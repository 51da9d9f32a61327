/*
 * Both public lookups go through one template, which picks its table by member pointer and fills
 * it on a miss. One mutex guards the tables, the watched application and the generation counter,
 * but is released while the answer is computed. A font change empties both tables and raises the
 * counter, so an answer computed across it is returned but not stored.
 */
#include "FontFamilyCache.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutexLocker>

bool FontFamilyCache::hasFamily(const QString &family)
{
    return shared().answer(&FontFamilyCache::m_hasFamily, family,
                           [](const QString &name) { return QFontDatabase::hasFamily(name); });
}

QString FontFamilyCache::matchedFamily(const QString &family, QString (*match)(const QString &))
{
    return shared().answer(&FontFamilyCache::m_matched, family, match);
}

FontFamilyCache &FontFamilyCache::shared()
{
    static FontFamilyCache cache;
    return cache;
}

template <class Answer, class Compute>
Answer FontFamilyCache::answer(QHash<QString, Answer> FontFamilyCache::*answers, const QString &family,
                               const Compute &compute)
{
    QMutexLocker lock(&m_mutex);
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return compute(family);
    // The QPointer turns null when its application is destroyed, so a successor is noticed even at
    // the same address.
    if (m_watched != application)
        watch(application);
    const QHash<QString, Answer> &kept = this->*answers;
    if (const auto found = kept.constFind(family); found != kept.cend())
        return *found;
    // Asked without the lock held: the database may tell its watchers of a
    // change meanwhile, and then this answer is not kept.
    const quint64 generation = m_generation;
    lock.unlock();
    const Answer result = compute(family);
    lock.relock();
    if (generation == m_generation)
        (this->*answers).insert(family, result);
    return result;
}

void FontFamilyCache::watch(QGuiApplication *application)
{
    forget();
    m_watched = application;
    // With the application as context, the connection ends when it is destroyed.
    QObject::connect(application, &QGuiApplication::fontDatabaseChanged, application, [] {
        FontFamilyCache &cache = shared();
        const QMutexLocker lock(&cache.m_mutex);
        cache.forget();
    });
}

// Takes no lock itself: the mutex is not recursive and both callers already hold it.
void FontFamilyCache::forget()
{
    m_hasFamily.clear();
    m_matched.clear();
    ++m_generation;
}

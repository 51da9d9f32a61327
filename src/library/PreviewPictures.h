#pragma once

#include "OneTemplate.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

// The pictures Step 1 shows of the stored template previews, decoded on a
// thread of the pool at the size they are shown at (see
// OneTemplate::previewImageAt) and handed to the main thread, which alone
// makes cards and tiles of them. Decoded pictures are kept by template,
// preview and shown size, so that a picture shown again is not decoded
// again; a template's pictures are forgotten when its previews change.
class PreviewPictures {
public:
    // A card's preview (one picture: the design element's, else the main
    // preview), or the strip's design-element previews as the cover flow
    // shows them (one picture each, small ones framed).
    struct Request {
        OneTemplate::Ptr item;
        std::optional<QStringList> elements; // the strip's; none for a card
        QString name;                        // a card's design element; null: the main preview
        QSize shown;                         // pixels: a card's well, or the box of the strip's tiles
    };
    using Pictures = QList<QImage>;
    // Tells the thread of the pool whether the pictures are still wanted.
    using Wanted = std::function<bool()>;
    using Done = std::function<void(const Pictures &)>;

    static PreviewPictures &shared();

    // The pictures kept for the request; none when they are to be decoded.
    std::optional<Pictures> kept(const Request &request) const;
    // Decodes the pictures on the calling thread and keeps them. A card's
    // missing preview gives one null picture.
    Pictures decode(const Request &request);
    // Decodes on a thread of the pool, unless wanted says no by then, and
    // hands the pictures to done on the main thread, unless receiver has
    // gone by then. Pictures not decoded reach done as an empty list. A
    // request like one on its way waits for that one's pictures, which are
    // decoded while any of their askers wants them. Main thread.
    void fetch(const Request &request, QObject *receiver, Wanted wanted, Done done);
    // Fetches whose pictures the main thread has not been handed yet.
    int pending() const { return m_pending.load(); }
    // What the pictures of the request are kept by.
    static QString keyOf(const Request &request);

    // Forgets the pictures of the template at the path.
    void forget(const QString &templatePath);
    void clear();

private:
    static constexpr int kKeptKilobytes = 64 * 1024;

    PreviewPictures();
    Pictures decode(const Request &request, const QString &key);

    // One who asked for pictures on their way.
    struct Asker {
        QPointer<QObject> receiver;
        Wanted wanted;
        Done done;
    };
    void startDecoding(const Request &request, const QString &key);
    bool anyWants(const QString &key) const;
    // Hands the pictures to their askers; none when they were not decoded.
    void handOver(const Request &request, const QString &key, const std::optional<Pictures> &pictures);

    mutable std::mutex m_lock;
    QCache<QString, Pictures> m_kept;
    // The askers of the pictures on their way, by key.
    QHash<QString, QList<Asker>> m_onTheWay;
    std::atomic<int> m_pending = 0;
};

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <list>
#include <memory>
#include <mutex>

class MyImage;

// Pictures shared by every frame that shows them: a picture file is decoded
// once, and a copy rendered from a picture (scaled for a frame at a given
// resolution) is kept for the next frame that asks for the same. The pixels
// held stay within a byte limit; past it the least recently used pictures
// are let go. A picture let go but still shown by some frame is found again
// without decoding or rendering it anew.
class PictureCache {
public:
    using Make = std::function<std::shared_ptr<MyImage>()>;
    static constexpr qint64 kDefaultByteLimit = 256LL * 1024 * 1024;

    explicit PictureCache(qint64 byteLimit = kDefaultByteLimit);
    PictureCache(const PictureCache &) = delete;
    PictureCache &operator=(const PictureCache &) = delete;

    // The one cache of the program.
    static PictureCache &shared();

    // The decoded picture of a file; a file changed since it was decoded is
    // decoded again. A value without a picture when it cannot be read.
    std::shared_ptr<MyImage> decodedFile(const QString &path);
    // The picture kept under key, or the one make answers, kept under key
    // when it holds pixels.
    std::shared_ptr<MyImage> picture(const QByteArray &key, const Make &make);

    void setByteLimit(qint64 bytes);
    qint64 byteLimit() const;
    // The bytes of the pictures kept now.
    qint64 heldBytes() const;
    // How many files were decoded and pictures made since the start.
    qint64 decodeCount() const;
    qint64 makeCount() const;
    // Lets every picture go.
    void clear();

private:
    struct Entry {
        std::shared_ptr<MyImage> held; // null once let go
        std::weak_ptr<MyImage> shown;
        qint64 bytes = 0;
        std::list<QByteArray>::iterator use;
    };

    std::shared_ptr<MyImage> find(const QByteArray &key);
    void keep(const QByteArray &key, const std::shared_ptr<MyImage> &picture);
    void hold(Entry &entry, const QByteArray &key, const std::shared_ptr<MyImage> &picture);
    void trim();

    mutable std::mutex m_lock;
    QHash<QByteArray, Entry> m_entries;
    std::list<QByteArray> m_uses; // most recently used first
    qint64 m_byteLimit;
    qint64 m_heldBytes = 0;
    qint64 m_decodes = 0;
    qint64 m_makes = 0;
};

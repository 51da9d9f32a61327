#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class MyImage;
class OneTemplateInterface;

// What the image store asks of the media library: the image packages a
// library image may be packed in, and the music library's album artwork.
// The media library implements it and installs one object for the run;
// until then every path is read as the plain file it names, and no image
// is an entry of the library.
class MediaLibraryInterface {
public:
    virtual ~MediaLibraryInterface() = default;

    // The path of the image package ("qvximg") that is the path itself or
    // encloses it; null for any other path.
    virtual QString path2ImageTemplatePath(const QString &path) = 0;
    // The package read from the package path; null when it cannot be read.
    virtual std::shared_ptr<OneTemplateInterface> templateAt(const QString &packagePath) = 0;
    // The image library's package with that file name, searched in its
    // filtered list (filtered) or in all its packages; null when absent.
    virtual std::shared_ptr<OneTemplateInterface> findByFileName(const QString &fileName, bool filtered) = 0;
    // True when the path lies inside a package and its last component is
    // "docz", the gzip-compressed document entry.
    virtual bool isTmplDocPathZipped(const QString &path) = 0;
    // The picture of a music-library album-artwork file ("itc"); null when
    // the file cannot be decoded.
    virtual std::shared_ptr<MyImage> getiTunesImage(const QString &path, bool isBig) = 0;
    // The image library's package whose path is path, searched in its
    // filtered list (filtered) or in all its packages; null when absent.
    virtual std::shared_ptr<OneTemplateInterface> findByFilePath(const QString &path, bool filtered)
    {
        Q_UNUSED(path);
        Q_UNUSED(filtered);
        return nullptr;
    }
    // The package of a library package path or of its "doc" or "docz"
    // entry; null for any other path.
    virtual std::shared_ptr<OneTemplateInterface> isTemplatePath(const QString &path)
    {
        Q_UNUSED(path);
        return nullptr;
    }

    // The installed object (null uninstalls it).
    static void install(std::shared_ptr<MediaLibraryInterface> library) { slot() = std::move(library); }
    static std::shared_ptr<MediaLibraryInterface> installed() { return slot(); }

private:
    static std::shared_ptr<MediaLibraryInterface> &slot()
    {
        static std::shared_ptr<MediaLibraryInterface> library;
        return library;
    }
};

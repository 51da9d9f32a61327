#pragma once

#include "MediaLibraryInterface.h"

// What the image store reads of the library images: the packages a path
// lies in and the shared image library's lookups.
class MediaLibrary : public MediaLibraryInterface {
public:
    QString path2ImageTemplatePath(const QString &path) override;
    std::shared_ptr<OneTemplateInterface> templateAt(const QString &packagePath) override;
    std::shared_ptr<OneTemplateInterface> findByFileName(const QString &fileName, bool filtered) override;
    bool isTmplDocPathZipped(const QString &path) override;
    // The picture of an album-artwork file.
    std::shared_ptr<MyImage> getiTunesImage(const QString &path, bool isBig) override;
    std::shared_ptr<OneTemplateInterface> findByFilePath(const QString &path, bool filtered) override;
    std::shared_ptr<OneTemplateInterface> isTemplatePath(const QString &path) override;
};

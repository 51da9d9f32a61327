#pragma once

#include <QString>

#include <memory>
#include <mutex>

class DocElement;
class OneTemplateInterface;

// The preview maker and the maintenance tools of the asset libraries, which
// the document content offers as operations of its own. The asset libraries
// implement them and install one object for the run; until then a content
// makes no previews and its tools do nothing.
class PreviewMakerInterface {
public:
    virtual ~PreviewMakerInterface() = default;

    // Makes the package's missing previews and stores them in the preview
    // cache; true when something was stored or nothing was missing. The
    // content is the one the job runs on: its preview flag is raised when a
    // preview is stored. Each template or shape is rendered through a fresh
    // content of its own.
    virtual bool createPreview(DocElement &content, OneTemplateInterface *package) = 0;
    // The same for the package at the path: the package a library's job is
    // working on when it is that one, else the package read from the path.
    virtual bool createPreviewAtPath(DocElement &content, const QString &packagePath) = 0;

    // The tools run over the shared libraries, on the main thread. A library
    // number 1 is the template library, any other the image library.
    virtual void optimizeTmplTextFrames() = 0;
    virtual void optimizeCreatePreview(qint64 library) = 0;
    virtual void optimizeCreateZip(qint64 library) = 0;
    virtual void optimizeAdd_DVDInsert() = 0;
    virtual void optimizeExtractClipparts() = 0;
    virtual void optimizeInsertClipparts() = 0;

    // The installed object (null uninstalls it); safe from any thread.
    static void install(std::shared_ptr<PreviewMakerInterface> maker)
    {
        std::lock_guard guard(lock());
        slot() = std::move(maker);
    }
    static std::shared_ptr<PreviewMakerInterface> installed()
    {
        std::lock_guard guard(lock());
        return slot();
    }

private:
    static std::shared_ptr<PreviewMakerInterface> &slot()
    {
        static std::shared_ptr<PreviewMakerInterface> maker;
        return maker;
    }
    static std::mutex &lock()
    {
        static std::mutex mutex;
        return mutex;
    }
};

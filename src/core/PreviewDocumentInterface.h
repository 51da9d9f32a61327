#pragma once

#include <QString>

// The window-less document content with which the asset libraries render the
// previews of their packages. The document model implements it and hands it
// out through GlobalFun's library factory.
class PreviewDocumentInterface {
public:
    virtual ~PreviewDocumentInterface() = default;

    // Loads the library package at the path and draws its missing previews,
    // on the calling (library preview) thread.
    virtual void createPreview(const QString &packagePath) = 0;
    // True when at least one preview was made during the current preview run
    // of the libraries.
    virtual bool wasCreateAnyPreviewInProcess() const = 0;
    // Forgets the previews made so far: a preview run starts.
    virtual void clearCreateAnyPreviewInProcess() = 0;
};

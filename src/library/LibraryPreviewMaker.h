#pragma once

#include "PreviewMakerInterface.h"

class DesignItem;
class OneTemplate;

// The asset libraries' preview maker and maintenance tools, installed for
// the document contents: the previews of templates, shapes and library
// images, stored in the preview cache, and the tools that prepare the
// built-in library (LibraryMaintenance).
class LibraryPreviewMaker : public PreviewMakerInterface {
public:
    bool createPreview(DocElement &content, OneTemplateInterface *package) override;
    bool createPreviewAtPath(DocElement &content, const QString &packagePath) override;

    void optimizeTmplTextFrames() override;
    void optimizeCreatePreview(qint64 library) override;
    void optimizeCreateZip(qint64 library) override;
    void optimizeAdd_DVDInsert() override;
    void optimizeExtractClipparts() override;
    void optimizeInsertClipparts() override;

    // A design item's preview as the libraries store it: JPEG 2000 of the
    // item without bleeds, the label-shape outline drawn when asked.
    static QByteArray designItemPreviewData(DesignItem &item, bool outline);
    // The shape package's frames pasted, centred, onto the default disc of a
    // fresh content, and drawn as the shape's preview; null without data.
    static QByteArray shapePreviewData(const OneTemplate &package);

private:
    static bool templatePreviews(DocElement &content, OneTemplate &package);
    static bool shapePreview(DocElement &content, OneTemplate &package);
    static bool imagePreview(DocElement &content, OneTemplate &package);
};

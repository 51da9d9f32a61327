// The developer menu: the maintenance commands of the asset libraries.
#include "Document.h"

#include "DocElement.h"

namespace {
// These values choose the library that optimizeCreatePreview and optimizeCreateZip work on, so
// swapping them would run a command on the wrong library.
constexpr qint64 kTemplateLibrary = 1;
constexpr qint64 kImageLibrary = 0;
} // namespace

// The table is built on the first call and shared by reference afterwards. Rows of two null
// pointers divide it into groups and carry no command, so code that walks it must test for null
// before using a row.
const QList<Document::DeveloperCommand> &Document::developerCommands()
{
    static const QList<DeveloperCommand> commands{
        {"Trim Template Texts to Their Frames", "optimizeTmplTextFrames"},
        {"Add DVD Inserts to Templates", "optimizeAdd_DVDInsert"},
        {nullptr, nullptr},
        {"Write Template Previews into Packages", "optimizeCreatePreviewTmpl"},
        {"Write Image Previews into Packages", "optimizeCreatePreviewImages"},
        {"Compress Template Documents", "optimizeCreateZipTmpl"},
        {"Compress Image Documents", "optimizeCreateZipImages"},
        {nullptr, nullptr},
        {"Make Template Previews", "GenerateTemplatesPreview"},
        {"Delete Template Previews", "DeleteTemplatesPreview"},
        {"Delete Template Design-Item Previews", "DeleteTemplatesDePreview"},
        {"Read Templates Again", "RefreshTemplatesPreview"},
        {"Make Image Previews", "GenerateImagesPreview"},
        {"Delete Image Previews", "DeleteImagesPreview"},
        {"Make Shape Previews", "GenerateShapesPreview"},
        {"Delete Shape Previews", "DeleteShapesPreview"},
        {nullptr, nullptr},
        {"Export Clip Art to the Clipparts Folder", "optimizeExtractClipparts"},
        {"Import Clip Art from the Clipparts Folder", "optimizeInsertClipparts"},
    };
    return commands;
}

// Matches the command string exactly, case included, and not the title: "optimizeAdd_DVDInsert" is
// accepted, "Add DVD Inserts to Templates" is not.
bool Document::isDeveloperCommand(const QString &command)
{
    // The null test keeps the dividing rows out. QLatin1String of a null pointer is an empty
    // string, so without the test an empty command would match one of them.
    for (const DeveloperCommand &entry : developerCommands())
        if (entry.command && command == QLatin1String(entry.command))
            return true;
    return false;
}

void Document::optimizeTmplTextFrames(QAction *)
{
    // Without content the command does nothing and reports nothing, as do the handlers below.
    if (_docElement)
        _docElement->optimizeTmplTextFrames();
}

void Document::optimizeCreatePreviewTmpl(QAction *)
{
    if (_docElement)
        _docElement->optimizeCreatePreview(kTemplateLibrary);
}

void Document::optimizeCreatePreviewImages(QAction *)
{
    if (_docElement)
        _docElement->optimizeCreatePreview(kImageLibrary);
}

void Document::optimizeCreateZipTmpl(QAction *)
{
    if (_docElement)
        _docElement->optimizeCreateZip(kTemplateLibrary);
}

void Document::optimizeCreateZipImages(QAction *)
{
    if (_docElement)
        _docElement->optimizeCreateZip(kImageLibrary);
}

void Document::optimizeAdd_DVDInsert(QAction *)
{
    if (_docElement)
        _docElement->optimizeAdd_DVDInsert();
}

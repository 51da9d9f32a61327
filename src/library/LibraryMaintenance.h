#pragma once

#include <QString>

#include <memory>

class DocElement;
class OneTemplate;
class TemplatesManager;

// The tools that prepare the built-in asset library in place: template text
// frames trimmed to their frames, main previews written into the packages,
// document entries compressed, DVD inserts added to templates, and the
// clip-art of the image library sent out to PDF files and read back. Each
// library-wide tool walks the shared library in its listing order on the
// main thread; the one-package steps serve the program that builds the
// library. Packages whose data is missing or unreadable are skipped.
class LibraryMaintenance {
public:
    LibraryMaintenance() = delete;

    // The shared template library (1) or image library (any other number).
    static std::shared_ptr<TemplatesManager> library(qint64 which);

    static void optimizeTmplTextFrames();
    static void optimizeCreatePreview(qint64 which);
    static void optimizeCreateZip(qint64 which);
    static void optimizeAdd_DVDInsert();
    static void optimizeExtractClipparts();
    static void optimizeInsertClipparts();

    // Every frame becomes a template frame and the text of the long-text
    // frames that does not fit is cut; the number of texts cut.
    static int trimTextFrames(DocElement &content);
    // trimTextFrames on the package's document, stored again (compressed,
    // "doc" removed); false when the package was skipped or not written.
    static bool trimTextFrames(OneTemplate &package);
    // The main preview written into the package itself when it has none;
    // true when written.
    static bool writeMainPreview(OneTemplate &package);
    // The document entry replaced by its compressed form when the package
    // has no "docz"; true when written.
    static bool createZip(OneTemplate &package);
    // A DVD insert with the layers and frames of the DVD tray insert, when
    // the template has that tray insert; true when the package was written.
    static bool addDVDInsert(OneTemplate &package);
    // The clip-art exchange file of an image package: the home folder +
    // "/Clipparts/" + the package path without the resource folder's path,
    // its extension replaced by "pdf".
    static QString clipartFilePath(const OneTemplate &package);
    static bool extractClipart(const OneTemplate &package);
    static bool insertClipart(OneTemplate &package);
};

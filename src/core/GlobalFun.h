#pragma once

#include <QString>

#include <memory>
#include <optional>

class LibraryFactoryInterface;
class PreviewDocumentInterface;
class TemplatesManagerInterface;

// The program-wide objects that belong to no document: the three asset
// libraries with the window-less document content that renders their
// previews, the start of their preview runs, the placeholder texts with the
// tokens that stand for them in stored texts, and the background category
// names.
class GlobalFun {
public:
    GlobalFun() = delete;

    // Installs what makes the libraries and the preview document content
    // (null uninstalls it). Objects made by an earlier factory are dropped.
    // Until a factory is installed the accessors answer null.
    static void setLibraryFactory(std::shared_ptr<LibraryFactoryInterface> factory);

    // Each made on first request, once, and kept for the rest of the run. A
    // library renders its on-demand previews with the preview document content.
    static std::shared_ptr<PreviewDocumentInterface> tmplDocElement();
    static std::shared_ptr<TemplatesManagerInterface> tmplManger();
    static std::shared_ptr<TemplatesManagerInterface> imageManger();
    static std::shared_ptr<TemplatesManagerInterface> shapeManger();

    // Starts background preview runs: bit 1 templates, bit 2 images, bit 4
    // shapes; a library whose previews are recorded as complete in the
    // preferences runs only when forced.
    static void createManagersPreview(qint64 bits, bool force);
    // The ends of the preview runs: the library's previews count as complete
    // when the run made no preview at all.
    static void endProcessCreateTemplatesPreview();
    static void endProcessCreateImagesPreview();
    static void endProcessCreateShapesPreview();

    // Placeholder text 1 for a non-zero argument, else placeholder text 0;
    // null while the resource cannot be read.
    static QString getFishText(qint64 index);

    // A change of a text: the characters of the range become the replacement.
    struct TextReplacement {
        int location = 0;
        int length = 0;
        QString text;
    };
    // The placeholder text at the start of a text becomes its token; what
    // follows the placeholder text is kept. Nothing when the text does not
    // begin with a whole placeholder text.
    static std::optional<TextReplacement> fishTextToMacroReplacement(const QString &text);
    // A token at the start of a text becomes its placeholder text, cut to
    // maxlen characters when maxlen is above 0; what follows the token is
    // kept. Nothing without a token or while the placeholder text cannot be read.
    static std::optional<TextReplacement> macroToFishTextReplacement(const QString &text, qint64 maxlen);
    // The two rules applied to plain text.
    static QString fishTextToMacroString(const QString &text);
    static QString macroToFishTextString(const QString &text, qint64 maxlen);

    static QString getLightLayerCategoryName();
    static QString getDarkLayerCategoryName();
    static QString getBackgroundCategoryName();
    // The image category of a background frame type: 0 background, 1 dark
    // layer, 2 light layer; none for any other type.
    static std::optional<QString> getBackgroundCategoryNameOfType(qint64 type);
    // The folder of the image library's clip art in the resources.
    static QString getImagesPath();
};

/*
 * Keeps the shared libraries and preview content, made on demand by an installed factory, and runs
 * the preview creation that uses them. createManagersPreview() connects a library to the preview
 * content and starts it on a background thread; the finish callback then records in DocPref
 * whether the run had nothing left to make, and later calls read that flag to skip the library.
 * The objects share one lock, and setLibraryFactory() has to come first, or the accessors give
 * null. The rest swaps placeholder texts with short tokens and names the background categories.
 */
#include "GlobalFun.h"

#include "DocPref.h"
#include "LibraryFactoryInterface.h"
#include "PreviewDocumentInterface.h"
#include "QarUtils.h"
#include "Resources.h"
#include "TemplatesManagerInterface.h"

#include <QFile>

#include <mutex>

namespace {

// The opening words only tell which placeholder a text might be; the full wording comes from
// getFishText(). The index is the same for opening, token and resource file, so the arrays must
// keep the same order.
const QString kFishOpening[2] = {QStringLiteral("It is a long established"),
                                 QStringLiteral("Suspendisse ut neque dolor.")};
const QString kFishToken[2] = {QStringLiteral("[@0@]"), QStringLiteral("[@1@]")};

// The factory and what it made; one lock, recursive because a factory may
// itself ask for the other objects while it builds one.
struct Objects {
    std::recursive_mutex lock;
    std::shared_ptr<LibraryFactoryInterface> factory;
    std::shared_ptr<PreviewDocumentInterface> previewDocument;
    std::shared_ptr<TemplatesManagerInterface> templates;
    std::shared_ptr<TemplatesManagerInterface> images;
    std::shared_ptr<TemplatesManagerInterface> shapes;
};

// A function-local static is built on first use, and the language makes that safe across threads.
// The members still have to be used under the lock.
Objects &objects()
{
    static Objects instance;
    return instance;
}

using LibraryMaker = std::shared_ptr<TemplatesManagerInterface> (LibraryFactoryInterface::*)();

// Returns the library in the slot, making it first if the slot is empty. When there is no factory,
// or it returns null, the slot stays empty and the next call tries again.
std::shared_ptr<TemplatesManagerInterface> library(std::shared_ptr<TemplatesManagerInterface> Objects::*slot,
                                                   LibraryMaker make)
{
    Objects &o = objects();
    // Held while the factory works, so a second thread waits and gets the same object instead of
    // making another. tmplDocElement() below takes the same lock again on this thread.
    std::lock_guard guard(o.lock);
    if (!(o.*slot) && o.factory) {
        auto made = ((*o.factory).*make)();
        if (made) {
            // The callback holds its own reference to the preview content, which therefore lives
            // as long as the callback does, even after setLibraryFactory() has dropped it here.
            if (auto preview = GlobalFun::tmplDocElement())
                made->setCreatePreviewTarget(
                    [preview](const QString &packagePath) { preview->createPreview(packagePath); });
            o.*slot = std::move(made);
        }
    }
    return o.*slot;
}

// Which preferences flag records a library's previews as complete.
struct PreviewRun {
    qint64 bit;
    std::shared_ptr<TemplatesManagerInterface> (*library)();
    void (*finish)();
    bool (DocPref::*isDone)() const;
    bool pooled;
};

// One row for each library. The accessor, finish function and flag in a row must belong together,
// because their types are the same in every row and a mix-up would still compile.
const PreviewRun kPreviewRuns[] = {
    {1, &GlobalFun::tmplManger, &GlobalFun::endProcessCreateTemplatesPreview,
     &DocPref::isProcessCreateTemplatesPreviewDone, true},
    {2, &GlobalFun::imageManger, &GlobalFun::endProcessCreateImagesPreview,
     &DocPref::isProcessCreateImagesPreviewDone, false},
    {4, &GlobalFun::shapeManger, &GlobalFun::endProcessCreateShapesPreview,
     &DocPref::isProcessCreateShapesPreviewDone, false},
};

// If a run makes three previews, the flag becomes false and the next request runs again; if that
// run makes none, the flag becomes true and later unforced requests skip the library. Without
// preview content the flag is left alone.
void endProcess(void (DocPref::*setDone)(bool))
{
    const auto preview = GlobalFun::tmplDocElement();
    if (!preview)
        return;
    ((*DocPref::getDocPref()).*setDone)(!preview->wasCreateAnyPreviewInProcess());
}

// The placeholder text of the token or opening index: 0 or 1.
int fishIndex(const QString &text, const QString (&prefixes)[2])
{
    // The match is case-sensitive and starts at the first character, so a leading space is enough
    // to give -1. Neither string of a pair begins with the other, so the order of the two tests
    // does not matter.
    if (text.startsWith(prefixes[1]))
        return 1;
    if (text.startsWith(prefixes[0]))
        return 0;
    return -1;
}

} // namespace

void GlobalFun::setLibraryFactory(std::shared_ptr<LibraryFactoryInterface> factory)
{
    // Everything is dropped under one lock, so no caller can be given a library of the old factory
    // beside preview content of the new one. Callers still holding an old object keep it alive.
    Objects &o = objects();
    std::lock_guard guard(o.lock);
    o.factory = std::move(factory);
    o.previewDocument.reset();
    o.templates.reset();
    o.images.reset();
    o.shapes.reset();
}

std::shared_ptr<PreviewDocumentInterface> GlobalFun::tmplDocElement()
{
    Objects &o = objects();
    std::lock_guard guard(o.lock);
    if (!o.previewDocument && o.factory)
        o.previewDocument = o.factory->makeDocElementEmpty();
    return o.previewDocument;
}

std::shared_ptr<TemplatesManagerInterface> GlobalFun::tmplManger()
{
    // Slot and maker must name the same library; the compiler cannot tell them apart, since all
    // three have the same types.
    return library(&Objects::templates, &LibraryFactoryInterface::initWithTmpl);
}

std::shared_ptr<TemplatesManagerInterface> GlobalFun::imageManger()
{
    return library(&Objects::images, &LibraryFactoryInterface::initWithImage);
}

std::shared_ptr<TemplatesManagerInterface> GlobalFun::shapeManger()
{
    return library(&Objects::shapes, &LibraryFactoryInterface::initWithShape);
}

void GlobalFun::createManagersPreview(qint64 bits, bool force)
{
    for (const PreviewRun &run : kPreviewRuns) {
        // The bits combine: 5 is 1 + 4 and selects templates and shapes, leaving out images.
        if (!(bits & run.bit))
            continue;
        const auto library = run.library();
        const auto preview = tmplDocElement();
        if (!library || !preview)
            continue;
        // The callbacks are set before the start, so the new thread finds them in place. They are
        // also replaced when the run is then skipped as complete.
        library->setProcessTarget([preview](const QString &packagePath) { preview->createPreview(packagePath); });
        // Copies the function pointer out of the row, so the callback does not depend on the loop
        // variable.
        library->setProcessTargetFinish([finish = run.finish](TemplatesManagerInterface *) { finish(); });
        // Each run records afresh whether it made a preview.
        library->setProcessTargetStart([preview] { preview->clearCreateAnyPreviewInProcess(); });
        if (force || !((*DocPref::getDocPref()).*run.isDone)()) {
            if (run.pooled)
                library->processStartInThreadPool();
            else
                library->processStartInThread();
        }
    }
}

// This and the next two take no arguments so that they fit the finish pointer in kPreviewRuns;
// they differ only in the flag they set.
void GlobalFun::endProcessCreateTemplatesPreview()
{
    endProcess(&DocPref::setIsProcessCreateTemplatesPreviewDone);
}

void GlobalFun::endProcessCreateImagesPreview()
{
    endProcess(&DocPref::setIsProcessCreateImagesPreviewDone);
}

void GlobalFun::endProcessCreateShapesPreview()
{
    endProcess(&DocPref::setIsProcessCreateShapesPreviewDone);
}

QString GlobalFun::getFishText(qint64 index)
{
    static std::mutex lock;
    static QString texts[2];
    // Any index other than 0 means text 1, negative ones included, so the array access stays in
    // range.
    const int i = index != 0 ? 1 : 0;
    std::lock_guard guard(lock);
    // The file is read once and kept. If it cannot be opened the entry stays null, and the next
    // call tries again.
    if (texts[i].isNull()) {
        QFile file(Resources::pathForResource(QStringLiteral("fishtext%1").arg(i), QStringLiteral("txt")));
        if (file.open(QIODevice::ReadOnly))
            texts[i] = QString::fromUtf8(file.readAll());
    }
    return texts[i];
}

std::optional<GlobalFun::TextReplacement> GlobalFun::fishTextToMacroReplacement(const QString &text)
{
    // This cheap test comes first, so ordinary text does not cause the resource file to be read.
    const int i = fishIndex(text, kFishOpening);
    if (i < 0)
        return std::nullopt;
    // Only a whole placeholder text stands for its token: anything the user
    // wrote after it, or in place of its later words, stays as written.
    const QString fish = getFishText(i);
    // The empty case needs its own test because every text starts with an empty string, and the
    // token would then be inserted in front of unrelated text.
    if (fish.isEmpty() || !text.startsWith(fish))
        return std::nullopt;
    // The range covers just the placeholder, so the full text 0 followed by " more" becomes "[@0@]
    // more".
    return TextReplacement{0, int(fish.size()), kFishToken[i]};
}

std::optional<GlobalFun::TextReplacement> GlobalFun::macroToFishTextReplacement(const QString &text,
                                                                                 qint64 maxlen)
{
    const int i = fishIndex(text, kFishToken);
    if (i < 0)
        return std::nullopt;
    QString fish = getFishText(i);
    if (fish.isNull())
        return std::nullopt;
    // With maxlen 10, a text beginning "It is a long established" is cut to "It is a lo"; 0 or a
    // negative value means no limit. Only this copy is shortened, not the kept text. A cut text
    // alone is no longer a whole placeholder, so fishTextToMacroReplacement() does not turn it
    // back into a token.
    if (maxlen > 0 && maxlen < fish.size())
        fish.truncate(qsizetype(maxlen));
    return TextReplacement{0, int(kFishToken[i].size()), fish};
}

namespace {
QString applied(const QString &text, const std::optional<GlobalFun::TextReplacement> &replacement)
{
    if (!replacement)
        return text;
    // QString::replace() edits in place, so it works on a copy and the caller's text stays
    // unchanged.
    QString result = text;
    return result.replace(replacement->location, replacement->length, replacement->text);
}
} // namespace

QString GlobalFun::fishTextToMacroString(const QString &text)
{
    return applied(text, fishTextToMacroReplacement(text));
}

QString GlobalFun::macroToFishTextString(const QString &text, qint64 maxlen)
{
    return applied(text, macroToFishTextReplacement(text, maxlen));
}

QString GlobalFun::getLightLayerCategoryName()
{
    return QStringLiteral("Background_Light Layer");
}

QString GlobalFun::getDarkLayerCategoryName()
{
    return QStringLiteral("Background_Dark Layer");
}

QString GlobalFun::getBackgroundCategoryName()
{
    return QStringLiteral("Background_Background");
}

std::optional<QString> GlobalFun::getBackgroundCategoryNameOfType(qint64 type)
{
    switch (type) {
    case 0:
        return getBackgroundCategoryName();
    case 1:
        return getDarkLayerCategoryName();
    case 2:
        return getLightLayerCategoryName();
    // No value, rather than an empty name, makes an unknown or negative type distinct from a real
    // category.
    default:
        return std::nullopt;
    }
}

QString GlobalFun::getImagesPath()
{
    return QarUtils::getBandleResoursePath(QStringLiteral("Data/Images"), QString(), QString());
}

// The previews and maintenance tools of the asset libraries: the content
// hands them to the installed preview maker.
#include "DocElement.h"

#include "DesignItem.h"
#include "Log.h"
#include "PreviewMakerInterface.h"

namespace {
// Markers used by parseImageData: the PDF file header and the processing instructions that open
// and close an XMP metadata packet. The last one ends such an instruction.
const QByteArray kPdfMagic = QByteArrayLiteral("%PDF");
const QByteArray kPacketBegin = QByteArrayLiteral("<?xpacket begin");
const QByteArray kPacketEnd = QByteArrayLiteral("<?xpacket end");
const QByteArray kInstructionEnd = QByteArrayLiteral("?>");

// Runs the tool when a preview maker is installed.
void withMaker(const std::function<void(PreviewMakerInterface &)> &tool)
{
    // The local shared pointer keeps the maker alive until the tool has finished. Without an
    // installed maker the call does nothing and reports nothing.
    if (const std::shared_ptr<PreviewMakerInterface> maker = PreviewMakerInterface::installed())
        tool(*maker);
}
} // namespace

void DocElement::createPreview(const QString &packagePath)
{
    if (const std::shared_ptr<PreviewMakerInterface> maker = PreviewMakerInterface::installed())
        maker->createPreviewAtPath(*this, packagePath);
}

// False stands for a null package, no installed maker, or a maker that reports failure; the
// overload taking a path returns no result.
bool DocElement::createPreview(OneTemplateInterface *package)
{
    const std::shared_ptr<PreviewMakerInterface> maker = PreviewMakerInterface::installed();
    return package && maker && maker->createPreview(*this, package);
}

void DocElement::setPreviewDEOutline(bool outline)
{
    for (const DesignItemPtr &item : m_designItemes)
        if (item)
            item->setPreviewDEOutline(outline);
}

void DocElement::optimizeTmplTextFrames()
{
    withMaker([](PreviewMakerInterface &maker) { maker.optimizeTmplTextFrames(); });
}

void DocElement::optimizeCreatePreview(qint64 library)
{
    withMaker([library](PreviewMakerInterface &maker) { maker.optimizeCreatePreview(library); });
}

void DocElement::optimizeCreateZip(qint64 library)
{
    withMaker([library](PreviewMakerInterface &maker) { maker.optimizeCreateZip(library); });
}

void DocElement::optimizeAdd_DVDInsert()
{
    withMaker([](PreviewMakerInterface &maker) { maker.optimizeAdd_DVDInsert(); });
}

void DocElement::optimizeExtractClipparts()
{
    withMaker([](PreviewMakerInterface &maker) { maker.optimizeExtractClipparts(); });
}

void DocElement::optimizeInsertClipparts()
{
    withMaker([](PreviewMakerInterface &maker) { maker.optimizeInsertClipparts(); });
}

// Blanks the first XMP packet of a PDF in place and returns true only if it did so. Other data,
// and a PDF without a complete packet, stay untouched.
bool DocElement::parseImageData(QByteArray &data)
{
    if (data.isEmpty() || !data.startsWith(kPdfMagic))
        return false;
    Log::write(QString::fromLatin1(kPdfMagic));
    const qsizetype begin = data.indexOf(kPacketBegin);
    // Each search starts at the previous hit, so the markers are found in their proper order. A
    // miss gives -1, which is passed down to the single check on close.
    const qsizetype end = begin < 0 ? -1 : data.indexOf(kPacketEnd, begin);
    const qsizetype close = end < 0 ? -1 : data.indexOf(kInstructionEnd, end);
    if (close < 0)
        return false;
    // One past the closing marker, which is two bytes long. With begin at 100 and close at 498,
    // last is 500 and 400 bytes become blanks, while the size of the data stays the same.
    const qsizetype last = close + kInstructionEnd.size();
    Log::write(QStringLiteral("START=%1 END=%2").arg(begin).arg(close));
    // Blanks in place of every byte of the packet: the stream lengths and
    // the cross-reference offsets after it stay true.
    data.replace(begin, last - begin, QByteArray(last - begin, ' '));
    Log::write(QStringLiteral("NEW LENGTH=%1").arg(data.size()));
    return true;
}

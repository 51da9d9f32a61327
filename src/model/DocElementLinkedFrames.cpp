#include "DocElement.h"

#include "AttributedString.h"
#include "ContentUndoStep.h"
#include "DesignItem.h"
#include "TBarInfo.h"
#include "TextFont.h"

// Linked frames: copies made by replication with links carry the link
// identifier of their original, and a change to one of them is carried to
// all of them in every design item.

namespace {
const QString kChangeAttributes = QStringLiteral("Change Attributes");
constexpr qint64 kTextByType = 2;
constexpr qint64 kKeepOwnTextLayout = 1;

void takeStyle(BaseFrame &frame, const BaseFrame &source)
{
    frame.setFlipV(source.getFlipV());
    frame.setFlipH(source.getFlipH());
    frame.setFill(source.getFill());
    frame.setFillType(source.getFillType());
    frame.setFrameFillColor(source.getFrameFillColor());
    frame.setFillGradient(source.getFillGradient());
    frame.setFillOpacity(source.getFillOpacity());
    frame.setFillOpacityGradient(source.getFillOpacityGradient());
    frame.setFillCenterX(source.getFillCenterX());
    frame.setFillCenterY(source.getFillCenterY());
    frame.setFillAngle(source.getFillAngle());
    frame.setLine(source.getLine());
    frame.setLineWidth(source.getLineWidth());
    frame.setLinePattern(source.getLinePattern());
    frame.setLineColor(source.getLineColor());
    frame.setLineOpacity(source.getLineOpacity());
    frame.setFrameShadow(source.getFrameShadow());
    frame.setFrameShadowDistance(source.getFrameShadowDistance());
    frame.setFrameShadowColor(source.getFrameShadowColor());
    frame.setFrameShadowAngle(source.getFrameShadowAngle());
    frame.setFrameShadowBlur(source.getFrameShadowBlur());
    frame.setFrameShadowOpacity(source.getFrameShadowOpacity());
    frame.setImageID(source.getImageID());
    frame.setImageOpacity(source.getImageOpacity());
    frame.setImageTile(source.getImageTile());
    frame.setImageMaskID(source.getImageMaskID1());
    frame.setImageScaleMode(source.getImageScaleMode());
    frame.setFrameAttributes(source.getFrameAttributes());
    frame.setShapeRoundCoef(source.getShapeRoundCoef());
    frame.setShapeFirstCurve(source.getShapeFirstCurve());
    frame.setShapeSecondCurve(source.getShapeSecondCurve());
    frame.setShapePeaks(source.getShapePeaks());
    frame.setShapeInner(source.getShapeInner());
    frame.setShapeEvenCoef(source.getShapeEvenCoef());
    frame.setShapeOddCoef(source.getShapeOddCoef());
}

// The frame gets a text storage of its own holding a copy of the source's
// text: the two frames never share one.
void takeText(BaseFrame &frame, const BaseFrame &source, qint64 mode)
{
    const std::shared_ptr<AttributedString> text = source.textStorage();
    if (!text)
        return;
    const AttributedString copy = *text;
    if (mode != kKeepOwnTextLayout) {
        frame.setTextStorage(&copy);
        return;
    }
    const double size = frame.textSize().pointSize();
    const qint64 alignment = frame.frameTextAlign();
    const float lineSpacing = frame.paragraphAttribute(0);
    frame.setTextStorage(&copy);
    frame.setTextType(source.getTextType());
    frame.setChangeFont([size](const TextFont &font) { return font.withPointSize(size); });
    frame.setFrameTextAlign(alignment);
    frame.setParagraphAttribute(0, lineSpacing);
}

// The barcode parameters have no undo of their own: this one puts the
// former ones back.
void setBarInfoUndo(BaseFrame &frame, const TBarInfo *info)
{
    const std::shared_ptr<TBarInfo> former =
        frame.barInfo() ? std::make_shared<TBarInfo>(frame.barInfo()->copyWithZone()) : nullptr;
    frame.registerFrameUndo(QString(), [former](BaseFrame &f) { setBarInfoUndo(f, former.get()); });
    frame.setBarInfo(info);
}
} // namespace

void DocElement::replicateLinkedFrameAttributes(BaseFrame *frame, qint64 code)
{
    if (!frame)
        return;
    const double link = frame->getLinkID1();
    // Without a link of its own the frame has no copies to reach (and every
    // unlinked frame would otherwise count as one).
    if (code != kTextByType && link == 0)
        return;
    const ContentUndoStep step(*this, kChangeAttributes);
    if (code == kTextByType) {
        // The text, as plain characters taking each frame's own style, goes
        // to the frames of the source's text type in every design item.
        const std::optional<QString> text = frame->getTextString();
        if (frame->isTextFrameType() && text)
            for (const DesignItemPtr &item : QList<DesignItemPtr>(m_designItemes))
                item->changeTextByType(*text, frame->getTextType(), false);
        return;
    }
    for (const DesignItemPtr &item : QList<DesignItemPtr>(m_designItemes)) {
        for (const BaseFrame::Ptr &other : item->getFramesArray()) {
            if (other.get() == frame || other->getLinkID1() != link)
                continue;
            takeStyle(*other, *frame);
            if (other->isTextFrameType())
                takeText(*other, *frame, code);
            else if (other->isBarcodeFrameType())
                setBarInfoUndo(*other, frame->barInfo().get());
        }
    }
}

std::optional<QString> DocElement::getTextStringByType(qint64 textType) const
{
    for (const DesignItemPtr &item : m_designItemes)
        if (std::optional<QString> text = item->getTextStringByType(textType))
            return text;
    return std::nullopt;
}

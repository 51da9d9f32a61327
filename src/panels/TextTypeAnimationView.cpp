/*
 * A barcode-type chooser adapted to text roles: it opens directly below its owner button, slides
 * back onto it, and writes the pressed entry's raw title to the selected design item.
 */
#include "TextTypeAnimationView.h"

#include "DesignItem.h"
#include "DocElement.h"
#include "TextTypeMenuButton.h"

void TextTypeAnimationView::awakeFromNib()
{
    m_count = 0;
    initButtons();
}

int TextTypeAnimationView::buttonsCount()
{
    return countOnce(m_count, [this] { return BarcodeTypeAnimationView::buttonsCount(); });
}

QRect TextTypeAnimationView::openFrame()
{
    const QRect owner = ownerFrame();
    // With three entries below an owner 22 high at y 10, the list opens at y 32 and is 97 high.
    return QRect(owner.x(), owner.y() + owner.height(), owner.width(), 32 * buttonsCount() + 1);
}

BaseHiliteButton *TextTypeAnimationView::buttonWithFrame(const QRect &frame)
{
    auto *entry = new TextTypeMenuButton(entryContainer());
    entry->setGeometry(frame);
    return entry;
}

void TextTypeAnimationView::animate()
{
    if (isanimating())
        return;
    if (!opened())
        raise();
    // Takes one and a half times the usual duration, for example 300 instead of 200.
    slideFrame(opened() ? ownerFrame() : openFrame(), slideDuration() * 3 / 2, [this] {
        if (!opened())
            restOnOwner();
    });
}

void TextTypeAnimationView::buttonPressed(BaseHiliteButton *entry)
{
    if (!entry)
        return;
    const QString role = entry->rawTitle();
    BarcodeTypeAnimationView::buttonPressed(entry);
    // Without a panel, document or selected item, the press only changes the chooser.
    if (AnimationView *panel = bav())
        if (DocElement *content = panel->docElement())
            if (DesignItem *item = content->getSelectedDesignItem())
                item->setTextType2(role);
}

/*
 * Lists the label products of the document as entries, marks the current one and renders its page
 * beside the list. addButtons rebuilds the list from nothing, places each entry through
 * addButtonWithTitle and lets changeTitle draw the preview. setSelectedTitle renews the preview
 * and the owner button but leaves the entries alone. animate and animationDidFinish enclose the
 * open state: the page stops its live drawing before the opening and resumes after the closing.
 */
#include "PageFormatsAnimationView.h"

#include "BaseHiliteButton.h"
#include "DocElement.h"
#include "DocPref.h"
#include "FlippedButtonedView.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "Measuring.h"
#include "PageFormat.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace PageFormatsChooser {
constexpr int kEntryFontSize = 12;
constexpr int kNoContainerX = 30;
} // namespace PageFormatsChooser

void PageFormatsAnimationView::addButtons()
{
    using namespace PageFormatsChooser;
    QWidget *container = entryContainer();
    removeEntries();
    // Undoes the growth from an earlier, longer list; the overflow test further down compares with
    // this height.
    if (buttonView() && container->parentWidget())
        container->resize(container->width(), container->parentWidget()->height());
    // Cleared ahead of the early return, so without a document no entry stays selected.
    setSelectedButton(nullptr);
    const int x = buttonView() ? 0 : kNoContainerX;
    int y = buttonView() ? 0 : topOffset();
    DocElement *content = docElement();
    if (!content)
        return;
    const QList<std::shared_ptr<const LabelElement>> products = content->getLabelElementsByAllDesignItems();
    const LabelItem *currentItem = content->getLabelItemBySelectedDesignItem();
    const LabelElement *current = currentItem ? currentItem->getLabelElement() : nullptr;
    for (const std::shared_ptr<const LabelElement> &product : products) {
        const QString id = product ? product->getID() : QString();
        if (id.isEmpty())
            continue;
        addButtonWithTitle(id, QPoint(x, y));
        y += kEntryHeight;
        if (current && current->getID() == id) {
            clearHilite();
            // addButtonWithTitle returns nothing, so the entry just made is read back from the end
            // of the list. On an empty list value(-1) gives null and the mark is skipped.
            if (BaseHiliteButton *added = entries().value(entries().size() - 1)) {
                setSelectedButton(added);
                added->setHilite(true);
            }
        }
    }
    // More products than fit: the container grows and shows its top.
    if (buttonView() && y > container->height()) {
        // Twenty rows of 24 end at y = 480, so a container 300 high grows to 480.
        container->resize(container->width(), y);
        for (QWidget *view = container->parentWidget(); view; view = view->parentWidget())
            if (auto *scroller = qobject_cast<QScrollArea *>(view)) {
                scroller->verticalScrollBar()->setValue(0);
                break;
            }
    }
    // Also draws the preview. With no current product the empty title comes straight back and the
    // preview stays as it was.
    const QString shown = changeTitle(current ? current->getID() : QString());
    // Only a blank owner gets the title; text already there is kept.
    if (BaseColoredTextButton_Orng_Bk *owner = getButton(); owner && owner->text().isEmpty() && !shown.isEmpty())
        owner->setText(shown);
    if (auto *spaced = qobject_cast<FlippedButtonedView *>(container)) {
        // This kind of container goes back to its parent's height, whatever growth happened above,
        // before it arranges its entries.
        if (container->parentWidget())
            container->resize(container->width(), container->parentWidget()->height());
        spaced->rearrangeSubviews();
    }
}

void PageFormatsAnimationView::addButtonWithTitle(const QString &title, QPoint point)
{
    auto *entry = new BaseHiliteButton(entryContainer());
    entry->setGeometry(point.x(), point.y(), buttonWidth(), kEntryHeight);
    setupEntry(entry, title, 0, PageFormatsChooser::kEntryFontSize);
    entry->setText(title);
}

float PageFormatsAnimationView::convertToInch(float points)
{
    const std::shared_ptr<DocPref> preferences = DocPref::getDocPref();
    // Unit 1 is the fallback here and in changeTitle's unit name, so number and name agree when
    // there are no preferences.
    return Measuring::Point2Unit(preferences ? preferences->units() : 1, points);
}

QString PageFormatsAnimationView::changeTitle(const QString &title)
{
    if (title.isEmpty() || !imgView())
        return title;
    const LabelElement::ConstPtr product = LabelElement::findLabelElementByName(title);
    if (!product)
        return title;
    const QRectF page = product->getPageFrame();
    // At least 1 by 1, since a QImage of zero size is null and cannot be painted on.
    const QSize size(std::max(1, qRound(page.width())), std::max(1, qRound(page.height())));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The block ends the painting before the picture is converted: scope goes first, then the
        // context it refers to, then the painter.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        product->drawRect(QRectF(QPointF(0, 0), page.size()));
    }
    QPixmap shown = QPixmap::fromImage(picture);
    // The page fitted into its view.
    if (imgView()->width() > 0 && imgView()->height() > 0) {
        const qreal ratio = imgView()->devicePixelRatioF();
        // Scaled in device pixels and then tagged with the ratio to stay sharp: a 200 by 300 view
        // at ratio 2 takes up to 400 by 600 pixels.
        shown = shown.scaled(imgView()->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(ratio);
    }
    imgView()->setPixmap(shown);
    const std::shared_ptr<DocPref> preferences = DocPref::getDocPref();
    const QString unit = Measuring::getUnitStringShort(preferences ? preferences->units() : 1);
    // May be null; the page name is then blank while the measures still show.
    const PageFormat::ConstPtr paper = product->getPageFormat();
    if (m_text1)
        m_text1->setText(QStringLiteral("Format:\n%1").arg(product->getID()));
    if (m_text2)
        m_text2->setText(QStringLiteral("Page: %1\nWidth: %2 %3\nHeight: %4 %5")
                             .arg(paper ? paper->getID() : QString())
                             .arg(double(convertToInch(float(page.width()))), 0, 'f', 2)
                             .arg(unit)
                             .arg(double(convertToInch(float(page.height()))), 0, 'f', 2)
                             .arg(unit));
    return title;
}

void PageFormatsAnimationView::setSelectedTitle()
{
    DocElement *content = docElement();
    const LabelElement *selected = content ? content->getSelectedLabelElement() : nullptr;
    if (!selected)
        return;
    const QString title = changeTitle(selected->getID());
    if (BaseColoredTextButton_Orng_Bk *owner = getButton()) {
        owner->setText(title);
        owner->update();
    }
}

void PageFormatsAnimationView::animate()
{
    // Tested before the base class acts: closed and at rest means that this call opens the
    // chooser.
    if (!opened() && !isanimating()) {
        if (m_step3ButtonsView)
            m_step3ButtonsView->hide();
        if (m_step3Page)
            m_step3Page->setStopDraw(true);
    }
    TemplateCategoryAnimationView::animate();
}

void PageFormatsAnimationView::animationDidFinish()
{
    // The view may be deleted during the base call, so the guard is tested before a member is
    // touched.
    const QPointer<PageFormatsAnimationView> self(this);
    TemplateCategoryAnimationView::animationDidFinish();
    if (!self || opened())
        return;
    if (m_step3ButtonsView)
        m_step3ButtonsView->show();
    if (m_step3Page)
        m_step3Page->setStopDraw(false);
}

/*
 * Manages the page of the document's selected product: its paper, its zoom and the designs given
 * to its positions. The product is asked from m_docElement each time, and the page itself
 * remembers just the index of the selected position. A new product or paper is followed by
 * paramDesignElement(), resize() and redraw(). Changes that can be undone register an inverse that
 * calls the same method with the old value, so undoing registers the redo. Print offsets live in
 * the user defaults, not in the document.
 */
#include "CustomPageView.h"

#include "DesignItem.h"
#include "DocElement.h"
#include "FormatPreview.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "MyImage.h"
#include "NotificationCenter.h"
#include "PageFormat.h"
#include "Pasteboard.h"
#include "PrintAnimationViewInterface.h"
#include "UndoManager.h"
#include "UserDefaults.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <QRegularExpression>

#include <cmath>

namespace CustomPageViewDetail {
// Holds the replacement for the question box, made on first use; while it is empty, confirm() asks
// the user.
CustomPageView::Confirm &confirmSlot()
{
    static CustomPageView::Confirm confirm;
    return confirm;
}
} // namespace CustomPageViewDetail

CustomPageView::CustomPageView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("customPageView"));
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

CustomPageView::~CustomPageView()
{
    endPress();
    // The undo steps call back into this page: they go with it.
    if (UndoManager *undo = undoManager())
        undo->removeAllActionsWithTarget(this);
}

void CustomPageView::setFormatPreview(FormatPreview *list)
{
    formatPreview = list;
}

void CustomPageView::initDocElement(DocElement *content)
{
    endPress();
    // The old document's steps go before m_docElement changes, because undoManager() finds the
    // manager through it. Setting the same document again keeps its steps.
    if (m_docElement && m_docElement != content)
        if (UndoManager *undo = undoManager())
            undo->removeAllActionsWithTarget(this);
    m_docElement = content;
    m_selectedElement = -1;
}

void CustomPageView::redraw()
{
    update();
}

LabelElement *CustomPageView::labelElement() const
{
    return m_docElement ? m_docElement->getSelectedLabelElement() : nullptr;
}

// Uses the product that already holds the selected design. Failing that, it looks up a catalogue
// product by the design's shape, adds it to the document, selects it and stores its ID as the
// shape's media. The result is true only when this call added a product; when none is found, just
// the position selection is dropped.
bool CustomPageView::initBySelectedDesignElement()
{
    if (!m_docElement)
        return false;
    LabelElement *product = nullptr;
    bool added = false;
    if (LabelItem *item = m_docElement->getLabelItemBySelectedDesignItem())
        product = item->getLabelElement();
    if (!product) {
        DesignItem *selected = m_docElement->getSelectedDesignItem();
        DesignElement *shape = selected ? selected->getDesignElement() : nullptr;
        const auto catalogue = shape ? LabelElement::findLabelElementByDesignElement(shape) : nullptr;
        if (LabelItem *item = catalogue ? m_docElement->addLabelElement(catalogue.get()) : nullptr) {
            item->setSelected(true);
            product = item->getLabelElement();
            if (product)
                shape->setMedia(product->getID());
            added = product != nullptr;
        }
    }
    setLabelElement(product);
    return added;
}

void CustomPageView::initBySelectedLabelElement()
{
    if (LabelElement *product = labelElement())
        setLabelElement(product);
}

// With no product or no document only the position index is reset. Otherwise the product is
// selected first, since resize() and the other steps reach it through the document.
LabelElement *CustomPageView::setLabelElement(LabelElement *product)
{
    m_selectedElement = -1;
    if (product && m_docElement) {
        m_docElement->setSelectedLabelElement(product);
        setEditMode(false);
        paramDesignElement();
        resize();
        redraw();
    }
    return product;
}

void CustomPageView::setPageFormat(const PageFormat *paper)
{
    LabelElement *product = labelElement();
    if (!product || !paper)
        return;
    // The old size is read before the new format replaces it. A "Custom" paper then starts from
    // that size: chosen after a page of 612 by 792, it becomes 612 by 792. Without a usable old
    // size it keeps its own.
    const auto old = product->getPageFormat();
    const float width = old ? old->getWidth() : 0;
    const float height = old ? old->getHeight() : 0;
    product->setPageFormat(paper);
    if (paper->getID() == QLatin1String("Custom") && width > 0 && height > 0) {
        product->setPageWidth(width);
        product->setPageHeight(height);
    }
}

void CustomPageView::selectPaperMenu(const QString &paperId)
{
    const auto paper = PageFormat::getByID(paperId);
    // When no paper is found the format stays as it was, and the page is still measured and
    // redrawn.
    setPageFormat(paper.get());
    paramDesignElement();
    resize();
    redraw();
}

const PageFormat *CustomPageView::getPageFormat() const
{
    LabelElement *product = labelElement();
    return product ? product->getPageFormat().get() : nullptr;
}

QList<DesignElement::Ptr> CustomPageView::getDesignElements() const
{
    LabelElement *product = labelElement();
    return product ? product->getDesignElements() : QList<DesignElement::Ptr>();
}

// Fits the paper with 10 points round it into the visible area, then widens the margins to centre
// it. A paper of 612 by 792 in 1264 by 812 pixels allows 2 across and 1 down, so the zoom is 1; mx
// becomes 316, my stays 10, and the frame is 1264 by 812.
void CustomPageView::resize()
{
    const PageFormat *paper = getPageFormat();
    const QSizeF visible = m_scrollArea ? QSizeF(m_scrollArea->viewport()->size()) : QSizeF(size());
    if (!paper || visible.isEmpty())
        return;
    const double pw = paper->getWidth();
    const double ph = paper->getHeight();
    const double across = visible.width() / (pw + 20);
    const double down = visible.height() / (ph + 20);
    // A direction that gives no number leaves the choice to the other one; a zoom that is still
    // not positive and finite becomes 1.
    double zoom = std::isnan(across) ? down : std::isnan(down) ? across : std::min(across, down);
    if (!(zoom > 0) || !std::isfinite(zoom))
        zoom = 1;
    const double mx = std::max(10.0, (visible.width() - (pw + 20) * zoom) / (2 * zoom));
    const double my = std::max(10.0, (visible.height() - (ph + 20) * zoom) / (2 * zoom));
    const QRectF paperWithMargin(-mx, -my, pw + 2 * mx, ph + 2 * my);
    const QRectF viewport(-mx, -my, visible.width() / zoom, visible.height() / zoom);
    m_zoomValue = float(zoom);
    // The union makes the page at least as large as the visible area, so the view is filled even
    // where the paper is smaller.
    m_bounds = paperWithMargin.united(viewport);
    const QSize frame(qCeil(m_bounds.width() * zoom), qCeil(m_bounds.height() * zoom));
    if (m_scrollArea) {
        // Keep the centre of what was shown where it was.
        QScrollBar *h = m_scrollArea->horizontalScrollBar();
        QScrollBar *v = m_scrollArea->verticalScrollBar();
        // The scroll positions are taken as shares before the size changes, because the ranges
        // follow the new size: 50 of 200 becomes 100 of 400. A bar with nothing to scroll counts
        // as the middle.
        const double fx = h->maximum() > 0 ? double(h->value()) / h->maximum() : 0.5;
        const double fy = v->maximum() > 0 ? double(v->value()) / v->maximum() : 0.5;
        setFixedSize(frame);
        h->setValue(qRound(fx * h->maximum()));
        v->setValue(qRound(fy * v->maximum()));
    } else {
        // Qualified because the resize() of this class hides the one of QWidget.
        QWidget::resize(frame);
    }
    update();
}

void CustomPageView::setStopDraw(bool on)
{
    m_stopDraw = on;
    // Each opening of the chooser shows the page as it is then.
    if (!on)
        m_drawImage.reset();
    update();
}

qint32 CustomPageView::designElementUnderPoint(const QPointF &pagePoint) const
{
    // A disc's hole counts as the disc: a design dropped there, with its
    // picture centred on the pointer, or a click on the disc's middle is
    // meant for that disc.
    qint32 found = -1;
    const auto positions = getDesignElements();
    // The search does not stop at the first hit, so where outlines overlap the last position in
    // the list wins. The answer is -1 when none contains the point.
    for (qint32 index = 0; index < positions.size(); ++index) {
        const auto outline = positions.at(index)->getOuterBezierPath();
        if (outline && outline->containsPoint(pagePoint))
            found = index;
    }
    return found;
}

// An index outside the list means no selection. Every position is unselected before the new one is
// selected, so the index and the positions' own marks agree.
void CustomPageView::selectDesignElement(qint32 index)
{
    const auto positions = getDesignElements();
    m_selectedElement = index >= 0 && index < positions.size() ? index : -1;
    for (const auto &position : positions)
        position->unselect();
    if (m_selectedElement >= 0)
        positions.at(m_selectedElement)->select();
    paramDesignElement();
    redraw();
}

DesignElement *CustomPageView::selectedDesignElement() const
{
    // The index is checked again because the list is fetched afresh and may be shorter than when
    // the index was set.
    const auto positions = getDesignElements();
    return m_selectedElement >= 0 && m_selectedElement < positions.size() ? positions.at(m_selectedElement).get()
                                                                           : nullptr;
}

void CustomPageView::paramDesignElement()
{
    NotificationCenter::defaultCenter().postNotificationName(kUpdateLEInfoNotification);
}

// Finds the shared pointer behind a plain one by comparing addresses, so that an undo step can
// keep the position alive. Null when the position is not on the selected product.
DesignElement::Ptr CustomPageView::holdPosition(const DesignElement *position) const
{
    for (const auto &shown : getDesignElements())
        if (shown.get() == position)
            return shown;
    return nullptr;
}

UndoManager *CustomPageView::undoManager() const
{
    return m_docElement ? m_docElement->undoManager() : nullptr;
}

void CustomPageView::registerUndo(const QString &actionKey, std::function<void()> inverse)
{
    UndoManager *undo = undoManager();
    if (!undo || !undo->isUndoRegistrationEnabled())
        return;
    // The page is the target of each step, which is what lets the destructor and initDocElement()
    // remove them; the closures hold a plain pointer to it.
    undo->registerUndoWithTarget(this, std::move(inverse));
    undo->setActionName(DocElement::undoName(actionKey));
}

void CustomPageView::changePrintingMode(DesignElement *position, double mode)
{
    if (!position)
        return;
    // The closure keeps the position alive, so it is the very one again.
    const DesignElement::Ptr held = holdPosition(position);
    // The old mode must be read before the new one is set. Going from 3 to 7 registers a return to
    // 3; undoing that runs this method with 3 and registers 7.
    const double old = position->getPrintingMode();
    if (held)
        registerUndo(QStringLiteral("Assing Printing Desing"),
                     [this, held, old] { changePrintingMode(held.get(), old); });
    // This is reached even when no shared pointer was found; the mode then changes without an undo
    // step.
    position->setPrintingMode(mode);
    redraw();
}

void CustomPageView::changePrintingMode1(double mode)
{
    changePrintingMode(selectedDesignElement(), mode);
}

// In edit mode a copy of the selected design is added at the centre of the page. Otherwise the
// design's ID becomes the printing mode of the selected positions, or of all of them when none is
// selected.
void CustomPageView::btnAssignClick()
{
    LabelElement *product = labelElement();
    if (!product || !m_docElement)
        return;
    DesignItem *selected = m_docElement->getSelectedDesignItem();
    if (m_editMode) {
        if (!selected || !selected->getDesignElement())
            return;
        // The design itself stays untouched; the copy refers to it by carrying its ID as printing
        // mode.
        auto copy = selected->getDesignElement()->copyWithZone();
        copy->setPrintingMode(selected->getID());
        addDesignElement(copy, product->getPageFrame().center());
        return;
    }
    // With no design selected the positions get the default mode.
    const double mode = selected ? selected->getID() : kDefaultMode;
    const QList<DesignElement::Ptr> targets = product->getSelectedDesignElementsCount() > 0
                                                  ? product->getSelectedDesignElements()
                                                  : product->getDesignElements();
    UndoManager *undo = undoManager();
    // Grouped, so that one undo takes back the whole assignment and not one position at a time.
    // The begin and the end must stay paired.
    if (undo)
        undo->beginUndoGrouping();
    for (const auto &position : targets)
        changePrintingMode(position.get(), mode);
    if (undo)
        undo->endUndoGrouping();
    redraw();
}

// The stored numbers pass through float because setOffsets() compares and stores floats. A value
// that is not finite reads as 0, and one beyond the limit as the limit, whatever the settings
// hold.
QPointF CustomPageView::printOffsets()
{
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const auto clamp = [](double value) {
        return std::isfinite(value) ? std::clamp(value, double(-kMaxOffset), double(kMaxOffset)) : 0.0;
    };
    return QPointF(clamp(float(defaults.doubleForKey(kOffsetXKey))), clamp(float(defaults.doubleForKey(kOffsetYKey))));
}

void CustomPageView::setOffsets(float x, float y)
{
    const QPointF old = printOffsets();
    // Unchanged offsets leave at once, without an undo step or a write to the settings.
    if (float(old.x()) == x && float(old.y()) == y)
        return;
    // The old values themselves, so that a clamped change undoes exactly.
    registerUndo(QStringLiteral("Change Offsets"), [this, old] { setOffsets(float(old.x()), float(old.y())); });
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Nothing is limited here: changeOffsets() limits before the call and printOffsets() when
    // reading.
    defaults.setObject(PlistValue(double(x)), kOffsetXKey);
    defaults.setObject(PlistValue(double(y)), kOffsetYKey);
    defaults.synchronize();
    if (printAnimationView)
        printAnimationView->updateOffsets();
    redraw();
}

void CustomPageView::changeOffsets(const QPointF &delta)
{
    const QPointF old = printOffsets();
    float x = float(old.x());
    float y = float(old.y());
    // An axis with no movement, or one that is not finite, keeps its value. If that holds for
    // both, setOffsets() sees no change and does nothing.
    if (delta.x() != 0 && std::isfinite(delta.x()))
        x = std::clamp(float(x + delta.x()), -kMaxOffset, kMaxOffset);
    if (delta.y() != 0 && std::isfinite(delta.y()))
        y = std::clamp(float(y + delta.y()), -kMaxOffset, kMaxOffset);
    setOffsets(x, y);
}

// An empty function brings the question box back.
void CustomPageView::setConfirm(Confirm confirm)
{
    CustomPageViewDetail::confirmSlot() = std::move(confirm);
}

bool CustomPageView::confirm(const QString &message, const QString &button)
{
    if (const Confirm &replaced = CustomPageViewDetail::confirmSlot())
        return replaced(message, button);
    QMessageBox box(QMessageBox::Question, QString(), message, QMessageBox::NoButton);
    // The button text is translated at run time, so it shows as given unless the translations have
    // it under this class.
    QPushButton *yes = box.addButton(tr(button.toUtf8().constData()), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Escape counts as a refusal, because it stands for the Cancel button.
    return box.clickedButton() == yes;
}

// Reads the text that draggedIdentifier() writes: "42.00000000" gives 42, while "1e3", ".5" and
// "+3" give nothing. A minus sign is allowed.
std::optional<double> CustomPageView::parseDraggedIdentifier(const QByteArray &data)
{
    // Only plain decimal text, as the drag writes it: no blanks, no
    // exponent, no "nan" or "inf".
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,20}(\\.[0-9]{1,20})?$"));
    const QString text = QString::fromUtf8(data);
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QByteArray CustomPageView::draggedIdentifier(double id)
{
    // Fixed notation never writes an exponent, which parseDraggedIdentifier() would refuse. The ID
    // is rounded to eight decimals on the way.
    return QByteArray::number(id, 'f', 8);
}

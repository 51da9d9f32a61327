/*
 * Fills the menu with drawn line samples and paints the selected pattern on the button itself.
 * patternPen() turns a row of the dash table into a pen for both uses. The samples are fixed
 * pixmaps, so fillDashedMenu() rebuilds all the items whenever their size or colours go out of
 * date: updateMenuItems() checks the size as the menu opens, and changeEvent() reacts to a new
 * palette. A click on an entry triggers its action, and the base class takes the selection from
 * there.
 */
#include "RightToolbarDashedPopup.h"

#include "CDashArray.h"
#include "QarUtils.h"
#include "RightToolbarLook.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

namespace {
constexpr qreal kSampleInset = 10;
constexpr qreal kSampleWidth = 3;
constexpr qreal kItemLineWidth = 2;

// One pattern's entry in the menu: its sample, a mark while chosen and the
// menu's highlight under the pointer. A click chooses it.
class DashMenuEntry : public QWidget {
public:
    DashMenuEntry(QAction *item, const QPixmap &sample) : m_item(item), m_sample(sample)
    {
        // Makes Qt repaint the entry when the pointer enters or leaves, which the highlight in
        // paintEvent() depends on.
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
        // Room for the mark on the left and 2 above and below: a 100 by 22 sample makes an entry
        // of 118 by 26.
        setFixedSize(sample.deviceIndependentSize().toSize() + QSize(kMarkWidth, 4));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (underMouse())
            painter.fillRect(rect(), palette().color(QPalette::Highlight));
        if (m_item->isChecked()) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(palette().color(underMouse() ? QPalette::HighlightedText : QPalette::Text), 1.6));
            const qreal middle = height() / 2.0;
            painter.drawPolyline(QPolygonF({QPointF(5, middle), QPointF(8, middle + 3), QPointF(13, middle - 4)}));
        }
        painter.drawPixmap(QPointF(kMarkWidth, 2), m_sample);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The pressed widget also receives a release outside itself; dragging off the entry
        // cancels the choice.
        if (!rect().contains(event->position().toPoint()))
            return;
        // The menu hears of the item through its own triggered signal.
        m_item->trigger();
        // Triggering the action does not close the menu, so the nearest menu among the parents is
        // closed here.
        for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
            if (auto *menu = qobject_cast<QMenu *>(up)) {
                menu->close();
                break;
            }
        }
    }

private:
    static constexpr int kMarkWidth = 18;
    QAction *m_item;
    QPixmap m_sample;
};
} // namespace

RightToolbarDashedPopup::RightToolbarDashedPopup(QWidget *parent)
    : RightToolbarPopupButton(parent)
    , dashArray(CDashArray::dashArray())
{
    // Replaces the offset that the base constructor set.
    setTextOffset(QPointF());
    fillDashedMenu();
}

QPen RightToolbarDashedPopup::patternPen(qsizetype pattern, qreal width, const QColor &color) const
{
    // Flat caps keep each dash at its stated length; square caps would lengthen it at both ends
    // and eat into the gaps.
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap);
    // Pattern 0 and any number outside the table give a solid line.
    if (pattern <= 0 || pattern >= dashArray.size())
        return pen;
    // Qt counts dash lengths in line widths: the pattern's numbers, each
    // multiplied by the width, are the numbers themselves.
    QList<qreal> lengths;
    for (const QString &length : dashArray.at(pattern)) {
        const qreal value = length.toDouble();
        lengths.append(value > 0 ? value : 1);
    }
    // Qt wants dash and gap in pairs, so an odd list is doubled: 3 1 2 becomes 3 1 2 3 1 2.
    if (lengths.size() % 2)
        lengths += lengths;
    if (!lengths.isEmpty())
        pen.setDashPattern(lengths);
    return pen;
}

QPixmap RightToolbarDashedPopup::sampleImage(qsizetype pattern, const QSize &size) const
{
    const qreal ratio = devicePixelRatioF();
    // At least 1 by 1, since a painter cannot work on a null pixmap. At ratio 2 a 100 by 22 sample
    // holds 200 by 44 pixels but is still drawn in 100 by 22 coordinates.
    QPixmap sample(size.expandedTo(QSize(1, 1)) * ratio);
    sample.setDevicePixelRatio(ratio);
    sample.fill(Qt::transparent);
    QPainter painter(&sample);
    const qreal middle = size.height() / 2.0;
    // Dark grey, or light grey on the dark appearance's menu.
    const QColor ink = QarUtils::isDarkMode() ? QColor(200, 200, 200) : QColor(64, 64, 64);
    painter.setPen(patternPen(pattern, kItemLineWidth, ink));
    painter.drawLine(QPointF(0, middle), QPointF(size.width(), middle));
    return sample;
}

void RightToolbarDashedPopup::fillDashedMenu()
{
    QMenu *items = menu();
    if (!items)
        return;
    const QList<QAction *> old = itemArray();
    removeAllItems();
    for (QAction *item : old) {
        if (item->parent() == this)
            item->deleteLater();
    }
    const QSize size = sampleSize();
    // Remembered so that updateMenuItems() can tell when the samples no longer fit.
    m_sampleSize = size;
    for (qsizetype pattern = 0; pattern < dashArray.size(); ++pattern) {
        // Owned by the button and not by the menu, so clearing the menu takes it out without
        // deleting it.
        auto *item = new QWidgetAction(this);
        const QPixmap sample = sampleImage(pattern, size);
        item->setIcon(QIcon(sample));
        // The action takes ownership of the entry widget.
        item->setDefaultWidget(new DashMenuEntry(item, sample));
        setItemTag(item, pattern);
        item->setCheckable(true);
        item->setChecked(pattern == getSelectedTag());
        items->addAction(item);
    }
}

// Sized buttons give at least 60 by 16: one of 40 by 30 yields 60 by 30.
QSize RightToolbarDashedPopup::sampleSize() const
{
    // The button's own size once it has one.
    return testAttribute(Qt::WA_Resized) ? size().expandedTo(QSize(60, 16)) : QSize(100, 22);
}

void RightToolbarDashedPopup::updateMenuItems()
{
    // Refills only while the menu holds one item per pattern; a menu with another number of items
    // is left as it is.
    if (numberOfItems() == dashArray.size() && m_sampleSize != sampleSize())
        fillDashedMenu();
    const QList<QAction *> items = itemArray();
    for (qsizetype index = 0; index < items.size(); ++index)
        setItemTag(items.at(index), index);
    // Comes after the tags are renewed, because the base class sets the marks by comparing tags.
    RightToolbarPopupButton::updateMenuItems();
}

void RightToolbarDashedPopup::changeEvent(QEvent *event)
{
    RightToolbarPopupButton::changeEvent(event);
    // The samples follow the appearance.
    const bool paletteChanged =
        event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange;
    if (paletteChanged && numberOfItems() == dashArray.size())
        fillDashedMenu();
}

void RightToolbarDashedPopup::drawAccessories(QPainter &painter)
{
    RightToolbarPopupButton::drawAccessories(painter);
    // The selected index serves directly as the pattern number, since items are added in table
    // order.
    if (m_Selected < 0 || m_Selected >= dashArray.size())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(patternPen(m_Selected, kSampleWidth, RightToolbarLook::titleGrey()));
    const qreal middle = height() / 2.0;
    // The sample stops short of the triangle.
    painter.drawLine(QPointF(kSampleInset, middle), QPointF(width() - kSampleInset - kIndicatorWidth, middle));
    painter.restore();
}

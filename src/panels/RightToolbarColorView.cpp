/*
 * Shows a current colour in a swatch beside a list of stored colours. Clicks, drops and the picker
 * change the current colour through setColor, which sends the action when the value differs. The
 * list is kept in the user defaults under a key chosen by colour type; listChanged saves it and
 * then notifies, and other views reload from the defaults. The stepper's value is the scroll
 * position, and firstShown turns it into the index that both painting and hit testing start from.
 */
#include "RightToolbarColorView.h"

#include "ArchiveObject.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "NotificationCenter.h"
#include "PowerTextCoding.h"
#include "PowerTextColorPicking.h"
#include "TextArchivingColor.h"
#include "UserDefaults.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace RightToolbarColorViewDrawing {
// The checkerboard under the swatch: dark and lighter grey squares.
const QColor kEvenSquare = QColor::fromRgbF(0.12f, 0.12f, 0.12f);
const QColor kOddSquare = QColor::fromRgbF(0.3f, 0.3f, 0.3f);
constexpr qreal kDisabledAlpha = 0.3;
constexpr qreal kFrameLine = 2;
} // namespace RightToolbarColorViewDrawing

using namespace RightToolbarColorViewDrawing;

RightToolbarColorView::RightToolbarColorView(QWidget *parent)
    : QAbstractButton(parent)
{
    setText(QStringLiteral(" "));
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The handler captures this, so the destructor has to remove the observer before the view is
    // gone.
    NotificationCenter::defaultCenter().addObserver(
        this, kColorListChanged, [this](const Notification &notification) { updateColors(&notification); });
    // Loads the stored list at once, so a new view shows its colours before a type is chosen.
    setColorType(0);
}

RightToolbarColorView::~RightToolbarColorView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

QSize RightToolbarColorView::sizeHint() const
{
    return QSize(int(kListLeft + kColumns * kSquare + 4), int(2 * kSquare + 2));
}

// Takes over the stepper's minimum, step and maximum. The old stepper is disconnected first, so it
// can no longer repaint this view. Null is allowed: the list then starts at its first colour and
// the wheel does nothing.
void RightToolbarColorView::setStepper(QAbstractSlider *stepper)
{
    if (m_stepper)
        disconnect(m_stepper, nullptr, this, nullptr);
    m_stepper = stepper;
    if (!stepper)
        return;
    stepper->setMinimum(0);
    stepper->setSingleStep(1);
    connect(stepper, &QAbstractSlider::valueChanged, this, [this] { update(); });
    updateStepper();
}

// The new colour is stored before the action goes out, so a receiver that reads it back gets the
// new value. Setting an equal colour sends nothing, which also stops a receiver that sets the same
// colour again from looping.
void RightToolbarColorView::setColor(const QColor &value)
{
    if (value != color) {
        color = value;
        sendColorChanges();
    }
    update();
}

void RightToolbarColorView::sendColorChanges()
{
    m_action.send(this);
}

void RightToolbarColorView::setColorType(qint32 type)
{
    m_colorType = type;
    updateColors(nullptr);
}

// Types 1 and 2 share a key and therefore one stored list; types without a case use the general
// key.
QString RightToolbarColorView::colorTypeKey() const
{
    switch (m_colorType) {
    case 1:
    case 2: return kFillColorTypeKey;
    case 3: return kShadowColorTypeKey;
    case 4: return kTextColorTypeKey;
    default: return kColorTypeKey;
    }
}

// Appends at the end without looking for duplicates, so the same colour can be stored twice.
void RightToolbarColorView::insertColor(const QColor &value)
{
    colors.append(value);
    listChanged();
}

// selected counts from 1, and 0 means none: a value of 3 removes the colour at index 2. It is
// reset afterwards, so a repeated call removes nothing.
void RightToolbarColorView::removeSelectedColor()
{
    if (selected < 1 || selected > colors.size())
        return;
    colors.removeAt(selected - 1);
    selected = 0;
    listChanged();
}

// The list must be written before the notification is posted, because other views answer it by
// reading the defaults.
void RightToolbarColorView::listChanged()
{
    updateStepper();
    writeColors();
    NotificationCenter::defaultCenter().postNotificationName(kColorListChanged, this, this);
    update();
}

// A null notification forces a reload. The view's own notification is skipped, as its list is
// already current. If nothing is stored under the key, the colours in memory stay.
void RightToolbarColorView::updateColors(const Notification *notification)
{
    if (notification && notification->sender == this)
        return;
    const QByteArray data = UserDefaults::standardUserDefaults().dataForKey(colorTypeKey());
    if (!data.isEmpty())
        colors = colorsWithData(data);
    updateStepper();
    update();
}

void RightToolbarColorView::writeColors()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(archivedColors(colors)), colorTypeKey());
    defaults.synchronize();
}

void RightToolbarColorView::updateStepper()
{
    if (!m_stepper)
        return;
    // Assuming 10 columns and 35 colours in a scrollable list, the maximum is 34 / 10 - 1 = 2. At
    // 2 the first row shown starts at colour 20 and the second holds the last colour, at index 34.
    m_stepper->setEnabled(isScrollable());
    // The last pair of rows shown holds the last colour.
    const int last = isScrollable() ? int((colors.size() - 1) / kColumns - 1) : 0;
    m_stepper->setMaximum(last);
    // After a removal or reload the old position may lie past the new end, so it is pulled back
    // into range.
    m_stepper->setValue(std::clamp(m_stepper->value(), 0, last));
}

qsizetype RightToolbarColorView::firstShown() const
{
    // Whole rows are skipped, so the result is a multiple of kColumns; squareRect relies on that.
    return m_stepper ? qsizetype(std::max(0, m_stepper->value())) * kColumns : 0;
}

// The row is counted from the first colour shown, the column from the whole list. With 10 columns
// and 20 as the first shown, index 34 lies in row 1, column 4.
QRectF RightToolbarColorView::squareRect(qsizetype index) const
{
    const qsizetype shown = index - firstShown();
    const qreal row = qreal(shown / kColumns);
    return QRectF(kListLeft + qreal(index % kColumns) * kSquare, 1 + row * kSquare, kSquare, kSquare);
}

// Gives -1 for the swatch, for gaps and for places past the last colour. It walks the same index
// range as paintEvent, so scrolled-out colours cannot be hit. On an edge shared by two squares the
// lower index wins.
qsizetype RightToolbarColorView::indexAt(const QPointF &point) const
{
    if (point.x() < kSwatchWidth)
        return -1;
    const qsizetype first = firstShown();
    const qsizetype end = std::min<qsizetype>(colors.size(), first + kShownColors);
    for (qsizetype i = first; i < end; ++i) {
        // Clicks take the square one pixel higher than it is drawn.
        if (squareRect(i).translated(0, -1).contains(point))
            return i;
    }
    return -1;
}

// The disabled alpha replaces the colour's own alpha instead of multiplying it, so a nearly
// transparent colour gets stronger when disabled.
QColor RightToolbarColorView::colorForDrawing(const QColor &value) const
{
    if (isEnabled())
        return value;
    QColor veiled = value;
    veiled.setAlphaF(kDisabledAlpha);
    return veiled;
}

void RightToolbarColorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrameLines(painter);
    drawSwatch(painter);
    const qsizetype first = firstShown();
    const qsizetype end = std::min<qsizetype>(colors.size(), first + kShownColors);
    QPen outline(colorForDrawing(Qt::black), 0.5);
    for (qsizetype i = first; i < end; ++i) {
        const QRectF square = squareRect(i);
        painter.fillRect(square, colorForDrawing(colors.at(i)));
        painter.setPen(outline);
        painter.drawRect(square);
    }
}

// The order of the lines decides the corners, as later lines cover earlier ones. Each outer line
// is 2 wide and centred 1 inside the edge; the swatch drawn afterwards starts at 1 and leaves one
// pixel of it at the left, top and bottom.
void RightToolbarColorView::drawFrameLines(QPainter &painter) const
{
    const qreal w = width(), h = height(), half = kFrameLine / 2;
    const QPen white(colorForDrawing(Qt::white), kFrameLine);
    const QPen black(colorForDrawing(Qt::black), kFrameLine);
    painter.setPen(white);
    painter.drawLine(QPointF(0, h - half), QPointF(w, h - half));
    painter.setPen(black);
    painter.drawLine(QPointF(half, 0), QPointF(half, h));
    painter.setPen(white);
    painter.drawLine(QPointF(kSwatchWidth, 0), QPointF(kSwatchWidth, h));
    painter.setPen(black);
    painter.drawLine(QPointF(0, half), QPointF(w, half));
    painter.setPen(white);
    painter.drawLine(QPointF(w - half, 0), QPointF(w - half, h));
}

void RightToolbarColorView::drawSwatch(QPainter &painter) const
{
    const QRectF swatch(1, 1, kSwatchWidth - 2, height() - 2);
    const qreal side = std::min(swatch.width(), swatch.height()) / 4;
    // A zero side would keep the loops below from advancing, so they would not end. For a swatch
    // of 40 by 20 the side is 5, giving 4 rows of 8 squares.
    if (side > 0) {
        painter.save();
        // The clip trims the last column or row where the squares do not divide the swatch evenly.
        painter.setClipRect(swatch);
        for (int row = 0; swatch.top() + row * side < swatch.bottom(); ++row) {
            for (int column = 0; swatch.left() + column * side < swatch.right(); ++column) {
                const QRectF square(swatch.left() + column * side, swatch.top() + row * side, side, side);
                painter.fillRect(square, colorForDrawing((row + column) % 2 == 0 ? kEvenSquare : kOddSquare));
            }
        }
        painter.restore();
    }
    // Painted over the checkerboard, so a translucent colour lets the squares show through.
    painter.fillRect(swatch, colorForDrawing(color));
}

// Left presses are handled here and not passed to QAbstractButton, so the mouse does not trigger
// its clicked signal. A listed colour is taken on press; the swatch waits to see whether a drag or
// a click follows.
void RightToolbarColorView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    m_pressPoint = event->position();
    m_pressInSwatch = m_pressPoint.x() < kSwatchWidth;
    if (const qsizetype index = indexAt(m_pressPoint); index >= 0)
        setColor(colors.at(index));
    event->accept();
}

void RightToolbarColorView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressInSwatch)
        return;
    if ((event->position() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, because the drag runs its own event loop and a release after
    // it must not open the picker.
    m_pressInSwatch = false;
    startColorDrag(event->position());
}

void RightToolbarColorView::mouseReleaseEvent(QMouseEvent *event)
{
    // A click in the swatch that started no drag asks the colour picker.
    if (m_pressInSwatch && event->button() == Qt::LeftButton && event->position().x() < kSwatchWidth
        && rect().contains(event->position().toPoint()))
        pickColor();
    m_pressInSwatch = false;
    event->accept();
}

// The picker may hold the callback longer than this view lives, hence the guarded pointer. Invalid
// colours, and colours arriving while the view is disabled, are dropped.
void RightToolbarColorView::pickColor()
{
    const auto picking = PowerTextColorPicking::installed();
    if (!picking || !isEnabled())
        return;
    picking->pickColor(color, [view = QPointer<RightToolbarColorView>(this)](const QColor &picked) {
        if (view && view->isEnabled() && picked.isValid())
            view->setColor(picked);
    });
}

void RightToolbarColorView::startColorDrag(const QPointF &point)
{
    auto *mime = new QMimeData;
    mime->setColorData(color);
    QPixmap picture{int(kSquare), int(kSquare)};
    picture.fill(color);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    // Painting must end before the pixmap is handed to the drag.
    painter.end();
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(int(kSquare / 2), int(kSquare / 2)));
    Q_UNUSED(point);
    drag->exec(Qt::CopyAction);
}

// Returns null where there is nothing to offer: a disabled view, or a place with no listed colour.
// On the swatch, the colour to add is read when the action is triggered.
std::unique_ptr<QMenu> RightToolbarColorView::menuForPoint(const QPointF &point)
{
    if (!isEnabled())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    QFont font = menu->font();
    font.setPointSizeF(10);
    menu->setFont(font);
    if (point.x() < kSwatchWidth) {
        connect(menu->addAction(tr("Add Color")), &QAction::triggered, this, [this] { insertColor(color); });
        return menu;
    }
    const qsizetype index = indexAt(point);
    if (index < 0)
        return nullptr;
    // Stored counting from 1, as removeSelectedColor expects; the action reads it when triggered.
    selected = index + 1;
    connect(menu->addAction(tr("Remove Color")), &QAction::triggered, this, [this] { removeSelectedColor(); });
    return menu;
}

void RightToolbarColorView::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu is owned here and is destroyed once exec returns.
    if (std::unique_ptr<QMenu> menu = menuForPoint(event->pos()))
        menu->exec(event->globalPos());
    event->accept();
}

void RightToolbarColorView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const QPoint delta = event->angleDelta();
    const float sum = float(delta.x()) + float(delta.y());
    // A wheel that did not turn (a touchpad's end of a gesture) scrolls nothing.
    if (sum == 0 || !m_stepper)
        return;
    // One event moves one step whatever its size: a sum of 120 or of 30 both add 1. The slider
    // keeps the value within its range, and the event was accepted above, so a parent does not
    // scroll as well.
    m_stepper->setValue(m_stepper->value() + (sum > 0 ? 1 : -1));
    update();
}

void RightToolbarColorView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasColor()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void RightToolbarColorView::dropEvent(QDropEvent *event)
{
    const QColor dropped = qvariant_cast<QColor>(event->mimeData()->colorData());
    if (dropped.isValid()) {
        // On the swatch a drop becomes the current colour; elsewhere it joins the list and leaves
        // the current colour alone. An invalid colour does neither.
        if (event->position().x() < kSwatchWidth)
            setColor(dropped);
        else
            insertColor(dropped);
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void RightToolbarColorView::changeEvent(QEvent *event)
{
    // The disabled look is computed while painting, so a change of the enabled state needs a
    // repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

QByteArray RightToolbarColorView::archivedColors(const QList<QColor> &list)
{
    ArchiveObject::Array array;
    for (const QColor &value : list)
        array.append(PowerTextCoding::colorObject(value));
    return KeyedArchiver::archivedDataWithRootObject(ArchiveObject(array));
}

// Reads what archivedColors wrote. A root that is not an array gives an empty list, and elements
// that are not stored colours or are invalid are skipped, so later colours move up.
QList<QColor> RightToolbarColorView::colorsWithData(const QByteArray &data)
{
    QList<QColor> list;
    const ArchiveObject root = KeyedUnarchiver::unarchiveObjectWithData(data);
    if (root.kind() != ArchiveObject::Kind::Array)
        return list;
    for (const ArchiveObject &element : root.array()) {
        if (auto stored = element.as<TextArchivingColor>()) {
            const QColor value = stored->color().color();
            if (value.isValid())
                list.append(value);
        }
    }
    return list;
}

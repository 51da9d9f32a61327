/*
 * Draws the selected design item and turns Qt's input events into calls on the tool, with mouse
 * positions converted to design coordinates. The ratio between the widget's size and m_bounds is
 * the zoom; drawCanvas, designPoint and widgetPoint must apply it alike, or clicks would miss what
 * is drawn. Painting goes through an image kept in m_shown, which is shown again while repaints
 * are suppressed. A left press starts an application-wide event filter, so that a release taken by
 * another widget still ends the gesture.
 */
#include "workView.h"

#include "CanvasDrop.h"
#include "CanvasKeyRouter.h"
#include "CanvasPaintLog.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "Document.h"
#include "FrameFillIn.h"
#include "onlyTextClosedButton.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "MyScrollView.h"
#include "ToolInterface.h"
#include "WorkViewCanvas.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {
// A library image over an image frame keeps the highlight this many redraws.
constexpr int kDropRedraws = 2;
// How far a zoomed size may lie above a whole pixel and still count as it.
constexpr qreal kPixelSlack = 0.01;

// Presses and releases of these keys go to the router's flagsChanged and not to keyDown.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}
} // namespace

workView::workView(QWidget *parent)
    : QWidget(parent), m_canvasView(std::make_unique<WorkViewCanvas>(*this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt would send moves only while a button is down and the tool's mouseMoved
    // would not be called.
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    // What paints left out arrives: one repaint for all of it.
    connect(&FrameFillIn::shared(), &FrameFillIn::filledIn, this, qOverload<>(&QWidget::update));
}

workView::~workView()
{
    // Takes the filter off the application if the view goes away between a press and its release.
    watchRelease(false);
}

DesignItem *workView::curDesignItem() const
{
    return m_docElement ? m_docElement->getSelectedDesignItem() : nullptr;
}

void workView::setBoundsSize(const QSizeF &size)
{
    // Changes the zoom without resizing the widget, so no resize brings a repaint and one is asked
    // for here.
    m_bounds.setSize(size);
    update();
}

void workView::setBoundsOrigin(const QPointF &origin)
{
    m_bounds.moveTopLeft(origin);
    update();
}

void workView::setFrameSize(const QSizeF &size)
{
    // Whole pixels; a zoomed size a rounding error above a whole pixel (a
    // label fitted to the visible area) stays on it, so that it does not
    // overflow the visible area by one pixel and bring up scroll bars.
    const auto pixels = [](qreal value) { return int(std::ceil(std::max<qreal>(0, value) - kPixelSlack)); };
    // 600.004 becomes ceil(599.994) = 600, while 600.4 becomes 601; negative sizes end at 0. The
    // call names QWidget because this class's own resize takes an anchor and hides the inherited
    // one.
    QWidget::resize(pixels(size.width()), pixels(size.height()));
}

QPointF workView::designPoint(const QPointF &point) const
{
    // With empty bounds or no widget area there is no scale to apply, so only the origin is added.
    // This also keeps the divisions below from dividing by zero.
    if (m_bounds.isEmpty() || width() <= 0 || height() <= 0)
        return point + m_bounds.topLeft();
    // With bounds 400 wide from x = 10 on a widget 800 wide, pixel 200 gives 10 + 200 * 400 / 800
    // = 110. widgetPoint is the inverse and takes 110 back to 200.
    return {m_bounds.x() + point.x() * m_bounds.width() / width(),
            m_bounds.y() + point.y() * m_bounds.height() / height()};
}

QPointF workView::widgetPoint(const QPointF &point) const
{
    if (m_bounds.isEmpty() || m_bounds.width() <= 0 || m_bounds.height() <= 0)
        return point - m_bounds.topLeft();
    return {(point.x() - m_bounds.x()) * width() / m_bounds.width(),
            (point.y() - m_bounds.y()) * height() / m_bounds.height()};
}

// ---- Drawing ----------------------------------------------------------------------------

void workView::drawCanvas(QPainter &painter, const QRect &dirty, bool fillInLater)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_bounds.isEmpty() && width() > 0 && height() > 0) {
        // The painter applies the later call to a point first: the origin is subtracted, then the
        // result is scaled, as in widgetPoint. Swapping the two lines would shift the drawing
        // whenever the origin is not zero.
        painter.scale(width() / m_bounds.width(), height() / m_bounds.height());
        painter.translate(-m_bounds.topLeft());
    }
    // QRect's bottomRight is the last pixel inside, 99 for a width of 100 from 0, so one is added
    // to reach the outer edge.
    const QRectF dirtyDesign(designPoint(dirty.topLeft()), designPoint(dirty.bottomRight() + QPoint(1, 1)));
    {
        // The canvas is a screen whatever the painter draws into.
        GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
        context.setMayFillInLater(fillInLater);
        GraphicsContextScope scope(&context);
        item->drawRect(dirtyDesign, m_printingMode);
    }
    painter.restore();
}

void workView::paintEvent(QPaintEvent *event)
{
    const qint64 started = CanvasPaintLog::enabled() ? CanvasPaintLog::now() : 0;
    QPainter painter(this);
    // The first paint has no kept image and so draws even while repaints are suppressed.
    if (DesignItem::canvasRepaintSuppressed() && !m_shown.isNull()) {
        painter.drawImage(0, 0, m_shown);
    } else {
        const qreal ratio = devicePixelRatioF();
        // The image is sized in device pixels: a 400 by 300 widget at ratio 2 gets 800 by 600.
        // Setting the ratio on it lets the drawing code go on using the widget's units.
        QImage shown(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        shown.setDevicePixelRatio(ratio);
        shown.fill(Qt::transparent);
        {
            // The block ends this painter before the image is kept and drawn.
            QPainter into(&shown);
            // Draws the whole widget and not just the event's region, because the image must be
            // complete when a later paint shows it again.
            drawCanvas(into, rect(), true);
        }
        m_shown = shown;
        painter.drawImage(0, 0, m_shown);
    }
    Q_UNUSED(event);
    if (started)
        CanvasPaintLog::paintEnded(started, FrameFillIn::shared().pending() == 0);
    if (!m_afterPaint.isEmpty()) {
        // The tasks run from the event loop once this paint is over. The list is emptied before
        // that, so a task that calls afterNextPaint waits for the next paint and does not join
        // this round. The timer is bound to this view and does not fire after its destruction.
        QTimer::singleShot(0, this, [tasks = std::exchange(m_afterPaint, {})] {
            for (const std::function<void()> &task : tasks)
                task();
        });
    }
    if (s_dropRedraws > 0)
        queueDropRedraw();
}

void workView::afterNextPaint(std::function<void()> task)
{
    m_afterPaint.append(std::move(task));
}

void workView::queueDropRedraw()
{
    // Each paint with redraws left uses one up and asks for another paint. A count of 2 goes to 1,
    // then to 0, and the paint after that asks for no more.
    --s_dropRedraws;
    QPointer<workView> self(this);
    // Posted, since an update from within a paint event would ask for a repaint of what is still
    // being painted.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->update();
    });
}

// ---- Events to the tool -----------------------------------------------------------------

bool workView::event(QEvent *event)
{
    // Without a tool, or for other gesture types, the event goes on to QWidget.
    if (event->type() == QEvent::NativeGesture && m_tool) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            m_tool->magnifyWithEvent(*gesture);
            return true;
        }
        if (gesture->gestureType() == Qt::RotateNativeGesture) {
            m_tool->rotateWithEvent(*gesture);
            return true;
        }
        if (gesture->gestureType() == Qt::BeginNativeGesture || gesture->gestureType() == Qt::EndNativeGesture) {
            m_tool->nativeGestureBoundary(*gesture);
            return true;
        }
    }
    // The keys the canvas binds (delete, the moves) are the tool's while the
    // canvas has the focus, not the menus' shortcuts.
    if (event->type() == QEvent::ShortcutOverride
        && CanvasKeyRouter::bindingFor(*static_cast<QKeyEvent *>(event)) != CanvasKeyRouter::Binding::None) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which then
        // reaches keyPressEvent.
        event->accept();
        return true;
    }
    // Tab and Backtab are keys of the canvas, not focus moves.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Called directly, because QWidget's own event handling would use the key to move the
            // focus.
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void workView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (!m_tool)
        return;
    const QPointF point = designPoint(event->position());
    if (event->button() == Qt::LeftButton) {
        // Switched on before the tool runs, so that a release arriving while mouseDown is still
        // busy is caught as well.
        watchRelease(true);
        m_tool->mouseDown(*event, point);
    } else if (event->button() == Qt::RightButton)
        m_tool->rightMouseDown(*event, point);
    else
        m_tool->otherMouseDown(*event, point);
}

void workView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The tool reads the click count from the event.
    mousePressEvent(event);
}

void workView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tool)
        return;
    const QPointF point = designPoint(event->position());
    if (event->buttons() & Qt::LeftButton)
        m_tool->mouseDragged(*event, point);
    else
        m_tool->mouseMoved(*event, point);
}

void workView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button has a release for the tool; it is not told of the others.
    if (event->button() != Qt::LeftButton)
        return;
    watchRelease(false);
    if (m_tool)
        m_tool->mouseUp(*event, designPoint(event->position()));
}

void workView::watchRelease(bool on)
{
    // Repeated calls with the same state do nothing, so each installed filter is removed once.
    if (on == m_watchingRelease)
        return;
    m_watchingRelease = on;
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool workView::eventFilter(QObject *watched, QEvent *event)
{
    // The view's own releases arrive through mouseReleaseEvent and would end the gesture twice if
    // taken here; those of its children are left alone too. The widget test also makes the cast
    // valid.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() && watched != this
        && !isAncestorOf(static_cast<QWidget *>(watched))) {
        auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton) {
            // Taken by another widget: the canvas ends the gesture where the
            // pointer is.
            const QPointF local = mapFromGlobal(release->globalPosition());
            QMouseEvent own(QEvent::MouseButtonRelease, local, release->globalPosition(), Qt::LeftButton,
                            release->buttons(), release->modifiers());
            // This also switches the filter off, so the same release passed on to a further widget
            // is not handled again. The other widget still gets its event, as the filter does not
            // consume it.
            mouseReleaseEvent(&own);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void workView::wheelEvent(QWheelEvent *event)
{
    if (m_tool)
        m_tool->scrollWheel(*event);
    else
        event->ignore();
}

void workView::keyPressEvent(QKeyEvent *event)
{
    if (isModifierKey(event->key())) {
        CanvasKeyRouter::flagsChanged(*event, m_tool);
        return;
    }
    // Without a controller the router gets step mode 0 and no spin button.
    const qint32 stepMode = m_controller ? m_controller->getStepMode() : 0;
    CanvasKeyRouter::keyDown(*event, m_tool, stepMode, m_controller ? m_controller->getSpinButton() : nullptr);
}

void workView::keyReleaseEvent(QKeyEvent *event)
{
    if (isModifierKey(event->key()))
        CanvasKeyRouter::flagsChanged(*event, m_tool);
    else
        QWidget::keyReleaseEvent(event);
}

void workView::changeFont(const BaseFrame::FontConversion &sender)
{
    if (m_tool)
        m_tool->changeFont(sender);
}

void workView::changeAttributes(const BaseFrame::AttributesConversion &sender)
{
    if (m_tool)
        m_tool->changeAttributes(sender);
}

void workView::resize(qint64 anchor)
{
    // Resizes within the design by an anchor; the widget's own size is set by setFrameSize.
    if (DesignItem *item = curDesignItem())
        item->resize(anchor);
}

void workView::setButtons()
{
    if (!m_scrollView || !m_docElement)
        return;
    QList<onlyTextClosedButton *> buttons;
    // Null items and items without a button are left out, so positions in the button list need not
    // match those of the design items.
    for (const DesignItem::Ptr &item : m_docElement->getDesignItems())
        if (item && item->getBtn())
            buttons.append(new onlyTextClosedButton(item->getBtn()));
    m_scrollView->setButtons(buttons);
}

// ---- Drops ------------------------------------------------------------------------------

void workView::dragEnterEvent(QDragEnterEvent *event)
{
    if (CanvasDrop::accepts(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void workView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!CanvasDrop::accepts(*event->mimeData())) {
        event->ignore();
        return;
    }
    if (CanvasDrop::hasLibraryImage(*event->mimeData())) {
        if (DesignItem *item = curDesignItem()) {
            const BaseFrame::Ptr frame = item->selectedFrameFromPoint(designPoint(event->position()));
            if (frame && frame->isAcceptImage()) {
                // Every move over such a frame sets the count back to its full value, so the
                // redraws run out only after the moves stop or leave the frame.
                frame->setDragMode(true);
                s_dropRedraws = kDropRedraws;
            }
        }
    }
    if (s_dropRedraws > 0)
        update();
    // Copy in every case: the drag's source keeps its image.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void workView::dropEvent(QDropEvent *event)
{
    DesignItem *item = curDesignItem();
    const QMimeData *data = event->mimeData();
    // The drop is carried out inside this condition, after the null tests; if it reports failure,
    // the event is refused like one with no design item.
    if (!item || !data || !CanvasDrop::perform(*item, *data, designPoint(event->position()))) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

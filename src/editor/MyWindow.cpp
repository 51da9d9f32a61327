/*
 * Forwards undo and redo to an attached manager, counts nested busy periods for one indicator, and
 * keeps the window's position and size in the user defaults. A saved frame wins; otherwise the
 * window gets a start size, whose fit is finished after showing because the real frame margins can
 * arrive late. That path runs from restoreFrameOrStartSize through showEvent and the timer-driven
 * fitWhileFrameSettles to fitStartSize and fitToScreen, which share m_fitPending, m_startSize and
 * m_fittedFrame.
 */
#include "MyWindow.h"

#include "Log.h"
#include "MySpinView.h"
#include "UndoManager.h"
#include "UserDefaults.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Distance of the busy indicator from the top of the window.
constexpr int kSpinTop = 12;

// The room a window's contents have on a screen's available area once the
// window's frame is drawn around them; never empty.
QSize windowRoom(const QSize &available, const QMargins &frame)
{
    // A 6 by 30 area less margins of 4, 36, 4, 4 would be -2 by -10; the lower bound turns that
    // into 1 by 1.
    return available.shrunkBy(frame).expandedTo(QSize(1, 1));
}

QString frameKey(const QString &name)
{
    return QStringLiteral("Window Frame ") + name;
}

// "x y width height"; an invalid rectangle when the text is not that.
QRect frameFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return {};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return {};
    }
    // Negative positions pass, since a screen can lie left of or above the primary one; only the
    // size must be positive.
    if (values[2] <= 0 || values[3] <= 0)
        return {};
    return QRect(values[0], values[1], values[2], values[3]);
}

// Any overlap with a screen's available area is enough. Without screens the answer is true, so the
// caller leaves the frame alone.
bool onSomeScreen(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (screen->availableGeometry().intersects(frame))
            return true;
    }
    return screens.isEmpty();
}

} // namespace

MyWindow::MyWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setCentralWidget(new QWidget(this));
    spinImageView = new MySpinView(this);
    spinImageView->move(0, kSpinTop);
    spinImageView->hide();
}

MyWindow::~MyWindow() = default;

void MyWindow::undo()
{
    if (!m_undoManager)
        return;
    m_undoManager->undo();
    afterUndoOrRedo();
}

void MyWindow::redo()
{
    if (!m_undoManager)
        return;
    m_undoManager->redo();
    afterUndoOrRedo();
}

void MyWindow::afterUndoOrRedo()
{
    if (!m_refresh)
        return;
    // Callers have already checked that m_undoManager is set. Registration must be back on after
    // the refresh, or later edits could not be undone.
    m_undoManager->disableUndoRegistration();
    m_refresh();
    m_undoManager->enableUndoRegistration();
}

void MyWindow::startSpin()
{
    // Starts nest: two starts need two stops, and only the step from 0 to 1 shows the indicator.
    if (spinStart++ > 0)
        return;
    spinImageView->move(width() / 2 - spinImageView->width() / 2, spinImageView->y());
    spinImageView->raise();
    spinImageView->show();
    spinImageView->update();
    spinImageView->go();
}

void MyWindow::stopSpin()
{
    if (spinStart < 1)
        return;
    // Queued, so a stop followed by a start within the same event leaves the indicator showing
    // without a flicker.
    if (--spinStart == 0)
        QMetaObject::invokeMethod(this, &MyWindow::hideSpinWhenIdle, Qt::QueuedConnection);
    spinImageView->title(QString());
}

void MyWindow::hideSpinWhenIdle()
{
    // A busy period that began after the stop keeps the indicator.
    if (spinStart > 0)
        return;
    spinImageView->hide();
    spinImageView->update();
    spinImageView->stop();
}

void MyWindow::updateSpin()
{
    // Paints at once instead of waiting for the event loop, which long work may be blocking.
    if (spinImageView->isVisible())
        spinImageView->repaint();
}

bool MyWindow::setFrameUsingName(const QString &name)
{
    const QString stored = UserDefaults::standardUserDefaults().stringForKey(frameKey(name));
    if (stored.isEmpty())
        return false;
    QRect frame = frameFromString(stored);
    if (!frame.isValid()) {
        Log::write(QStringLiteral("Unreadable window frame \"%1\" saved under \"%2\"").arg(stored, name));
        return false;
    }
    if (!onSomeScreen(frame)) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            frame.moveTopLeft(screen->availableGeometry().topLeft());
    }
    setGeometry(frame);
    return true;
}

void MyWindow::saveFrameUsingName(const QString &name) const
{
    // Excludes the window manager's frame, matching the setGeometry call that restores it.
    const QRect frame = geometry();
    const QString text = QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(
        frame.height());
    UserDefaults::standardUserDefaults().setObject(PlistValue(text), frameKey(name));
}

void MyWindow::autosaveFrame() const
{
    // Geometry changes made before the window is shown are not saved.
    if (!m_frameAutosaveName.isEmpty() && isVisible())
        saveFrameUsingName(m_frameAutosaveName);
}

void MyWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    autosaveFrame();
}

void MyWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    autosaveFrame();
}

void MyWindow::closeEvent(QCloseEvent *event)
{
    if (m_mayClose && !m_mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

QSize MyWindow::startWindowSize(const QSize &available, const QMargins &frame)
{
    if (!available.isValid())
        return kDefaultWindowSize;
    // Each dimension is cut separately: 1280 by 720 with margins 4, 36, 4, 4 gives 1272 by 680.
    return kDefaultWindowSize.boundedTo(windowRoom(available, frame));
}

QSize MyWindow::startWindowSize(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const auto *shown = qobject_cast<const MyWindow *>(window);
    return startWindowSize(screen ? screen->availableGeometry().size() : QSize(),
                           shown ? shown->windowFrameMargins() : kAssumedFrameMargins);
}

QMargins MyWindow::reportedFrameMargins() const
{
    const QWindow *handle = windowHandle();
    // Margins exist only once the native window has been created; until then they are null.
    return handle && handle->handle() ? handle->frameMargins() : QMargins();
}

bool MyWindow::hasReportedFrame() const
{
    return !reportedFrameMargins().isNull();
}

QMargins MyWindow::windowFrameMargins() const
{
    return hasReportedFrame() ? reportedFrameMargins() : kAssumedFrameMargins;
}

void MyWindow::restoreFrameOrStartSize(const QString &name)
{
    // Set before the lookup, so later changes are saved even when nothing was stored yet.
    setFrameAutosaveName(name);
    if (setFrameUsingName(name))
        return;
    const QSize start = startWindowSize(this);
    if (width() >= start.width() && height() >= start.height())
        return;
    resize(start);
    setMinimumSize(start);
    m_startSize = start;
    // A window already visible may get no further show event, so it is fitted right here instead.
    m_fitPending = !isVisible();
    if (isVisible())
        fitToScreen();
}

void MyWindow::fitToScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = windowFrameMargins();
    const QSize room = windowRoom(area.size(), frame);
    // The minimum goes down first, because a resize cannot go below it.
    if (minimumWidth() > room.width() || minimumHeight() > room.height())
        setMinimumSize(minimumSize().boundedTo(room));
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
    // The frame's top left corner is the window's position.
    const QSize outer = size().grownBy(frame);
    // right() is left plus width minus 1, hence the + 1. The max keeps the upper bound from
    // falling below the lower one, which std::clamp requires; an oversized window is pinned to the
    // top left.
    const QPoint inside(std::clamp(x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                        std::clamp(y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (inside != pos())
        move(inside);
}

void MyWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_fitPending)
        fitWhileFrameSettles(kFrameWatchTicks);
}

void MyWindow::fitWhileFrameSettles(int ticksLeft)
{
    // Hiding the window ends the watch but leaves m_fitPending set, so the next show starts it
    // afresh.
    if (!m_fitPending || !isVisible())
        return;
    // Some window systems report the frame only once the window is on
    // screen, and some first report an estimate and the real frame a little
    // later: each new report measures the window again, and without any the
    // assumed frame stands.
    const QMargins frame = reportedFrameMargins();
    const bool last = ticksLeft <= 0;
    if ((!frame.isNull() && frame != m_fittedFrame) || (last && m_fittedFrame.isNull())) {
        m_fittedFrame = frame;
        fitStartSize();
    }
    if (last) {
        m_fitPending = false;
        return;
    }
    // 30 ticks of 100 ms watch for about three seconds. With this as context, the timer is dropped
    // if the window is destroyed.
    QTimer::singleShot(kFrameWatchTick, this, [this, ticksLeft] { fitWhileFrameSettles(ticksLeft - 1); });
}

// A window whose size or minimum has changed since the start size was given keeps them, apart from
// what fitToScreen must shrink.
void MyWindow::fitStartSize()
{
    // Still at the start size: measured again against the frame.
    if (m_startSize.isValid() && size() == m_startSize && minimumSize() == m_startSize) {
        const QSize start = startWindowSize(this);
        setMinimumSize(start);
        resize(start);
        m_startSize = start;
    }
    fitToScreen();
}

/*
 * The four values _hue, _saturation, _brightness and _alfa are the one source of the colour; the
 * RGB and CMYK sliders are set from them, and a slider change is converted back into them.
 * setColor() updates the sliders and queues a redraw but sends nothing, while setHue(),
 * setSaturation(), setBrightness() and rbg_cmykChanged() end in sendColorChanges(). That call
 * finds the target's method by name, and the binding lasts until the target is replaced or
 * destroyed or its window is hidden by the program.
 */
#include "DK_CPController.h"

#include "DK_ColorValueSlider.h"
#include "DK_ColorWheelView.h"
#include "MainQueue.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <QMetaMethod>
#include <QPropertyAnimation>
#include <QWidget>

namespace {
// The window owns the controller, so this weak pointer turns null by itself when the window is
// deleted.
QPointer<DK_CPController> &cpControllerShared()
{
    static QPointer<DK_CPController> shared;
    return shared;
}

// The index of the target's invokable method called action taking the
// type, or -1.
int cpControllerMethod(const QObject *target, const QByteArray &action, const char *type)
{
    // Qt lists methods by normalized signature, in which a const reference counts as the plain
    // type: the action "setColorAction" with "MyColor" also finds a method taking const MyColor &.
    const QByteArray signature = QMetaObject::normalizedSignature(action + '(' + type + ')');
    return target->metaObject()->indexOfMethod(signature.constData());
}
} // namespace

DK_CPController::DK_CPController(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

DK_CPController::~DK_CPController()
{
    if (m_targetWindow)
        m_targetWindow->removeEventFilter(this);
}

DK_CPController *DK_CPController::cPickerController()
{
    return cpControllerShared();
}

DK_CPController *DK_CPController::makeColorPicker()
{
    if (DK_CPController *picker = cpControllerShared())
        return picker;
    auto *window = new QWidget(nullptr, Qt::Tool);
    window->setObjectName(QStringLiteral("DK_ColorPicker"));
    auto *picker = new DK_CPController(window);
    // Stored before the views are built, so that code running during the build already finds the
    // picker through cPickerController().
    cpControllerShared() = picker;
    picker->buildWindow();
    return picker;
}

void DK_CPController::showColorPicker()
{
    DK_CPController *picker = makeColorPicker();
    picker->show();
    if (picker->m_window)
        picker->m_window->activateWindow();
}

void DK_CPController::moveColorPickerWindow(const QPointF &point)
{
    if (DK_CPController *picker = cpControllerShared(); picker && picker->m_window)
        picker->m_window->move(point.toPoint());
}

bool DK_CPController::isVisibleColorPicker()
{
    const DK_CPController *picker = cpControllerShared();
    return picker && picker->isVisible();
}

void DK_CPController::hideColorPicker()
{
    if (DK_CPController *picker = cpControllerShared(); picker && picker->isVisible())
        picker->hide();
}

void DK_CPController::preInit()
{
    makeColorPicker();
}

void DK_CPController::releaseColorPicker()
{
    // Deleting the window deletes the controller as its child, so the picker pointer must not be
    // used after this.
    if (DK_CPController *picker = cpControllerShared())
        delete picker->m_window.data();
    cpControllerShared() = nullptr;
}

// ---- the colour

void DK_CPController::setColor(const MyColor &color)
{
    _SBChanged = false;
    // Even when the colour is passed over here, the sliders are set again from the kept values and
    // a redraw is queued.
    if (color.hasColor() && !color.isMixed())
        setHsbFrom(color.color());
    rbg_cmykAdjust();
    queueRedraw();
}

void DK_CPController::setHsbFrom(const QColor &color)
{
    float hue = 0;
    float saturation = 0;
    float brightness = 0;
    float alpha = 1;
    color.toHsv().getHsvF(&hue, &saturation, &brightness, &alpha);
    // A grey has no hue of its own; it reads as hue 0.
    _hue = hue < 0 ? 0 : hue;
    _saturation = saturation;
    _brightness = brightness;
    _alfa = alpha;
}

MyColor DK_CPController::color() const
{
    const QColor rgb = ColorExtra::colorFromHue(_hue, _saturation, _brightness, _alfa);
    return MyColor::colorWithCalibratedRed(float(rgb.redF()), float(rgb.greenF()), float(rgb.blueF()),
                                           float(rgb.alphaF()));
}

void DK_CPController::setHue(float hue)
{
    _hue = hue;
    rbg_cmykAdjust();
    sendColorChanges();
}

void DK_CPController::setSaturation(float saturation)
{
    _saturation = saturation;
    rbg_cmykAdjust();
    sendColorChanges();
}

void DK_CPController::setBrightness(float brightness)
{
    _brightness = brightness;
    rbg_cmykAdjust();
    sendColorChanges();
}

// ---- the target

void DK_CPController::setActionTarget(QObject *target, const char *action)
{
    watchTargetWindow(target);
    _target = target;
    _action = action ? QByteArray(action) : QByteArray();
}

void DK_CPController::watchTargetWindow(QObject *target)
{
    // The old window's filter goes first; left in place, closing that window would later clear the
    // new target.
    if (m_targetWindow)
        m_targetWindow->removeEventFilter(this);
    m_targetWindow = nullptr;
    // A target that is not a widget has no window to watch, so only its destruction or a new
    // target ends the binding.
    auto *widget = qobject_cast<QWidget *>(target);
    if (!widget)
        return;
    // A control in a popover or tool window belongs to the document window
    // that opened it: that window's closing ends the binding.
    QWidget *window = widget->window();
    // A button in a popup that belongs to a document window climbs to that document window; a
    // popup or tool window without a parent is watched itself.
    while ((window->windowType() == Qt::Popup || window->windowType() == Qt::Tool) && window->parentWidget())
        window = window->parentWidget()->window();
    // Hiding the picker's own window must not end the binding of a control inside it.
    if (window == m_window)
        return;
    m_targetWindow = window;
    m_targetWindow->installEventFilter(this);
}

bool DK_CPController::eventFilter(QObject *watched, QEvent *event)
{
    // A window the program hides is closing (the window system's own hides,
    // such as minimising, come as spontaneous events): its controls take no
    // more colours.
    if (watched == m_targetWindow && event->type() == QEvent::Hide && !event->spontaneous()) {
        m_targetWindow->removeEventFilter(this);
        m_targetWindow = nullptr;
        _target = nullptr;
        _action.clear();
    }
    // The event is only observed, so the window still gets it.
    return QObject::eventFilter(watched, event);
}

void DK_CPController::sendColorChanges()
{
    if (!_sendAction || !_target || _action.isEmpty())
        return;
    QObject *target = _target;
    const MyColor picked = color();
    // The MyColor form is tried first. The direct call runs the target's method before this
    // returns, and a target that answers neither form gets nothing.
    if (const int index = cpControllerMethod(target, _action, "MyColor"); index >= 0) {
        target->metaObject()->method(index).invoke(target, Qt::DirectConnection, Q_ARG(MyColor, picked));
    } else if (const int plain = cpControllerMethod(target, _action, "QColor"); plain >= 0) {
        target->metaObject()->method(plain).invoke(target, Qt::DirectConnection, Q_ARG(QColor, picked.color()));
    }
}

// ---- the window

void DK_CPController::show()
{
    if (!m_window)
        return;
    // show() by itself leaves the keyboard focus where it was; showColorPicker() activates the
    // window as a separate step.
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    // The picker floats over the document window it was called from.
    if (QWidget *active = QApplication::activeWindow(); active && active != m_window && active->windowHandle()) {
        // Asking for the id forces the native window into being; before the first show
        // windowHandle() could still be null and the transient parent would not be set.
        m_window->winId();
        if (QWindow *handle = m_window->windowHandle())
            handle->setTransientParent(active->windowHandle());
    }
    m_window->show();
    m_window->raise();
}

void DK_CPController::hide()
{
    // The controller stays with its colour and target, ready for the next show().
    if (m_window)
        m_window->close();
}

bool DK_CPController::isVisible() const
{
    return m_window && m_window->isVisible();
}

QWidget *DK_CPController::viewWithTag(int tag) const
{
    if (!m_window)
        return nullptr;
    // Only buttons derived from BaseColoredButton are searched, so a view of another kind is not
    // found by its tag.
    for (BaseColoredButton *button : m_window->findChildren<BaseColoredButton *>())
        if (button->tag() == tag)
            return button;
    return nullptr;
}

void DK_CPController::queueRedraw()
{
    // The block runs on a later turn, when the picker may already be released, so it holds the
    // window weakly and does not capture the controller.
    QPointer<QWidget> window = m_window;
    MainQueue::dispatchAsync([window] {
        if (!window)
            return;
        window->update();
        for (DK_ColorWheelView *wheel : window->findChildren<DK_ColorWheelView *>())
            wheel->update();
    });
}

// ---- the slider strip

void DK_CPController::showRgb()
{
    slideStripTo(0);
}

void DK_CPController::showCmyk()
{
    slideStripTo(-kStripHalfWidth);
}

void DK_CPController::slideStripTo(int origin)
{
    // Set before the slide starts, because rbg_cmykChanged() uses it to choose the half to read,
    // even while the strip is still moving.
    m_stripOrigin = origin;
    if (!mrgb_cmyk_view)
        return;
    // Two slides would pull the strip in different directions. Stopping one also deletes it, and
    // the new slide starts from wherever the strip then is.
    for (QPropertyAnimation *running : mrgb_cmyk_view->findChildren<QPropertyAnimation *>())
        running->stop();
    auto *slide = new QPropertyAnimation(mrgb_cmyk_view, "pos", mrgb_cmyk_view);
    slide->setDuration(200);
    slide->setEasingCurve(QEasingCurve::Linear);
    slide->setStartValue(mrgb_cmyk_view->pos());
    slide->setEndValue(QPoint(origin, mrgb_cmyk_view->y()));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

DK_ColorValueSlider *DK_CPController::slider(char channel) const
{
    switch (channel) {
    case 'R': return mR;
    case 'G': return mG;
    case 'B': return mB;
    case 'A': return mA;
    case 'C': return mC;
    case 'M': return mM;
    case 'Y': return mY;
    case 'K': return mK;
    default: return nullptr;
    }
}

void DK_CPController::rgbToCmyk(float red, float green, float blue, float cmyk[4])
{
    // Red 0.8, green 0.4 and blue 0 give black 0.2 and a rest of 0.8, hence inks of 0, 0.5 and 1.
    // For pure black the rest is 0, and the tests below avoid dividing by it.
    const float black = 1.0f - qMax(red, qMax(green, blue));
    const float rest = 1.0f - black;
    cmyk[0] = rest > 0 ? (1.0f - red - black) / rest : 0;
    cmyk[1] = rest > 0 ? (1.0f - green - black) / rest : 0;
    cmyk[2] = rest > 0 ? (1.0f - blue - black) / rest : 0;
    cmyk[3] = black;
}

void DK_CPController::rbg_cmykChanged()
{
    if (!mR)
        return;
    // A negative origin means the CMYK half shows. Only the other half is then adjusted, since the
    // round trip could move the sliders in use: with black at 1 the three inks would jump to 0.
    if (m_stripOrigin < 0) {
        const float white = 1.0f - mK->getColorValue();
        // setHsbFrom() also overwrites the alpha, with 1 for a colour built from three components,
        // so it is saved here and put back.
        const float alpha = _alfa;
        setHsbFrom(QColor::fromRgbF((1.0f - mC->getColorValue()) * white, (1.0f - mM->getColorValue()) * white,
                                    (1.0f - mY->getColorValue()) * white));
        _alfa = alpha;
        rbgAdjust();
    } else {
        setHsbFrom(QColor::fromRgbF(mR->getColorValue(), mG->getColorValue(), mB->getColorValue()));
        // Must follow setHsbFrom(), which has just set the alpha to 1.
        _alfa = mA->getColorValue();
        cmykAdjust();
    }
    queueRedraw();
    sendColorChanges();
}

void DK_CPController::rbgAdjust()
{
    // Without sliders there is nothing to move; the colour values alone still work.
    if (!mR)
        return;
    const MyColor picked = color();
    mR->setColorValue(picked.redComponent());
    mG->setColorValue(picked.greenComponent());
    mB->setColorValue(picked.blueComponent());
    mA->setColorValue(_alfa);
}

void DK_CPController::cmykAdjust()
{
    if (!mC)
        return;
    // The inks are worked out from the colour values, not from the RGB sliders, so this does not
    // depend on rbgAdjust() having run.
    const MyColor picked = color();
    float cmyk[4];
    rgbToCmyk(picked.redComponent(), picked.greenComponent(), picked.blueComponent(), cmyk);
    mC->setColorValue(cmyk[0]);
    mM->setColorValue(cmyk[1]);
    mY->setColorValue(cmyk[2]);
    mK->setColorValue(cmyk[3]);
}

void DK_CPController::rbg_cmykAdjust()
{
    // Both halves follow, whichever one shows, so sliding the strip needs no further update.
    rbgAdjust();
    cmykAdjust();
}

/*
 * A press grabs the screen under the pointer into a picture and covers that screen with an overlay
 * showing it. A left click on the overlay reads the pixel from the stored picture, not from the
 * live screen, and gives it to pickColor(), which loads the picker and has it notify its target.
 * The overlay and the button know each other only through weak pointers, so either may go first.
 */
#include "ColorPickerButton.h"

#include "DK_CPController.h"
#include "Log.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {
// A frozen picture of one screen over that whole screen; a click reports
// the colour under the pointer, Escape or the right button gives up.
class ColorPickerButtonOverlay : public QWidget {
public:
    ColorPickerButtonOverlay(QScreen *screen, const QPixmap &picture, ColorPickerButton *button)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
        , m_picture(picture)
        , m_image(picture.toImage())
        , m_button(button)
    {
        // Closing deletes the overlay, which empties the button's m_overlay and so allows the next
        // sampling.
        setAttribute(Qt::WA_DeleteOnClose);
        setCursor(Qt::CrossCursor);
        setGeometry(screen->geometry());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_picture);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_button) {
            const qreal ratio = m_picture.devicePixelRatio();
            // The pointer position is in logical units and the image in device pixels: at a ratio
            // of 2, (100.5, 40) becomes pixel (201, 80). Rounding at the far edge can land one
            // past the image, hence the test that follows.
            const QPoint pixel = (event->position() * ratio).toPoint();
            if (m_image.valid(pixel))
                m_button->pickColor(m_image.pixelColor(pixel));
        }
        // Any mouse button ends the sampling, even when no colour was taken.
        close();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
    }

private:
    QPixmap m_picture;
    QImage m_image;
    // The overlay is a window without a parent, so the button may be destroyed while it is open.
    QPointer<ColorPickerButton> m_button;
};
} // namespace

ColorPickerButton::ColorPickerButton(QWidget *parent)
    : BaseColoredButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolTip(tr("Pick a colour from the screen"));
    // An explicit hide also keeps the button hidden when its parent is shown later.
    if (!isScreenCaptureAvailable())
        setVisible(false);
}

bool ColorPickerButton::isScreenCaptureAvailable()
{
    // The first call settles the answer for the run, so it must come after the application object
    // exists.
    static const bool available = [] {
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return false;
        QScreen *screen = QGuiApplication::primaryScreen();
        return screen && !screen->grabWindow(0, 0, 0, 1, 1).isNull();
    }();
    return available;
}

void ColorPickerButton::pickColor(const QColor &color)
{
    if (!color.isValid())
        return;
    const QColor rgb = color.toRgb();
    Log::write(QStringLiteral("Picked: %1").arg(rgb.name(QColor::HexArgb)));
    DK_CPController *picker = DK_CPController::cPickerController();
    if (!picker)
        return;
    // Setting the colour never reaches the target, so it is sent separately afterwards, once the
    // picker holds the new value.
    picker->setColor(MyColor::initWithTColor(rgb));
    picker->sendColorChanges();
    for (const int tag : {DK_CPController::kWheelTag, DK_CPController::kSquareTag})
        if (QWidget *view = picker->viewWithTag(tag))
            view->update();
}

void ColorPickerButton::mousePressEvent(QMouseEvent *event)
{
    BaseColoredButton::mousePressEvent(event);
    // The release goes to the sampling overlay.
    setDown(false);
    startSampling();
}

void ColorPickerButton::startSampling()
{
    // One overlay at a time: a second one would grab the first into its picture.
    if (m_overlay)
        return;
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The grab comes before the overlay is shown, or the overlay itself would be in the picture.
    const QPixmap picture = screen->grabWindow(0);
    if (picture.isNull())
        return;
    m_overlay = new ColorPickerButtonOverlay(screen, picture, this);
    m_overlay->show();
    m_overlay->activateWindow();
}

void ColorPickerButton::paintEvent(QPaintEvent *)
{
    // A dropper: a slanted tube with a bulb, light on the picker's dark ground.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = isDown() ? QColor(129, 102, 205) : QColor(220, 220, 220);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(45);
    // With the origin at the centre, a 20 by 20 button gives a length of 16: the tube runs from -8
    // to 1.6 and the bulb from there to 8.
    const qreal length = qMin(width(), height()) * 0.8;
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(-length / 2, -2, length * 0.6, 4), 1.5, 1.5);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(length * 0.1, -3.5, length * 0.4, 7), 3, 3);
}

QColor colorAtScreenPoint(QScreen *screen, int x, int y)
{
    if (!screen)
        return QColor();
    const QImage pixel = screen->grabWindow(0, x, y, 1, 1).toImage();
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

/*
 * Counts timer ticks to decide when the image appears and how far it has turned. go() loads the
 * delay and starts the timer, onTick() counts down and then turns the angle, and isShowingImage()
 * is the one test that both the caption and the painting follow. Earlier captions wait on a stack.
 */
#include "MySpinView.h"

#include "ControlImages.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

MySpinView::MySpinView(QWidget *parent)
    : QWidget(parent)
    , mimage(ControlImages::named(QStringLiteral("spin")).toImage())
{
    // Clicks pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _mtitle = new QLabel(this);
    _mtitle->setAlignment(Qt::AlignCenter);
    _mtitle->setGeometry(0, kSpinSide, kSpinSide, kCaptionHeight);
    _mtitle->hide();
    resize(sizeHint());
}

QSize MySpinView::sizeHint() const
{
    return {kSpinSide, kSpinSide + kCaptionHeight};
}

void MySpinView::go()
{
    // A second call while running must not start the delay over.
    if (isAnimating())
        return;
    mpaused = false;
    startTickDelay = kStartTickDelay;
    if (!_mtimer) {
        _mtimer = new QTimer(this);
        _mtimer->setInterval(kTickMs);
        connect(_mtimer, &QTimer::timeout, this, &MySpinView::onTick);
    }
    _mtimer->start();
    updateTitleVisibility();
}

void MySpinView::stop()
{
    if (_mtimer)
        _mtimer->stop();
    startTickDelay = 0;
    updateTitleVisibility();
}

bool MySpinView::isAnimating() const
{
    return _mtimer && _mtimer->isActive();
}

void MySpinView::onTick()
{
    // Ticks during a pause do not count towards the delay.
    if (mpaused)
        return;
    const int before = startTickDelay;
    startTickDelay = std::max(0, startTickDelay - 1);
    // Starting from 12, the eleventh tick finds 2 and returns; the twelfth finds 1, leaves 0 and
    // is the first to turn the image, about 1.2 seconds after go().
    if (before > 1)
        return;
    // Negative angles turn counterclockwise; eight ticks make a full turn, and fmod() keeps the
    // value from growing.
    mangle = std::fmod(mangle - 45.0f, 360.0f);
    updateTitleVisibility();
    update();
}

bool MySpinView::isShowingImage() const
{
    return isAnimating() && !mpaused && startTickDelay <= 0;
}

void MySpinView::title(const QString &text)
{
    // Null and empty differ here: an empty text is a blank caption and is stacked like the others.
    // After "A" and then "B", a null text brings back "A", and another one the blank label from
    // the start.
    if (!text.isNull()) {
        _mstrings.append(_mtitle->text());
        _mtitle->setText(text);
    } else if (!_mstrings.isEmpty()) {
        _mtitle->setText(_mstrings.takeLast());
    }
}

QString MySpinView::caption() const
{
    return _mtitle->text();
}

void MySpinView::setPaused(bool value)
{
    mpaused = value;
    updateTitleVisibility();
    update();
}

void MySpinView::updateTitleVisibility()
{
    _mtitle->setVisible(isShowingImage() && !_mtitle->text().isEmpty());
}

void MySpinView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        mimage = ControlImages::named(QStringLiteral("spin")).toImage();
    QWidget::changeEvent(event);
}

void MySpinView::paintEvent(QPaintEvent *)
{
    // setPause() changes the flag without touching the caption, so each paint brings the caption
    // into line.
    updateTitleVisibility();
    if (!isShowingImage() || mimage.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, kSpinSide, kSpinSide);
    // The turn is about the centre of the image's square, not of the widget, which also has the
    // caption strip below.
    painter.translate(area.center());
    painter.rotate(mangle);
    painter.translate(-area.center());
    painter.setOpacity(0.5);
    painter.drawImage(area, mimage);
}

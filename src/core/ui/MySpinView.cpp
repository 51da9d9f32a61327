/*
 * Draws the spinning wheel and its caption, driven by a repeating timer. go() starts the timer,
 * each tick runs step(), which moves m_phase on and asks for a repaint, and paintEvent() derives
 * every spoke's brightness from that phase. Captions are independent of the animation: title()
 * works on m_captions as a stack whether or not the wheel turns.
 */
#include "MySpinView.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kSpokes = 12;
constexpr int kInterval = 100; // milliseconds
constexpr int kWheel = 48;
constexpr int kCaptionHeight = 22;
constexpr int kWidth = 200;
} // namespace

MySpinView::MySpinView(QWidget *parent)
    : QWidget(parent)
{
    // Clicks pass through to whatever lies beneath the indicator.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
}

QSize MySpinView::sizeHint() const
{
    return {kWidth, kWheel + 16 + kCaptionHeight};
}

void MySpinView::go()
{
    if (isAnimating())
        return;
    // The timer is made on the first go() and reused after each stop(), so isAnimating() must
    // allow for a null timer.
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(kInterval);
        connect(m_timer, &QTimer::timeout, this, &MySpinView::step);
    }
    m_timer->start();
}

void MySpinView::stop()
{
    if (m_timer)
        m_timer->stop();
}

bool MySpinView::isAnimating() const
{
    return m_timer && m_timer->isActive();
}

void MySpinView::title(const QString &text)
{
    // The test is isNull(), not isEmpty(): an empty but non-null text is pushed like any other and
    // needs its own null call to undo it.
    if (!text.isNull()) {
        m_captions.append(m_caption);
        m_caption = text;
    } else if (!m_captions.isEmpty()) {
        m_caption = m_captions.takeLast();
    } else {
        return;
    }
    update();
}

void MySpinView::step()
{
    // Wraps from 11 back to 0.
    m_phase = (m_phase + 1) % kSpokes;
    update();
}

void MySpinView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // A dark rounded plate keeps the wheel readable over any backdrop.
    const QRectF plate((width() - kWheel - 16) / 2.0, 0, kWheel + 16, kWheel + 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(plate, 10, 10);

    painter.translate(plate.center());
    const QColor spoke = Qt::white;
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current phase is brightest; the others fade behind it.
        const int age = (m_phase - i + kSpokes) % kSpokes;
        QColor color = spoke;
        // With m_phase 2, spoke 2 has age 0 and alpha 1.0, spoke 1 has age 1 and about 0.93, and
        // spoke 3 has age 11 and 0.2.
        color.setAlphaF(1.0 - 0.8 * age / (kSpokes - 1));
        painter.setBrush(color);
        painter.save();
        painter.rotate(360.0 * i / kSpokes);
        painter.drawRoundedRect(QRectF(-2.5, -kWheel / 2.0, 5, kWheel / 4.0), 2.5, 2.5);
        painter.restore();
    }
    // The caption is laid out in widget coordinates, so the shift to the wheel's centre must be
    // undone first.
    painter.resetTransform();

    if (!m_caption.isEmpty()) {
        const QRect captionRect(0, height() - kCaptionHeight, width(), kCaptionHeight);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(m_caption, Qt::ElideMiddle, width()));
    }
}

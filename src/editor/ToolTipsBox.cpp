/*
 * Places a small text bubble beside the pointer and keeps it within its host widget. showTT
 * measures the text, moves the bubble into the host and shows it; hideTT takes it out again and
 * drops the text, either at once or when the single-shot timer started by hideTTtime runs out.
 * Each showing stops that timer, so an old countdown cannot hide a new value.
 */
#include "ToolTipsBox.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {
constexpr double kMouseGap = 5;
constexpr double kGrey = 0.43;
} // namespace

ToolTipsBox::ToolTipsBox(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToolTipsBox::timerAnimate);
    hide();
}

QFont ToolTipsBox::bubbleFont() const
{
    QFont font = this->font();
    font.setPixelSize(std::max(1, qRound(m_fontSize)));
    return font;
}

void ToolTipsBox::setView(QWidget *view)
{
    m_view = view;
    if (parentWidget() != view)
        hideTT();
}

void ToolTipsBox::showTT(const QString &text)
{
    QWidget *host = m_view ? m_view.data() : parentWidget();
    if (!host)
        return;
    m_timer.stop();
    const double textWidth = QFontMetricsF(bubbleFont()).horizontalAdvance(text);
    m_tips = text;
    if (parentWidget() != host)
        setParent(host);
    const QPointF mouse = host->mapFromGlobal(QCursor::pos());
    // Half a font size of margin on either side of the text.
    const double w = textWidth + m_fontSize;
    const double h = 2 * m_fontSize;
    QPointF at = mouse + QPointF(kMouseGap, kMouseGap);
    // Inside the host, never at negative coordinates.
    at.setX(std::max(0.0, std::min(at.x(), host->width() - w)));
    // A bubble taller than the host makes the inner minimum negative; the outer maximum then puts
    // it at 0.
    at.setY(std::max(0.0, std::min(at.y(), host->height() - h)));
    setGeometry(QRectF(at, QSizeF(w, h)).toAlignedRect());
    show();
    raise();
    update();
}

void ToolTipsBox::showTTFloat(float value, const QString &unit)
{
    const int decimals = unit == QLatin1String("pt") ? 1 : 2;
    showTT(QStringLiteral("%1 %2").arg(double(value), 0, 'f', decimals).arg(unit));
}

void ToolTipsBox::hideTT()
{
    hide();
    // Without a parent the bubble is not destroyed along with the host.
    if (parentWidget())
        setParent(nullptr);
    m_tips.clear();
}

void ToolTipsBox::hideTTtime(double seconds)
{
    m_timer.start(int(std::max(0.0, seconds) * 1000));
}

void ToolTipsBox::timerAnimate()
{
    m_timer.stop();
    hideTT();
}

void ToolTipsBox::paintEvent(QPaintEvent *)
{
    if (m_tips.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(kGrey, kGrey, kGrey));
    painter.setPen(QPen(Qt::white, 2));
    // The pen is 2 wide and centred on its line, so an inset of 1 keeps the whole border inside
    // the widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    painter.setFont(bubbleFont());
    painter.drawText(rect(), Qt::AlignCenter, m_tips);
}

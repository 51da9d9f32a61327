/*
 * Edits a list of gradient stops on a bar with markers below it. m_stops is not kept sorted: a new
 * stop goes to the end and a drag changes only its position. A left press picks or adds a stop and
 * leaves its index in m_dragged for the move events. barRect is the base of all geometry, with xOf
 * and positionOf converting between widget and gradient. Edits by the user emit colorArrayChanged,
 * while setColorArray only redraws.
 */
#include "PowerTextGradientEditor.h"

#include "MyColor.h"
#include "PowerTextColorPicking.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

PowerTextGradientEditor::PowerTextGradientEditor(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
}

void PowerTextGradientEditor::setColorArray(const QList<GradientColor> &stops)
{
    m_stops = stops;
    // The old index means nothing in the new list, so a drag under way ends here.
    m_dragged = -1;
    update();
}

QRectF PowerTextGradientEditor::barRect() const
{
    // Half a marker stays free at both sides so that the end markers show whole: at width 180 the
    // bar runs from x = 5 to 175.
    return QRectF(kMarker / 2 + 1, 1, width() - kMarker - 2, std::max(4.0, height() - kMarker - 3));
}

qreal PowerTextGradientEditor::xOf(float position) const
{
    const QRectF bar = barRect();
    // On a bar from 5 to 175, position 0.5 lies at x = 90.
    return bar.left() + std::clamp(position, 0.0f, 1.0f) * bar.width();
}

float PowerTextGradientEditor::positionOf(qreal x) const
{
    const QRectF bar = barRect();
    // A widget too narrow for a bar gives 0 instead of a division by zero.
    return bar.width() > 0 ? float(std::clamp((x - bar.left()) / bar.width(), 0.0, 1.0)) : 0.0f;
}

qsizetype PowerTextGradientEditor::stopAt(const QPointF &point) const
{
    // Points on the bar itself belong to no marker, so a press there adds a stop even right above
    // one.
    if (point.y() < barRect().bottom())
        return -1;
    // Backwards, because later stops are painted on top: of two overlapping markers the visible
    // one is taken.
    for (qsizetype i = m_stops.size() - 1; i >= 0; --i) {
        if (std::abs(point.x() - xOf(m_stops.at(i).position())) <= kMarker / 2 + 1)
            return i;
    }
    return -1;
}

QColor PowerTextGradientEditor::colorAt(float position) const
{
    // A sorted copy, since sorting m_stops itself would shift the index held in m_dragged. The
    // stable sort keeps stops at the same position in list order.
    QList<GradientColor> sorted = m_stops;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GradientColor &a, const GradientColor &b) { return a.position() < b.position(); });
    const auto colorOf = [](const GradientColor &stop) { return stop.color() ? stop.color()->color() : QColor(Qt::black); };
    if (sorted.isEmpty())
        return Qt::black;
    // Before the first stop and after the last the end colour holds, as QLinearGradient paints it
    // by default.
    if (position <= sorted.first().position())
        return colorOf(sorted.first());
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const GradientColor &a = sorted.at(i - 1), &b = sorted.at(i);
        if (position <= b.position()) {
            const float span = b.position() - a.position();
            // With stops at 0.2 and 0.6, position 0.3 gives t = 0.25: three quarters of the first
            // colour and one of the second.
            const float t = span > 0 ? (position - a.position()) / span : 0;
            const QColor ca = colorOf(a), cb = colorOf(b);
            return QColor::fromRgbF(ca.redF() + (cb.redF() - ca.redF()) * t, ca.greenF() + (cb.greenF() - ca.greenF()) * t,
                                    ca.blueF() + (cb.blueF() - ca.blueF()) * t,
                                    ca.alphaF() + (cb.alphaF() - ca.alphaF()) * t);
        }
    }
    return colorOf(sorted.last());
}

void PowerTextGradientEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = barRect();
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    // setColorAt puts the stops in order itself; of two at the same position the later one in the
    // list wins.
    for (const GradientColor &stop : m_stops)
        gradient.setColorAt(std::clamp(stop.position(), 0.0f, 1.0f), stop.color() ? stop.color()->color() : Qt::black);
    painter.fillRect(bar, m_stops.isEmpty() ? QBrush(palette().color(QPalette::Base)) : QBrush(gradient));
    const QColor edge = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    painter.setPen(QPen(edge, 1));
    painter.drawRect(bar);
    for (const GradientColor &stop : m_stops) {
        const qreal x = xOf(stop.position());
        QPainterPath marker;
        // A pentagon with its tip just under the bar at the stop's position.
        marker.moveTo(x, bar.bottom() + 1);
        marker.lineTo(x + kMarker / 2, bar.bottom() + 1 + kMarker / 2);
        marker.lineTo(x + kMarker / 2, bar.bottom() + 1 + kMarker);
        marker.lineTo(x - kMarker / 2, bar.bottom() + 1 + kMarker);
        marker.lineTo(x - kMarker / 2, bar.bottom() + 1 + kMarker / 2);
        marker.closeSubpath();
        painter.fillPath(marker, stop.color() ? stop.color()->color() : QColor(Qt::black));
        painter.drawPath(marker);
    }
}

void PowerTextGradientEditor::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = event->position();
    const qsizetype index = stopAt(point);
    if (event->button() == Qt::RightButton) {
        if (index >= 0 && m_stops.size() > 2) {
            m_stops.removeAt(index);
            update();
            emit colorArrayChanged();
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (index >= 0) {
        m_dragged = index;
        return;
    }
    if (barRect().contains(point)) {
        const float position = positionOf(point.x());
        // Takes the colour the gradient already has there, so that adding a stop barely alters it;
        // with no stops that is black.
        m_stops.append(GradientColor::initWithColor(MyColor::initWithTColor(colorAt(position)), position));
        // The new stop counts as picked, so the same press can go on to drag it.
        m_dragged = m_stops.size() - 1;
        update();
        emit colorArrayChanged();
    }
}

void PowerTextGradientEditor::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged < 0 || m_dragged >= m_stops.size() || !(event->buttons() & Qt::LeftButton))
        return;
    // The stop keeps its place in the list, so m_dragged stays right even when it is dragged past
    // another.
    m_stops[m_dragged].setPosition(positionOf(event->position().x()));
    update();
    emit colorArrayChanged();
}

void PowerTextGradientEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    const qsizetype index = stopAt(event->position());
    const auto picking = PowerTextColorPicking::installed();
    if (index < 0 || !picking)
        return;
    const QColor initial = m_stops.at(index).color() ? m_stops.at(index).color()->color() : QColor(Qt::black);
    // setStopColor tests the index again when a colour arrives, as the list may be shorter by
    // then.
    picking->pickColor(initial, [this, index](const QColor &color) { setStopColor(index, color); });
}

void PowerTextGradientEditor::setStopColor(qsizetype index, const QColor &color)
{
    // The one gate for picked and dropped colours: a missed marker (-1) or data that is no colour
    // changes nothing and signals nothing.
    if (index < 0 || index >= m_stops.size() || !color.isValid())
        return;
    m_stops[index].setColor(MyColor::initWithTColor(color));
    update();
    emit colorArrayChanged();
}

void PowerTextGradientEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasColor())
        event->acceptProposedAction();
}

void PowerTextGradientEditor::dropEvent(QDropEvent *event)
{
    // Only the x of the drop counts. The y is set to the middle of the marker row, so a drop on
    // the bar above a marker reaches it too.
    const qsizetype index = stopAt(QPointF(event->position().x(), barRect().bottom() + kMarker / 2));
    setStopColor(index, qvariant_cast<QColor>(event->mimeData()->colorData()));
    event->acceptProposedAction();
}

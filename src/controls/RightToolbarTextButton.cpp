/*
 * Paints a toolbar button in a fixed order: face, title, accessories, hover border and, when
 * disabled, a veil. The appearance chooses the face and the title colour, and the selected state
 * varies both. The title comes from shownTitle, which a subclass can override, and drawTitle crops
 * it on request and centres it in titleRect. The setters store their value and ask for a repaint,
 * so the look is worked out at paint time.
 */
#include "RightToolbarTextButton.h"

#include "QarUtils.h"
#include "RightToolbarLook.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
const QString kCropMark = QStringLiteral("..");
constexpr int kCroppedCharacters = 3;
} // namespace

RightToolbarTextButton::RightToolbarTextButton(QWidget *parent)
    : BaseColoredButton(parent)
{
    // A virtual call made in a constructor stops at this class, so shownTitle is the button's own
    // text here even when a subclass overrides it.
    changeTitleColor();
}

void RightToolbarTextButton::setSelectedColor(const QColor &color)
{
    _selectedColor = color;
    update();
}

void RightToolbarTextButton::setNormalColor(const QColor &color)
{
    _normalColor = color;
    update();
}

void RightToolbarTextButton::setTextOffset(const QPointF &offset)
{
    _textOffset = offset;
    update();
}

void RightToolbarTextButton::setCropTitle(bool crop)
{
    _cropTitle = crop;
    update();
}

void RightToolbarTextButton::changeTitleColor()
{
    if (!shownTitle().isEmpty())
        changeTitleColor(RightToolbarLook::titleGrey());
}

void RightToolbarTextButton::changeTitleColor(const QColor &color)
{
    // An unchanged colour costs no repaint.
    if (m_titleColor == color)
        return;
    m_titleColor = color;
    update();
}

QString RightToolbarTextButton::croppedTitle(const QString &title, qreal width, const QFontMetricsF &metrics)
{
    if (metrics.horizontalAdvance(title) <= width - 1)
        return title;
    QString cropped = title;
    // "Timeline" becomes "Timel..", then "Time..": from the second round on, the three characters
    // removed are the two dots and one letter.
    do {
        // A title shorter than what goes each round loses all it has left.
        cropped.chop(std::min<qsizetype>(kCroppedCharacters, cropped.size()));
        // The cut can fall inside a surrogate pair; the half left behind is no character of its
        // own and goes too.
        if (!cropped.isEmpty() && cropped.back().isHighSurrogate())
            cropped.chop(1);
        // The text gets shorter with each round until only the mark is left, where the loop stops
        // even if the mark itself is too wide.
        cropped += kCropMark;
    } while (cropped != kCropMark && metrics.horizontalAdvance(cropped) > width - 10);
    return cropped;
}

QRectF RightToolbarTextButton::titleRect() const
{
    // Offset (4, 10) moves the left edge by 4 and the right edge by 4 - 10 = -6, so a width of 100
    // becomes 90.
    return QRectF(rect()).adjusted(_textOffset.x(), 0, _textOffset.x() - _textOffset.y(), 0);
}

void RightToolbarTextButton::drawTitle(QPainter &painter, const QString &title, const QColor &color, bool crop)
{
    if (title.isEmpty())
        return;
    const QRectF area = titleRect();
    const QFontMetricsF metrics(font());
    const QString shown = crop ? croppedTitle(title, area.width(), metrics) : title;
    const qreal height = metrics.height();
    // A strip one text line high, centred vertically in the title's rectangle.
    const QRectF line(area.x(), area.y() + (area.height() - height) / 2, area.width(), height);
    // The caller goes on drawing with the same painter, so its font and pen are put back
    // afterwards.
    painter.save();
    painter.setFont(font());
    painter.setPen(color);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

QColor RightToolbarTextButton::lightTitleColor() const
{
    // Dimmed, yet readable on a light window.
    if (!isEnabled())
        return QColor(160, 160, 160);
    return isSelected() ? _selectedColor : _normalColor;
}

QColor RightToolbarTextButton::darkTitleColor() const
{
    return isSelected() ? QColor(Qt::white) : QColor(180, 180, 180);
}

void RightToolbarTextButton::drawLightFace(QPainter &painter)
{
    // drawImage reports whether it drew anything; the plain face is the fallback.
    if (!drawImage(painter))
        RightToolbarLook::fillLightFace(painter, rect(), isSelected());
}

void RightToolbarTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString title = shownTitle();
    if (QarUtils::isDarkMode()) {
        RightToolbarLook::fillDarkFace(painter, rect(), isSelected());
        // Cropped here too: a centred title wider than the button would
        // lose both its ends.
        drawTitle(painter, title, darkTitleColor(), _cropTitle);
        drawAccessories(painter);
    } else {
        drawLightFace(painter);
        if (!title.isEmpty()) {
            // The colour used is kept, so titleColor() follows the button's state after a light
            // paint; an empty title or the dark branch leaves the field as it was.
            m_titleColor = lightTitleColor();
            drawTitle(painter, title, m_titleColor, _cropTitle);
        }
        drawAccessories(painter);
    }
    drawHoverBorder(painter);
    // Last of all, so that the veil dims the accessories and the hover border along with the face,
    // in both appearances.
    if (!isEnabled())
        RightToolbarLook::drawDisabledVeil(painter, rect());
}

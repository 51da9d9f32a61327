/*
 * Adds a mixed mark to a check box as a flag of its own beside Qt's checked state; while set, the
 * flag decides what is drawn. In the dark appearance paintEvent draws box, mark and title itself,
 * taking only their places from the style. Otherwise the base class paints and the mixed line goes
 * on top.
 */
#include "BaseColoredCheckBox.h"

#include "ButtonImages.h"
#include "QarUtils.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
const QString kMixedImage = QStringLiteral("CheckBox_line");
constexpr qreal kCheckMarkSize = 22;
constexpr qreal kCheckBoxDisabledOpacity = 0.3;
} // namespace

BaseColoredCheckBox::BaseColoredCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
}

void BaseColoredCheckBox::setState(int state)
{
    m_mixed = state == kStateMixed;
    // Going to mixed leaves the checked state underneath as it was.
    if (!m_mixed)
        setChecked(state != 0);
    update();
}

void BaseColoredCheckBox::setMixed(bool mixed)
{
    m_mixed = mixed;
    update();
}

void BaseColoredCheckBox::changeTitleColor()
{
    QPalette titlePalette = palette();
    titlePalette.setColor(QPalette::WindowText, QColor(Qt::lightGray));
    titlePalette.setColor(QPalette::ButtonText, QColor(Qt::lightGray));
    setPalette(titlePalette);
}

void BaseColoredCheckBox::nextCheckState()
{
    // A click ends the mixed state first, then advances the state underneath: a mixed box that was
    // checked becomes unchecked.
    m_mixed = false;
    QCheckBox::nextCheckState();
}

void BaseColoredCheckBox::paintEvent(QPaintEvent *event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    if (QarUtils::isDarkMode()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        // The box, so that an unchecked box shows where to click.
        const QRectF box = QRectF(indicator).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        // A box held down is lit.
        QColor held = palette().color(QPalette::Highlight);
        held.setAlphaF(0.4);
        painter.setBrush(isDown() ? QBrush(held) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(box, 2, 2);
        if (m_mixed) {
            const QPixmap line = ButtonImages::named(kMixedImage, true);
            painter.drawPixmap(QRectF(indicator), line, line.rect());
        } else if (isChecked()) {
            // The check mark, as large as the box takes it.
            QFont mark = font();
            mark.setBold(true);
            // 1.2 times the box height, held between 8 and 22 pixels: a box 15 high gives 18, one
            // 20 high would give 24 and is cut to 22.
            mark.setPixelSize(qMax(8, qRound(qMin<qreal>(kCheckMarkSize, box.height() * 1.2))));
            painter.setFont(mark);
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("\u2713"));
        }
        // The title beside the box.
        const QRect label = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        // Back to the widget's own font, as the painter may still hold the bold one of the check
        // mark.
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    } else {
        // The base opens and closes its own painter, so it must run before the one for the line
        // exists.
        QCheckBox::paintEvent(event);
        if (m_mixed) {
            const QPixmap line = ButtonImages::named(kMixedImage, false);
            QPainter painter(this);
            painter.setOpacity(isEnabled() ? 1.0 : kCheckBoxDisabledOpacity);
            painter.drawPixmap(QRectF(indicator), line, line.rect());
        }
    }
    if (!isEnabled()) {
        // The earlier painters have gone out of scope by now. The half-opaque grey covers the
        // whole widget in both appearances; white under it becomes 0.8 grey.
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgbF(0.6, 0.6, 0.6, 0.5));
    }
}

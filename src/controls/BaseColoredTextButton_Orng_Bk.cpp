/*
 * Links a button to a panel in both directions and lets a press slide the panel instead of
 * clicking. The press starts the slide through doAnimation, and animationFinished later copies the
 * panel's open state to the highlight and the on/off state. Without a panel, mouse events go to
 * the base class.
 */
#include "BaseColoredTextButton_Orng_Bk.h"

#include "AnimationView.h"
#include "QarUtils.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kSelectedGrey = 220;
constexpr int kTitleGrey = 36;
constexpr int kCroppedTitleLength = 8;
} // namespace

BaseColoredTextButton_Orng_Bk::BaseColoredTextButton_Orng_Bk(QWidget *parent)
    : BaseColoredButton(parent)
{
}

BaseColoredTextButton_Orng_Bk::~BaseColoredTextButton_Orng_Bk()
{
    // The panel may outlive the button, so its link back is cut here; the QPointer is already null
    // if the panel went first.
    if (m_animationView)
        m_animationView->setOwnerButton(nullptr);
}

AnimationView *BaseColoredTextButton_Orng_Bk::animationView() const
{
    return m_animationView;
}

void BaseColoredTextButton_Orng_Bk::setAnimationView(AnimationView *panel)
{
    if (m_animationView == panel)
        return;
    if (AnimationView *old = m_animationView)
        old->setOwnerButton(nullptr);
    // A panel has one owner: a former one lets it go.
    if (panel && panel->getButton())
        panel->getButton()->setAnimationView(nullptr);
    // The former owner's setAnimationView(nullptr) also clears the panel's owner, so the new link
    // has to be made after that call or it would be wiped out.
    m_animationView = panel;
    if (panel)
        panel->setOwnerButton(this);
}

void BaseColoredTextButton_Orng_Bk::doAnimation(bool on)
{
    if (isEnabled() && m_animationView && !m_animationView->isanimating())
        m_animationView->animate();
    if (on)
        setState(kStateOn);
}

void BaseColoredTextButton_Orng_Bk::animationFinished()
{
    if (!m_hilite || !m_animationView)
        return;
    const bool open = m_animationView->opened();
    setHighlighted(open);
    setState(open ? kStateOn : kStateOff);
}

BaseColoredTextButton_Orng_Bk::TitleAttributes BaseColoredTextButton_Orng_Bk::getAttributes(const QColor &color) const
{
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(font().pointSizeF());
    return {verdana, color};
}

void BaseColoredTextButton_Orng_Bk::mousePressEvent(QMouseEvent *event)
{
    if (!m_animationView) {
        BaseColoredButton::mousePressEvent(event);
        return;
    }
    // With m_hilite set, the state waits for animationFinished. Without it that slot does nothing,
    // so the press itself switches the button on.
    if (event->button() == Qt::LeftButton)
        doAnimation(!m_hilite);
    // Presses of the other mouse buttons are accepted too and do not travel on to the parent.
    event->accept();
}

void BaseColoredTextButton_Orng_Bk::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging over an owner button changes nothing.
    if (m_animationView) {
        event->accept();
        return;
    }
    BaseColoredButton::mouseMoveEvent(event);
}

void BaseColoredTextButton_Orng_Bk::drawTitle(QPainter &painter, const QColor &color)
{
    QString title = text();
    if (title.isEmpty())
        return;
    // The cut comes before the shortening to width: "Preferences" becomes "Preferen", which may
    // then still be elided.
    if (m_cropTitleTo8 && title.size() > kCroppedTitleLength)
        title.truncate(kCroppedTitleLength);
    const TitleAttributes attributes = getAttributes(color);
    const qreal s = attributes.font.pointSizeF();
    const QRectF bounds = rect();
    // For a 100 by 30 button, a 14-point font and no extra offset, x is 2, y is 8 - 4 = 4 and the
    // width is 88, so the title is elided at 86.
    const QRectF titleRect(bounds.x() + xTitleOffset() + 2, bounds.y() + (bounds.height() - s) / 2 - s / 3.5,
                           bounds.width() - 12, bounds.height());
    // A title wider than its area is shortened at its end, never cut at
    // both sides.
    title = QFontMetricsF(attributes.font).elidedText(title, Qt::ElideRight, titleRect.width() - 2);
    // Saved so that the title's font and pen do not carry over into the hover border drawn next.
    painter.save();
    painter.setFont(attributes.font);
    painter.setPen(attributes.color);
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, title);
    painter.restore();
}

void BaseColoredTextButton_Orng_Bk::drawOwner()
{
    QPainter painter(this);
    if (!drawImage(painter)) {
        // Without an image the platform draws the whole button, its title too.
        painter.end();
        drawPlatformButton(true);
        return;
    }
    const int grey = QarUtils::isDarkMode() || isSelected() ? kSelectedGrey : kTitleGrey;
    drawTitle(painter, QColor(grey, grey, grey));
    drawHoverBorder(painter);
}

void BaseColoredTextButton_Orng_Bk::paintEvent(QPaintEvent *)
{
    drawOwner();
}

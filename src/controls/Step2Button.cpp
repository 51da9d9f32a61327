#include "Step2Button.h"

#include "AnimationView.h"
#include "QarUtils.h"
#include "Step2ButtonDocument.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The grey of the veil over a selected button in the dark appearance.
constexpr qreal kDarkVeilGrey = 0.47;
constexpr int kDarkTitleGrey = 220;
} // namespace

Step2Button::Step2Button(QWidget *parent)
    : BaseColoredTextButton_Orng_Bk(parent)
{
}

bool Step2Button::refusesClicks() const
{
    return m_document && (m_document->isInViewingMode() || m_document->isLeftAnimationInProcess(this) ||
                          m_document->isInVersionBrowser());
}

bool Step2Button::siblingPanelSliding() const
{
    if (!parentWidget())
        return false;
    for (const Step2Button *sibling : parentWidget()->findChildren<Step2Button *>(Qt::FindDirectChildrenOnly)) {
        const AnimationView *panel = sibling->animationView();
        if (sibling != this && panel && panel->isanimating())
            return true;
    }
    return false;
}

void Step2Button::mousePressEvent(QMouseEvent *event)
{
    if (refusesClicks()) {
        event->accept();
        return;
    }
    // A panel's owner sends its action first, then toggles the panel.
    if (animationView() && event->button() == Qt::LeftButton)
        click();
    BaseColoredTextButton_Orng_Bk::mousePressEvent(event);
}

void Step2Button::paintEvent(QPaintEvent *event)
{
    if (!QarUtils::isDarkMode()) {
        BaseColoredTextButton_Orng_Bk::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // A selected entry shows its alternate image under the veil, so that the
    // selection stays visible on the dark faces.
    if (!drawPlainImageWithVeil(painter, kDarkVeilGrey, true)) {
        painter.end();
        drawPlatformButton(true);
        return;
    }
    drawTitle(painter, QColor(kDarkTitleGrey, kDarkTitleGrey, kDarkTitleGrey));
    drawHoverBorder(painter);
}

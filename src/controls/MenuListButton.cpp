/*
 * Keeps a chooser, its owner button and the arrow view in step. A press closes the open choosers
 * before the base class handles it; when a slide ends, a closed chooser makes the button send
 * clicked, and the arrow is then chosen anew. Showing or hiding the button carries the other two
 * along.
 */
#include "MenuListButton.h"

#include "AnimationView.h"
#include "AnimationViewMenus.h"
#include "ButtonImages.h"
#include "ImageView.h"
#include "QarUtils.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr qreal kChooserOwnerDarkFace = 0.1;
} // namespace

ImageView *MenuListButton::imgView() const
{
    return m_imgView;
}

void MenuListButton::setImgView(ImageView *view)
{
    m_imgView = view;
    showArrow();
}

QString MenuListButton::arrowImageName() const
{
    // With hilite() set, the button's own state picks the arrow; otherwise an open chooser gives
    // the "over" arrow, and a closed or absent one the "off" arrow.
    if (hilite())
        return state() == kStateOn ? kArrowOn : kArrowOff;
    const AnimationView *chooser = animationView();
    return chooser && chooser->opened() ? kArrowOver : kArrowOff;
}

void MenuListButton::showArrow()
{
    if (m_imgView)
        m_imgView->setImage(ButtonImages::named(arrowImageName()));
}

void MenuListButton::setVisible(bool visible)
{
    BaseColoredTextButton_Orng_Bk::setVisible(visible);
    if (m_imgView)
        m_imgView->setVisible(visible);
    if (AnimationView *chooser = animationView())
        chooser->setVisible(visible);
}

void MenuListButton::mousePressEvent(QMouseEvent *event)
{
    AnimationViewMenus::closeMenus();
    BaseColoredTextButton_Orng_Bk::mousePressEvent(event);
}

void MenuListButton::animationFinished()
{
    BaseColoredTextButton_Orng_Bk::animationFinished();
    const AnimationView *chooser = animationView();
    if (chooser && !chooser->opened()) {
        setState(kStateOff);
        // A slot connected to clicked may delete this button; showArrow() reads members, so it
        // must not run after that.
        const QPointer<MenuListButton> self(this);
        click();
        if (!self)
            return;
    }
    showArrow();
}

void MenuListButton::changeEvent(QEvent *event)
{
    // The arrow image is looked up by name again when the palette changes, since the view would
    // otherwise keep the one it was given.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        showArrow();
    BaseColoredTextButton_Orng_Bk::changeEvent(event);
}

void MenuListButton::paintEvent(QPaintEvent *event)
{
    if (!QarUtils::isDarkMode()) {
        BaseColoredTextButton_Orng_Bk::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(kChooserOwnerDarkFace, kChooserOwnerDarkFace, kChooserOwnerDarkFace));
    // Set after the face is filled, so on a disabled button only the title and the border fade.
    painter.setOpacity(isEnabled() ? 1.0 : kDisabledOpacity);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    drawHoverBorder(painter);
}

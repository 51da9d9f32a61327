/*
 * Runs a chooser from press to choice: the press closes the registered choosers and shows this
 * button's own, and the end of the closing slide sends clicked and hides it again. Painting
 * follows the appearance: light is left to the base class, dark is drawn here in full.
 */
#include "MenuListBarabnButton.h"

#include "AnimationView.h"
#include "AnimationViewMenus.h"
#include "ImageView.h"
#include "QarUtils.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kDrumOwnerSelectedFace = 0.7;
constexpr qreal kDrumOwnerFace = 0.1;
constexpr qreal kDrumOwnerTitleX = 10;
} // namespace

MenuListBarabnButton::MenuListBarabnButton(QWidget *parent)
    : BaseColoredTextButton_Orng_Bk(parent)
{
    setCropTitleTo8(true);
}

void MenuListBarabnButton::setAnimationView(AnimationView *chooser)
{
    BaseColoredTextButton_Orng_Bk::setAnimationView(chooser);
    // A null chooser still reaches the base class but is not registered.
    if (chooser)
        AnimationViewMenus::addMenu(chooser);
}

ImageView *MenuListBarabnButton::imgView() const
{
    return m_imgView;
}

void MenuListBarabnButton::setImgView(ImageView *view)
{
    m_imgView = view;
}

void MenuListBarabnButton::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled()) {
        // A disabled button swallows the press, so it does not travel on to the parent and the
        // open choosers stay open.
        event->accept();
        return;
    }
    // The others are closed first, and the own chooser is made visible before the base class
    // handles the press.
    AnimationViewMenus::closeMenus();
    if (AnimationView *chooser = animationView())
        chooser->show();
    BaseColoredTextButton_Orng_Bk::mousePressEvent(event);
}

void MenuListBarabnButton::animationFinished()
{
    BaseColoredTextButton_Orng_Bk::animationFinished();
    AnimationView *chooser = animationView();
    // The end of the opening slide also arrives here; only a chooser that has closed sends the
    // action.
    if (!chooser || chooser->opened())
        return;
    setState(kStateOff);
    // A slot connected to clicked may delete the chooser, so it is hidden only if it outlives
    // click().
    const QPointer<AnimationView> guard(chooser);
    click();
    if (guard)
        guard->hide();
}

void MenuListBarabnButton::paintEvent(QPaintEvent *event)
{
    const bool dark = QarUtils::isDarkMode();
    // The arrow view and the arrow drawn below stand in for each other: the view shows in light,
    // the drawn arrow in dark.
    if (m_imgView)
        m_imgView->setVisible(!dark);
    if (!dark) {
        BaseColoredTextButton_Orng_Bk::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the face is filled, so a disabled button fades as a whole, face included.
    painter.setOpacity(isEnabled() ? 1.0 : kDisabledOpacity);
    const bool selected = isSelected();
    const qreal face = selected ? kDrumOwnerSelectedFace : kDrumOwnerFace;
    painter.fillRect(rect(), QColor::fromRgbF(face, face, face));
    const QColor ink = selected ? QColor(Qt::darkGray) : QColor(Qt::white);
    // The whole title, centred vertically by its measured height.
    const QFontMetricsF metrics(font());
    const QRectF bounds = rect();
    const qreal titleHeight = metrics.height();
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(bounds.x() + kDrumOwnerTitleX, bounds.y() + (bounds.height() - titleHeight) / 2,
                            bounds.width() - kDrumOwnerTitleX, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    // A triangle pointing right, 6 wide and 8 high, ending 2 short of the right edge. On a button
    // of 100 by 24 it runs from x 92 to 98 and from y 8 to 16.
    QPainterPath arrow;
    const qreal midY = bounds.center().y();
    arrow.moveTo(bounds.right() - 8, midY - 4);
    arrow.lineTo(bounds.right() - 8, midY + 4);
    arrow.lineTo(bounds.right() - 2, midY);
    arrow.closeSubpath();
    painter.fillPath(arrow, ink);
    drawHoverBorder(painter);
}

/*
 * Draws one entry of a drop-down chooser and reports the mouse to that chooser. Entering an entry
 * of an open chooser moves the highlight here and previews the raw title; leaving takes the
 * highlight off again. paintEvent reads the highlight and the chooser's present choice to pick the
 * image, fill and title colour. The entry takes charge of the timer it is given and drops it on
 * leaving, on replacement and on destruction.
 */
#include "BaseHiliteButton.h"

#include "ChooserTitle.h"
#include "TemplateCategoryAnimationView.h"

#include <QEnterEvent>
#include <QPainter>
#include <QTimer>

namespace BaseHiliteButtonLook {
constexpr int kHiliteFill = 33;
constexpr int kPlainFill = 22;
constexpr int kPlainTitle = 100;
constexpr int kChosenTitle = 180;
constexpr qreal kVeilGrey = 0.6;
constexpr qreal kVeilAlpha = 0.5;
constexpr qreal kTitleInset = 10;
} // namespace BaseHiliteButtonLook

BaseHiliteButton::BaseHiliteButton(QWidget *parent)
    : BaseColoredTextButton_Orng_Bk(parent)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

BaseHiliteButton::~BaseHiliteButton()
{
    dropTimer();
}

void BaseHiliteButton::setHilite(bool hilite)
{
    m_hilite = hilite;
}

void BaseHiliteButton::setUpdateTimer(QTimer *timer)
{
    // Without this test, setting the same timer again would schedule the deletion of the timer
    // being kept.
    if (m_updateTimer == timer)
        return;
    dropTimer();
    m_updateTimer = timer;
}

void BaseHiliteButton::dropTimer()
{
    if (m_updateTimer) {
        m_updateTimer->stop();
        // deleteLater, because the timer may be dropped from within its own tick, through
        // changeIntervalTimer.
        m_updateTimer->deleteLater();
    }
    m_updateTimer = nullptr;
}

void BaseHiliteButton::changeIntervalTimer()
{
    TemplateCategoryAnimationView *chooser = animationSuperView();
    if (chooser && chooser->opened())
        chooser->changeTitle(rawTitle());
    // The timer serves one tick only, even when the chooser was closed and nothing was previewed.
    dropTimer();
}

TemplateCategoryAnimationView *BaseHiliteButton::animationSuperView()
{
    // Only a successful search is remembered. An entry without a chooser searches again at the
    // next call, as does one whose chooser was destroyed, since the pointer then turns null.
    if (!m_asv) {
        for (QWidget *view = parentWidget(); view; view = view->parentWidget())
            if (auto *chooser = qobject_cast<TemplateCategoryAnimationView *>(view)) {
                m_asv = chooser;
                break;
            }
    }
    return m_asv;
}

void BaseHiliteButton::setAnimationSuperView(TemplateCategoryAnimationView *chooser)
{
    m_asv = chooser;
}

void BaseHiliteButton::enterEvent(QEnterEvent *event)
{
    TemplateCategoryAnimationView *chooser = animationSuperView();
    if (chooser && chooser->opened()) {
        // The chooser's highlight is cleared first and this entry's flag set afterwards, so the
        // clearing cannot undo it.
        chooser->clearHilite();
        dropTimer();
        chooser->changeTitle(rawTitle());
        m_hilite = true;
        chooser->setSelectedButton(this);
        update();
    }
    BaseColoredTextButton_Orng_Bk::enterEvent(event);
}

void BaseHiliteButton::leaveEvent(QEvent *event)
{
    TemplateCategoryAnimationView *chooser = animationSuperView();
    if (chooser && chooser->opened()) {
        m_hilite = false;
        update();
    }
    dropTimer();
    BaseColoredTextButton_Orng_Bk::leaveEvent(event);
}

bool BaseHiliteButton::isCurrentChoice()
{
    TemplateCategoryAnimationView *chooser = animationSuperView();
    if (!chooser || !chooser->getButton())
        return false;
    // Both sides are compared in their "and" form, so "Food & Drink" matches "Food and Drink".
    return ChooserTitle::same(text(), chooser->buttonTitle());
}

QColor BaseHiliteButton::titleColor()
{
    using namespace BaseHiliteButtonLook;
    // The highlight wins over the present choice.
    if (m_hilite)
        return m_hiliteColor;
    const int grey = isCurrentChoice() ? kChosenTitle : kPlainTitle;
    return QColor(grey, grey, grey);
}

QFont BaseHiliteButton::titleFont() const
{
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setStyleHint(QFont::SansSerif);
    // pixelSize is -1 for a font set in points; the point size is carried over then.
    if (font().pixelSize() > 0)
        verdana.setPixelSize(font().pixelSize());
    else
        verdana.setPointSizeF(font().pointSizeF());
    return verdana;
}

bool BaseHiliteButton::drawEntryImage(QPainter &painter)
{
    using namespace BaseHiliteButtonLook;
    const QPixmap picture = m_hilite && !alternateImage().isNull() ? alternateImage() : image();
    if (picture.isNull())
        return false;
    // A fitted or scaled image is stretched over the whole entry without keeping its proportions.
    // Otherwise it keeps its own size at the top left: 56 pixels at a device ratio of 2 are drawn
    // 28 wide.
    const QRectF target = isFitToFrame() || imageScaling() != ImageScaling::None
                              ? QRectF(rect())
                              : QRectF(QPointF(0, 0), picture.deviceIndependentSize());
    painter.drawPixmap(target, picture, picture.rect());
    if (!isEnabled())
        painter.fillRect(rect(), QColor::fromRgbF(kVeilGrey, kVeilGrey, kVeilGrey, kVeilAlpha));
    return true;
}

void BaseHiliteButton::drawEntryTitle(QPainter &painter, const QColor &color)
{
    using namespace BaseHiliteButtonLook;
    if (text().isEmpty())
        return;
    // The offset moves only the left edge: in an entry 200 wide, an offset of 15 puts the title
    // between 25 and 190.
    const QRectF area = QRectF(rect()).adjusted(kTitleInset + m_textleftOffset, 0, -kTitleInset, 0);
    painter.save();
    painter.setFont(titleFont());
    painter.setPen(color);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    painter.restore();
}

void BaseHiliteButton::paintEvent(QPaintEvent *)
{
    using namespace BaseHiliteButtonLook;
    QPainter painter(this);
    // The grey fill is only for entries without an image; with one, the highlight shows through
    // the alternate image and the title colour.
    if (!drawEntryImage(painter)) {
        const int grey = m_hilite ? kHiliteFill : kPlainFill;
        painter.fillRect(rect(), QColor(grey, grey, grey));
    }
    drawEntryTitle(painter, titleColor());
}

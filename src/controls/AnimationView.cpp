#include "AnimationView.h"

#include "BaseColoredTextButton_Orng_Bk.h"
#include "DocElement.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace {
int panelSlideMilliseconds = AnimationView::kDefaultSlideMilliseconds;
const QByteArray kPanelOwnerAction = QByteArrayLiteral("animationFinished");
// How far a panel of movement 0 travels beyond its own height.
constexpr int kPanelUpwardMargin = 50;
// Where a centred row of buttons starts beyond the centre.
constexpr float kPanelRowOffset = 32;
} // namespace

AnimationView::AnimationView(QWidget *parent)
    : QWidget(parent)
{
    AnimationView::setupView();
}

AnimationView::~AnimationView()
{
    // An owner that outlives its panel forgets it.
    if (m_button && m_button->animationView() == this)
        m_button->setAnimationView(nullptr);
}

int AnimationView::slideDuration()
{
    return panelSlideMilliseconds;
}

void AnimationView::setSlideDuration(int milliseconds)
{
    panelSlideMilliseconds = std::max(0, milliseconds);
}

QColor AnimationView::defaultBackColor()
{
    return QColor::fromRgbF(22 / 255.0, 22 / 255.0, 22 / 255.0, 1);
}

void AnimationView::setupView()
{
    m_opened = false;
    m_movement = kMoveUp;
    m_backColor = defaultBackColor();
    m_foreColor = QColor();
    m_docElement = nullptr;
    m_templImageManager = nullptr;
}

QPoint AnimationView::slideTarget(QPoint origin) const
{
    const int w = width();
    const int h = height();
    const int sign = m_opened ? -1 : 1;
    switch (m_movement) {
    case kMoveUp:
        return origin - QPoint(0, sign * (h + kPanelUpwardMargin));
    case kMoveDown:
        return origin + QPoint(0, sign * h);
    case kMoveRight:
        return origin + QPoint(sign * w, 0);
    case kMoveLeft:
        return origin - QPoint(sign * w, 0);
    default:
        return origin;
    }
}

void AnimationView::animate()
{
    if (m_isanimating)
        return;
    const QPoint target = slideTarget(pos());
    m_isanimating = true;
    animationDidStart();
    auto *slide = new QPropertyAnimation(this, QByteArrayLiteral("pos"), this);
    slide->setDuration(panelSlideMilliseconds);
    slide->setStartValue(pos());
    slide->setEndValue(target);
    // The end is told on a later turn of the event loop, even for a slide
    // of no duration, so that a slide never ends inside the call that
    // started it.
    connect(slide, &QAbstractAnimation::finished, this, &AnimationView::animationDidFinish, Qt::QueuedConnection);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void AnimationView::animationDidFinish()
{
    m_opened = !m_opened;
    m_isanimating = false;
    if (m_target && !m_action.isEmpty()) {
        const QByteArray signature = m_action + QByteArrayLiteral("()");
        if (m_target->metaObject()->indexOfMethod(signature.constData()) >= 0)
            QMetaObject::invokeMethod(m_target, m_action.constData(), Qt::DirectConnection);
    }
    emit slideFinished();
}

BaseColoredTextButton_Orng_Bk *AnimationView::getButton() const
{
    return m_button;
}

QString AnimationView::buttonTitle() const
{
    return m_button ? m_button->text() : QString();
}

void AnimationView::setOwnerButton(BaseColoredTextButton_Orng_Bk *owner)
{
    if (m_button && m_target == m_button) {
        m_target = nullptr;
        m_action.clear();
    }
    m_button = owner;
    if (owner) {
        m_target = owner;
        m_action = kPanelOwnerAction;
    }
}

void AnimationView::rearangeButtons(const QList<QAbstractButton *> &buttons)
{
    // A button's own enabled flag counts, not its ancestors'.
    const auto enabled = [](const QAbstractButton *button) { return !button->testAttribute(Qt::WA_ForceDisabled); };
    float sum = 0;
    for (const QAbstractButton *button : buttons)
        if (button && enabled(button))
            sum += float(button->width());
    float x = (float(width()) - sum) * 0.5f + kPanelRowOffset;
    for (QAbstractButton *button : buttons) {
        if (!button)
            continue;
        if (!enabled(button)) {
            button->hide();
            continue;
        }
        button->move(qRound(x), button->y());
        x += float(button->width());
        button->show();
    }
}

DesignItem *AnimationView::curDesignItem() const
{
    return m_docElement ? m_docElement->curDesignItem() : nullptr;
}

void AnimationView::browse(QObject *)
{
}

void AnimationView::drawBackground(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    if (m_backColor.isValid())
        painter.fillRect(rect, m_backColor);
    if (m_foreColor.isValid()) {
        painter.setPen(QPen(m_foreColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

void AnimationView::paintEvent(QPaintEvent *event)
{
    if (event->rect().height() <= 0)
        return;
    // The whole panel, clipped to what needs drawing: Qt repaints parts of a
    // panel beneath its controls, and an outline around each part would
    // show.
    QPainter painter(this);
    drawBackground(painter, rect());
}

void AnimationView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

#include "MyScrollView.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocPref.h"
#include "onlyTextClosedButton.h"
#include "MyImage.h"
#include "RulerView.h"
#include "workView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {
// "Verdana" is not part of Linux; DejaVu Sans is its free counterpart.
QFont captionFont(int points)
{
    QFont font(QStringLiteral("Verdana"), points);
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    return font;
}
constexpr int kProjectCaptionSize = 14;
constexpr int kElementCaptionSize = 12;
constexpr int kElementCaptionY = 21;
} // namespace

MyScrollView::MyScrollView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    m_wv = new workView(viewport());
    m_wv->setScrollView(this);
    m_wv->installEventFilter(this);
    m_horizontalRuler = new RulerView(Qt::Horizontal, m_wv, this);
    m_verticalRuler = new RulerView(Qt::Vertical, m_wv, this);
    m_rulerCorner = new QWidget(this);
    m_rulerCorner->setAutoFillBackground(true);
    m_rulerCorner->setBackgroundRole(QPalette::Window);
    auto *corner = new QWidget(this);
    corner->installEventFilter(this);
    setCornerWidget(corner);
    // The scroll view shows and hides its bars itself (see refit).
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRulersVisible(true);
}

MyScrollView::~MyScrollView()
{
    m_wv->removeEventFilter(this);
}

void MyScrollView::setRulersVisible(bool visible)
{
    m_rulersVisible = visible;
    setViewportMargins(visible ? RulerView::kThickness : 0, visible ? RulerView::kThickness : 0, 0, 0);
    m_horizontalRuler->setVisible(visible);
    m_verticalRuler->setVisible(visible);
    m_rulerCorner->setVisible(visible);
    placeRulers();
}

// ---- Scrolling --------------------------------------------------------------------------

QPointF MyScrollView::scrollPosition() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QSize MyScrollView::clipSize() const
{
    return viewport()->size();
}

void MyScrollView::scrollTo(const QPointF &point)
{
    updateScrollRanges();
    horizontalScrollBar()->setValue(qRound(point.x()));
    verticalScrollBar()->setValue(qRound(point.y()));
    m_wv->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void MyScrollView::updateScrollRanges()
{
    const QSize clip = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_wv->width() - clip.width()));
    horizontalScrollBar()->setPageStep(clip.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, m_wv->height() - clip.height()));
    verticalScrollBar()->setPageStep(clip.height());
    verticalScrollBar()->setSingleStep(20);
}

void MyScrollView::reflectScrolledClipView()
{
    updateScrollRanges();
    // A canvas that grew past the visible area or shrank into it brings a
    // scroll bar or takes one away, and the label refits to what is left.
    if (!m_refitting && neededScrollBars() != shownScrollBars())
        refit();
    m_wv->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    redrawRulers();
    viewport()->update();
}

void MyScrollView::scrollContentsBy(int, int)
{
    m_wv->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    redrawRulers();
    viewport()->update();
}

void MyScrollView::setRulerOriginOffsets(const QPointF &offsets)
{
    m_rulerOriginOffsets = offsets;
    m_horizontalRuler->setOriginOffset(offsets.x());
    m_verticalRuler->setOriginOffset(offsets.y());
}

void MyScrollView::redrawRulers()
{
    m_horizontalRuler->update();
    m_verticalRuler->update();
}

// ---- Layout -----------------------------------------------------------------------------

void MyScrollView::placeRulers()
{
    const QRect clip = viewport()->geometry();
    const int thick = RulerView::kThickness;
    m_horizontalRuler->setGeometry(clip.x(), clip.y() - thick, clip.width(), thick);
    m_verticalRuler->setGeometry(clip.x() - thick, clip.y(), thick, clip.height());
    m_rulerCorner->setGeometry(clip.x() - thick, clip.y() - thick, thick, thick);
}

// The scroll view's own resizes and its clip view's (a scroll bar that
// comes or goes) both arrive here.
void MyScrollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    placeRulers();
    placeButtons();
    refit();
}

// The current design item refits its zoom to the visible area, and the
// scroll bars follow the canvas. A bar that comes or goes changes the
// visible area, so the item refits once more; a fit to the height (or
// width) may then no longer need the bar that made room for it. Such a bar
// stays: the bars change at most twice and the fit settles in this pass,
// instead of the bar and the fit chasing each other.
void MyScrollView::refit()
{
    if (m_refitting)
        return;
    const QScopedValueRollback<bool> refitting(m_refitting, true);
    DesignItem *item = m_wv->docElement() ? m_wv->curDesignItem() : nullptr;
    if (item)
        item->resize(0);
    for (int pass = 0; pass < 2; ++pass) {
        if (!showScrollBars(neededScrollBars(), pass > 0))
            break;
        if (item)
            item->resize(0);
    }
    updateScrollRanges();
}

MyScrollView::ScrollBars MyScrollView::shownScrollBars() const
{
    return {horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn,
            verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn};
}

// The bars the canvas needs in the room the scroll view gives it, as the
// platform decides them for a scroll view whose bars come as needed.
MyScrollView::ScrollBars MyScrollView::neededScrollBars() const
{
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const ScrollBars shown = shownScrollBars();
    const QSize room = maximumViewportSize() + QSize(shown.vertical ? barWidth : 0, shown.horizontal ? barHeight : 0);
    const QSize canvas = m_wv->size();
    ScrollBars needed{canvas.width() > room.width(), canvas.height() > room.height()};
    // Each bar takes room from the other direction.
    needed.vertical = needed.vertical || (needed.horizontal && canvas.height() > room.height() - barHeight);
    needed.horizontal = needed.horizontal || (needed.vertical && canvas.width() > room.width() - barWidth);
    return needed;
}

// Shows the bars asked for (and keeps those shown when asked to); answers
// whether any changed.
bool MyScrollView::showScrollBars(ScrollBars bars, bool keepShown)
{
    const ScrollBars shown = shownScrollBars();
    if (keepShown) {
        bars.horizontal = bars.horizontal || shown.horizontal;
        bars.vertical = bars.vertical || shown.vertical;
    }
    if (bars == shown)
        return false;
    const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    setHorizontalScrollBarPolicy(policy(bars.horizontal));
    setVerticalScrollBarPolicy(policy(bars.vertical));
    updateScrollRanges();
    return true;
}

bool MyScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_wv && event->type() == QEvent::Resize)
        updateScrollRanges();
    if (watched == cornerWidget() && event->type() == QEvent::Paint)
        paintCorner(cornerWidget());
    return QAbstractScrollArea::eventFilter(watched, event);
}

void MyScrollView::setButtons(const QList<onlyTextClosedButton *> &buttons)
{
    // The same entries again keep the buttons shown: replacing them would
    // repaint the canvas under them for nothing.
    const auto sameEntries = [&] {
        if (buttons.size() != m_btnArray.size())
            return false;
        for (qsizetype i = 0; i < buttons.size(); ++i)
            if (buttons.at(i)->buttonState() != m_btnArray.at(i)->buttonState())
                return false;
        return true;
    };
    if (sameEntries()) {
        qDeleteAll(buttons);
        return;
    }
    for (onlyTextClosedButton *old : std::as_const(m_btnArray)) {
        old->hide();
        old->deleteLater();
    }
    m_btnArray = buttons;
    for (onlyTextClosedButton *button : buttons) {
        button->setParent(viewport());
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonPressed(button); });
        button->show();
        button->raise();
    }
    placeButtons();
}

void MyScrollView::placeButtons()
{
    // A centred row along the bottom of the visible area.
    const QRect area = viewport()->rect();
    const qsizetype count = m_btnArray.size();
    for (qsizetype i = 0; i < count; ++i) {
        onlyTextClosedButton *button = m_btnArray.at(i);
        const QSize size = button->size();
        button->move(area.x() + (area.width() - int(count) * size.width()) / 2 + int(i) * size.width(),
                     area.y() + area.height() - size.height());
    }
}

void MyScrollView::buttonPressed(onlyTextClosedButton *button)
{
    if (!button || !button->buttonState())
        return;
    button->buttonState()->setState(0);
    if (DocElement *content = m_wv->docElement())
        content->setSelectedDesignItemByBtn(button->buttonState());
}

// ---- Drawing ----------------------------------------------------------------------------

QString MyScrollView::projectCaption() const
{
    DocElement *content = m_wv->docElement();
    const std::optional<QString> name = content ? content->getDocName(DocElement::kProjectName) : std::nullopt;
    return tr("Project: ") + name.value_or(QString());
}

QString MyScrollView::elementCaption() const
{
    const DesignItem *item = m_wv->curDesignItem();
    const DesignElement *shape = item ? item->getDesignElement() : nullptr;
    return tr("Element: ") + (shape ? shape->getTitle() : QString());
}

bool MyScrollView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // Moves over the clip view outside the canvas reach the canvas too.
        auto *move = static_cast<QMouseEvent *>(event);
        QMouseEvent forwarded(move->type(), m_wv->mapFrom(viewport(), move->position()), move->scenePosition(),
                              move->globalPosition(), move->button(), move->buttons(), move->modifiers());
        QCoreApplication::sendEvent(m_wv, &forwarded);
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void MyScrollView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    const int width = viewport()->width();
    painter.setFont(captionFont(kProjectCaptionSize));
    painter.drawText(QRect(0, 0, width, kElementCaptionY), Qt::AlignHCenter | Qt::AlignTop, projectCaption());
    painter.setFont(captionFont(kElementCaptionSize));
    painter.drawText(QRect(0, kElementCaptionY, width, 20), Qt::AlignHCenter | Qt::AlignTop, elementCaption());
}

void MyScrollView::paintCorner(QWidget *corner)
{
    QPainter painter(corner);
    const std::shared_ptr<MyImage> backdrop = DocPref::getDocPref()->backgroundImage();
    const QImage image = backdrop ? backdrop->CGImage() : QImage();
    if (image.isNull() || width() <= 0 || height() <= 0) {
        painter.fillRect(corner->rect(), palette().color(QPalette::Window));
        return;
    }
    // The bottom right of the backdrop picture, as the window shows it.
    const QSizeF source(corner->width() * double(image.width()) / width(),
                        corner->height() * double(image.height()) / height());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(corner->rect()), image,
                      QRectF(QPointF(image.width() - source.width(), image.height() - source.height()), source));
}

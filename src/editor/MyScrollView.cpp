#include "MyScrollView.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocPref.h"
#include "FaceButton.h"
#include "MyImage.h"
#include "RulerView.h"
#include "workView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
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
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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

void MyScrollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    placeRulers();
    placeButtons();
    if (m_wv->docElement())
        if (DesignItem *item = m_wv->curDesignItem())
            item->resize(0);
    updateScrollRanges();
}

bool MyScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_wv && event->type() == QEvent::Resize)
        updateScrollRanges();
    if (watched == cornerWidget() && event->type() == QEvent::Paint)
        paintCorner(cornerWidget());
    return QAbstractScrollArea::eventFilter(watched, event);
}

void MyScrollView::setButtons(const QList<FaceButton *> &buttons)
{
    for (FaceButton *old : std::as_const(m_btnArray)) {
        old->hide();
        old->deleteLater();
    }
    m_btnArray = buttons;
    for (FaceButton *button : buttons) {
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
        FaceButton *button = m_btnArray.at(i);
        const QSize size = button->size();
        button->move(area.x() + (area.width() - int(count) * size.width()) / 2 + int(i) * size.width(),
                     area.y() + area.height() - size.height());
    }
}

void MyScrollView::buttonPressed(FaceButton *button)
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

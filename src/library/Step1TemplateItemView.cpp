/*
 * Composes the picture of a template card from its background, preview, title and foreground, and
 * runs the widget that shows it. look() copies what composeCard() needs, so composing reads no
 * field of the widget. The result goes through setComposedImage() into m_previewImage, which is
 * read and written under m_imageLock. paintEvent() draws it or, while there is none, asks the
 * parent list for one and draws the bare card; refresh() starts that round again. Clicks and
 * removal are handed to the parent when it is a Step1TemplateListView.
 */
#include "Step1TemplateItemView.h"

#include "AnimationViewMenus.h"
#include "CanvasPaintLog.h"
#include "DesignElement.h"
#include "MyBezierPath.h"
#include "MyImage.h"
#include "QarUtils.h"
#include "Step1TemplateListView.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
const QString kItemViewMyDesigns = QStringLiteral("My Cover Design");
const QString kItemViewBusinessCard = QStringLiteral("CD_business_card_BACK");
// Used twice: as the ID of the element whose outline clips the well, and as the preview type that
// is drawn without that clip.
const QString kItemViewBusinessCardElement = QStringLiteral("CDBusinessCard");

// The inset of the preview well by card background: x, y (from the bottom),
// width and height changes.
struct ItemViewInset {
    const char *name;
    // Width and height are added to the background's size, so the negative values shrink the well.
    double x, y, width, height;
};
constexpr ItemViewInset kItemViewInsets[] = {
    {"CD_BACK", 14, 8, -19, -12},
    {"CD_JEWEL BOX_BACK", 14, 9, -22, -16},
    {"CD_business_card_BACK", 1, 5, -6, -8},
    {"DVD_BACK", 2, 8, -8, -11},
    {"DVD_JEWEL BOX_BACK", 11, 9, -18, -13},
    {"blu-ray_BACK", 2, 10, -10, -24},
};

// The business-card disc outline that fits the well.
QPainterPath itemViewBusinessCardClip(const QRectF &well)
{
    const DesignElement::Ptr element = DesignElement::init();
    element->setID(kItemViewBusinessCardElement);
    element->setWidth(float(well.width() - 5));
    element->setHeight(float(well.height() - 10));
    // The hole is a fifth of the disc: a well 105 wide gives an outer diameter of 100 and an inner
    // one of 20.
    element->setOuterDiameter(float(well.width() - 5));
    element->setInnerDiameter(float((well.width() - 5) / 5));
    element->setLeftMargin(5);
    element->setTopMargin(5);
    const std::shared_ptr<MyBezierPath> outline = element->getBezierPath();
    if (!outline || !outline->path())
        return {};
    QPainterPath path = outline->path()->toPainterPath();
    const QRectF box = path.boundingRect();
    // Wherever the margins put the outline, it ends with the centre of its bounding box on the
    // centre of the well.
    path.translate(well.center() - box.center());
    return path;
}
} // namespace

Step1TemplateItemView::Step1TemplateItemView(QWidget *parent)
    : QWidget(parent)
{
}

Step1TemplateItemView *Step1TemplateItemView::initWithBackround(const QImage &background, const QRectF &rect,
                                                                QWidget *parent)
{
    auto *card = new Step1TemplateItemView(parent);
    card->setGeometry(rect.toRect());
    card->_background = background;
    return card;
}

// For "CD_BACK" and a rectangle of 100 × 120 at the origin, the well starts at x 14 and y 0 - 8 +
// 12 = 4 and measures 81 × 108, which leaves 8 free at the bottom. A name that is not in the table
// gets the whole rectangle.
QRectF Step1TemplateItemView::insetRect(const QString &backgroundName, const QRectF &r)
{
    for (const ItemViewInset &inset : kItemViewInsets) {
        if (backgroundName == QLatin1String(inset.name)) {
            // The table measures y from the bottom edge; the top moves by
            // what the height loses beyond that.
            return QRectF(r.x() + inset.x, r.y() - inset.y - inset.height, r.width() + inset.width,
                          r.height() + inset.height);
        }
    }
    return r;
}

QImage Step1TemplateItemView::composeCard(const Step1CardLook &look, const QSizeF &size)
{
    // Tested here as well as in the overload, so that no preview is made for a card that cannot be
    // composed.
    if (look.background.isNull() || size.isEmpty())
        return {};
    const OneTemplate::Image preview = look.item ? look.item->previewImageCreate(look.previewType) : nullptr;
    return composeCard(look, size, preview ? preview->image() : QImage());
}

QImage Step1TemplateItemView::composeCard(const Step1CardLook &look, const QSizeF &size, const QImage &image)
{
    if (look.background.isNull() || size.isEmpty())
        return {};
    const qreal ratio = look.background.devicePixelRatio();
    // The size is in logical units and the image in pixels: 100 × 120 at a ratio of 2 gives 200 ×
    // 240. Setting the ratio on the image lets the drawing below stay in logical units.
    QImage card((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    card.setDevicePixelRatio(ratio);
    // A new QImage has uninitialised pixels, and the background need not cover the whole card.
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF backSize = look.background.deviceIndependentSize();
    const QRectF r(QPointF(0, 0), backSize);
    painter.drawImage(r, look.background);
    const QRectF well = insetRect(look.backgroundName, r);
    if (look.item) {
        if (!image.isNull()) {
            QRectF part(QPointF(0, 0), image.deviceIndependentSize());
            const bool half = look.previewParam == QLatin1String("half");
            const bool halfLeft = look.previewParam == QLatin1String("halfl");
            // "half" takes the right half of the picture and "halfl" the left. For a picture 240
            // wide the part becomes 120 wide, and "half" then moves it to x 120, using the width
            // already halved.
            if ((half || halfLeft) && !look.previewType.isEmpty() && look.item->isExistPreviewImage(look.previewType)) {
                part.setWidth(part.width() / 2);
                if (half)
                    part.moveLeft(part.width());
            }
            // The clip must end with the preview, or it would also cut the title and the
            // foreground.
            painter.save();
            if (look.backgroundName == kItemViewBusinessCard && look.previewType != kItemViewBusinessCardElement)
                painter.setClipPath(itemViewBusinessCardClip(well));
            // drawImage() takes its source rectangle in the image's pixels, while part is in
            // logical units.
            const qreal imageRatio = image.devicePixelRatio();
            painter.drawImage(well, image,
                              QRectF(part.topLeft() * imageRatio, part.size() * imageRatio));
            painter.restore();
        }
        const QString title = look.item->previewTitle();
        if (!title.isEmpty()) {
            QFont font = painter.font();
            font.setPixelSize(12);
            painter.setFont(font);
            const QColor grey(120, 120, 120);
            painter.setPen(look.selected ? (look.dark ? Qt::white : Qt::black) : grey);
            const QFontMetricsF metrics(painter.font());
            // The spare unit keeps rounding from eliding a title that fits. An advance of 89.4
            // gives a width of 91; a title wider than the card is held to the card's width and
            // shortened in the middle.
            const double width = std::min(std::ceil(metrics.horizontalAdvance(title)) + 1, size.width());
            const QRectF titleRect((size.width() - width) / 2, size.height() - 20, width, 16);
            painter.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine,
                             metrics.elidedText(title, Qt::ElideMiddle, width));
        }
    }
    // Drawn last, so that it lies over the edges of the preview.
    if (!look.foreground.isNull())
        painter.drawImage(r, look.foreground);
    return card;
}

// Dark mode is read at the moment of the copy; the title colour of a selected card depends on it.
Step1CardLook Step1TemplateItemView::look() const
{
    return {_backgroundName, _background, _foreground, _previewType, _previewParam, _item, _selected,
            QarUtils::isDarkMode()};
}

// The selection and dark mode are not taken over. A picture composed earlier stays, so a new look
// shows in it only after refresh().
void Step1TemplateItemView::setLook(const Step1CardLook &look)
{
    _backgroundName = look.backgroundName;
    _background = look.background;
    _foreground = look.foreground;
    _previewType = look.previewType;
    _previewParam = look.previewParam;
    _item = look.item;
}

bool Step1TemplateItemView::createPreviewWithBounds(const QRectF &bounds)
{
    if (_background.isNull() || hasComposedImage())
        return false;
    setComposedImage(composeCard(look(), bounds.size()));
    return true;
}

bool Step1TemplateItemView::createPreview()
{
    return createPreviewWithBounds(QRectF(rect()));
}

void Step1TemplateItemView::setComposedImage(const QImage &image)
{
    {
        QMutexLocker lock(&m_imageLock);
        // The first picture wins; a later one is dropped until refresh() empties the place.
        if (!m_previewImage.isNull())
            return;
        m_previewImage = image;
    }
    update();
}

bool Step1TemplateItemView::hasComposedImage() const
{
    QMutexLocker lock(&m_imageLock);
    return !m_previewImage.isNull();
}

QImage Step1TemplateItemView::previewImage() const
{
    // The copy shares its pixels with the member, so the caller can draw it without the lock even
    // if refresh() clears the member meanwhile.
    QMutexLocker lock(&m_imageLock);
    return m_previewImage;
}

bool Step1TemplateItemView::isHasPreview() const
{
    return hasComposedImage() || hasStoredPreview();
}

bool Step1TemplateItemView::hasStoredPreview() const
{
    return _item && !_item->previewPath().isEmpty();
}

PreviewPictures::Request Step1TemplateItemView::pictureRequest() const
{
    const qreal ratio = _background.devicePixelRatio();
    const QRectF well = insetRect(_backgroundName, QRectF(QPointF(0, 0), _background.deviceIndependentSize()));
    // A half preview shows half of the picture's width in the well.
    const bool half = _previewParam == QLatin1String("half") || _previewParam == QLatin1String("halfl");
    // Rounded up so that the picture is not a pixel short. A well of 81 × 108 at a ratio of 2 asks
    // for 162 × 216, and for 324 × 216 when half the width is shown.
    const QSize shown(int(std::ceil(well.width() * ratio * (half ? 2 : 1))), int(std::ceil(well.height() * ratio)));
    return {_item, std::nullopt, _previewType, shown};
}

void Step1TemplateItemView::refresh()
{
    {
        QMutexLocker lock(&m_imageLock);
        m_previewImage = QImage();
    }
    // The redraw waits for the event loop and is dropped if the card is deleted first.
    QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
}

void Step1TemplateItemView::paintEvent(QPaintEvent *)
{
    if (_background.isNull())
        return;
    // Zero means that this paint is not logged.
    const qint64 started = CanvasPaintLog::enabled() ? CanvasPaintLog::now() : 0;
    // The picture is asked for when the card is first drawn without one;
    // the card shows its background until it arrives.
    if (!hasComposedImage())
        if (auto *list = qobject_cast<Step1TemplateListView *>(parentWidget()))
            list->fetchCardPicture(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Read after the request, so a picture set during that call is drawn in this same pass.
    const QImage composed = previewImage();
    if (!composed.isNull()) {
        painter.drawImage(QRectF(rect()), composed);
    } else {
        const QRectF r(QPointF(0, 0), _background.deviceIndependentSize());
        painter.drawImage(r, _background);
        if (!_foreground.isNull())
            painter.drawImage(r, _foreground);
    }
    if (started)
        CanvasPaintLog::step1PaintEnded(started, !composed.isNull());
}

void Step1TemplateItemView::passClick(int clicks)
{
    // A single click on the selected card changes nothing and is not reported, but a double click
    // is. Open menus close either way.
    if (!_selected || clicks > 1)
        if (auto *list = qobject_cast<Step1TemplateListView *>(parentWidget()))
            list->itemSelected(this, clicks);
    AnimationViewMenus::closeMenus();
}

void Step1TemplateItemView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        passClick(1);
    else
        QWidget::mousePressEvent(event);
}

void Step1TemplateItemView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        passClick(2);
    else
        QWidget::mouseDoubleClickEvent(event);
}

bool Step1TemplateItemView::hasRemoveMenu() const
{
    // The first category alone decides whether the template counts as the user's own.
    return _item && _item->getFirstCategoryName() == kItemViewMyDesigns;
}

void Step1TemplateItemView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!hasRemoveMenu())
        return;
    QMenu menu(this);
    QFont font = menu.font();
    font.setPointSize(10);
    menu.setFont(font);
    menu.addAction(tr("Remove"), this, &Step1TemplateItemView::rightmenu);
    // exec() returns when the menu has closed, so the local menu lasts as long as it is shown.
    menu.exec(event->globalPos());
}

void Step1TemplateItemView::rightmenu()
{
    if (!_item)
        return;
    if (auto *list = qobject_cast<Step1TemplateListView *>(parentWidget()))
        list->removeItem(this);
}

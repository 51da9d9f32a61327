/*
 * Lists image categories under an owner button and fades the list in and out through an opacity
 * effect rather than sliding it. addButtons() builds the rows once at the open frame and hides
 * them; animate() places the widget, shows the rows and starts the fade, and animationDidFinish()
 * puts a closed list back on its owner. A pressed row hands its category to the panel returned by
 * bav().
 */
#include "ImageTypeAnimationView.h"

#include "BaseHiliteButton.h"
#include "GlobalFun.h"
#include "TemplatesManager.h"
#include "XMLUtils.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

ImageTypeAnimationView::ImageTypeAnimationView(QWidget *parent)
    : BarcodeTypeAnimationView(parent), m_fade(new QGraphicsOpacityEffect(this))
{
    // The widget takes ownership of the effect, so m_fade is not deleted by hand.
    setGraphicsEffect(m_fade);
}

qreal ImageTypeAnimationView::alpha() const
{
    return m_fade->opacity();
}

void ImageTypeAnimationView::awakeFromNib()
{
    m_fromImageManager = true;
    m_count = 0;
    BarcodeTypeAnimationView::awakeFromNib();
    // A new effect has some opacity already, so the closed state has to be set explicitly.
    m_fade->setOpacity(0);
}

std::optional<QStringList> ImageTypeAnimationView::listNames() const
{
    QStringList names = m_imageCategories;
    if (names.isEmpty()) {
        const auto library = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::imageManger());
        // No list at all, which makes addButtons() add nothing; an empty list would still get a
        // separator.
        if (!library)
            return std::nullopt;
        names = library->getAllCategories(false);
    }
    // Applies to given categories as well as the library's, and drops a name with the prefix
    // anywhere in it.
    names.removeIf([](const QString &name) { return name.contains(kBackgroundPrefix); });
    return names;
}

std::optional<QStringList> ImageTypeAnimationView::defaultTitleNames() const
{
    return XMLUtils::readList(getFileKey());
}

int ImageTypeAnimationView::buttonsCount()
{
    return countOnce(m_count, [this] { return BarcodeTypeAnimationView::buttonsCount(); });
}

QRect ImageTypeAnimationView::openFrame()
{
    const QRect owner = ownerFrame();
    // Five categories give 32 * 5 + 1 = 161, the extra pixel being the separator's offset.
    return QRect(owner.x(), owner.y() + owner.height(), owner.width(), 32 * buttonsCount() + 1);
}

BaseHiliteButton *ImageTypeAnimationView::buttonWithFrame(const QRect &frame)
{
    auto *entry = new BaseHiliteButton(entryContainer());
    entry->setGeometry(frame);
    return entry;
}

void ImageTypeAnimationView::addButtons()
{
    const std::optional<QStringList> names = listNames();
    if (!names)
        return;
    // Set before openFrame(), whose height comes from buttonsCount(), and from the same names that
    // become rows.
    m_count = int(names->size());
    atOpenFrame(openFrame(), [this, &names] {
        addButtonWithTitle(kSeparatorTitle, QPoint(0, 0));
        for (int k = 0; k < names->size(); ++k)
            addButtonWithTitle(names->at(k), QPoint(0, 1 + 32 * k));
    });
    hideButtons(true);
}

void ImageTypeAnimationView::addButtonWithTitle(const QString &title, QPoint point)
{
    if (title.contains(kBackgroundPrefix))
        return;
    BarcodeTypeAnimationView::addButtonWithTitle(title, point);
}

void ImageTypeAnimationView::hideButtons(bool hide)
{
    for (BaseHiliteButton *entry : findChildren<BaseHiliteButton *>(Qt::FindDirectChildrenOnly))
        entry->setHidden(hide);
}

void ImageTypeAnimationView::animate()
{
    if (isanimating())
        return;
    if (!opened()) {
        // The frame jumps to its full size at once; this is not seen because the opacity is still
        // 0.
        setGeometry(openFrame());
        raise();
        hideButtons(false);
    }
    setIsanimating(true);
    auto *fade = new QPropertyAnimation(m_fade, QByteArrayLiteral("opacity"), this);
    fade->setDuration(slideDuration() * 3 / 2);
    fade->setStartValue(m_fade->opacity());
    // opened() still tells the state being left here, so an open list fades to 0 and a closed one
    // to 1.
    fade->setEndValue(opened() ? 0.0 : 1.0);
    connect(fade, &QAbstractAnimation::finished, this, &ImageTypeAnimationView::animationDidFinish,
            Qt::QueuedConnection);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ImageTypeAnimationView::animationDidFinish()
{
    // Guards against this widget being deleted during the base class call.
    const QPointer<ImageTypeAnimationView> self(this);
    BarcodeTypeAnimationView::animationDidFinish();
    // After the base class call opened() tells the state reached; only a closed list needs the
    // steps below.
    if (!self || opened())
        return;
    hideButtons(true);
    m_fade->setOpacity(0);
    restOnOwner();
}

void ImageTypeAnimationView::buttonPressed(BaseHiliteButton *entry)
{
    if (!entry)
        return;
    const QString category = entry->rawTitle();
    BarcodeTypeAnimationView::buttonPressed(entry);
    AnimationView *panel = bav();
    // The lookup skips a panel without this invokable, for which invokeMethod would only print a
    // warning.
    if (panel && panel->metaObject()->indexOfMethod("setCategory(QString)") >= 0)
        QMetaObject::invokeMethod(panel, "setCategory", Qt::DirectConnection, Q_ARG(QString, category));
}

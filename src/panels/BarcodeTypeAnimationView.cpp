/*
 * Runs a drop-down list that rests over its owner button and slides open below it. addButtons
 * places the entries while the view briefly has its open frame, because their positions are
 * counted from the view's height. animate then slides the geometry between ownerFrame and
 * openFrame, and slideFrame's finish handler ends the slide before the follow-up runs. Sizes here
 * come from the owner, so it needs its final frame before the entries are built.
 */
#include "BarcodeTypeAnimationView.h"

#include "BarcodeMenuButton.h"
#include "SeparatorView.h"
#include "UserDefaults.h"
#include "XMLUtils.h"

#include <QPropertyAnimation>

namespace BarcodeTypeChooser {
constexpr int kEntryFontSize = 13;
} // namespace BarcodeTypeChooser

BarcodeTypeAnimationView::BarcodeTypeAnimationView(QWidget *parent)
    : TemplateCategoryAnimationView(parent)
{
}

void BarcodeTypeAnimationView::awakeFromNib()
{
    if (initWhenAwakeFromNib())
        initButtons();
}

std::optional<QStringList> BarcodeTypeAnimationView::listNames() const
{
    return XMLUtils::readList(getFileKey());
}

int BarcodeTypeAnimationView::buttonsCount()
{
    const std::optional<QStringList> names = listNames();
    return names ? int(names->size()) : 0;
}

QRect BarcodeTypeAnimationView::ownerFrame() const
{
    const BaseColoredTextButton_Orng_Bk *owner = getButton();
    if (!owner)
        return QRect();
    // Siblings share coordinates, so the geometry serves as it is. Otherwise the position goes
    // through the window, which needs the owner and this view's parent in the same window.
    if (owner->parentWidget() == parentWidget() || !parentWidget())
        return owner->geometry();
    return QRect(parentWidget()->mapFrom(owner->window(), owner->mapTo(owner->window(), QPoint(0, 0))),
                 owner->size());
}

QRect BarcodeTypeAnimationView::openFrame()
{
    const QRect owner = ownerFrame();
    // The extra pixel holds the separator line: 5 names under an owner 20 high give 101.
    const int height = buttonsCount() * buttonHeight() + 1;
    return QRect(owner.x(), owner.y() + owner.height(), owner.width(), height);
}

int BarcodeTypeAnimationView::entryY(int y, int height) const
{
    // Unflipped, in a list 101 high, the first entry (y 0, height 20) lands at 81, the bottom, and
    // the separator (y 100, height 1) at 0, the top.
    return isFlipped() ? y : this->height() - y - height;
}

int BarcodeTypeAnimationView::countOnce(int &count, const std::function<int()> &counter)
{
    // A count of 0 means not counted yet, so an empty list is counted again at the next call.
    if (count == 0)
        count = counter();
    return count;
}

void BarcodeTypeAnimationView::atOpenFrame(const QRect &frame, const std::function<void()> &body)
{
    // The hidden state is saved before hide changes it; hiding keeps the temporary frame off the
    // screen.
    const bool hidden = isHidden();
    hide();
    setGeometry(frame);
    body();
    restOnOwner();
    setHidden(hidden);
}

void BarcodeTypeAnimationView::addButtons()
{
    atOpenFrame(openFrame(), [this] {
        const std::optional<QStringList> names = listNames();
        if (!names)
            return;
        const int h = buttonHeight();
        for (int k = 0; k < names->size(); ++k)
            addButtonWithTitle(names->at(k), QPoint(0, k * h));
        addButtonWithTitle(kSeparatorTitle, QPoint(0, int(names->size()) * h));
    });
}

BaseHiliteButton *BarcodeTypeAnimationView::buttonWithFrame(const QRect &frame)
{
    auto *entry = new BarcodeMenuButton(entryContainer());
    entry->setGeometry(frame);
    return entry;
}

void BarcodeTypeAnimationView::addButtonWithTitle(const QString &title, QPoint point)
{
    if (title == kSeparatorTitle) {
        auto *line = new SeparatorView(entryContainer());
        line->setGeometry(point.x(), entryY(point.y(), 1), buttonWidth(), 1);
        line->setPosition(SeparatorView::kBottom);
        line->show();
        return;
    }
    const int h = buttonHeight();
    BaseHiliteButton *entry = buttonWithFrame(QRect(point.x(), entryY(point.y(), h), buttonWidth(), h));
    setupEntry(entry, title, 0, BarcodeTypeChooser::kEntryFontSize);
    // The names stand as the list writes them.
    entry->setText(title);
}

void BarcodeTypeAnimationView::initTitle()
{
    QString title = UserDefaults::standardUserDefaults().stringForKey(userDefaultsKey());
    if (title.isEmpty()) {
        const std::optional<QStringList> names = defaultTitleNames();
        if (!names)
            return;
        // value(0) gives an empty string for an empty list, where at(0) would be out of range.
        title = names->value(0);
    }
    selectTitle(title);
}

void BarcodeTypeAnimationView::slideFrame(const QRect &target, int milliseconds, const std::function<void()> &after)
{
    // Set before the start, so that animate ignores calls while the slide runs.
    setIsanimating(true);
    auto *slide = new QPropertyAnimation(this, QByteArrayLiteral("geometry"), this);
    slide->setDuration(milliseconds);
    slide->setStartValue(geometry());
    slide->setEndValue(target);
    const QPointer<BarcodeTypeAnimationView> self(this);
    // The queued connection runs the handler from the event loop, after the animation has finished
    // its own work. The guard is tested again after animationDidFinish in case that call destroys
    // the view.
    connect(
        slide, &QAbstractAnimation::finished, this,
        [self, after] {
            if (!self)
                return;
            self->animationDidFinish();
            if (self && after)
                after();
        },
        Qt::QueuedConnection);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void BarcodeTypeAnimationView::animate()
{
    if (isanimating())
        return;
    const bool opening = !opened();
    const QRect target = opening ? openFrame() : ownerFrame();
    // The panel hears the state before the slide, false when the list is about to open, and its
    // handler returns before the slide starts.
    if (m_bav && m_bav->metaObject()->indexOfMethod("openBarcodeTypePopup(bool)") >= 0)
        QMetaObject::invokeMethod(m_bav, "openBarcodeTypePopup", Qt::DirectConnection, Q_ARG(bool, opened()));
    if (opening)
        raise();
    // Once closed, the view goes back beneath its owner, undoing the raise made for opening.
    slideFrame(target, slideDuration(), [this] {
        if (!opened())
            restOnOwner();
    });
}

void BarcodeTypeAnimationView::restOnOwner()
{
    // stackUnder works only between siblings, hence the parent test below.
    setGeometry(ownerFrame());
    // Beneath its owner, so that the owner takes the clicks.
    if (QWidget *owner = getButton(); owner && owner->parentWidget() == parentWidget())
        stackUnder(owner);
}

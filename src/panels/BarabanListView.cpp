/*
 * Keeps a drum's list and its centre item, and moves the centre by a step animation, a jump or a
 * random spin. Requests pass through changeFrameImageTo for images or changeSelectedLayerTo for
 * type 3; an animated move takes its target index only in finishStepAnimation. setImageToDI then
 * hands the picture to the design item if _applayImageToDI allows it, and updateIndexByPath clears
 * that flag so that following the document does not write back to it. _animated and _pub_slot mark
 * a running move and a running spin, and user moves are refused during either.
 */
#include "BarabanListView.h"

#include "BarabanArtwork.h"
#include "BarabanClock.h"
#include "BaseFrame.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocPref.h"
#include "Document.h"
#include "LayerItem.h"
#include "SelectedBarabanView.h"
#include "TemplatesManager.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace BarabanListViewLayout {
// The frame around the centre cell and the cell inside it.
constexpr int kSelectedSide = 70;
constexpr int kCentreInset = 5;
constexpr int kArrowHeight = 22;
constexpr int kControlSide = 22;
} // namespace BarabanListViewLayout

// The clock and the random source are taken once, here. Timer ids mean something only to the clock
// that gave them, so starting and stopping both go through m_clock.
BarabanListView::BarabanListView(QWidget *parent)
    : QWidget(parent), m_clock(BarabanClock::current()), m_random(BarabanRandom::current())
{
    using namespace BarabanListViewLayout;
    setMinimumSize(90, 300);
    m_selectedView = new QLabel(this);
    m_selectedView->setObjectName(QStringLiteral("selectedView"));
    m_selectedView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // A child of the centre view, so hiding that view during a move hides the border picture with
    // it.
    m_selectedBorderImage = new SelectedBarabanView(m_selectedView);
    m_selectedTitle = new QLabel(this);
    m_selectedTitle->hide();

    const auto makeButton = [this](const QString &name, const QString &tip) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    m_upBtn = makeButton(QStringLiteral("upBtn"), tr("Previous"));
    m_downBtn = makeButton(QStringLiteral("downBtn"), tr("Next"));
    m_selectedOnOffBtn = makeButton(QStringLiteral("onOffBtn"), tr("Show or hide this layer"));
    m_selectedOnOffBtn->setCheckable(true);
    m_lockBtn = makeButton(QStringLiteral("lockBtn"), tr("Lock"));
    m_lockBtn->setCheckable(true);
    m_categoryBtn = makeButton(QStringLiteral("categoryBtn"), tr("Choose a category"));
    connect(m_upBtn, &QAbstractButton::clicked, this, &BarabanListView::UpPressed);
    connect(m_downBtn, &QAbstractButton::clicked, this, &BarabanListView::DownPressed);
    // The switch listens to clicked, so updateOnOffBtnState can set it from the document without
    // running onOffPressed. The lock listens to toggled and so also reacts when code changes it.
    connect(m_selectedOnOffBtn, &QAbstractButton::clicked, this, &BarabanListView::onOffPressed);
    connect(m_lockBtn, &QAbstractButton::toggled, this, &BarabanListView::lock_slot);
    connect(m_categoryBtn, &QAbstractButton::clicked, this, &BarabanListView::categoryPressed);
    awakeFromNib();
    BarabanArtwork::dressDrumControls(*this);
    layoutControls();
}

BarabanListView::~BarabanListView()
{
    // Both timers' ticks capture this drum, so none may be left running after it is gone.
    if (_timer)
        m_clock->stop(_timer);
    if (_timer_anime)
        m_clock->stop(_timer_anime);
}

void BarabanListView::awakeFromNib()
{
    _selectedIdx = -1;
    m_selectedOnOffBtn->setChecked(false);
    _applayImageToDI = true;
}

// ---- set-up

void BarabanListView::setDocElement(DocElement *content)
{
    _docElement = content;
}

void BarabanListView::setCurDocElement(DocElement *content)
{
    _docElement = content;
    m_selectedBorderImage->setDocElement(content);
}

void BarabanListView::setType(qint64 type)
{
    _type = qint32(type);
    // The layer drum has no switch, lock or category of its own here.
    const bool background = isBackgroundDrum();
    m_selectedOnOffBtn->setVisible(background);
    m_lockBtn->setVisible(background);
    // An owner button placed by the panel serves every drum type.
    m_categoryBtn->setVisible(background || !m_ownCategoryBtn);
    m_selectedView->setVisible(true);
    m_selectedBorderImage->setVisible(background);
    BarabanArtwork::dressDrumControls(*this);
    update();
}

void BarabanListView::setCategoryButton(QAbstractButton *button)
{
    if (!button || button == m_categoryBtn)
        return;
    // Only the button the drum made itself is deleted; one handed in by a panel is merely dropped.
    if (m_ownCategoryBtn)
        delete m_categoryBtn;
    m_categoryBtn = button;
    m_ownCategoryBtn = false;
    m_categoryBtn->setEnabled(!isBackgroundDrum() || (isON() && !_lock_slot));
}

DesignItem *BarabanListView::curDesignItem() const
{
    return _docElement ? _docElement->curDesignItem() : nullptr;
}

void BarabanListView::setItemsArray(std::optional<QList<BarabanItem>> items)
{
    // A move still under way belongs to the old list: it stops where it is
    // and its target is never taken, since it may lie beyond the new list.
    if (_animated)
        dropStepAnimation();
    _itemsArray = std::move(items);
    // The index is 0 even for an empty or missing list, which is why getImage,
    // getImagePathFromIndex and itemLayer check it against count().
    _selectedIdx = 0;
    refreshBaraban(true);
}

void BarabanListView::loadLibraryItems(TemplatesManagerInterface *library, const QString &category,
                                       const QString &subCategory)
{
    QList<BarabanItem> items;
    // A library of another class gives an empty list rather than none. An entry without a picture
    // is kept with a null image, so its place in the drum stays.
    if (auto *manager = dynamic_cast<TemplatesManager *>(library))
        for (const TemplatesManager::PreviewEntry &entry :
             manager->getPreviewImagesBySubCategory(category, subCategory))
            items.append({entry.image ? entry.image->image() : QImage(), entry.path, nullptr});
    setItemsArray(std::move(items));
}

QImage BarabanListView::getImage(qint32 index) const
{
    return index >= 0 && index < count() ? _itemsArray->at(index).image : QImage();
}

QString BarabanListView::getImagePathFromIndex(qint32 index) const
{
    if (index < 0 || index >= count())
        return QString();
    QString path = _itemsArray->at(index).path;
    // A path that names the document within a package is cut back to the package: "/lib/a/doc"
    // becomes "/lib/a".
    if (path.endsWith(QStringLiteral("/doc")) || path.endsWith(QStringLiteral("/docz")))
        path.truncate(path.lastIndexOf(QLatin1Char('/')));
    return path;
}

LayerItem *BarabanListView::itemLayer(qint32 index) const
{
    return index >= 0 && index < count() ? _itemsArray->at(index).layer.get() : nullptr;
}

// ---- following the design item

void BarabanListView::updateBorderState()
{
    if (!isBackgroundDrum())
        return;
    DesignItem *item = curDesignItem();
    const BaseFrame::Ptr frame = item ? item->getBackgroundFramesByType(_type) : nullptr;
    // A frame can only have come from an item, so item is set whenever frame is.
    if (frame && item->isFrameSelected(frame.get()))
        selectBorder();
    else
        unselectBorder();
}

void BarabanListView::updateOnOffBtnState()
{
    if (!isBackgroundDrum())
        return;
    // Disabled first, so that the button stays off when there is no design item.
    m_categoryBtn->setEnabled(false);
    if (DesignItem *item = curDesignItem()) {
        const bool on = item->isFrameBackgroundVisible(_type);
        m_selectedOnOffBtn->setChecked(on);
        m_categoryBtn->setEnabled(on && !_lock_slot);
    } else {
        m_selectedOnOffBtn->setChecked(false);
        // Without a design item a spin would have nothing to give its pick to, so it ends here.
        stopTimer();
    }
}

void BarabanListView::updateIndexByPath()
{
    DesignItem *item = curDesignItem();
    if (!isBackgroundDrum() || !item)
        return;
    // The picture already comes from the design item; with the flag cleared, setImageToDI does not
    // write it back when the move ends.
    _applayImageToDI = false;
    const std::optional<QString> path = item->getFrameBackgroundImagePath(_type);
    selectItemByPath(path.value_or(QString()));
    // A move that animates sets the flag again when it ends; every other
    // path (no match, no move, a jump) sets it now.
    if (_animated && _afterAniomeIndex >= 0)
        m_followMove = true;
    else
        _applayImageToDI = true;
}

bool BarabanListView::selectItemByPath(const QString &path)
{
    if (path.isEmpty() || !_itemsArray)
        return false;
    for (qint32 i = 0; i < count(); ++i) {
        // Matching on a part lets a package path such as "/lib/a" find the entry "/lib/a/doc". The
        // first match in list order is taken.
        if (!_itemsArray->at(i).path.contains(path))
            continue;
        const qint32 before = _selectedIdx;
        if (_type == 3)
            changeSelectedLayerTo(i);
        else
            changeFrameImageTo(i);
        // A match that is already in the centre gives false when no move is running: the answer
        // tells of movement, not of the path being found.
        return _selectedIdx != before || _animated;
    }
    return false;
}

bool BarabanListView::selectItemByPath2(const QString &path)
{
    // Unlike updateIndexByPath, this choice is meant to reach the design item.
    _applayImageToDI = true;
    return selectItemByPath(path);
}

void BarabanListView::setImageToDI()
{
    DesignItem *item = curDesignItem();
    const QString path = getImagePathFromIndex(_selectedIdx);
    if (isBackgroundDrum() && _applayImageToDI && item && !path.isEmpty()) {
        const BaseFrame::Ptr frame = item->setFrameBackground(path, _type);
        const std::shared_ptr<DocPref> pref = DocPref::getDocPref();
        // The picture spreads to the other design items only when the preference asks for it and
        // the frame just set exists and does not report itself pinned.
        if (pref && pref->applyBackgroundToAllDI() && frame && !frame->isFramePinned1() && _docElement)
            _docElement->setFrameBackgroundToAllDI(path, _type, true);
    }
    // A cleared flag holds back one call only; the next one applies its picture again.
    _applayImageToDI = true;
}

void BarabanListView::refreshBaraban(bool withCanvas)
{
    // Remembered even when a redraw is already queued, so a request with the canvas that follows
    // one without it is not lost.
    if (withCanvas)
        m_canvasRedrawQueued = true;
    if (m_redrawQueued)
        return;
    m_redrawQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the work, so that a request made during the refresh queues a new
            // round. Calls made before this point share one repaint.
            m_redrawQueued = false;
            update();
            if (std::exchange(m_canvasRedrawQueued, false) && _docElement)
                _docElement->refreshWorkView();
        },
        Qt::QueuedConnection);
}

void BarabanListView::selectBorder()
{
    m_selectedBorderImage->set_selected(true);
    m_selectedBorderImage->refreshLater();
}

void BarabanListView::unselectBorder()
{
    m_selectedBorderImage->set_selected(false);
    m_selectedBorderImage->refreshLater();
}

bool BarabanListView::isSelectBorder() const
{
    return m_selectedBorderImage->_selected();
}

bool BarabanListView::isON() const
{
    return m_selectedOnOffBtn->isChecked();
}

QColor BarabanListView::getBackItemColor() const
{
    if (_type == 1)
        return Qt::white;
    if (_type == 2)
        return Qt::black;
    return QColor(211, 211, 211);
}

void BarabanListView::sendChanges()
{
    if (_action)
        _action(_selectedIdx);
}

// ---- moves

void BarabanListView::mouseIdxChangedTo(qint32 index)
{
    if (_type == 3)
        changeSelectedLayerTo(index);
    else
        changeFrameImageTo(index);
}

void BarabanListView::changeFrameImageTo(qint32 index)
{
    // A request during a running move is dropped, not queued. The switch matters only for the
    // background types.
    if ((isBackgroundDrum() && !isON()) || _animated || index == _selectedIdx || index < 0 || index >= count())
        return;
    const qint32 last = count() - 1;
    qint32 steps = index - _selectedIdx;
    // Going from the last item to the first counts as one step forward, and the reverse as one
    // step back. In a list of ten, 9 to 0 is 1 step instead of -9.
    if (index == 0 && _selectedIdx == last)
        steps = 1;
    else if (index == last && _selectedIdx == 0)
        steps = -1;
    // A move longer than the tick limit jumps. No finishStepAnimation follows, so the index, the
    // picture and the redraw are dealt with here.
    if (std::abs(steps) > kAnimationTicks) {
        _selectedIdx = index;
        if (curDesignItem())
            setImageToDI();
        refreshBaraban(true);
        return;
    }
    startStepAnimation(index, steps);
}

void BarabanListView::changeSelectedLayerTo(qint32 index)
{
    if (index < 0 || index > count() - 1 || _animated)
        return;
    // With nothing chosen yet (-1) the steps count from 0. Going to layer 0 is then 0 steps but
    // still passes the test below, and the end of the unshifted animation selects the layer.
    const qint32 steps = index - std::max(0, _selectedIdx);
    if (steps == 0 && _selectedIdx == index)
        return;
    if (std::abs(steps) > kAnimationTicks) {
        _selectedIdx = index;
        if (LayerItem *layer = itemLayer(index); layer && _docElement)
            _docElement->setSelectedLayerByBtn(layer->getBtn());
        refreshBaraban(true);
        return;
    }
    startStepAnimation(index, steps);
}

void BarabanListView::startStepAnimation(qint32 target, qint32 steps)
{
    _animated = true;
    // The shift of one tick, signed by direction: one step gives 110 * 1 / 10 = 11, three steps
    // give 60 * 3 / 10 = 18, and two steps back give -12.
    const float base = std::abs(steps) == 1 ? 100.0f : 50.0f;
    _anim_offset = (base + 10.0f) * float(steps) / 10.0f;
    _selected_offset = 0;
    // Kept apart from _selectedIdx, which stays at the old item until the animation ends; a
    // dropped move thus leaves the centre unchanged.
    _afterAniomeIndex = target;
    _repeatTime_anime = 0;
    showHideViews();
    if (_timer_anime)
        m_clock->stop(_timer_anime);
    // One or two steps tick every 0.01 s. Longer moves divide 0.05 s by the steps: three give
    // about 0.017 s, five give 0.01 s.
    const double interval = std::abs(steps) < 3 ? 0.01 : 0.05 / std::abs(steps);
    _timer_anime = m_clock->start(interval, [this] { animationTick(); });
}

void BarabanListView::animationTick()
{
    ++_repeatTime_anime;
    if (_repeatTime_anime <= kAnimationTicks) {
        // Worked out from the tick count instead of added up, so tick 4 of a single step is 4 * 11
        // = 44.
        _selected_offset = float(_repeatTime_anime) * _anim_offset;
        refreshBaraban(false);
        return;
    }
    finishStepAnimation();
}

// Ends a move without taking its target. The index is left as it is, and a move that was following
// the document gives back the right to apply pictures.
void BarabanListView::dropStepAnimation()
{
    if (_timer_anime)
        m_clock->stop(_timer_anime);
    _timer_anime = 0;
    _anim_offset = 0;
    _selected_offset = 0;
    _animated = false;
    _afterAniomeIndex = -1;
    _repeatTime_anime = 0;
    showHideViews();
    if (std::exchange(m_followMove, false))
        _applayImageToDI = true;
}

void BarabanListView::finishStepAnimation()
{
    // Saved first, because dropStepAnimation resets the target to -1.
    const qint32 target = _afterAniomeIndex;
    const bool followed = m_followMove;
    // Cleared before the drop, which would otherwise allow applying again too early, and
    // setImageToDI below would write the followed picture back to the design item.
    m_followMove = false;
    dropStepAnimation();
    _selectedIdx = target;
    if (isBackgroundDrum()) {
        setImageToDI();
        if (followed)
            _applayImageToDI = true;
    } else if (DesignItem *item = curDesignItem()) {
        item->setLayerVisibleState(1);
        if (LayerItem *layer = itemLayer(_selectedIdx); layer && _docElement)
            _docElement->setSelectedLayerByBtn(layer->getBtn());
    }
    refreshBaraban(true);
}

void BarabanListView::moveByUser(qint32 index)
{
    // A spin and a lock hold the drum against the user's moves.
    if (_pub_slot || (_lock_slot && isBackgroundDrum()))
        return;
    mouseIdxChangedTo(index);
}

void BarabanListView::UpPressed()
{
    if (!_itemsArray)
        return;
    if (isBackgroundDrum()) {
        unselectBorder();
        // The image drum goes round: in a list of five, Up at index 0 asks for 4, which
        // changeFrameImageTo animates as a single step back.
        if (isON() && !_lock_slot && count() > 0)
            moveByUser(_selectedIdx > 0 ? _selectedIdx - 1 : count() - 1);
    } else {
        // The layer drum starts from the layer selected now, not from its own last index. It stops
        // at either end instead of going round.
        const qint32 index = getSelectedLayerIdx();
        if (index < 0)
            return;
        _selectedIdx = index;
        if (index > 0)
            moveByUser(index - 1);
    }
    refreshBaraban(true);
}

void BarabanListView::DownPressed()
{
    if (!_itemsArray)
        return;
    if (isBackgroundDrum()) {
        unselectBorder();
        if (isON() && !_lock_slot && count() > 0)
            moveByUser(_selectedIdx < count() - 1 ? _selectedIdx + 1 : 0);
    } else {
        const qint32 index = getSelectedLayerIdx();
        if (index < 0)
            return;
        _selectedIdx = index;
        if (index < count() - 1)
            moveByUser(index + 1);
    }
    refreshBaraban(true);
}

void BarabanListView::scrollWheel(double deltaY, bool natural)
{
    if (deltaY == 0)
        return;
    // Up is taken for a negative delta with natural scrolling and for a positive one without it;
    // the other two cases go down.
    if ((deltaY < 0) == natural)
        UpPressed();
    else
        DownPressed();
}

void BarabanListView::clickAt(QPointF point)
{
    // The layer drum first takes over the selected layer as its centre and ignores the lock; for
    // the other types a lock ends the click before the border changes.
    if (_type == 3) {
        const qint32 index = getSelectedLayerIdx();
        if (index < 0)
            return;
        _selectedIdx = index;
    } else if (_lock_slot) {
        return;
    }
    unselectBorder();
    // A click on the centre cell only takes the border's selection away, since that item is
    // already chosen.
    if (centreCellRect().contains(point))
        return;
    const qint32 hit = hitCell(point);
    if (hit >= 0)
        moveByUser(hit);
}

void BarabanListView::lock_slot(bool locked)
{
    _lock_slot = locked;
    m_upBtn->setVisible(!locked);
    m_downBtn->setVisible(!locked);
    // Unlocking enables the category button only while the switch is on, the same rule as in
    // updateOnOffBtnState.
    m_categoryBtn->setEnabled(!locked && isON());
}

void BarabanListView::onOffPressed()
{
    if (!isBackgroundDrum())
        return;
    const bool on = isON();
    if (DesignItem *item = curDesignItem()) {
        // The item was reached through _docElement, so the element is set in this branch.
        _docElement->refreshMode(true);
        // Asked before the visibility changes, so that it tells whether the frame was there before
        // the press.
        const bool existed = item->getBackgroundFramesByType(_type) != nullptr;
        item->setFrameBackgroundVisible(on, _type);
        if (!existed) {
            // Switching on makes the frame with the centre item; switching
            // off makes none.
            _applayImageToDI = on;
            setImageToDI();
            _applayImageToDI = true;
        }
        m_categoryBtn->setEnabled(on && !_lock_slot);
        _docElement->refreshMode(false);
        _docElement->refreshWorkView();
    }
    refreshBaraban(true);
}

void BarabanListView::selectFrame()
{
    DesignItem *item = curDesignItem();
    if (!isON() || !item)
        return;
    // With nothing chosen yet the first item's path is used; an empty list gives an empty path.
    if (isSelectBorder())
        item->selectBackgroundFrame(_type, getImagePathFromIndex(std::max(0, _selectedIdx)));
    else
        item->unselectSelectedFrames(std::nullopt);
    // The drum's own document, whichever window is in front.
    if (auto *document = dynamic_cast<Document *>(_docElement ? _docElement->getProtocol() : nullptr))
        document->updateSelectedBackBarabanState(this);
}

// ---- the slot spin

float BarabanListView::nextRandom()
{
    // The low 15 bits give 0 to 32767, so the result runs from 0 to 1 with both ends possible.
    return float(m_random() & 0x7fff) / 32767.0f;
}

void BarabanListView::runPubSlotInterval(double seconds)
{
    if (_lock_slot || (isBackgroundDrum() && !isON()))
        return;
    // A move still under way ends where it was going before the spin
    // starts, so that its end cannot take the place of the spin's pick.
    if (_animated)
        finishStepAnimation();
    _pub_slot = true;
    _anim_offset = kSlotShift;
    _selected_offset = 0;
    _slot_count = 0;
    _repeatTime = 0;
    showHideViews();
    if (_timer)
        m_clock->stop(_timer);
    // A spin started during another one has stopped the earlier timer and set its counters back,
    // so just one timer drives the ticks.
    _timer = m_clock->start(seconds, [this] { spinTick(); });
}

void BarabanListView::spinTick()
{
    // setItemsArray does not end a spin, so the list can become empty or go away between ticks.
    // The spin then stops without applying a picture.
    if (!_itemsArray || count() == 0) {
        if (_timer)
            m_clock->stop(_timer);
        _timer = 0;
        _pub_slot = false;
        showHideViews();
        return;
    }
    ++_repeatTime;
    refreshBaraban(false);
    // Each round takes two ticks: the first shifts the column, the second moves the index on.
    if (_repeatTime == 1) {
        _selected_offset += _anim_offset;
        return;
    }
    if (_repeatTime != 2)
        return;
    // Long lists skip ahead by a random amount: 12 to 20 items from 300 entries up, 8 to 14 from
    // 100 up. Shorter lists go one by one.
    qint32 step = 1;
    if (count() >= 300)
        step = qint32(std::round(nextRandom() * 8.0f + 12.0f));
    else if (count() >= 100)
        step = qint32(std::round(nextRandom() * 6.0f + 8.0f));
    _selectedIdx = std::max(0, _selectedIdx) + step;
    // Running past the end restarts at the first item and drops the remainder: in a list of 100,
    // index 95 plus 8 gives 0, not 3.
    if (_selectedIdx > count() - 1)
        _selectedIdx = 0;
    ++_slot_count;
    // The limit is drawn anew each round and comes out as 3 or 4. The spin ends after the third
    // round if the draw is below 0.5, and at the latest after the fourth.
    if (_slot_count >= qint32(std::round(nextRandom() + 3.0f)))
        endSpin();
    else
        _repeatTime = 0;
}

void BarabanListView::endSpin()
{
    // Ends the spin's state but leaves _selectedIdx alone, so the next line applies the item the
    // spin stopped at.
    stopTimer();
    setImageToDI();
    refreshBaraban(true);
}

void BarabanListView::stopTimer()
{
    if (_timer)
        m_clock->stop(_timer);
    _timer = 0;
    _repeatTime = 0;
    // A stopped spin leaves nothing half done: the column rests again (a
    // step animation keeps its own offsets).
    if (!_animated) {
        _anim_offset = 0;
        _selected_offset = 0;
    }
    _slot_count = 0;
    _pub_slot = false;
    showHideViews();
}

void BarabanListView::showHideViews()
{
    // The centre view is hidden while the column moves. Callers set or clear the two flags first,
    // as the answer depends on nothing else.
    m_selectedView->setVisible(!_animated && !_pub_slot);
}

// ---- events

void BarabanListView::mousePressEvent(QMouseEvent *event)
{
    // Turns Qt's downward y into one measured from the bottom edge, which clickAt expects: in a
    // drum 300 high, y 20 becomes 280.
    clickAt(QPointF(event->position().x(), height() - event->position().y()));
}

void BarabanListView::wheelEvent(QWheelEvent *event)
{
    scrollWheel(event->angleDelta().y(), event->inverted());
    event->accept();
}

void BarabanListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void BarabanListView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        BarabanArtwork::dressDrumControls(*this);
}

void BarabanListView::layoutControls()
{
    using namespace BarabanListViewLayout;
    const QRectF selected = selectedViewRect();
    m_selectedView->setGeometry(toQt(selected).toRect());
    // Placed relative to the centre view, not the drum: a square of 70 - 2 * 5 = 60 at (5, 5).
    m_selectedBorderImage->setGeometry(kCentreInset, kCentreInset, kSelectedSide - 2 * kCentreInset,
                                       kSelectedSide - 2 * kCentreInset);
    // In a drum 90 wide the arrows are 60 wide and start at x 15. The upper one begins at y 24,
    // just below the row of controls.
    const int arrowWidth = std::min(width(), 60);
    m_upBtn->setGeometry((width() - arrowWidth) / 2, kControlSide + 2, arrowWidth, kArrowHeight);
    m_downBtn->setGeometry((width() - arrowWidth) / 2, height() - kArrowHeight, arrowWidth, kArrowHeight);
    m_selectedOnOffBtn->setGeometry(2, 0, kControlSide, kControlSide);
    // A button handed in by the panel keeps the place the panel gave it.
    if (m_ownCategoryBtn)
        m_categoryBtn->setGeometry((width() - kControlSide) / 2, 0, kControlSide, kControlSide);
    m_lockBtn->setGeometry(width() - kControlSide - 2, 0, kControlSide, kControlSide);
}

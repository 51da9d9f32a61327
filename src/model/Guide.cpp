/*
 * Edits, hit-tests and draws the guide lines of a design item. The selected guide ties the parts
 * together: a press picks it, the move, lock and read methods act on it, and clearGuide() lets go
 * of it or deletes it. Each change registers its inverse with the parent's undo manager, and as
 * that inverse is again one of these methods, running it registers the opposite step in turn.
 * Without a parent or an undo manager the changes still happen but leave no undo step.
 */
#include "Guide.h"

#include "AppVersion.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "MyColor.h"
#include "QarUtils.h"
#include "UndoManager.h"

#include <cmath>

namespace {
const QString kGuideLineClass = QStringLiteral("GuideAttr");

namespace GuideKey {
const QString version = QStringLiteral("00");
const QString guides = QStringLiteral("GD");
const QString hideAll = QStringLiteral("GS");
const QString lockAll = QStringLiteral("GL");
} // namespace GuideKey

// A press this close to a guide (in design points, whatever the zoom) hits it.
constexpr double kHitDistance = 1.0;
constexpr float kGuideLineWidth = 0.4f;
constexpr qint64 kSolidPattern = 0;

// A type other than kVertical is treated as horizontal wherever this is asked.
bool isVertical(const GuideAttr &guide)
{
    return guide.type() == GuideAttr::kVertical;
}

// The coordinate a guide's position is measured on: for the point (30, 80) it is 30 for a vertical
// guide and 80 for a horizontal one.
double axisOf(const GuideAttr &guide, const QPointF &point)
{
    return isVertical(guide) ? point.x() : point.y();
}

const PropertiesRegistration guideRegistration(Guide::kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(Guide::initWithProperties(properties, filter));
});
} // namespace

PlistDictionary Guide::getProperties() const
{
    PlistDictionary dict;
    dict.insert(GuideKey::version, PlistValue::integer(AppVersion::number()));
    // An unset list and an empty one differ: the first writes no key, the second an empty array.
    if (m_guideLines)
        dict.insert(GuideKey::guides, PlistValue(Properties::arrayToProperties(*m_guideLines, kGuideLineClass)));
    if (m_hideAllGuides)
        dict.insert(GuideKey::hideAll, PlistValue(true));
    if (m_lockAllGuides)
        dict.insert(GuideKey::lockAll, PlistValue(true));
    return dict;
}

QString Guide::propertiesClassName() const
{
    return Guide::kClassName;
}

Guide::Ptr Guide::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto guides = init();
    if (const PlistArray *lines = PlistRead::array(dict, GuideKey::guides))
        guides->m_guideLines = Properties::propertyArrayToObjects<GuideAttr>(PlistValue(*lines), kGuideLineClass);
    PlistRead::number(dict, GuideKey::hideAll, guides->m_hideAllGuides);
    PlistRead::number(dict, GuideKey::lockAll, guides->m_lockAllGuides);
    return guides;
}

// ---- Changes ---------------------------------------------------------------------------

DesignItemOwner *Guide::curDocElement() const
{
    return m_parent ? m_parent->curDocElement() : nullptr;
}

UndoManager *Guide::undoManager() const
{
    return m_parent ? m_parent->undoManager() : nullptr;
}

// Creates the list on first use, so even a call that only looks something up through it makes
// getProperties() write the guides key from then on.
QList<GuideAttr::Ptr> &Guide::lines()
{
    if (!m_guideLines)
        m_guideLines = QList<GuideAttr::Ptr>();
    return *m_guideLines;
}

void Guide::registerUndo(std::function<void(Guide &)> inverse, const QString &actionKey)
{
    UndoManager *undo = undoManager();
    if (!undo)
        return;
    // The step keeps the guide set alive, and the guide it captured.
    std::shared_ptr<Guide> keep = weak_from_this().lock();
    // The step calls through self; keep is there for the lifetime alone. It is null, without an
    // exception, when no shared pointer owns the set, and then the set must outlive the step by
    // other means.
    Guide *self = this;
    undo->registerUndoWithTarget(this, [keep, self, inverse] {
        inverse(*self);
        // The parent is looked up when the step runs, not when it is registered. Only undo steps
        // send guidesChanged() here; after a direct call, telling the parent is left to the
        // caller.
        if (DesignItem *parent = self->m_parent)
            parent->guidesChanged();
    });
    undo->setActionName(DocElement::undoName(actionKey));
}

void Guide::createGuide(qint32 type)
{
    addGuide(std::make_shared<GuideAttr>(type));
}

void Guide::addGuide(const GuideAttr::Ptr &guide)
{
    insertGuide(guide, lines().size());
}

void Guide::insertGuide(const GuideAttr::Ptr &guide, qint64 index)
{
    if (!guide)
        return;
    m_selectedGuide = guide;
    QList<GuideAttr::Ptr> &list = lines();
    // An index out of range appends, which covers the -1 that indexOf() gives for a guide that was
    // not in the list.
    list.insert(index >= 0 && index <= list.size() ? index : list.size(), guide);
    m_newGuide = true;
    registerUndo([guide](Guide &guides) { guides.deleteGuide(guide); }, QStringLiteral("Add Guide"));
}

void Guide::deleteGuide(const GuideAttr::Ptr &guide)
{
    // A null guide clears the selection and changes nothing else.
    m_selectedGuide = guide;
    if (!guide)
        return;
    // The index must be taken before the removal. With guides A, B and C, deleting B records 1,
    // and undo puts the same object back between A and C, so older steps that hold B still act on
    // it.
    const qint64 index = lines().indexOf(guide);
    registerUndo([guide, index](Guide &guides) { guides.insertGuide(guide, index); }, QStringLiteral("Delete Guide"));
    lines().removeAll(guide);
    // Has to come last: clearGuide() passes m_selectedGuide itself by reference, so guide becomes
    // null here as well.
    m_selectedGuide.reset();
}

void Guide::setGuidePos(const GuideAttr::Ptr &guide, float pos)
{
    if (!guide)
        return;
    // Read before the change: moving from 10 to 25 registers a step back to 10, and running that
    // step registers one to 25.
    const float old = guide->pos();
    registerUndo([guide, old](Guide &guides) { guides.setGuidePos(guide, old); }, QStringLiteral("Change Guide"));
    guide->setPos(pos);
    m_selectedGuide = guide;
}

void Guide::moveGuide(const QPointF &point)
{
    // The lock is tested here, for moves to a point; moveGuideBy() and moveGuideTo() set the
    // position without asking for it.
    if (!m_selectedGuide || m_selectedGuide->locked())
        return;
    setGuidePos(m_selectedGuide, float(axisOf(*m_selectedGuide, point)));
}

void Guide::moveGuideBy(float delta)
{
    if (m_selectedGuide)
        setGuidePos(m_selectedGuide, m_selectedGuide->pos() + delta);
}

void Guide::moveGuideTo(float pos)
{
    if (m_selectedGuide)
        setGuidePos(m_selectedGuide, pos);
}

void Guide::lockGuide()
{
    if (m_selectedGuide)
        lockGuide(m_selectedGuide, !m_selectedGuide->locked());
}

void Guide::lockGuide(const GuideAttr::Ptr &guide, bool lock)
{
    if (!guide)
        return;
    const bool old = guide->locked();
    registerUndo([guide, old](Guide &guides) { guides.lockGuide(guide, old); }, QStringLiteral("Change Guide"));
    guide->setLocked(lock);
    m_selectedGuide = guide;
}

// ---- The selected guide ----------------------------------------------------------------

bool Guide::isGuideLocked() const
{
    return m_selectedGuide && m_selectedGuide->locked();
}

float Guide::getGuidePos() const
{
    return m_selectedGuide ? m_selectedGuide->pos() : GuideAttr::kNotPlaced;
}

// The coordinate along the guide is 0: a vertical guide at 40 gives (40, 0). No selection gives
// (0, 0), the same as a guide at 0.
QPointF Guide::getGuidePosPt() const
{
    if (!m_selectedGuide)
        return QPointF();
    return isVertical(*m_selectedGuide) ? QPointF(m_selectedGuide->pos(), 0) : QPointF(0, m_selectedGuide->pos());
}

qint32 Guide::getGuideType() const
{
    return m_selectedGuide ? m_selectedGuide->type() : GuideAttr::kNone;
}

// ---- Hit tests and cursors -------------------------------------------------------------

GuideAttr::Ptr Guide::guideAt(const QPointF &point) const
{
    // The first guide in list order wins, not the nearest: with guides at 10 and 11.5, a press at
    // 10.8 hits the one at 10. A distance of exactly 1 is a miss.
    for (const GuideAttr::Ptr &guide : getGuideLines()) {
        if (std::abs(axisOf(*guide, point) - double(guide->pos())) < kHitDistance)
            return guide;
    }
    return nullptr;
}

// A hit selects the guide even when it is locked; a miss leaves the earlier selection as it was.
qint64 Guide::underGuide(const QPointF &point)
{
    const GuideAttr::Ptr hit = guideAt(point);
    if (!hit)
        return kNoHit;
    m_selectedGuide = hit;
    if (hit->locked())
        return kHitLocked;
    return isVertical(*hit) ? kHitVertical : kHitHorizontal;
}

// Makes the same test as underGuide() but leaves the selection alone, so it can be asked while the
// pointer merely passes over.
std::optional<CanvasCursor> Guide::getCursorByPoint(const QPointF &point) const
{
    const GuideAttr::Ptr hit = guideAt(point);
    if (!hit)
        return std::nullopt;
    if (hit->locked())
        return getCursorByType(qint32(kHitLocked));
    return getCursorByType(qint32(isVertical(*hit) ? kHitVertical : kHitHorizontal));
}

CanvasCursor Guide::getCursorByType(qint32 code)
{
    // A horizontal guide moves up and down, hence the vertical resize cursor, and the reverse for
    // a vertical one. A locked hit has no case of its own and gets the arrow.
    switch (code) {
    case kHitHorizontal:
        return CanvasCursor::ResizeVertical;
    case kHitVertical:
        return CanvasCursor::ResizeHorizontal;
    case kCursorDisappearing:
        return CanvasCursor::Disappearing;
    default:
        return CanvasCursor::Arrow;
    }
}

// Both edges count as inside, and a guide not yet placed counts as outside.
bool Guide::guideInRect() const
{
    if (!m_selectedGuide || m_selectedGuide->pos() == GuideAttr::kNotPlaced)
        return false;
    const double pos = m_selectedGuide->pos();
    if (isVertical(*m_selectedGuide))
        return pos >= m_rect.left() && pos <= m_rect.left() + m_rect.width();
    return pos >= m_rect.top() && pos <= m_rect.top() + m_rect.height();
}

qint32 Guide::getCursorGuideType() const
{
    // A new guide is exempt, as it may not have reached the rectangle yet.
    if (m_selectedGuide && !guideInRect() && !m_newGuide)
        return kCursorDisappearing;
    return getGuideType();
}

bool Guide::clearGuide(bool force, bool unselect)
{
    if (!m_selectedGuide)
        return false;
    // Decided before anything is deleted, as deleteGuide() clears the selection. With m_rect
    // spanning 0 to 100, a guide left at 120 is deleted, and that deletion can be undone like any
    // other. A guide that stays is still selected afterwards unless unselect is set.
    const bool remove = force || m_selectedGuide->pos() == GuideAttr::kNotPlaced || !guideInRect();
    if (remove)
        deleteGuide(m_selectedGuide);
    if (unselect)
        m_selectedGuide.reset();
    return remove;
}

// ---- Drawing ---------------------------------------------------------------------------

void Guide::drawGuide(const QRectF &rect, float zoom) const
{
    for (const GuideAttr::Ptr &guide : getGuideLines()) {
        const bool selected = guide == m_selectedGuide;
        MyColor color = guide->locked() ? MyColor::darkGrayColor() : MyColor::cyanColor();
        if (selected)
            color = guide->locked() ? MyColor::yellowColor() : MyColor::greenColor();
        const double pos = guide->pos();
        if (isVertical(*guide)) {
            // Strict on both sides, unlike guideInRect(): in a rectangle from 0 to 100, a guide at
            // exactly 100 is kept by clearGuide() but not drawn.
            if (rect.x() < pos && pos < rect.x() + rect.width())
                QarUtils::drawPatternLine(QPointF(pos, rect.y()), QPointF(pos, rect.y() + rect.height()), kGuideLineWidth,
                                          color, kSolidPattern, zoom);
        } else if (rect.y() < pos && pos < rect.y() + rect.height()) {
            QarUtils::drawPatternLine(QPointF(rect.x(), pos), QPointF(rect.x() + rect.width(), pos), kGuideLineWidth, color,
                                      kSolidPattern, zoom);
        }
    }
}

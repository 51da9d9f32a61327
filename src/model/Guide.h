#pragma once

#include "CanvasView.h"
#include "GuideAttr.h"
#include "Properties.h"

#include <QList>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

class DesignItem;
class DesignItemOwner;
class UndoManager;

// The ruler guides of one design item. The design item hands in its canvas
// bounds and is the parent that gives the undo manager. Every change acts on
// the selected guide unless a guide is passed, and registers its inverse
// while there is an undo manager.
class Guide : public Properties, public std::enable_shared_from_this<Guide> {
public:
    // The class name its property dictionaries are stored under.
    static inline const QString kClassName = QStringLiteral("Guide");

    using Ptr = std::shared_ptr<Guide>;

    // An empty guide list.
    Guide() : m_guideLines(QList<GuideAttr::Ptr>()) {}
    static Ptr init() { return std::make_shared<Guide>(); }
    // No list at all, no selection, both flags off.
    void initEmpty() { *this = Guide(std::nullopt); }

    DesignItem *getParent() const { return m_parent; }
    void setParent(DesignItem *parent) { m_parent = parent; }
    // The guides in hit-testing and drawing order; empty without a list.
    QList<GuideAttr::Ptr> getGuideLines() const { return m_guideLines.value_or(QList<GuideAttr::Ptr>()); }
    GuideAttr::Ptr getSelectedGuide() const { return m_selectedGuide; }
    bool lockAllGuides() const { return m_lockAllGuides; }
    void setLockAllGuides(bool on) { m_lockAllGuides = on; }
    bool hideAllGuides() const { return m_hideAllGuides; }
    void setHideAllGuides(bool on) { m_hideAllGuides = on; }
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect) { m_rect = rect; }
    // Set by the first addition and kept for the life of the set; a set
    // read from a dictionary starts without it.
    bool isNewGuide() const { return m_newGuide; }
    void setNewGuide(bool on) { m_newGuide = on; }

    // The document content of the parent; null without a parent.
    DesignItemOwner *curDocElement() const;
    UndoManager *undoManager() const;

    // Changes ("Add Guide", "Delete Guide", "Change Guide").
    // A new unplaced guide of the type, selected and added.
    void createGuide(qint32 type);
    // Selects the guide and appends it.
    void addGuide(const GuideAttr::Ptr &guide);
    // Selects the guide and inserts it at the index (appended when out of
    // range).
    void insertGuide(const GuideAttr::Ptr &guide, qint64 index);
    // Removes the guide and clears the selection; undoing puts it back
    // where it was in the list.
    void deleteGuide(const GuideAttr::Ptr &guide);
    void setGuidePos(const GuideAttr::Ptr &guide, float pos);
    // A drag: the selected guide follows the point unless it is locked.
    void moveGuide(const QPointF &point);
    void moveGuideBy(float delta);
    void moveGuideTo(float pos);
    // Toggles the selected guide's lock.
    void lockGuide();
    void lockGuide(const GuideAttr::Ptr &guide, bool lock);

    // The selected guide's state: NO, kNotPlaced, (0, 0) and kNone without
    // a selection.
    bool isGuideLocked() const;
    float getGuidePos() const;
    QPointF getGuidePosPt() const;
    qint32 getGuideType() const;

    // Hit codes.
    static constexpr qint64 kNoHit = 0;
    static constexpr qint64 kHitHorizontal = 1;
    static constexpr qint64 kHitVertical = 2;
    static constexpr qint64 kHitLocked = 3;
    // The disappearing-item cursor code of getCursorGuideType.
    static constexpr qint32 kCursorDisappearing = 4;
    // The first guide within 1 point of the point (vertical guides on x,
    // the others on y) becomes the selected guide; kNoHit leaves the
    // selection as it is.
    qint64 underGuide(const QPointF &point);
    // The same test without selecting; none without a hit.
    std::optional<CanvasCursor> getCursorByPoint(const QPointF &point) const;
    static CanvasCursor getCursorByType(qint32 code);
    // The selected guide is placed and lies within the rectangle on its axis.
    bool guideInRect() const;
    // The selected guide's type, or kCursorDisappearing for a placed guide
    // dragged off the rectangle.
    qint32 getCursorGuideType() const;
    CanvasCursor getCursor() const { return getCursorByType(getCursorGuideType()); }
    // Deletes the selected guide when forced, unplaced or off the rectangle;
    // true when it did. unselect clears the selection afterwards.
    bool clearGuide(bool force, bool unselect);
    // Draws the guides crossing the rectangle into the current graphics
    // context.
    void drawGuide(const QRectF &rect, float zoom) const;
    void unselectGuide() {}
    void setZerroGuide(const QPointF &) {}
    void resetZerroGuide() {}

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

private:
    explicit Guide(std::optional<QList<GuideAttr::Ptr>> lines) : m_guideLines(std::move(lines)) {}
    QList<GuideAttr::Ptr> &lines();
    // The first guide the point hits, null without one.
    GuideAttr::Ptr guideAt(const QPointF &point) const;
    void registerUndo(std::function<void(Guide &)> inverse, const QString &actionKey);

    std::optional<QList<GuideAttr::Ptr>> m_guideLines;
    GuideAttr::Ptr m_selectedGuide;
    bool m_lockAllGuides = false;
    bool m_hideAllGuides = false;
    QRectF m_rect;
    bool m_newGuide = false;
    DesignItem *m_parent = nullptr;
};

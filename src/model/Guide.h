#pragma once

#include "GuideAttr.h"
#include "Properties.h"

#include <QList>
#include <QRectF>

#include <memory>
#include <optional>

class DesignItem;

// The ruler guides of one design item. The design item hands in its canvas
// bounds and is the parent that gives the undo manager.
class Guide : public Properties {
public:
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
    // Set while a guide is being added.
    bool isNewGuide() const { return m_newGuide; }
    void setNewGuide(bool on) { m_newGuide = on; }

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

private:
    explicit Guide(std::optional<QList<GuideAttr::Ptr>> lines) : m_guideLines(std::move(lines)) {}

    std::optional<QList<GuideAttr::Ptr>> m_guideLines;
    GuideAttr::Ptr m_selectedGuide;
    bool m_lockAllGuides = false;
    bool m_hideAllGuides = false;
    QRectF m_rect;
    bool m_newGuide = false;
    DesignItem *m_parent = nullptr;
};

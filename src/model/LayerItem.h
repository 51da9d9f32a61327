#pragma once

#include "ListButtonState.h"
#include "Properties.h"

#include <limits>
#include <memory>

class DesignItem;

// One layer of a design item. Frames name their layer by its identifier;
// its name, selection and visibility live in its list entry.
class LayerItem : public Properties {
public:
    using Ptr = std::shared_ptr<LayerItem>;

    // The array index meaning "no saved position".
    static constexpr qint64 kNoIndex = std::numeric_limits<qint64>::max();

    // A new identifier, no entry, no parent.
    LayerItem();
    LayerItem(const LayerItem &) = delete;
    LayerItem &operator=(const LayerItem &) = delete;
    static Ptr init() { return std::make_shared<LayerItem>(); }

    double getID() const { return m_ID; }
    void setID(double id) { m_ID = id; }
    DesignItem *getParent() const { return m_parent; }
    void setParent(DesignItem *parent) { m_parent = parent; }
    OnlyTextEditButtonState *getBtn() const { return m_btn.get(); }
    void setBtn(std::unique_ptr<OnlyTextEditButtonState> button) { m_btn = std::move(button); }
    qint64 getArrayIndex() const { return m_arrayIndex; }
    void setArrayIndex(qint64 index) { m_arrayIndex = index; }
    // Remembers the layer's index in its design item (kNoIndex without one).
    void saveArrayIndex();
    // Hands an edited title to the design item.
    void actionEditName();

    // The entry's title; null without an entry.
    QString getName() const;
    void setName(const QString &name);
    // The entry's state; 1 without an entry.
    qint64 getBtnState() const;
    bool isSelected() const { return getBtnState() == 1; }
    void setSelected(bool selected);
    bool isVisible() const;
    void setVisible(bool visible);
    void refresh();
    // Title edits reach the layer through the entry's own hook; a plain
    // entry state offers none, so nothing is registered.
    void setActionEditDone() {}

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

private:
    double m_ID = 0;
    std::unique_ptr<OnlyTextEditButtonState> m_btn;
    DesignItem *m_parent = nullptr;
    qint64 m_arrayIndex = kNoIndex;
};

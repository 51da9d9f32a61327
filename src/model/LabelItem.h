#pragma once

#include "LabelElement.h"
#include "ListButtonState.h"
#include "Properties.h"

#include <limits>
#include <memory>

class ShapeDocument;

// A document's own copy of a label product together with its entry in the
// document window's list of label items.
class LabelItem : public Properties {
public:
    // The class name its property dictionaries are stored under.
    static inline const QString kClassName = QStringLiteral("LabelItem");

    using Ptr = std::shared_ptr<LabelItem>;

    // The array index meaning "no saved position".
    static constexpr qint64 kNoIndex = std::numeric_limits<qint64>::max();

    LabelItem() = default;
    LabelItem(const LabelItem &) = delete;
    LabelItem &operator=(const LabelItem &) = delete;
    ~LabelItem() override;
    static Ptr init() { return std::make_shared<LabelItem>(); }

    // The product; the setter keeps a copy of its own (none for null) whose
    // parent is this label item.
    LabelElement *getLabelElement() const { return m_labelElement.get(); }
    void setLabelElement(const LabelElement *product);

    OnlyTextClosedButtonState *getBtn() const { return m_btn.get(); }
    void setBtn(std::unique_ptr<OnlyTextClosedButtonState> button) { m_btn = std::move(button); }
    // The document content the label item belongs to.
    ShapeDocument *getParent() const { return m_parent; }
    void setParent(ShapeDocument *parent) { m_parent = parent; }
    qint64 getArrayIndex() const { return m_arrayIndex; }
    void setArrayIndex(qint64 index) { m_arrayIndex = index; }
    // Remembers the item's index in its document content's list (kNoIndex
    // without one), where undoing its removal puts it back.
    void saveArrayIndex();
    // Asks the document content to make this the selected label item.
    void setSelectedParent();

    bool isSelected() const { return getBtnState() == 1; }
    void setSelected(bool selected);
    // The entry's state; 0 without an entry.
    qint64 getBtnState() const { return m_btn ? m_btn->state() : 0; }

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // A label item read from a file has no saved position.
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

private:
    void adopt(LabelElement::Ptr product);

    LabelElement::Ptr m_labelElement;
    std::unique_ptr<OnlyTextClosedButtonState> m_btn;
    ShapeDocument *m_parent = nullptr;
    qint64 m_arrayIndex = kNoIndex;
};

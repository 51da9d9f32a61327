#pragma once

#include "LabelElement.h"

#include <QList>
#include <QString>

#include <memory>

// A group of catalogue products: those of one maker (mode 0) or of one
// paper size (any other mode).
class CategoryElement {
public:
    using Ptr = std::shared_ptr<CategoryElement>;

    static Ptr init() { return std::make_shared<CategoryElement>(); }
    static Ptr initWithType(qint64 mode);

    QString getID() const { return m_name; }
    void setID(const QString &name) { m_name = name; }
    qint64 getMode() const { return m_mode; }
    void addObject(const LabelElement::ConstPtr &product);
    qint64 count() const { return m_labelElements.size(); }
    // The member at the index; null outside the list.
    LabelElement::ConstPtr objectAtIndex(qint64 index) const;
    // The index of the first member with that identifier; -1 when none.
    qint64 indexByName(const QString &name) const;
    bool isExpandable() const { return true; }

    // The whole catalogue grouped by maker or by paper size, as this
    // category's mode says; members in catalogue order, groups by name.
    QList<Ptr> makeCategories() const;

private:
    QString m_name;
    QList<LabelElement::ConstPtr> m_labelElements;
    qint64 m_mode = 0;
};

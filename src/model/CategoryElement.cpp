/*
 * Groups the catalogue's products by manufacturer or page format. makeCategories takes its
 * products from the whole catalogue, not from this category's members; of this object it uses the
 * mode alone, which it hands on to the groups it builds.
 */
#include "CategoryElement.h"

#include <algorithm>

CategoryElement::Ptr CategoryElement::initWithType(qint64 mode)
{
    auto category = init();
    category->m_mode = mode;
    return category;
}

void CategoryElement::addObject(const LabelElement::ConstPtr &product)
{
    // Null products are dropped here, which lets indexByName dereference members unchecked.
    if (product)
        m_labelElements.append(product);
}

LabelElement::ConstPtr CategoryElement::objectAtIndex(qint64 index) const
{
    if (index < 0 || index >= m_labelElements.size())
        return nullptr;
    return m_labelElements.at(index);
}

qint64 CategoryElement::indexByName(const QString &name) const
{
    for (qint64 i = 0; i < m_labelElements.size(); ++i) {
        if (m_labelElements.at(i)->getID() == name)
            return i;
    }
    return -1;
}

QList<CategoryElement::Ptr> CategoryElement::makeCategories() const
{
    QList<Ptr> categories;
    for (const auto &product : LabelElement::getLabelElements()) {
        QString key = product->getManufacturer();
        if (m_mode != 0) {
            // Products without a page format share one group with an empty name.
            const auto format = product->getPageFormat();
            key = format ? format->getID() : QString();
        }
        auto found = std::find_if(categories.begin(), categories.end(),
                                  [&key](const Ptr &category) { return category->m_name == key; });
        if (found == categories.end()) {
            auto category = initWithType(m_mode);
            category->m_name = key;
            categories.append(category);
            // Appending may move the list's storage, so the iterator is taken afresh.
            found = categories.end() - 1;
        }
        (*found)->addObject(product);
    }
    // Sorting waits until the groups are filled; members keep catalogue order.
    std::stable_sort(categories.begin(), categories.end(),
                     [](const Ptr &a, const Ptr &b) { return a->m_name < b->m_name; });
    return categories;
}

// The filters and listings of a library. Category comparisons ignore case.
#include "TemplatesManager.h"

#include "LibraryNames.h"
#include "PlistSerialization.h"
#include "Resources.h"

#include <QFile>
#include <QSet>

namespace {
bool isAll(const QString &text)
{
    return text.compare(LibraryNames::kAllFilter, Qt::CaseInsensitive) == 0;
}

// The first of the package's categories that equals the category.
bool hasCategory(const OneTemplate &package, const QString &category)
{
    // The optional is tested before it is searched, so a package that has no category list belongs
    // to no category.
    return package.categories() && package.categories()->contains(category, Qt::CaseInsensitive);
}

// Appends the name unless it is among those listed already.
void appendOnce(QStringList &names, QSet<QString> &listed, const QString &name)
{
    if (!listed.contains(name)) {
        listed.insert(name);
        names.append(name);
    }
}

// Reads the list of format types from the bundled property list. found tells an unreadable file,
// or one without such an array, from a list that is there but empty, a difference
// filteredByProject acts on.
PlistArray formatTypes(bool *found)
{
    QFile file(Resources::pathForResource(LibraryNames::kFormatTypesResource, LibraryNames::kXmlType));
    *found = false;
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool ok = false;
    const PlistValue root = PlistSerialization::propertyListWithData(file.readAll(), nullptr, &ok);
    const PlistValue types = root.value(LibraryNames::kFormatTypes);
    *found = ok && types.isArray();
    return types.toArray();
}
} // namespace

// The selected category is written into the package objects the library shares, so it holds until
// another filter overwrites it. Packages that fail the test keep their earlier selection.
TemplatesManager::Packages TemplatesManager::filteredByCategory(const QString &category)
{
    Packages result;
    for (const OneTemplate::Ptr &package : mainList()) {
        if (!hasCategory(*package, category))
            continue;
        package->setSel_category(category);
        package->setSel_subCategory(QString());
        result.append(package);
    }
    m_filteredList = result;
    return result;
}

TemplatesManager::Packages TemplatesManager::filteredBySubCategory(const QString &category,
                                                                   const QString &subCategory)
{
    // An empty or null subcategory counts as no restriction, like the "all" name.
    const bool whole = subCategory.isEmpty() || isAll(subCategory);
    Packages result;
    for (const OneTemplate::Ptr &package : mainList()) {
        if (!hasCategory(*package, category))
            continue;
        // Both selections are set only once the package has passed, and a whole-category request
        // resets the selected subcategory so that none lingers from an earlier filter.
        if (!whole) {
            if (!package->subCategories() || !package->subCategories()->contains(subCategory, Qt::CaseInsensitive))
                continue;
            package->setSel_subCategory(subCategory);
        } else {
            package->setSel_subCategory(QString());
        }
        package->setSel_category(category);
        result.append(package);
    }
    m_filteredList = result;
    return result;
}

// Keeps packages of the category that have at least one design element name in deFilter. No filter
// at all accepts every name, while an empty list accepts none. Packages without names of their own
// are dropped in either case.
TemplatesManager::Packages TemplatesManager::filteredByADE(const QString &category,
                                                           const std::optional<QStringList> &deFilter)
{
    const QString wanted = category.isNull() ? LibraryNames::kAllFilter : category.toLower();
    // A direct call forgets the remembered project filter; filteredByProject raises the flag to
    // keep its values from being cleared during its own call.
    if (!m_isprojectFilter)
        m_categoryFilter = m_projectFilter = QString();
    Packages result;
    for (const OneTemplate::Ptr &package : mainList()) {
        const std::optional<QStringList> &names = package->de();
        if (!package->categories() || !names || names->isEmpty())
            continue;
        const bool inCategory =
            wanted == LibraryNames::kAllFilter || package->categories()->contains(wanted, Qt::CaseInsensitive);
        if (!inCategory)
            continue;
        // Without a filter, match starts true and the loop is skipped. With names {"Card",
        // "Flyer"} and filter {"flyer"}, index 0 fails, index 1 matches and the loop ends.
        bool match = !deFilter;
        for (qsizetype i = 0; !match && i < names->size(); ++i)
            match = deFilter->contains(names->at(i), Qt::CaseInsensitive);
        if (match)
            result.append(package);
    }
    m_filteredList = result;
    return result;
}

TemplatesManager::Packages TemplatesManager::filteredByDE(const QString &category, const QString &deFilter)
{
    if (!m_isprojectFilter)
        m_categoryFilter = m_projectFilter = QString();
    // Only a null string lifts the restriction; an empty but non-null one becomes a list with one
    // empty name, which a package must then have.
    return filteredByADE(category, deFilter.isNull() ? std::nullopt : std::optional(QStringList{deFilter}));
}

// Turns the project type into its design element names and lets filteredByADE do the filtering.
// The result is read from the filtered list, which stays as it was when the types can't be read,
// no type matches, or the matching type has no array of elements.
TemplatesManager::Packages TemplatesManager::filteredByProject(const QString &category, const QString &projectFilter)
{
    bool found = false;
    const PlistArray types = formatTypes(&found);
    if (!found)
        return m_filteredList;
    m_isprojectFilter = true;
    // An empty name list matches no package, so this empties the filtered list.
    if (types.isEmpty())
        filteredByADE(category, QStringList());
    for (const PlistValue &type : types) {
        if (type.value(LibraryNames::kType).toString().compare(projectFilter, Qt::CaseInsensitive) != 0)
            continue;
        const PlistValue elements = type.value(LibraryNames::kDesignElements);
        if (elements.isArray()) {
            QStringList names;
            for (const PlistValue &name : elements.toArray())
                names.append(name.toString());
            filteredByADE(category, names);
        }
        // Only the first type of that name counts, even if it has no elements.
        break;
    }
    m_isprojectFilter = false;
    // Set after the filtering and remembered until filteredByADE or filteredByDE is called
    // directly.
    m_categoryFilter = category;
    m_projectFilter = projectFilter;
    return m_filteredList;
}

// Lists either the background categories or the others, never both, in the order the packages
// first name them. Duplicates are found by exact spelling, so "Cards" and "cards" would both
// appear.
QStringList TemplatesManager::getAllCategories(bool backgroundOnly) const
{
    QStringList names;
    QSet<QString> listed;
    for (const OneTemplate::Ptr &package : mainList()) {
        for (const QString &name : package->categories().value_or(QStringList())) {
            const bool background = name.contains(LibraryNames::kBackgroundPrefix);
            if (background != backgroundOnly)
                continue;
            const QString shown = background ? QString(name).remove(LibraryNames::kBackgroundPrefix) : name;
            appendOnce(names, listed, shown);
        }
    }
    return names;
}

QStringList TemplatesManager::getAllSubCategories(const QString &category) const
{
    // Seeding both the list and the set puts this entry first and keeps a subcategory of the same
    // name from repeating it. A category without packages yields this entry alone.
    QStringList names{LibraryNames::kAll};
    QSet<QString> listed{LibraryNames::kAll};
    for (const OneTemplate::Ptr &package : mainList()) {
        if (!hasCategory(*package, category))
            continue;
        for (const QString &name : package->subCategories().value_or(QStringList()))
            appendOnce(names, listed, name);
    }
    return names;
}

// Goes through filteredBySubCategory, so asking for titles also replaces the filtered list and the
// packages' selections. Equal titles are all kept, one for each package.
QStringList TemplatesManager::getTemplateTitles(const QString &category, const QString &subCategory)
{
    QStringList titles;
    for (const OneTemplate::Ptr &package : filteredBySubCategory(category, subCategory))
        titles.append(package->getTitle());
    return titles;
}

OneTemplate::Ptr TemplatesManager::getTemplateByTitle(const QString &title, const QString &category,
                                                      const QString &subCategory)
{
    // When several packages share the title, the first in list order wins. The filtered list holds
    // the whole subcategory afterwards, not just the package found.
    for (const OneTemplate::Ptr &package : filteredBySubCategory(category, subCategory))
        if (package->getTitle().compare(title, Qt::CaseInsensitive) == 0)
            return package;
    return nullptr;
}

QList<TemplatesManager::PreviewEntry> TemplatesManager::getPreviewImagesBySubCategory(const QString &category,
                                                                                      const QString &subCategory)
{
    QList<PreviewEntry> previews;
    // Packages that yield no image are left out, so positions here may not line up with the
    // filtered list; the path in each entry identifies its package.
    for (const OneTemplate::Ptr &package : filteredBySubCategory(category, subCategory))
        if (std::shared_ptr<MyImage> image = package->previewImageCreate(QString()))
            previews.append({image, package->filePath()});
    return previews;
}

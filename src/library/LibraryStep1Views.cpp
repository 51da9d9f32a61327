/*
 * Serves Step 1 from the template library: it finds and lists templates and builds the two views
 * of the page. Libraries and packages arrive as interfaces and are cast to the classes used here;
 * a lookup in a library of another class gives an empty list or null. makeStep1Views builds the
 * cover flow first because the template list is then connected to it.
 */
#include "LibraryStep1Views.h"

#include "MyOpenGLView.h"
#include "OneTemplate.h"
#include "Step1TemplateListView.h"
#include "TemplatesManager.h"

#include <QVBoxLayout>

namespace {
constexpr int kStep1ViewsDotBarHeight = 24;

// Null for a null library and for one of another class, so the callers test the result or pass the
// null on.
TemplatesManager *step1ViewsLibrary(TemplatesManagerInterface *library)
{
    return dynamic_cast<TemplatesManager *>(library);
}
} // namespace

TemplateList LibraryStep1Views::filteredByProject(TemplatesManagerInterface *library, const QString &category,
                                                  const QString &project)
{
    TemplateList list;
    // The page shows what the library has listed so far and fills in as
    // its scan goes on.
    if (TemplatesManager *templates = step1ViewsLibrary(library))
        for (const OneTemplate::Ptr &item : templates->filteredByProjectSoFar(category, project))
            list.append(item);
    return list;
}

std::shared_ptr<OneTemplateInterface> LibraryStep1Views::findByFileName(TemplatesManagerInterface *library,
                                                                        const QString &name)
{
    // An empty name gives null without a search in the library.
    TemplatesManager *templates = step1ViewsLibrary(library);
    return templates && !name.isEmpty() ? templates->findByFileName(name, false) : nullptr;
}

QString LibraryStep1Views::templateTitle(const std::shared_ptr<OneTemplateInterface> &item)
{
    const auto package = std::dynamic_pointer_cast<OneTemplate>(item);
    return package ? package->getTitle() : QString();
}

QString LibraryStep1Views::templatePath(const std::shared_ptr<OneTemplateInterface> &item)
{
    const auto package = std::dynamic_pointer_cast<OneTemplate>(item);
    return package ? package->filePath() : QString();
}

std::shared_ptr<OneTemplateInterface> LibraryStep1Views::templateOfPackage(const QString &path,
                                                                           TemplatesManagerInterface *library)
{
    if (path.isEmpty())
        return nullptr;
    const OneTemplate::Ptr package = OneTemplate::templateAt(path);
    // A package found is tied to the library, or to none when the library is null or of another
    // class.
    if (package)
        package->setParent(step1ViewsLibrary(library));
    return package;
}

std::shared_ptr<OneTemplateInterface> LibraryStep1Views::templateByTitle(TemplatesManagerInterface *library,
                                                                         const QString &title,
                                                                         const QString &category)
{
    TemplatesManager *templates = step1ViewsLibrary(library);
    return templates && !title.isEmpty() ? templates->getTemplateByTitle(title, category, QString()) : nullptr;
}

void LibraryStep1Views::makeStep1Views(Document *document, QWidget *listPlace, QWidget *previewPlace,
                                       QWidget *backdrop, Step1TemplateListViewInterface **list,
                                       MyOpenGLViewInterface **preview)
{
    // Both views are children of their places, so Qt deletes them with those, and the pointers
    // handed out do not own them. Each place must come without a layout, as a widget takes only
    // one.
    auto *coverFlow = new MyOpenGLView(previewPlace);
    auto *previewLayout = new QVBoxLayout(previewPlace);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(coverFlow);
    coverFlow->setBackdropView(backdrop);

    auto *cards = new Step1TemplateListView(listPlace);
    auto *dots = new QWidget(listPlace);
    dots->setFixedHeight(kStep1ViewsDotBarHeight);
    auto *listLayout = new QVBoxLayout(listPlace);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(4);
    // The cards take the height that the dot bar and the spacing leave: in a place 400 high, 400 -
    // 24 - 4 = 372.
    listLayout->addWidget(cards, 1);
    listLayout->addWidget(dots);
    cards->setButtonListView(dots);
    cards->setGlView(coverFlow);
    cards->setDocument(document);
    // Either result may be left out by passing null.
    if (list)
        *list = cards;
    if (preview)
        *preview = coverFlow;
}

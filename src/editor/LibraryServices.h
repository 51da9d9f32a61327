#pragma once

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

#include <memory>

class Document;
class FormatType;
class OneTemplateInterface;
class QWidget;
class TemplatesManagerInterface;

using TemplateList = QList<std::shared_ptr<OneTemplateInterface>>;

// What a document asks of the Step 1 views of the asset library. The
// library implements them; until a document window holds one, the document
// has none and Step 1 shows nothing.

// The list of template cards of Step 1.
class Step1TemplateListViewInterface {
public:
    virtual ~Step1TemplateListViewInterface() = default;
    virtual void setDocument(Document *document) = 0;
    // The template of the selected card; null when no card is selected.
    virtual std::shared_ptr<OneTemplateInterface> getSelectedTemplateItem() const = 0;
    // Shows these templates, one card each, from the first page on.
    virtual void setTemplatesList(const TemplateList &templates) = 0;
    // Selects the card of the template (none when it has no card).
    virtual void selectTemplateItem(const std::shared_ptr<OneTemplateInterface> &item) = 0;
};

// The template preview (cover flow) of Step 1.
class MyOpenGLViewInterface {
public:
    virtual ~MyOpenGLViewInterface() = default;
    // Reads the backdrop of the preferences again.
    virtual void updateBackground() = 0;
    virtual void draw() = 0;
    // Shows the design-element previews of the template for the format.
    virtual void setTemplate(const std::shared_ptr<OneTemplateInterface> &item, const FormatType &format) = 0;
};

// What a document asks of the template library for Step 1, and the maker
// of the Step 1 views of its window. The library installs one object for
// the run; until then Step 1 shows nothing.
class LibraryStep1Services {
public:
    virtual ~LibraryStep1Services() = default;
    static void install(std::shared_ptr<LibraryStep1Services> services);
    static std::shared_ptr<LibraryStep1Services> installed();

    // The templates of the category that fit the project format's design
    // elements.
    virtual TemplateList filteredByProject(TemplatesManagerInterface *library, const QString &category,
                                           const QString &project) = 0;
    // The template of the package file name, in the whole library; null for none.
    virtual std::shared_ptr<OneTemplateInterface> findByFileName(TemplatesManagerInterface *library,
                                                                 const QString &name) = 0;
    virtual QString templateTitle(const std::shared_ptr<OneTemplateInterface> &item) = 0;
    // The template's package folder.
    virtual QString templatePath(const std::shared_ptr<OneTemplateInterface> &item) = 0;
    // The document package at the path as a template of the library; null
    // when it cannot be read.
    virtual std::shared_ptr<OneTemplateInterface> templateOfPackage(const QString &path,
                                                                    TemplatesManagerInterface *library) = 0;
    // The template of the title in the category (any sub-category); null
    // when there is none.
    virtual std::shared_ptr<OneTemplateInterface> templateByTitle(TemplatesManagerInterface *library,
                                                                  const QString &title, const QString &category)
    {
        Q_UNUSED(library);
        Q_UNUSED(title);
        Q_UNUSED(category);
        return nullptr;
    }
    // Makes the template cards into listPlace and the cover flow into
    // previewPlace, for the document; the cover flow shows the backdrop
    // behind it.
    virtual void makeStep1Views(Document *document, QWidget *listPlace, QWidget *previewPlace, QWidget *backdrop,
                                Step1TemplateListViewInterface **list, MyOpenGLViewInterface **preview) = 0;
};

// Storing a document as one of the user's own templates in the template
// library. The library installs one for the run; until then Save as Template
// reports that it cannot store the template.
class TemplateSavingInterface {
public:
    virtual ~TemplateSavingInterface() = default;
    // Stores the document data (a binary property list) as the user's
    // template titled title, of type "doc", in the category, listing the
    // label-shape identifiers of its design items in order. The package's
    // path; empty with *error set when it could not be written.
    virtual QString addUserTemplate(const QByteArray &data, const QString &title, const QStringList &designElementNames,
                                    const QString &category, QString *error) = 0;

    // The installed object (null uninstalls it).
    static void install(std::shared_ptr<TemplateSavingInterface> saving) { slot() = std::move(saving); }
    static std::shared_ptr<TemplateSavingInterface> installed() { return slot(); }

private:
    static std::shared_ptr<TemplateSavingInterface> &slot()
    {
        static std::shared_ptr<TemplateSavingInterface> saving;
        return saving;
    }
};

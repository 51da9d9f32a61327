#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class Document;
class OneTemplateInterface;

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
};

// The template preview (cover flow) of Step 1.
class MyOpenGLViewInterface {
public:
    virtual ~MyOpenGLViewInterface() = default;
    // Reads the backdrop of the preferences again.
    virtual void updateBackground() = 0;
    virtual void draw() = 0;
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

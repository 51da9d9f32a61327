/*
 * Saves a document's data as a user template by filling in the library's description of the
 * template to be saved and then having the library write the package.
 */
#include "LibraryTemplateSaving.h"

#include "GlobalFun.h"
#include "OneTemplate.h"
#include "TemplatesManager.h"

// The error pointer must not be null: each failure writes its message there and returns an empty
// string. Success leaves it alone.
QString LibraryTemplateSaving::addUserTemplate(const QByteArray &data, const QString &title,
                                               const QStringList &designElementNames, const QString &category,
                                               QString *error)
{
    const auto library = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::tmplManger());
    if (!library) {
        *error = QObject::tr("The template library is not available.");
        return QString();
    }
    // Clearing comes first, as the description belongs to the library and is used again for each
    // save.
    library->clearSavedTmplData();
    const OneTemplate::Ptr &described = library->savedTmpl();
    for (const QString &name : designElementNames)
        described->addDesignElementName(name);
    described->addTitle(title);
    described->setType(QStringLiteral("doc"));
    // The library makes the name a safe file name of its own folder, unique
    // there, and writes the package atomically.
    if (!library->addTemplateCustom2(data, category, false)) {
        *error = QObject::tr("The template could not be written to your template folder %1.")
                     .arg(library->userFolder());
        return QString();
    }
    return described->filePath();
}

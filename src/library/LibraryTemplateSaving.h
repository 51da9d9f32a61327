#pragma once

#include "LibraryServices.h"

// Stores documents as the user's own templates in the program's template
// library: a package in the user's folder under the sub-category "CUSTOM",
// written whole or not at all.
class LibraryTemplateSaving : public TemplateSavingInterface {
public:
    QString addUserTemplate(const QByteArray &data, const QString &title, const QStringList &designElementNames,
                            const QString &category, QString *error) override;
};

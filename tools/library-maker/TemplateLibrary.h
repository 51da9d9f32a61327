#pragma once

#include <QString>

// The templates: designs for every label shape of every project format, and
// the text layouts of the layout drum.
namespace TemplateLibrary {
int write(const QString &resources, const QString &sheetsFolder);
// One picture per template category and project format for the category
// chooser, made from the templates' previews; the number written.
int writeHoverImages(const QString &resources);
} // namespace TemplateLibrary

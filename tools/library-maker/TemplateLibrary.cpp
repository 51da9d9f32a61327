#include "TemplateLibrary.h"

namespace TemplateLibrary {
int write(const QString &, const QString &) { return 0; }
int writeHoverImages(const QString &) { return 0; }
} // namespace TemplateLibrary

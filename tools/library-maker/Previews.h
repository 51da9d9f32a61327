#pragma once

#include <QString>

// The previews of our library, made by the program's own preview maker and
// kept in the packages: a template's main preview, its "CDCover" and one
// preview per design item, a shape's and a library image's preview. A
// fresh install then shows the library without rendering it first.
namespace Previews {
// Makes the previews of every package below RESOURCES/Data anew; the number
// of packages that got them. Failures are reported on stderr.
int write(const QString &resources);
} // namespace Previews

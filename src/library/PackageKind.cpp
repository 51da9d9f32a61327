/*
 * Keeps the kinds of package in one constant table and hands out references and pointers into it,
 * so callers own nothing and may hold them while the program runs. The two searches compare
 * exactly, case included.
 */
#include "PackageKind.h"

namespace {
// The accessors pick their rows by index, so the order must stay templates, shapes, images.
const PackageKind kKinds[] = {
    {QStringLiteral("qvxtmp"), QStringLiteral("doc"), QStringLiteral("/Data/Templates"), QStringLiteral("Templates")},
    {QStringLiteral("qvxshp"), QStringLiteral("shape"), QStringLiteral("/Data/Shapes"), QStringLiteral("Shapes")},
    {QStringLiteral("qvximg"), QStringLiteral("image"), QStringLiteral("/Data/Images"), QStringLiteral("Images")},
};
} // namespace

const PackageKind &PackageKind::templates()
{
    return kKinds[0];
}

const PackageKind &PackageKind::shapes()
{
    return kKinds[1];
}

const PackageKind &PackageKind::images()
{
    return kKinds[2];
}

const PackageKind *PackageKind::forExtension(const QString &lowerExtension)
{
    for (const PackageKind &kind : kKinds)
        if (kind.extension == lowerExtension)
            return &kind;
    return nullptr;
}

const PackageKind *PackageKind::forType(const QString &type)
{
    for (const PackageKind &kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

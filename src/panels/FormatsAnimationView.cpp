/*
 * Looks up a project format by title in the resource list and shows the picture stored with it.
 */
#include "FormatsAnimationView.h"

#include "ChooserTitle.h"

namespace FormatsAnimationNames {
const QString kTypeKey = QStringLiteral("type");
const QString kImageKey = QStringLiteral("image");
} // namespace FormatsAnimationNames

QString FormatsAnimationView::changeTitle(const QString &title)
{
    const std::optional<PlistArray> list = resourceList();
    if (!list || list->isEmpty())
        return QString();
    QString wanted = title;
    QString type;
    for (const PlistValue &format : *list) {
        type = format.value(FormatsAnimationNames::kTypeKey).toString();
        // Only a null title takes the first format's; an empty but non-null one is compared as it
        // is and may match nothing.
        if (wanted.isNull())
            wanted = type;
        if (ChooserTitle::same(type, wanted)) {
            showPreview(format.value(FormatsAnimationNames::kImageKey).toString());
            break;
        }
    }
    return type;
}

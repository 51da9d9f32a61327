/*
 * Builds list entries with their images, titles and sizes preset and passes ownership to the
 * caller. The two text entries need only a title, whereas the icon entry first looks up its image
 * name in a resource through readIconNames.
 */
#include "ListButtonFactory.h"

#include "PlistSerialization.h"
#include "Resources.h"

#include <QFile>

#include <optional>

namespace {
// The size of the label items' entry images.
const QSizeF kTopMenuSize(100, 22);
const QSizeF kIconSize(64, 64);
// The icon list is a small dictionary; anything larger is not one.
constexpr qint64 kMaxIconListSize = 1024 * 1024;

// Icon name to image base name; nothing when the resource is missing or
// unreadable.
std::optional<PlistDictionary> readIconNames()
{
    QFile file(Resources::pathForResource(QStringLiteral("iconnames"), QStringLiteral("xml")));
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxIconListSize)
        return std::nullopt;
    bool ok = false;
    const PlistValue list = PlistSerialization::propertyListWithData(file.readAll(), nullptr, &ok);
    if (!ok || !list.isDictionary())
        return std::nullopt;
    return list.toDictionary();
}
} // namespace

std::unique_ptr<OnlyTextClosedButtonState> ListButtonFactory::creatOnlyTextClosedButton(const QString &title)
{
    auto button = std::make_unique<OnlyTextClosedButtonState>();
    button->setImage(QStringLiteral("2_Step_Top_Menu_Off"));
    button->setAlternateImage(QStringLiteral("2_Step_Top_Menu_On"));
    button->setImageScaling(ListButtonState::ImageScaling::AxesIndependently);
    button->setTitle(title);
    // The title doubles as the tooltip; a later setTitle on the entry has to be matched by
    // setToolTip if both are to agree.
    button->setToolTip(title);
    button->setImageSize(kTopMenuSize);
    button->setFrameSize(kTopMenuSize);
    button->setShowsBorderOnlyWhileMouseInside(true);
    return button;
}

std::unique_ptr<OnlyTextEditButtonState> ListButtonFactory::createOnlyTextEditButton(const QString &title)
{
    auto button = std::make_unique<OnlyTextEditButtonState>();
    button->setTitle(title);
    button->setToolTip(title);
    // These are the defaults for a new layer; LayerItem::initWithProperties overwrites the
    // editable and visible flags with the saved ones.
    button->setEditable(true);
    button->setVisibleBtn(true);
    button->setDraggable(true);
    button->setImage(QStringLiteral("off_buttonL"));
    button->setAlternateImage(QStringLiteral("On_buttonL"));
    button->setImageScaling(ListButtonState::ImageScaling::AxesIndependently);
    return button;
}

std::unique_ptr<OnlyTextClosedButtonState> ListButtonFactory::creatOnlyIconClosedButton(const QString &iconName,
                                                                                       const QString &toolTip)
{
    auto button = std::make_unique<OnlyTextClosedButtonState>();
    // Read on every call, so that a changed list shows at once.
    const std::optional<PlistDictionary> icons = readIconNames();
    // The entry returned here has no title, tooltip or size set, so callers get a valid pointer
    // but not a configured entry.
    if (!icons)
        return button;
    const auto icon = icons->constFind(iconName);
    // A name that is not listed, or is listed with something other than a string, leaves only the
    // images unset; title, tooltip and frame size still follow.
    if (icon != icons->cend() && icon->isString()) {
        // A listed value of "disc" gives the images "disc_off" and "disc_on".
        button->setImage(icon->toString() + QStringLiteral("_off"));
        button->setAlternateImage(icon->toString() + QStringLiteral("_on"));
        button->setImageSize(kIconSize);
    }
    button->setTitle(QStringLiteral(" "));
    button->setToolTip(toolTip);
    button->setFrameSize(kIconSize);
    button->setShowsBorderOnlyWhileMouseInside(true);
    return button;
}

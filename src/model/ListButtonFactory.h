#pragma once

#include "ListButtonState.h"

#include <memory>

// Makes the list entries of the document window, all switched off.
class ListButtonFactory {
public:
    // A label item's entry.
    static std::unique_ptr<OnlyTextClosedButtonState> creatOnlyTextClosedButton(const QString &title);
    // A layer's entry: editable, its visibility toggle on, draggable.
    static std::unique_ptr<OnlyTextEditButtonState> createOnlyTextEditButton(const QString &title);
    // A design item's entry: the icon listed under iconName by the resource
    // "iconnames.xml" (its "_off" and "_on" images), a blank title and the
    // tooltip. Without the resource a bare entry.
    static std::unique_ptr<OnlyTextClosedButtonState> creatOnlyIconClosedButton(const QString &iconName,
                                                                                const QString &toolTip);
};

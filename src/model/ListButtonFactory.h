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
};

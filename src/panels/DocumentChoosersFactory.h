#pragma once

#include "ChooserServices.h"

class AnimationView;
class MenuListButton;
class QWidget;

// Builds the drop-down choosers of a document window: the owners in the top
// bar beside the project format's name, the Step 1 format and category
// choosers over the Step 1 view, the label-format chooser over the Step 3
// view.
class DocumentChoosersFactory : public ChooserServices {
public:
    // The width of a chooser's list and of an owner button.
    static constexpr int kListWidth = 260;
    static constexpr int kOwnerWidth = 170;
    static constexpr int kOwnerHeight = 24;

    DocumentChoosers makeChoosers(const DocumentLayout &layout) override;

    static void install();
    static void uninstall();

    // An owner button with its arrow in the row (a horizontal layout's
    // widget), connected to the chooser.
    static MenuListButton *makeOwner(QWidget *row, AnimationView *chooser, const QString &name,
                                     MenuListButton *button = nullptr);
};

#pragma once

#include <functional>

class QAction;
class QMenu;
class QWidget;

// The units context menu of the measuring fields and the canvas: "Inches",
// "Centimeters", "Mellimeters", "Points", "Picas", in that order (not the
// order of the unit codes). The receiver tells the chosen unit by the item's
// title, which Measuring takes as a unit word.
class MeasuringMenu {
public:
    MeasuringMenu() = delete;

    using Action = std::function<void(QAction *item)>;

    // A new menu titled "Contextual Measuring Menu", owned by the caller
    // (or by parent); every item calls action with itself when chosen.
    static QMenu *createMenu(Action action, QWidget *parent = nullptr);
};

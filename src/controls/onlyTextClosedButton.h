#pragma once

#include "ListButtonState.h"
#include "Step2Button.h"

#include <memory>

class ListButtonBinding;
class QMenu;

// The list entry of a design item or label item, bound to the entry's state
// in the model. A right click (or a click with Control alone) on a removable
// entry offers "Remove".
class onlyTextClosedButton : public Step2Button {
    Q_OBJECT
public:
    explicit onlyTextClosedButton(OnlyTextClosedButtonState *state, QWidget *parent = nullptr);
    ~onlyTextClosedButton() override;

    // The bound state; null once it is gone.
    OnlyTextClosedButtonState *buttonState() const;

    bool removable() const;
    void setRemovable(bool removable);
    OnlyTextClosedButtonState::RemoveAction sel() const;
    void setSel(OnlyTextClosedButtonState::RemoveAction action);

    // A right click: the menu with "Remove" when the entry is removable and
    // has a remove operation; the click then goes on to the views beneath.
    void rightMouseDown(QMouseEvent *event);
    // The menu's "Remove": the remove operation with the entry.
    void rightmenu();

    // The menu a right click pops up; null when none is offered.
    std::unique_ptr<QMenu> makeRemoveMenu();

    static constexpr qreal kMenuFontSize = 10;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void endTracking();

    std::unique_ptr<ListButtonBinding> m_binding;
    bool m_tracking = false;
};

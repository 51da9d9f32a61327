#pragma once

#include "ListButtonState.h"

#include <QAbstractButton>

// A design item's face button in the row under the canvas: the item's icon
// (its "on" picture while the item is selected) bound to the item's list
// entry; a right click offers "Remove" when the entry allows it.
class FaceButton : public QAbstractButton, public ListButtonObserver {
    Q_OBJECT
public:
    explicit FaceButton(OnlyTextClosedButtonState *state, QWidget *parent = nullptr);
    ~FaceButton() override;

    // The entry shown; null once it went away.
    OnlyTextClosedButtonState *buttonState() const { return m_state; }

    QSize sizeHint() const override;

    void listButtonStateChanged(ListButtonState &state) override;
    void listButtonStateDestroyed(ListButtonState &state) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    OnlyTextClosedButtonState *m_state;
};

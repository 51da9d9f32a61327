#pragma once

#include "ListButtonState.h"

#include <QPointer>

#include <atomic>

class BaseColoredButton;

// Binds a list entry's widget to the entry's state in the model: shows the
// state's title, tooltip, on/off state, images and size on the widget, again
// whenever the state changes (on the widget's thread), and forgets the state
// when it goes away.
class ListButtonBinding : public ListButtonObserver {
public:
    ListButtonBinding(BaseColoredButton *widget, ListButtonState *state);
    ~ListButtonBinding() override;
    ListButtonBinding(const ListButtonBinding &) = delete;
    ListButtonBinding &operator=(const ListButtonBinding &) = delete;

    // Null once the state is gone.
    ListButtonState *state() const { return m_state.load(); }
    // Copies the state onto the widget.
    void show();

    void listButtonStateChanged(ListButtonState &state) override;
    void listButtonStateDestroyed(ListButtonState &state) override;

private:
    QPointer<BaseColoredButton> m_widget;
    std::atomic<ListButtonState *> m_state;
    QString m_shownImage;
    QString m_shownAlternateImage;
};

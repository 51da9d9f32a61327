#pragma once

#include "ListButtonState.h"
#include "Step2Button.h"

#include <memory>

class ListButtonBinding;
class QLineEdit;

// A layer's list entry, bound to the entry's state in the model: the layer's
// visibility, and a title the user may edit in place (double click) when it
// is editable.
class onlyTextEditButton : public Step2Button {
    Q_OBJECT
public:
    explicit onlyTextEditButton(OnlyTextEditButtonState *state, QWidget *parent = nullptr);
    ~onlyTextEditButton() override;

    // The bound state; null once it is gone.
    OnlyTextEditButtonState *buttonState() const;

    bool isVisibleBtn() const;
    void setVisibleBtn(bool visible);
    bool isEditable() const;
    void setEditable(bool editable);
    // Accepted; the entry keeps nothing.
    void setMousableBtn(bool) {}

    // Opens the title editor over the entry when the title is editable.
    void editTitle();
    bool isEditingTitle() const { return m_editor != nullptr; }

    QSize sizeHint() const override;

signals:
    // The user has given the entry a new title (already in its state).
    void titleEdited();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finishEditing(bool keep);

    std::unique_ptr<ListButtonBinding> m_binding;
    QLineEdit *m_editor = nullptr;
};

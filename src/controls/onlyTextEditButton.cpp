/*
 * A list entry whose title can be edited in a line edit laid over it. editTitle opens the editor
 * with the button's text; Return or a loss of focus keeps the new text, while Escape, caught by
 * the event filter, or switching editing off drops it. Each of these ends in finishEditing, where
 * a null m_editor means that no edit is open. The new title is written to the bound state, and
 * titleEdited follows.
 */
#include "onlyTextEditButton.h"

#include "ListButtonBinding.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
// A layer entry without a size of its own.
const QSize kDefaultSize(140, 24);
} // namespace

onlyTextEditButton::onlyTextEditButton(OnlyTextEditButtonState *state, QWidget *parent)
    : Step2Button(parent)
    , m_binding(std::make_unique<ListButtonBinding>(this, state))
{
}

onlyTextEditButton::~onlyTextEditButton() = default;

OnlyTextEditButtonState *onlyTextEditButton::buttonState() const
{
    return static_cast<OnlyTextEditButtonState *>(m_binding->state());
}

bool onlyTextEditButton::isVisibleBtn() const
{
    const OnlyTextEditButtonState *state = buttonState();
    return state && state->isVisibleBtn();
}

void onlyTextEditButton::setVisibleBtn(bool visible)
{
    if (OnlyTextEditButtonState *state = buttonState())
        state->setVisibleBtn(visible);
}

bool onlyTextEditButton::isEditable() const
{
    // A state that is gone counts as not editable, which also keeps editTitle from opening an
    // editor with nowhere to put the title.
    const OnlyTextEditButtonState *state = buttonState();
    return state && state->isEditable();
}

void onlyTextEditButton::setEditable(bool editable)
{
    if (OnlyTextEditButtonState *state = buttonState())
        state->setEditable(editable);
    if (!editable && m_editor)
        finishEditing(false);
}

QSize onlyTextEditButton::sizeHint() const
{
    return kDefaultSize;
}

void onlyTextEditButton::editTitle()
{
    if (m_editor || !isEditable())
        return;
    m_editor = new QLineEdit(text(), this);
    m_editor->setFrame(false);
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->setFont(getAttributes(Qt::black).font);
    // The editor sits 2 pixels inside the entry on each side: an entry of 140 by 24 gets an editor
    // of 136 by 20.
    m_editor->setGeometry(rect().adjusted(2, 2, -2, -2));
    m_editor->selectAll();
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::editingFinished, this, [this] { finishEditing(true); });
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void onlyTextEditButton::finishEditing(bool keep)
{
    if (!m_editor)
        return;
    QLineEdit *editor = m_editor;
    // Cleared and disconnected before hide(), because hiding an editor that has the focus can
    // raise editingFinished, which would come back here and keep a title that is being dropped.
    m_editor = nullptr;
    editor->removeEventFilter(this);
    editor->disconnect(this);
    editor->hide();
    // Deleted later, since this can run inside the editor's own signal or key event; its text can
    // still be read below.
    editor->deleteLater();
    const QString title = editor->text();
    OnlyTextEditButtonState *state = buttonState();
    // An unchanged title is not written back, so titleEdited is sent only for a real change.
    if (!keep || !state || title == state->title())
        return;
    state->setTitle(title);
    emit titleEdited();
}

void onlyTextEditButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEditable() && !refusesClicks()) {
        editTitle();
        event->accept();
        return;
    }
    Step2Button::mouseDoubleClickEvent(event);
}

bool onlyTextEditButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        finishEditing(false);
        // Escape stops here, so neither the editor nor the widgets around it act on it.
        return true;
    }
    return Step2Button::eventFilter(watched, event);
}

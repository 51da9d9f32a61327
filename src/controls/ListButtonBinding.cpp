/*
 * Copies a model state's values onto a widget, once on construction and again on each change
 * notice. The notices may come on another thread than the widget's, so the state pointer is atomic
 * and show() is then queued to the widget's thread. Once the state or the widget is gone, show()
 * does nothing.
 */
#include "ListButtonBinding.h"

#include "BaseColoredButton.h"

#include <QThread>

namespace {
BaseColoredButton::ImageScaling widgetScaling(ListButtonState::ImageScaling scaling)
{
    return scaling == ListButtonState::ImageScaling::AxesIndependently
               ? BaseColoredButton::ImageScaling::AxesIndependently
               : BaseColoredButton::ImageScaling::None;
}
} // namespace

ListButtonBinding::ListButtonBinding(BaseColoredButton *widget, ListButtonState *state)
    : m_widget(widget)
    , m_state(state)
{
    // Registered before the first show(), so that a change made after that copy is reported.
    if (state)
        state->addObserver(this);
    show();
}

ListButtonBinding::~ListButtonBinding()
{
    // Taking the pointer out leaves null behind; a state already reported as destroyed is not
    // called again.
    if (ListButtonState *state = m_state.exchange(nullptr))
        state->removeObserver(this);
}

void ListButtonBinding::show()
{
    ListButtonState *state = m_state.load();
    if (!state || !m_widget)
        return;
    BaseColoredButton &widget = *m_widget;
    widget.setText(state->title());
    widget.setToolTip(state->toolTip());
    widget.setState(static_cast<int>(state->state()));
    // Images are set again only when their name differs from the one last shown; the other values
    // are copied on every call.
    if (state->image() != m_shownImage) {
        m_shownImage = state->image();
        widget.setImageNamed(m_shownImage);
    }
    if (state->alternateImage() != m_shownAlternateImage) {
        m_shownAlternateImage = state->alternateImage();
        widget.setAlternateImageNamed(m_shownAlternateImage);
    }
    widget.setImageSize(state->imageSize());
    widget.setImageScaling(widgetScaling(state->imageScaling()));
    // A frame size with a zero or negative side leaves the widget's size as it is.
    if (!state->frameSize().isEmpty())
        widget.setFixedSize(state->frameSize().toSize());
    widget.setShowsBorderOnlyWhileMouseInside(state->showsBorderOnlyWhileMouseInside());
    widget.setDragEnable(state->isDraggable());
    widget.update();
}

void ListButtonBinding::listButtonStateChanged(ListButtonState &)
{
    const QPointer<BaseColoredButton> widget = m_widget;
    if (!widget)
        return;
    if (QThread::currentThread() == widget->thread()) {
        show();
        return;
    }
    // Changed on a worker thread: shown on the widget's own, unless the
    // widget is gone by then.
    QMetaObject::invokeMethod(widget, [this] { show(); }, Qt::QueuedConnection);
}

void ListButtonBinding::listButtonStateDestroyed(ListButtonState &state)
{
    ListButtonState *expected = &state;
    // Clears the pointer only if it still holds this state; the destructor may already have taken
    // it out.
    m_state.compare_exchange_strong(expected, nullptr);
}

/*
 * Shows the busy indicator on the document window and remembers whether this request started it,
 * so that repeated show and hide calls, and the destructor, start and stop it once per run.
 */
#include "DiscPrintingRequest.h"

#include "MySpinView.h"
#include "MyWindow.h"
#include "SpinAnimation.h"

DiscPrintingRequest::DiscPrintingRequest(QWidget *documentWindow)
    : window(documentWindow)
{
}

DiscPrintingRequest::~DiscPrintingRequest()
{
    hideSpinView();
}

void DiscPrintingRequest::showSpinView()
{
    if (m_spinning || !window)
        return;
    m_spinning = true;
    SpinAnimation::startSpin(window);
}

void DiscPrintingRequest::hideSpinView()
{
    if (!m_spinning)
        return;
    m_spinning = false;
    if (window)
        SpinAnimation::stopSpin(window);
}

void DiscPrintingRequest::setInfo(const QString &text)
{
    m_info = text;
    auto *documentWindow = qobject_cast<MyWindow *>(window.data());
    // The text is kept for info() even when there is no running indicator to show it.
    if (!m_spinning || text.isEmpty() || !documentWindow || !documentWindow->spinIndicator())
        return;
    // The caption goes when the indicator stops.
    documentWindow->spinIndicator()->title(text);
    documentWindow->spinIndicator()->repaint();
}

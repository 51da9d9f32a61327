/*
 * Gives a text frame its container, layout manager and text storage, and moves the container
 * between layout managers. A view begins with a manager and storage of its own; joining a chain
 * takes its container out of the old manager and puts it into the chain's. The text is looked up
 * through the current manager, so what the view shows follows from where its container sits. The
 * alignment methods work on that text and on the typing attributes, which stand in while it is
 * empty.
 */
#include "BaseFrameTextView.h"

#include <algorithm>

std::shared_ptr<BaseFrameTextView> BaseFrameTextView::initWithFrame(const QRectF &frame,
                                                                    std::shared_ptr<TextContainer> container)
{
    if (!container)
        return nullptr;
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<BaseFrameTextView> view(new BaseFrameTextView);
    view->setFrame(frame);
    view->m_layoutManager = std::make_shared<LayoutManager>();
    view->m_layoutManager->setTextStorage(std::make_shared<AttributedString>());
    view->m_container = std::move(container);
    view->m_layoutManager->addTextContainer(view->m_container);
    return view;
}

BaseFrameTextView::~BaseFrameTextView()
{
    // A frame that goes away leaves its chain: the text flows on through the
    // frames that remain.
    detachContainer();
}

// Looks the container up by its address in the current manager. The view keeps its own reference,
// so the container can go into another manager afterwards.
void BaseFrameTextView::detachContainer()
{
    if (!m_layoutManager || !m_container)
        return;
    const int index = m_layoutManager->indexOfTextContainer(m_container.get());
    if (index >= 0)
        m_layoutManager->removeTextContainerAtIndex(index);
}

void BaseFrameTextView::setFrame(const QRectF &frame)
{
    // The top left corner stays in place: a rectangle 0.4 wide and 30 high becomes 1 by 30 from
    // the same corner.
    m_frame = QRectF(frame.topLeft(), QSizeF(std::max(frame.width(), 1.0), std::max(frame.height(), 1.0)));
}

void BaseFrameTextView::replaceTextContainer(std::shared_ptr<TextContainer> container)
{
    if (!container || !m_layoutManager)
        return;
    // The new container takes the old one's place: with the old one second of three, index is 1
    // and the new one goes in at 1. If the manager does not hold the old one, the new one goes at
    // the end.
    int index = m_container ? m_layoutManager->indexOfTextContainer(m_container.get()) : -1;
    if (index >= 0)
        m_layoutManager->removeTextContainerAtIndex(index);
    else
        index = int(m_layoutManager->textContainers().size());
    m_container = std::move(container);
    m_layoutManager->insertTextContainer(m_container, index);
}

std::shared_ptr<AttributedString> BaseFrameTextView::textStorage() const
{
    return m_layoutManager ? m_layoutManager->textStorage() : nullptr;
}

void BaseFrameTextView::moveToLayoutManager(const std::shared_ptr<LayoutManager> &manager, int index)
{
    if (!manager || !m_container || manager == m_layoutManager)
        return;
    // Detaching goes through m_layoutManager, so it has to come before the manager is changed. The
    // old storage and its text stay behind with the old manager.
    detachContainer();
    m_layoutManager = manager;
    // With three containers in the manager, an index of 9 becomes 3 and -1 becomes 0.
    index = std::clamp(index, 0, int(manager->textContainers().size()));
    manager->insertTextContainer(m_container, index);
}

ParagraphStyle::Alignment BaseFrameTextView::alignment() const
{
    const auto text = textStorage();
    if (!text || text->length() == 0) {
        if (m_typingAttributes.paragraphStyle)
            return m_typingAttributes.paragraphStyle->alignment;
        return ParagraphStyle::Alignment::Natural;
    }
    const TextAttributes first = text->attributesAtIndex(0);
    return first.paragraphStyle ? first.paragraphStyle->alignment : ParagraphStyle::Alignment::Natural;
}

void BaseFrameTextView::setAlignment(ParagraphStyle::Alignment alignment)
{
    // The typing attributes are set even when there is text, so alignment() gives the new value
    // once the text is empty.
    ParagraphStyle typing = m_typingAttributes.paragraphStyle.value_or(ParagraphStyle());
    typing.alignment = alignment;
    m_typingAttributes.paragraphStyle = typing;
    const auto text = textStorage();
    if (!text || text->length() == 0)
        return;
    // Each run keeps its own paragraph values; only the alignment changes.
    QList<AttributedString::Run> runs = text->runs();
    // The loop walks a list held here, so that addAttributes can change the text's runs meanwhile.
    for (const AttributedString::Run &run : runs) {
        TextAttributes attributes;
        ParagraphStyle style = run.attributes.paragraphStyle.value_or(ParagraphStyle());
        style.alignment = alignment;
        attributes.paragraphStyle = style;
        text->addAttributes(attributes, run.location, run.length);
    }
}

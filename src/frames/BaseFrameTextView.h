#pragma once

#include "LayoutManager.h"
#include "ParagraphStyle.h"
#include "TextAttributes.h"

#include <QRectF>
#include <QSizeF>

#include <memory>

class BaseFrame;

// The text view of a text frame: the frame's text container, the layout
// manager the container belongs to (the chain's, once the frame is linked)
// and through it the text storage. It is never placed in a window; the
// frame draws through the layout manager. Its reference to the frame is not
// owning: the frame owns the view.
class BaseFrameTextView {
public:
    // A view with a new text storage and layout manager holding container.
    static std::shared_ptr<BaseFrameTextView> initWithFrame(const QRectF &frame,
                                                            std::shared_ptr<TextContainer> container);
    ~BaseFrameTextView();
    BaseFrameTextView(const BaseFrameTextView &) = delete;
    BaseFrameTextView &operator=(const BaseFrameTextView &) = delete;

    void setBaseFrame(BaseFrame *frame) { m_bf = frame; }
    BaseFrame *getBaseFrame() const { return m_bf; }

    // The frame's own editable flag (on only while an alignment changes)
    // and the view's editable flag, which stays on.
    void setEditable(bool editable) { m_isEditable = editable; }
    bool isEditable1() const { return m_isEditable; }
    void superSetEditable(bool editable) { m_superEditable = editable; }
    bool isEditable() const { return m_superEditable; }

    // A width or height below 1 is raised to 1.
    void setFrame(const QRectF &frame);
    QRectF frame() const { return m_frame; }

    const std::shared_ptr<TextContainer> &textContainer() const { return m_container; }
    // Puts container in place of the view's container in its layout manager.
    void replaceTextContainer(std::shared_ptr<TextContainer> container);
    const std::shared_ptr<LayoutManager> &layoutManager() const { return m_layoutManager; }
    std::shared_ptr<AttributedString> textStorage() const;
    // Moves the view's container into another layout manager at index
    // (appended when index is past the end); the view then shows that
    // manager's text.
    void moveToLayoutManager(const std::shared_ptr<LayoutManager> &manager, int index);

    QSizeF textContainerInset() const { return m_inset; }
    void setTextContainerInset(const QSizeF &inset) { m_inset = inset; }
    bool tracksSize() const { return m_tracksSize; }
    void setTracksSize(bool on) { m_tracksSize = on; }
    bool allowsUndo() const { return m_allowsUndo; }
    void setAllowsUndo(bool on) { m_allowsUndo = on; }
    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool on) { m_drawsBackground = on; }

    // What typing into an empty text would give it.
    const TextAttributes &typingAttributes() const { return m_typingAttributes; }
    void setTypingAttributes(const TextAttributes &attributes) { m_typingAttributes = attributes; }
    qint64 selectionLocation() const { return 0; }

    // The alignment of the first paragraph (natural for an empty text or a
    // text without a paragraph style), and the alignment of every paragraph.
    ParagraphStyle::Alignment alignment() const;
    void setAlignment(ParagraphStyle::Alignment alignment);

private:
    BaseFrameTextView() = default;
    void detachContainer();

    BaseFrame *m_bf = nullptr; // back reference
    bool m_isEditable = false;
    bool m_superEditable = true;
    QRectF m_frame;
    std::shared_ptr<TextContainer> m_container;
    std::shared_ptr<LayoutManager> m_layoutManager;
    QSizeF m_inset;
    bool m_tracksSize = false;
    bool m_allowsUndo = true;
    bool m_drawsBackground = true;
    TextAttributes m_typingAttributes;
};

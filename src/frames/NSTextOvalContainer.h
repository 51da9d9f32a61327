#pragma once

#include "TextContainer.h"

#include <memory>

class BaseFrame;

// The container of oval text: each line is as long as the perimeter of the
// ellipse inside the frame at the line's depth, so the text can be set
// along concentric ellipses.
class NSTextOvalContainer : public TextContainer {
public:
    static std::shared_ptr<NSTextOvalContainer> initWithContainerSize(const QSizeF &size);
    explicit NSTextOvalContainer(const QSizeF &size);

    // Keeps the frame (not owned) and takes its bounds; all zero for null.
    void setBaseFrame(BaseFrame *frame);
    BaseFrame *getBaseFrame() const { return m_object; }
    QRectF rect() const { return m_rect; }

    QRectF lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remainingRect) const override;
    bool isSimpleRectangularTextContainer() const override { return false; }

private:
    QRectF m_rect;
    BaseFrame *m_object = nullptr; // back reference
};

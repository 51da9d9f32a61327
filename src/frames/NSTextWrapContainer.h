#pragma once

#include "MyBezierPath.h"
#include "OverlayPath.h"
#include "TextContainer.h"

#include <QList>
#include <QPointF>

#include <memory>
#include <optional>

class BaseFrame;

// The text container of a rectangular text frame: lines flow inside the
// frame's rectangle (less the insert margin) but not over the outlines of
// the frames that cause text wrap. The region open to text is rebuilt from
// the obstacles before each drawing.
class NSTextWrapContainer : public TextContainer {
public:
    static std::shared_ptr<NSTextWrapContainer> initWithContainerSize(const QSizeF &size);
    explicit NSTextWrapContainer(const QSizeF &size);

    // Keeps the frame (not owned) and takes the origin of its bounds.
    void setBaseFrame(BaseFrame *frame);
    BaseFrame *getBaseFrame() const { return m_object; }
    QPointF origin() const { return m_origin; }

    // Rebuilds the region from the obstacles, the frame's bounds and the
    // insert margin; nothing for a null list, nor when all of these and the
    // origin are as the region was last built from, so that the text keeps
    // its layout.
    void setAroundBezierPaths(const std::optional<QList<OverlayPath>> &paths, const QRectF &bound, float margin);
    // The region open to text, in container coordinates.
    const MyBezierPath::Ptr &path() const { return m_path; }

    // The outline grown by space on every side; an outline without area
    // grows into a band around it.
    static MyBezierPath::Ptr getInflatedPath(const MyBezierPath &path, float space);
    // The area closed to text by an obstacle in a container mode (the
    // run-around mode + 1); an empty path for an unknown mode.
    MyBezierPath::Ptr getRunaroundPath(const MyBezierPath::Ptr &path, qint64 mode) const;

    QRectF lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remainingRect) const override;
    bool isSimpleRectangularTextContainer() const override { return false; }

private:
    QRectF frameBounds() const;
    bool builtFrom(const QList<OverlayPath> &paths, const QRectF &bound, float margin) const;

    MyBezierPath::Ptr m_path;
    std::optional<QList<OverlayPath>> m_pathArray;
    QPointF m_origin;
    // What the region was last built from: the obstacles' outlines as they
    // were then, the bounds, margin and origin.
    QList<std::optional<BezierPath>> m_builtOutlines;
    QRectF m_builtBound;
    float m_builtMargin = 0;
    QPointF m_builtOrigin;
    BaseFrame *m_object = nullptr; // back reference
};

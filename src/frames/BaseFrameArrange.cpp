/*
 * Aligns or evenly spreads the direct sub-frames of a frame, finds the centre they share, brings
 * the pictures they show into the parent's image store and tests frames for snapping. Alignment
 * unites the transformed bounds of the sub-frames and moves each one relative to that union or to
 * a given point, with updateFramePathUndo called before and after the moves inside one undo
 * grouping. Snapping goes down the tree to the frames without sub-frames, which report through
 * shared reference parameters.
 */
#include "BaseFrame.h"

#include "FrameHost.h"
#include "FrameImageStore.h"
#include "QarUtils.h"
#include "UndoGrouping.h"

#include <algorithm>

// ---- Aligning ---------------------------------------------------------------------------

namespace {
// Where mode puts a frame with transformed bounds f, given the bounds of all
// the frames and the centre point (modes 1 to 6, 13 and 14).
QPointF alignedOrigin(qint32 mode, const QRectF &f, const QRectF &all, const QPointF &center)
{
    // Starts from the present corner, so the axis a mode does not name stays put and an unlisted
    // mode moves nothing.
    QPointF origin = f.topLeft();
    switch (mode) {
    case 1:
        origin.setX(all.left());
        break;
    case 2:
        // Makes the right edges meet: with a union ending at 100, a frame 30 wide gets x = 70.
        origin.setX(all.right() - f.width());
        break;
    case 3:
        origin.setY(all.top());
        break;
    case 4:
        origin.setY(all.bottom() - f.height());
        break;
    case 5:
        origin.setY(all.center().y() - f.height() * 0.5);
        break;
    case 6:
        origin.setX(all.center().x() - f.width() * 0.5);
        break;
    case 13:
        origin.setY(float(center.y()) - f.height() * 0.5);
        break;
    case 14:
        origin.setX(float(center.x()) - f.width() * 0.5);
        break;
    default:
        break;
    }
    return origin;
}
} // namespace

void BaseFrame::alignSubFrames(qint32 mode, const QPointF &center)
{
    const QString actionName = QStringLiteral("Align Objects");
    const UndoGrouping group(undoManager());
    updateFramePathUndo(actionName);
    QRectF all;
    for (const Ptr &sub : std::as_const(m_sub_frames))
        all = all.isNull() ? sub->getFrameBoundsTranformed(false) : all.united(sub->getFrameBoundsTranformed(false));
    if (mode >= 7 && mode <= 10) {
        // Spreading along one axis: the outermost frames stay; 7 and 8 make
        // the gaps between neighbours equal, 9 and 10 the steps between
        // their origins.
        const bool horizontal = mode == 7 || mode == 9;
        QList<Ptr> order = m_sub_frames;
        const auto start = [horizontal](const Ptr &frame) {
            const QRectF f = frame->getFrameBoundsTranformed(false);
            return horizontal ? f.x() : f.y();
        };
        const auto extent = [horizontal](const Ptr &frame) {
            const QRectF f = frame->getFrameBoundsTranformed(false);
            return horizontal ? f.width() : f.height();
        };
        // Sorts a copy, because m_sub_frames also sets the order in which draw paints. Frames that
        // start at the same place keep that order.
        std::stable_sort(order.begin(), order.end(), [&](const Ptr &a, const Ptr &b) { return start(a) < start(b); });
        const qsizetype n = order.size();
        // With two frames both ends stay, so nothing is left to spread. The test also keeps n - 1
        // from being zero below.
        if (n >= 3) {
            double sum = 0;
            for (const Ptr &frame : std::as_const(order))
                sum += extent(frame);
            const double first = start(order.first());
            // Widths 10, 20 and 30 in a union 100 wide leave 40 for two gaps, so gap is 20 and the
            // frames start at 0, 30 and 70. Overlapping frames can make it negative.
            const double gap = ((horizontal ? all.width() : all.height()) - sum) / double(n - 1);
            // With first and last starts of 0 and 70, three frames get a step of 35 and start at
            // 0, 35 and 70, whatever their widths.
            const double step = (start(order.last()) - first) / double(n - 1);
            double cursor = first;
            for (qsizetype i = 0; i < n; ++i) {
                const QRectF f = order.at(i)->getFrameBoundsTranformed(false);
                const double at = mode <= 8 ? cursor : first + step * double(i);
                cursor += extent(order.at(i)) + gap;
                if (horizontal)
                    order.at(i)->moveTo(float(at), float(f.y()));
                else
                    order.at(i)->moveTo(float(f.x()), float(at));
            }
        }
    } else {
        for (const Ptr &sub : std::as_const(m_sub_frames)) {
            const QRectF f = sub->getFrameBoundsTranformed(false);
            const QPointF origin = alignedOrigin(mode, f, all, center);
            if (origin != f.topLeft())
                sub->moveTo(float(origin.x()), float(origin.y()));
        }
    }
    updateFramePathUndo(actionName);
}

QPointF BaseFrame::getSubFrameBoundsCenter() const
{
    if (m_sub_frames.size() == 1)
        return m_sub_frames.first()->getFrameBoundsCenter();
    if (!m_sub_frames.isEmpty())
        return getSubFrameBoundsTransformed().center();
    return getFrameBoundsCenter();
}

// ---- Pictures of pasted frames ------------------------------------------------------------

void BaseFrame::updateSubFramesImages(const FrameImageStore *store)
{
    if (!store || m_sub_frames.isEmpty())
        return;
    const QList<double> ids = getSubFrameImageIDArray();
    FrameImageStore *own = m_parent ? m_parent->imageStore() : nullptr;
    // When both stores are the same one, the pictures are already where they belong.
    if (!own || own == store)
        return;
    for (const double id : ids) {
        if (store->hasImage(id))
            own->addOnlyImage(*store, id);
    }
}

// ---- Snapping -------------------------------------------------------------------------------

bool BaseFrame::snapFrame(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                          float &offsetXY) const
{
    if (m_sub_frames.isEmpty())
        return QarUtils::isSnapRect(getFrameBoundsTranformed(true), true, isX, posXY, delta, newPosXY, minXY, maxXY,
                                    offsetXY);
    bool snapped = false;
    // The call stands before the ||, so every sub-frame is tested even after a hit, and a later
    // one works on what earlier ones left in the reference parameters.
    for (const Ptr &sub : m_sub_frames)
        snapped = sub->snapFrame(isX, posXY, delta, newPosXY, minXY, maxXY, offsetXY) || snapped;
    return snapped;
}

bool BaseFrame::snapCenterFrame(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                                float &offsetXY) const
{
    if (m_sub_frames.isEmpty()) {
        const QRectF bounds = getFrameBoundsTranformed(true);
        // A rectangle of no size reduces the frame to its centre point, so its edges play no part
        // in this test.
        const QRectF center(bounds.x() + bounds.width() * 0.5, bounds.y() + bounds.height() * 0.5, 0, 0);
        return QarUtils::isSnapRect(center, false, isX, posXY, delta, newPosXY, minXY, maxXY, offsetXY);
    }
    bool snapped = false;
    for (const Ptr &sub : m_sub_frames)
        snapped = sub->snapCenterFrame(isX, posXY, delta, newPosXY, minXY, maxXY, offsetXY) || snapped;
    return snapped;
}

/*
 * Gives frame tests a host that lives in memory. A frame passed to add() learns its host first,
 * then enters the list that gives it its index, and last joins the selection, so edits made
 * through either reach the same undo manager. Calls about views and pictures do nothing or return
 * empty values. makeFrame() and makeGroup() build frames that belong to no host until a test sets
 * a parent.
 */
#pragma once

#include "BaseFrame.h"
#include "FrameHost.h"
#include "UndoManager.h"

// A design item stand-in: an undo manager (or none, as for a library
// document), a frame list and a selection frame.
class FrameHostDouble : public FrameHost {
public:
    explicit FrameHostDouble(bool withUndo = true)
    {
        if (withUndo) {
            m_undo = std::make_unique<UndoManager>();
            // With grouping by event off, two edits made in one test stay two undo steps.
            m_undo->setGroupsByEvent(false);
        }
        selection = BaseFrame::frameFromPathByType(nullptr, BaseFrame::Selection, 0);
        selection->setParent(this);
    }

    UndoManager *undoManager() const override { return m_undo.get(); }
    BaseFrame *getSelectedFrame() const override { return selection.get(); }
    qint64 getFrameIndex(const BaseFrame *frame) const override
    {
        for (qsizetype i = 0; i < frames.size(); ++i) {
            if (frames[i].get() == frame)
                return i;
        }
        // A member inside a group is not found, as only the top-level list is searched.
        return BaseFrame::kNone;
    }
    bool isLayerVisible(double) const override { return true; }
    float zoomCoefficient() const override { return 1; }
    QList<OverlayPath> getOverPathsForTextFrame(const BaseFrame &) const override { return {}; }
    std::optional<QString> imagePathByID(double) const override { return std::nullopt; }
    std::optional<QString> imageCategory(double) const override { return std::nullopt; }
    std::optional<QString> imageSubCategory(double) const override { return std::nullopt; }
    QSizeF imageSizeByID(double) const override { return {}; }
    double addPathImage(const QString &) override { return 0; }
    void refreshWorkView() override {}
    void refreshInfo() override {}
    void markChanged() override {}

    // Adds a frame to the list and selects it.
    BaseFrame::Ptr add(const BaseFrame::Ptr &frame)
    {
        frame->setParent(this);
        frames.append(frame);
        // The frame must know its host before the selection takes it in.
        selection->addSubFrame(frame);
        return frame;
    }

    QList<BaseFrame::Ptr> frames;
    BaseFrame::Ptr selection;

private:
    // Declared last, so it is destroyed before the selection and the frames.
    std::unique_ptr<UndoManager> m_undo;
};

inline BaseFrame::Ptr makeFrame(qint32 type, const QRectF &rect = QRectF(0, 0, 100, 50))
{
    const auto path = MyBezierPath::bezierPathWithRect(rect);
    return BaseFrame::frameFromPathByType(path.get(), type, 0);
}

inline BaseFrame::Ptr makeGroup(const QList<BaseFrame::Ptr> &members)
{
    auto group = makeFrame(BaseFrame::Group);
    for (const auto &member : members)
        group->addSubFrame(member);
    return group;
}

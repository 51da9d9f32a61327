/*
 * Gives frames their barcode parameters and fits path and resizing flags to the symbology.
 * makeBarcodeFrame starts from fresh parameters, while applyBarInfo takes given ones, registers
 * one undo step and goes on to the sub-frames; both call updateBarcodeFrameBound for a nonzero
 * symbology. Undo works on snapshots: collectStates copies what a change alters, and restoreStates
 * swaps such a set with the present one, which serves undo and redo alike.
 */
#include "BaseFrame.h"

#include "FrameHost.h"
#include "TBarInfo.h"
#include "UndoManager.h"

namespace {
const QString kApplyBarcodeAction = QStringLiteral("Set Barcode");

// What a parameter change alters on one barcode frame.
struct BarcodeFrameState {
    BaseFrame::Ptr frame;
    std::optional<TBarInfo> info;
    bool resizable = false;
    bool fixAspectRatio = false;
    MyBezierPath::Ptr path;
};

using BarcodeFrameStates = QList<BarcodeFrameState>;

void collectStates(BaseFrame &frame, qint64 depth, BarcodeFrameStates &out)
{
    if (frame.isBarcodeFrameType()) {
        // An undo step could not keep a frame alive that no shared_ptr owns, so such a frame is
        // left out.
        if (BaseFrame::Ptr kept = frame.weak_from_this().lock()) {
            BarcodeFrameState state;
            state.frame = kept;
            if (frame.barInfo())
                state.info = *frame.barInfo();
            state.resizable = frame.isResizable1();
            state.fixAspectRatio = frame.isFixAspectRatio1();
            // Copied, so that the snapshot does not depend on the frame's own path object.
            state.path = frame.framePath() ? frame.framePath()->copyWithZone() : nullptr;
            out.append(state);
        }
    }
    if (depth <= 0)
        return;
    for (const BaseFrame::Ptr &sub : frame.subFrames())
        collectStates(*sub, depth - 1, out);
}

BarcodeFrameStates currentStates(const BarcodeFrameStates &of)
{
    BarcodeFrameStates now;
    // Depth 0 takes just the listed frames and not their sub-frames, so the opposite step stays
    // within the same set.
    for (const BarcodeFrameState &state : of)
        collectStates(*state.frame, 0, now);
    return now;
}

// Puts the states back and registers the step that returns to the states
// they replace (the redo while undoing).
void restoreStates(const BaseFrame::Ptr &target, const BarcodeFrameStates &states, const QString &actionName)
{
    if (UndoManager *undo = target->undoManager(); undo && undo->isUndoRegistrationEnabled()) {
        // Has to be read before the loop below overwrites these values.
        const BarcodeFrameStates replaced = currentStates(states);
        undo->registerUndoWithTarget(target.get(), [target, replaced, actionName] {
            restoreStates(target, replaced, actionName);
        });
        undo->setActionName(actionName);
    }
    for (const BarcodeFrameState &state : states) {
        BaseFrame &frame = *state.frame;
        frame.setBarInfo(state.info ? &*state.info : nullptr);
        frame.setResizable1(state.resizable);
        frame.setFixAspectRatio1(state.fixAspectRatio);
        frame.setFramePath1(state.path.get());
        frame.resetKnob();
        frame.setImageInvalid(true);
        frame.setFrameChanged(true);
        frame.setFrameContentChanged(true);
    }
}
} // namespace

qint64 BaseFrame::getBarcodeType() const
{
    return m_bi ? m_bi->type() : 0;
}

void BaseFrame::makeBarcodeFrame(qint64 symbology)
{
    TBarInfo info = TBarInfo::initWithData();
    info.setType(symbology);
    m_bi = std::make_shared<TBarInfo>(info);
    m_biStored.reset();
    // Symbology 0 leaves the path and the resizing flags as they were.
    if (symbology == 0)
        return;
    if (symbology == TBarInfo::QRCode) {
        m_fixAspectRatio = true;
        m_isResizable = true;
    } else {
        m_isResizable = false;
    }
    updateBarcodeFrameBound();
}

void BaseFrame::applyBarInfo(const TBarInfo *info)
{
    // The panel's edits are undoable: one step restores the parameters,
    // size and resizing flags of every barcode frame this call reaches.
    UndoManager *undo = undoManager();
    if (undo && undo->isUndoRegistrationEnabled()) {
        BarcodeFrameStates former;
        collectStates(*this, kRecurseLevel, former);
        const Ptr target = weak_from_this().lock();
        if (!former.isEmpty() && target) {
            const QString actionName = undoName(kApplyBarcodeAction);
            undo->registerUndoWithTarget(this, [target, former, actionName] {
                restoreStates(target, former, actionName);
            });
            undo->setActionName(actionName);
        }
    }

    if (isBarcodeFrameType()) {
        // A frame handed its own parameter object keeps it, along with m_biStored. Any other
        // object is copied, so the frame does not share it with the caller.
        if (info != m_bi.get()) {
            m_bi = info ? std::make_shared<TBarInfo>(info->copyWithZone()) : nullptr;
            m_biStored.reset();
        }
        // Starts from freely resizable, which is where symbology 0 stays. A QR code then gets a
        // fixed aspect ratio, and any other symbology loses resizing.
        m_fixAspectRatio = false;
        m_isResizable = true;
        const qint64 symbology = getBarcodeType();
        if (symbology != 0) {
            if (symbology == TBarInfo::QRCode)
                m_fixAspectRatio = true;
            else
                m_isResizable = false;
            updateBarcodeFrameBound();
        }
    }
    setImageInvalid(true);
    setFrameChanged(true);
    setFrameContentChanged(true);

    m_recurseLevel = kRecurseLevel;
    // Undo registration is off during this pass, so the sub-frames add no steps of their own.
    setRecurseData([info](BaseFrame &frame) { frame.applyBarInfo(info); });
}

void BaseFrame::updateBarcodeFrameBound()
{
    if (!m_bi)
        return;
    m_bi->calcRect();
    const QRectF bounds = m_framePath ? m_framePath->bounds() : QRectF();
    QSizeF size;
    if (m_bi->type() == TBarInfo::QRCode) {
        // A QR code becomes a square on the present width: bounds of 80 by 50 turn into 80 by 80.
        size = QSizeF(bounds.width(), bounds.width());
        m_fixAspectRatio = true;
        m_isResizable = true;
    } else {
        const ShortRect &r = m_bi->BarRect();
        // Other symbologies dictate their size, whatever the frame had: edges at 10 and 110 give a
        // width of 100. The top left corner stays where it was.
        size = QSizeF(double(r.right) - r.left, double(r.bottom) - r.top);
        m_isResizable = false;
    }
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF(bounds.topLeft(), size));
    setFramePath1(path.get());
    resetKnob();
    setFramePathChanged(true);
}

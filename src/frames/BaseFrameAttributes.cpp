/*
 * Reads and writes frame attributes so that a call on a frame can also cover its sub-frames. A
 * getter hands its own value, a way of comparing and a value for mixed answers to effectiveValue.
 * An undoable setter prepares its inverse while the old values are still in place; changeAttribute
 * then registers that inverse, stores the new value and, where asked, passes the setter on through
 * setRecurseData. Undo registration is off during that pass, so the inverse made at the top has to
 * restore the sub-frames too.
 */
#include "BaseFrame.h"

#include "FrameContentHooks.h"
#include "FrameHost.h"
#include "TBarInfo.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

#include <cstdio>
#include <cstdlib>

namespace {
const QString kUndoTable = QStringLiteral("UNDOTABLE");

// A float as "%.2f" or "%.6f" gives it, read back.
float roundTrip(float value, const char *format)
{
    // The largest float has 39 digits before the point; with a sign, the point, six decimals and
    // the terminator that makes 48 characters, so 64 hold any finite value.
    char text[64];
    std::snprintf(text, sizeof text, format, double(value));
    return std::strtof(text, nullptr);
}
} // namespace

// ---- Comparison of the sub-frames' answers ----------------------------------------

namespace FrameCompare {
bool equal(qint32 a, qint32 b, BaseFrame::RecurseCompare)
{
    return a == b;
}

bool equal(qint64 a, qint64 b, BaseFrame::RecurseCompare)
{
    return a == b;
}

bool equal(float a, float b, BaseFrame::RecurseCompare type)
{
    if (type == BaseFrame::RecurseCompare::Float2)
        return roundTrip(a, "%.2f") == roundTrip(b, "%.2f");
    return a == b;
}

// Double6 narrows to float before rounding, so large values lose digits first: 16777216 and
// 16777217 count as equal. The other modes compare the doubles exactly.
bool equal(double a, double b, BaseFrame::RecurseCompare type)
{
    if (type == BaseFrame::RecurseCompare::Double6)
        return roundTrip(float(a), "%.6f") == roundTrip(float(b), "%.6f");
    return a == b;
}

bool equal(bool a, bool b, BaseFrame::RecurseCompare)
{
    return a == b;
}

bool equal(const QString &a, const QString &b, BaseFrame::RecurseCompare)
{
    return a == b;
}

// Colours compare by value: two equal colours are never "mixed".
bool equal(const std::optional<MyColor> &a, const std::optional<MyColor> &b, BaseFrame::RecurseCompare)
{
    return a == b;
}

bool equal(const MyColor &a, const MyColor &b, BaseFrame::RecurseCompare)
{
    return a.isEqualTo(b);
}
} // namespace FrameCompare

// ---- Passing calls and the undo pattern ----------------------------------------

qint64 BaseFrame::setRecurseData(const std::function<void(BaseFrame &)> &setter)
{
    // The result is -1 when no depth is left, 0 when there are no sub-frames, else the number of
    // sub-frames called.
    if (m_recurseLevel < 1)
        return -1;
    if (m_sub_frames.isEmpty())
        return 0;
    // The copy holds on to the sub-frames and keeps the loop valid should a setter change
    // m_sub_frames.
    const QList<Ptr> subs = m_sub_frames;
    withoutUndoRegistration([this, &subs, &setter] {
        for (const Ptr &sub : subs) {
            // Each sub-frame gets one level less, but setters that go through changeAttribute with
            // a pass set their level to kRecurseLevel again.
            sub->m_recurseLevel = m_recurseLevel - 1;
            setter(*sub);
        }
    });
    m_recurseLevel = 0;
    return subs.size();
}

void BaseFrame::withoutUndoRegistration(const std::function<void()> &call)
{
    UndoManager *undo = undoManager();
    if (undo)
        undo->disableUndoRegistration();
    call();
    if (undo)
        undo->enableUndoRegistration();
}

QString BaseFrame::undoName(const QString &key)
{
    const auto &lookup = FrameContentHooks::shared().localizedUndoName;
    const QString name = lookup ? lookup(kUndoTable, key) : QString();
    return name.isEmpty() ? key : name;
}

std::function<void()> BaseFrame::inverseCall(const std::function<void(BaseFrame &)> &call)
{
    // The undo step keeps the frame alive, so undoing can bring back a
    // frame that was deleted meanwhile.
    std::shared_ptr<BaseFrame> keep = weak_from_this().lock();
    // For a frame that no shared_ptr owns, keep is empty and the call still goes through this raw
    // pointer, so such a frame has to outlive the undo step.
    BaseFrame *self = this;
    return [keep, self, call] { call(*self); };
}

// Walks the frame and its sub-frames at once and asks remember for a closure that puts back each
// frame's present value, so it has to run before the new value is stored. setBarcodeColor meets
// this by calling it as an argument of changeAttribute. A null result means that no step is to be
// registered.
std::function<void()> BaseFrame::subtreeUndo(const QString &actionKey,
                                             const std::function<Restore(const BaseFrame &)> &remember,
                                             const std::function<void(BaseFrame &)> &redo)
{
    UndoManager *undo = undoManager();
    if (m_frameType == Selection || !undo || !undo->isUndoRegistrationEnabled())
        return nullptr; // nothing would be registered
    struct Former {
        Ptr keep; // undo steps keep what they bring back alive
        BaseFrame *frame = nullptr;
        Restore restore;
    };
    QList<Former> former;
    std::function<void(BaseFrame &)> collect = [&former, &remember, &collect](BaseFrame &f) {
        // An empty Restore leaves this frame out, but its sub-frames are still visited.
        if (Restore restore = remember(f))
            former.append({f.weak_from_this().lock(), &f, std::move(restore)});
        for (const Ptr &sub : std::as_const(f.m_sub_frames))
            collect(*sub);
    };
    collect(*this);
    return inverseCall([former, actionKey, redo](BaseFrame &frame) {
        for (const Former &f : former)
            f.restore(*f.frame);
        // Once the old values are back, the setter with the new value is handed on for the
        // opposite step.
        frame.registerFrameUndo(actionKey, redo);
    });
}

void BaseFrame::markChanged(BaseFrame &frame)
{
    frame.m_isChanged = true;
}

// The invalid image flag makes drawImage render the picture again instead of showing the rendering
// it holds.
void BaseFrame::markImageChanged(BaseFrame &frame)
{
    frame.m_isImageInvalid = true;
    frame.m_isPowerTextInvalid = true;
    frame.m_isChanged = true;
    frame.m_isContentChanged = true;
}

// Does the common work of a setter in a fixed order: register the inverse, store, pass on. An
// empty inverse registers nothing, and an empty pass keeps the change to this frame. As store runs
// before this returns, callers can capture their arguments by reference in it.
void BaseFrame::changeAttribute(const QString &actionKey, const std::function<void()> &inverse,
                                const std::function<void()> &store, const std::function<void(BaseFrame &)> &pass,
                                bool raiseChanged)
{
    UndoManager *undo = undoManager();
    const bool selection = m_frameType == Selection;
    {
        const UndoGrouping group(undo, selection);
        if (undo && !selection && inverse && undo->isUndoRegistrationEnabled()) {
            undo->registerUndoWithTarget(this, inverse);
            undo->setActionName(undoName(actionKey));
        }
        store();
        if (pass) {
            m_recurseLevel = kRecurseLevel;
            setRecurseData(pass);
        }
    }
    if (raiseChanged)
        m_isChanged = true;
}

void BaseFrame::correctSubFramesParentUndo()
{
    correctSubFramesParent();
    if (UndoManager *undo = undoManager(); undo && undo->isUndoRegistrationEnabled()) {
        // The step holds no former parents: undoing runs this same method again, on the sub-frames
        // the frame has at that moment.
        undo->registerUndoWithTarget(this, inverseCall([](BaseFrame &frame) { frame.correctSubFramesParentUndo(); }));
        undo->setActionName(undoName(QStringLiteral("Frames Parent")));
    }
}

void BaseFrame::setFrameAttributes(const std::optional<PlistDictionary> &attributes)
{
    // Copied before the change. Undoing calls this setter with the copy, which in turn registers
    // the way back.
    const std::optional<PlistDictionary> former = m_attributes;
    changeAttribute(
        QStringLiteral("Set Attributes"),
        inverseCall([former](BaseFrame &frame) { frame.setFrameAttributes(former); }),
        [this, &attributes] { m_attributes = attributes; }, nullptr, false);
}

// ---- Flags ------------------------------------------------------------------------

bool BaseFrame::isFramePinned() const
{
    return effectiveValue(&BaseFrame::isFramePinned, m_framePinned, RecurseCompare::Byte, true);
}

void BaseFrame::setFramePinned(bool pinned)
{
    // Pinning registers no undo step and does not raise the changed flag here; the value just goes
    // down the tree.
    m_framePinned = pinned;
    m_recurseLevel = kRecurseLevel;
    setRecurseData([pinned](BaseFrame &frame) { frame.setFramePinned(pinned); });
}

bool BaseFrame::isLocked() const
{
    return effectiveValue(&BaseFrame::isLocked, m_isLocked, RecurseCompare::Byte, true);
}

void BaseFrame::setLocked(bool locked)
{
    const QString key = QStringLiteral("Set Locked");
    const auto apply = [locked](BaseFrame &frame) { frame.setLocked(locked); };
    changeAttribute(key, fieldUndo(key, &BaseFrame::m_isLocked, apply, markChanged),
                    [this, locked] { m_isLocked = locked; }, apply, true);
}

bool BaseFrame::isVisible() const
{
    return effectiveValue(&BaseFrame::isVisible, m_isVisible, RecurseCompare::Byte, true);
}

void BaseFrame::setVisible(bool visible)
{
    const QString key = QStringLiteral("Set Visible");
    const auto apply = [visible](BaseFrame &frame) { frame.setVisible(visible); };
    changeAttribute(key, fieldUndo(key, &BaseFrame::m_isVisible, apply, markChanged),
                    [this, visible] { m_isVisible = visible; }, apply, true);
}

void BaseFrame::setTemplate(bool isTemplate)
{
    const QString key = QStringLiteral("Set As Template");
    const auto apply = [isTemplate](BaseFrame &frame) { frame.setTemplate(isTemplate); };
    changeAttribute(key, fieldUndo(key, &BaseFrame::m_isTemplate, apply),
                    [this, isTemplate] { m_isTemplate = isTemplate; }, apply, false);
}

void BaseFrame::setEditingPath(bool editing)
{
    // While this is set, drawGuide leaves out the solid box around a selected shape or barcode.
    m_isEditingPath = editing;
    m_recurseLevel = kRecurseLevel;
    setRecurseData([editing](BaseFrame &frame) { frame.setEditingPath(editing); });
    resetKnob();
}

// ---- Roles --------------------------------------------------------------------------

qint64 BaseFrame::getTextType() const
{
    qint64 own = 0;
    if (isTextFrameType()) {
        own = m_textType;
    } else if (isBarcodeFrameType()) {
        // A barcode frame answers 100 plus its symbology: symbology 3 gives 103, and a frame
        // without parameters gives 100.
        own = 100 + getBarcodeType();
    }
    return effectiveValue(&BaseFrame::getTextType, own, RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setTextType(qint64 role)
{
    const QString key = QStringLiteral("Text Type");
    const auto apply = [role](BaseFrame &frame) { frame.setTextType(role); };
    changeAttribute(
        key, fieldUndo(key, &BaseFrame::m_textType, apply),
        [this, role] {
            // Frames of other kinds keep their value but still pass the role on, so a container
            // can reach the text frames inside it.
            if (isTextFrameType())
                m_textType = role;
        },
        apply, false);
}

qint64 BaseFrame::getImageType() const
{
    const qint64 own = isBezierFrameType() ? m_imageType : 0;
    return effectiveValue(&BaseFrame::getImageType, own, RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setImageType(qint64 role)
{
    const QString key = QStringLiteral("Set Image Type");
    const auto apply = [role](BaseFrame &frame) { frame.setImageType(role); };
    changeAttribute(
        key, fieldUndo(key, &BaseFrame::m_imageType, apply, markChanged),
        [this, role] {
            if (isBezierFrameType())
                m_imageType = role;
        },
        apply, true);
}

// ---- Barcode colour ---------------------------------------------------------------

MyColor BaseFrame::getBarcodeColor1() const
{
    if (m_bi)
        return m_bi->color();
    return MyColor::colorWithDeviceRed(0, 0, 0, 1);
}

MyColor BaseFrame::getBarcodeColor() const
{
    return effectiveValue(&BaseFrame::getBarcodeColor1, getBarcodeColor1(), RecurseCompare::Object,
                          MyColor::mixedColor());
}

void BaseFrame::setBarcodeColor(const MyColor &color)
{
    const QString key = QStringLiteral("Set Barcode Color");
    // Holds the colour by value, because the undo step keeps this call after the setter has
    // returned. The store lambda below can use a reference, as it runs at once.
    const auto apply = [color](BaseFrame &frame) { frame.setBarcodeColor(color); };
    // Only frames with barcode parameters hold a colour to put back.
    const auto remember = [](const BaseFrame &frame) -> Restore {
        if (!frame.m_bi)
            return nullptr;
        return [former = frame.m_bi->color()](BaseFrame &f) {
            // The parameters may have been taken away since the colour was remembered, for example
            // by setBarInfo with null.
            if (f.m_bi)
                f.m_bi->setColor(former);
            f.m_isChanged = true;
        };
    };
    changeAttribute(
        key, subtreeUndo(key, remember, apply),
        [this, &color] {
            if (m_bi)
                m_bi->setColor(color);
        },
        apply, true);
}

void BaseFrame::setBarInfo(const TBarInfo *info)
{
    // The frame gets its own copy, and null removes the parameters. Unlike applyBarInfo, this
    // neither registers undo nor touches the path or the resizing flags.
    m_bi = info ? std::make_shared<TBarInfo>(info->copyWithZone()) : nullptr;
}

// ---- Line width and colour (the pattern every style attribute follows) -------------

float BaseFrame::getLineWidth() const
{
    return effectiveValue(&BaseFrame::getLineWidth, m_lineWidth, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setLineWidth(float width)
{
    changeStyle(
        QStringLiteral("Set Line Width"), [this, width] { m_lineWidth = width; },
        [width](BaseFrame &frame) { frame.setLineWidth(width); });
}

std::optional<MyColor> BaseFrame::getLineColor() const
{
    return effectiveValue(&BaseFrame::getLineColor, m_lineColor, RecurseCompare::Object,
                          std::optional<MyColor>(MyColor::mixedColor()));
}

void BaseFrame::setLineColor(const std::optional<MyColor> &color)
{
    // An empty colour is stored as such, and drawLine then falls back to black.
    changeStyle(
        QStringLiteral("Set Line Color"), [this, &color] { m_lineColor = color; },
        [color](BaseFrame &frame) { frame.setLineColor(color); });
}

/*
 * Turns, flips and reshapes frames, and keeps their aspect, resizing and deletion flags. A
 * selection holding exactly one sub-frame hands a rotation on to it; otherwise the frame's own
 * angle changes. Undoable attribute setters read the former value, then give changeAttribute an
 * inverse, a lambda that stores the value here and one that repeats the call on another frame.
 * Stepped tool rotation keeps its base angle in a file-level variable shared by three methods.
 * Shape setters store a number, then rebuild the outline from the stored numbers.
 */
#include "BaseFrame.h"

#include "DocPref.h"
#include "ModifierFlags.h"
#include "PathShapes.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 kQRCode = 25;
constexpr float kToolStepWithShift = 45.0f;
constexpr double kSmallestShape = 4.0;

// The angle a stepped rotate gesture started from; one for the program.
float s_toolBaseAngle = BaseFrame::kMixedFloat;

// A NaN fails the comparisons in std::clamp and would pass through it, so non-finite input is
// sorted out first. With limits 0 and 1 and fallback 0.3, 1.4 gives 1, while NaN and infinity give
// 0.3.
float clampedOr(float value, float low, float high, float fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}
} // namespace

// ---- Rotation ---------------------------------------------------------------------------

void BaseFrame::setRotation(float angle)
{
    if (isLocked())
        return;
    const bool selection = m_frameType == Selection;
    const UndoGrouping group(undoManager(), selection);
    if (selection && m_sub_frames.size() == 1) {
        BaseFrame &only = *m_sub_frames.first();
        const float former = only.m_angle;
        registerFrameUndo(QStringLiteral("Rotate Frame"), [former](BaseFrame &frame) { frame.setRotation(former); });
        only.setRotation1(angle);
        resetTransform1();
    } else {
        const float former = m_angle;
        registerFrameUndo(QStringLiteral("Rotate Frame"), [former](BaseFrame &frame) { frame.setRotation(former); });
        // fmod drops whole turns and keeps the sign: 450 becomes 90, -450 becomes -90 and 360
        // becomes 0.
        m_angle = std::fmod(angle, 360.0f);
    }
    if (selection)
        resetKnob();
    m_isChanged = true;
}

void BaseFrame::addRotation(float delta)
{
    if (isLocked())
        return;
    UndoManager *undo = undoManager();
    const bool selection = m_frameType == Selection;
    const UndoGrouping group(undo, selection);
    // The inverse is the opposite turn, not a remembered angle: a turn of 15 is undone by one of
    // -15.
    registerFrameUndo(QStringLiteral("Rotate Frame"), [delta](BaseFrame &frame) { frame.addRotation(-delta); });
    if (selection && m_sub_frames.size() == 1) {
        // The step registered above undoes the sub-frame's turn as well.
        withoutUndoRegistration([this, delta] { m_sub_frames.first()->addRotation(delta); });
    } else {
        addRotation1(delta);
    }
    if (selection)
        resetKnob();
    m_isChanged = true;
}

// A stepped turn is worked out from a0 and the base angle, so rounding does not add up from call
// to call; a free turn just adds ac - ap.
void BaseFrame::addToolRotation(float a0, float ap, float ac, quint32 modifierFlags)
{
    BaseFrame *target = m_frameType == Selection && m_sub_frames.size() == 1 ? m_sub_frames.first().get() : this;
    const bool shift = (modifierFlags & ModifierFlags::Shift) != 0;
    const float preference = DocPref::getDocPref()->angleDiscrete();
    const float step = shift ? kToolStepWithShift : preference;
    // A step of 0 would divide by zero below, so it means a free turn. Shift forces 45-degree
    // steps even where isRotationDiscrete is false.
    const bool stepped = step != 0 && (shift || (preference != kMixedFloat && isRotationDiscrete()));
    if (stepped) {
        // The base is also read when it holds the marker, so a gesture that turns to stepping
        // midway still gets one.
        if (ap == a0 || s_toolBaseAngle == kMixedFloat)
            s_toolBaseAngle = target->m_angle;
        // With a0 10, ac 50, base 30 and step 45 the wanted angle is 70; 70 / 45 is about 1.56,
        // rounds to 2 and gives 90. The result is a multiple of the step, not the base plus
        // multiples of it.
        target->setRotation1(std::round((ac - a0 + s_toolBaseAngle) / step) * step);
    } else {
        target->addRotation1(ac - ap);
    }
    resetKnob();
    m_isChanged = true;
}

void BaseFrame::resetToolRotationBase()
{
    s_toolBaseAngle = kMixedFloat;
}

// Must pick its target by the same test as addToolRotation, or the base would come from another
// frame than the one being turned.
void BaseFrame::beginToolRotation() const
{
    const BaseFrame *target = m_frameType == Selection && m_sub_frames.size() == 1 ? m_sub_frames.first().get() : this;
    s_toolBaseAngle = target->m_angle;
}

// Recurses through the sub-frames, so an empty optional clears the centre in the whole subtree.
void BaseFrame::setRotationCenter(const std::optional<QPointF> &center)
{
    m_rotationCenter = center;
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->setRotationCenter(center);
}

float BaseFrame::getRotationDiscrete() const
{
    return effectiveValue(&BaseFrame::getRotationDiscrete, m_angleDiscrete, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setRotationDiscrete1(float step)
{
    // Drops whole half turns and keeps the sign: 200 becomes 20, 180 becomes 0 and -190 becomes
    // -10.
    m_angleDiscrete = std::fmod(step, 180.0f);
}

void BaseFrame::setRotationDiscrete(float step)
{
    const float former = m_angleDiscrete;
    changeAttribute(
        QStringLiteral("Set Rotation"), inverseCall([former](BaseFrame &frame) { frame.setRotationDiscrete(former); }),
        [this, step] { setRotationDiscrete1(step); }, [step](BaseFrame &frame) { frame.setRotationDiscrete(step); },
        true);
}

bool BaseFrame::isRotationDiscrete() const
{
    return effectiveValue(&BaseFrame::isRotationDiscrete, m_isAngleDiscrete, RecurseCompare::Byte, false);
}

void BaseFrame::setIsRotationDiscrete(bool on)
{
    const bool former = m_isAngleDiscrete;
    changeAttribute(
        QStringLiteral("Set Rotation Discrete"),
        inverseCall([former](BaseFrame &frame) { frame.setIsRotationDiscrete(former); }),
        [this, on] { m_isAngleDiscrete = on; }, [on](BaseFrame &frame) { frame.setIsRotationDiscrete(on); }, true);
}

// ---- Aspect, resizing and deleting --------------------------------------------------------

bool BaseFrame::isQRCodeFrame() const
{
    return m_frameType == Barcode && getBarcodeType() == kQRCode;
}

bool BaseFrame::isFixAspectRatio() const
{
    return effectiveValue(&BaseFrame::isFixAspectRatio, m_fixAspectRatio, RecurseCompare::Byte, true)
           || isQRCodeFrame();
}

void BaseFrame::setFixAspectRatio(bool on)
{
    const bool former = m_fixAspectRatio;
    // Switching the flag off on a QR code frame still stores true, in line with isFixAspectRatio,
    // which reports true for such a frame whatever is stored.
    changeAttribute(
        QStringLiteral("Set Fix Aspect Ratio"),
        inverseCall([former](BaseFrame &frame) { frame.setFixAspectRatio(former); }),
        [this, on] { m_fixAspectRatio = on || isQRCodeFrame(); },
        [on](BaseFrame &frame) { frame.setFixAspectRatio(on); }, true);
}

bool BaseFrame::isResizable() const
{
    if (m_frameType == Barcode && !isQRCodeFrame())
        return false;
    return effectiveValue(&BaseFrame::isResizable, m_isResizable, RecurseCompare::Byte, false);
}

void BaseFrame::setResizable(bool on)
{
    // The barcode test narrows this frame's own flag alone. Sub-frames get the caller's value, and
    // each applies the test to itself.
    m_isResizable = on && !(m_frameType == Barcode && !isQRCodeFrame());
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->setResizable(on);
}

bool BaseFrame::isDeleted() const
{
    return effectiveValue(&BaseFrame::isDeleted, m_isDeleted, RecurseCompare::Byte, false);
}

void BaseFrame::setDeleted(bool on)
{
    m_isDeleted = on;
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->setDeleted(on);
}

// ---- Flips -----------------------------------------------------------------------------------

float BaseFrame::getFlipH() const
{
    return effectiveValue(&BaseFrame::getFlipH, m_flipH, RecurseCompare::Float2, kMixedFloat);
}

float BaseFrame::getFlipV() const
{
    return effectiveValue(&BaseFrame::getFlipV, m_flipV, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFlipH(float flip)
{
    setFlip(&BaseFrame::m_flipH, &BaseFrame::setFlipH, QStringLiteral("Set Flip Horizontal"), flip);
}

void BaseFrame::setFlipV(float flip)
{
    setFlip(&BaseFrame::m_flipV, &BaseFrame::setFlipV, QStringLiteral("Set Flip Vertical"), flip);
}

// Serves both axes. The field and the setter must belong to the same axis, since undo goes through
// the setter to bring back what was read from the field.
void BaseFrame::setFlip(float BaseFrame::*field, void (BaseFrame::*setter)(float), const QString &actionName,
                        float flip)
{
    const float former = this->*field;
    changeAttribute(
        actionName, inverseCall([former, setter](BaseFrame &frame) { (frame.*setter)(former); }),
        [this, field, flip] {
            if (m_frameType != Selection)
                this->*field = flip;
            resetKnob();
        },
        [flip, setter](BaseFrame &frame) { (frame.*setter)(flip); }, true);
}

// ---- Shape parameters -----------------------------------------------------------------------

float BaseFrame::shapeParameter(int index) const
{
    // Differing sub-frames answer the last one's value, not a mixed marker.
    float data = getShapeParameter1(index);
    // A frame with sub-frames never answers its own parameter; in nested groups the recursion ends
    // at the last leaf of the last group.
    if (m_sub_frames.isEmpty())
        return data;
    for (const Ptr &sub : m_sub_frames)
        data = sub->shapeParameter(index);
    return data;
}

void BaseFrame::setShapeParameter(int index, float value, const QString &actionKey)
{
    UndoManager *undo = undoManager();
    // An empty key, as setShapeSecondCurve passes, borrows the undo manager's current action name;
    // without a manager it stays empty. The lambdas keep the original actionKey, so a later call
    // looks the name up afresh.
    const QString key = actionKey.isEmpty() && undo ? undo->undoActionName() : actionKey;
    changeAttribute(
        key,
        geometryUndo(key,
                     [index, value, actionKey](BaseFrame &frame) { frame.setShapeParameter(index, value, actionKey); }),
        [this, index, value] {
            // Has to come first, because setShapeFramePath builds the outline from the stored
            // fields.
            setShapeParameter1(index, value);
            setShapeFramePath();
        },
        [index, value, actionKey](BaseFrame &frame) { frame.setShapeParameter(index, value, actionKey); }, true);
}

float BaseFrame::getShapeRoundCoef() const { return shapeParameter(0); }
float BaseFrame::getShapeFirstCurve() const { return shapeParameter(1); }
float BaseFrame::getShapeSecondCurve() const { return shapeParameter(2); }
float BaseFrame::getShapeInner() const { return shapeParameter(3); }
float BaseFrame::getShapePeaks() const { return shapeParameter(4); }
float BaseFrame::getShapeEvenCoef() const { return shapeParameter(5); }
float BaseFrame::getShapeOddCoef() const { return shapeParameter(6); }

void BaseFrame::setShapeRoundCoef(float value) { setShapeParameter(0, value, QStringLiteral("Set Shape RoundCoef")); }
void BaseFrame::setShapeFirstCurve(float value) { setShapeParameter(1, value, QStringLiteral("Set Shape FirstCurve")); }
void BaseFrame::setShapeSecondCurve(float value) { setShapeParameter(2, value, QString()); }
void BaseFrame::setShapeInner(float value) { setShapeParameter(3, value, QStringLiteral("Set Shape Inner")); }
void BaseFrame::setShapePeaks(float value) { setShapeParameter(4, value, QStringLiteral("Set Shape Peaks")); }
void BaseFrame::setShapeEvenCoef(float value) { setShapeParameter(5, value, QStringLiteral("Set Shape Even Coef")); }
void BaseFrame::setShapeOddCoef(float value) { setShapeParameter(6, value, QStringLiteral("Set Shape Odd Coef")); }

void BaseFrame::setShapeFramePath()
{
    if (!m_framePath || m_framePath->testclass() || (m_frameType != RoundRectangle && m_frameType != Bezier))
        return;
    const QRectF bounds = getFrameBounds();
    if (bounds.width() < kSmallestShape || bounds.height() < kSmallestShape)
        return;
    // The stored parameters are kept as given; the shape is built from them
    // brought into range, so that no value leaves the frame without a path.
    MyBezierPath::Ptr shape;
    if (m_frameType == Bezier) {
        // Peaks become whole before the range applies: 7.8 gives 7, 1.9 is cut to 1 and raised to
        // 2, and NaN gives 5.
        const float peaks = clampedOr(std::trunc(m_shapePeaks), 2.0f, float(PathShapes::maxStarPeaks), 5.0f);
        shape = MyBezierPath::makeStarInRect(bounds, clampedOr(m_shapeInner, 0, 1, 0.5f), qint32(peaks),
                                             clampedOr(m_shapeEvenCoef, -1, 1, 0), clampedOr(m_shapeOddCoef, -1, 1, 0));
    } else {
        shape = MyBezierPath::makeRoundRect(bounds, clampedOr(m_shapeRoundCoef, 0, 1, 0.3f),
                                            clampedOr(m_shapeFirstCurve, -1, 1, 1),
                                            clampedOr(m_shapeSecondCurve, -1, 1, 1));
    }
    // A failed construction leaves the former outline in place.
    if (!shape || shape->testclass())
        return;
    setFramePath1(shape.get());
    resetKnob();
}

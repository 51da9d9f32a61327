/*
 * Reads and changes the fill, line and shadow style of frames. Getters go mostly through
 * effectiveValue, with a mixed marker as the fallback. Most setters call changeStyle, which has
 * styleUndo copy the style of the whole subtree before the new value is stored, then hands both to
 * changeAttribute. The setters that switch fill, line or shadow on differ: they take the undo copy
 * themselves, then fill in a missing colour and its companions from the selected frame or a
 * default, and then store.
 */
#include "BaseFrame.h"

#include "FrameHost.h"
#include "UndoManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Wraps the marker in an optional, so that it has the same type as the colour fields it stands in
// for.
std::optional<MyColor> mixedColorValue()
{
    return MyColor::mixedColor();
}

// A colour's alpha as a percentage; 100 without a colour.
float opacityOf(const std::optional<MyColor> &color)
{
    return color ? color->alphaComponent() * 100.0f : 100.0f;
}

// Alpha × 100 as "%.2f" shows it, read back.
float shownOpacity(float alpha)
{
    // Rounding through text makes alphas equal when they look equal at two decimals: 0.5 and
    // 0.50001 both read "50.00" and come back as 50. Both calls use the same C locale, so the
    // decimal separator agrees.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", double(alpha) * 100.0);
    return std::strtof(text, nullptr);
}

std::optional<MyColor> withOpacity(const std::optional<MyColor> &color, float opacity)
{
    if (!color)
        return color;
    return color->colorWithAlphaComponent(opacity / 100.0f);
}

} // namespace

// ---- Undo of a style change ---------------------------------------------------------

std::function<void()> BaseFrame::styleUndo(const QString &actionKey, const std::function<void(BaseFrame &)> &redo)
{
    // The whole style of the frame and of its sub-frames at every depth:
    // passing the former own value down again would give every member the
    // container's value, and switching a style on also takes over colours.
    struct Style {
        // The order of these members must match the brace list in remember, which fills them by
        // position. Two neighbours of the same type could be swapped there without a compile
        // error. A new style field needs a place in the struct, in that list and in the restoring
        // lambda.
        qint64 fill = 0, fillType = 0, line = 0, linePattern = 0, shadow = 0;
        std::optional<MyColor> fillColor, lineColor, shadowColor;
        QList<GradientColor> gradient;
        float fillAngle = 0, fillCenterX = 0, fillCenterY = 0, lineWidth = 0;
        float shadowDistance = 0, shadowAngle = 0, shadowBlur = 0;
    };
    const auto remember = [](const BaseFrame &f) -> Restore {
        const Style s{f.m_fill, f.m_fillType, f.m_line, f.m_linePattern, f.m_shadow,
                      f.m_fillColor, f.m_lineColor, f.m_shadowColor, f.m_fillGradient,
                      f.m_fillAngle, f.m_fillCenterX, f.m_fillCenterY, f.m_lineWidth,
                      f.m_shadowDistance, f.m_shadowAngle, f.m_shadowBlur};
        // Captures the values, not the frame they came from; the frame to restore is passed in
        // when undo runs. In a subtree each frame thus needs its own remembered set.
        return [s](BaseFrame &f) {
            // Writes the fields directly instead of calling the setters, which would register undo
            // steps, pass values down to sub-frames and might take over colours again. The invalid
            // marks the setters would have set must therefore be set here.
            f.m_fill = s.fill, f.m_fillType = s.fillType, f.m_line = s.line, f.m_linePattern = s.linePattern;
            f.m_shadow = s.shadow, f.m_fillColor = s.fillColor, f.m_lineColor = s.lineColor;
            f.m_shadowColor = s.shadowColor, f.m_fillGradient = s.gradient, f.m_fillAngle = s.fillAngle;
            f.m_fillCenterX = s.fillCenterX, f.m_fillCenterY = s.fillCenterY, f.m_lineWidth = s.lineWidth;
            f.m_shadowDistance = s.shadowDistance, f.m_shadowAngle = s.shadowAngle, f.m_shadowBlur = s.shadowBlur;
            f.setImageInvalid(true);
            f.setPowerTextInvalid(true);
            f.m_isChanged = true;
        };
    };
    return subtreeUndo(actionKey, remember, redo);
}

void BaseFrame::changeStyle(const QString &actionKey, const std::function<void()> &store,
                            const std::function<void(BaseFrame &)> &apply, bool undoable)
{
    // The undo argument is evaluated before changeAttribute is entered, so it holds the style from
    // before the store lambda runs. With undoable false a null inverse is passed.
    changeAttribute(actionKey, undoable ? styleUndo(actionKey, apply) : nullptr, store, apply, true);
}

// ---- Fill ------------------------------------------------------------------------

qint64 BaseFrame::getFill() const
{
    return effectiveValue(&BaseFrame::getFill, getFill1(), RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setFill(qint64 fill)
{
    // The marker stands for differing values and must not be stored as a fill.
    if (fill == kMixedInteger)
        return;
    // Taken before the remembered style is taken over, so that undoing
    // gives that back too.
    const QString key = QStringLiteral("Fill Color Mode");
    const auto inverse = styleUndo(key, [fill](BaseFrame &frame) { frame.setFill(fill); });
    // Takes over a style only when the fill is switched on and no colour has been set yet. Since a
    // colour is certain to be there afterwards, switching the fill off and on again keeps the
    // frame's own style.
    if (fill != 0 && !m_fillColor) {
        if (BaseFrame *last = m_parent ? m_parent->getSelectedFrame() : nullptr; last && last != this) {
            // The selected frame may have no colour itself. Its fill type, gradient, angle and
            // centre are taken over even so, and the colour becomes opaque white below.
            if (last->m_fillColor)
                m_fillColor = *last->m_fillColor;
            m_fillType = last->m_fillType;
            // Reaches the sub-frames too; the step registered above undoes it.
            withoutUndoRegistration([this, last] { setFillGradient(last->m_fillGradient); });
            m_fillAngle = last->m_fillAngle;
            m_fillCenterX = last->m_fillCenterX;
            m_fillCenterY = last->m_fillCenterY;
        }
        if (!m_fillColor)
            m_fillColor = MyColor::colorWithDeviceRed(1, 1, 1, 1);
    }
    // Goes to changeAttribute directly, because changeStyle would take its undo copy only now,
    // with the taken-over colour already in it.
    changeAttribute(
        key, inverse,
        [this, fill] {
            m_fill = fill;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [fill](BaseFrame &frame) { frame.setFill(fill); }, true);
}

qint64 BaseFrame::getFillType() const
{
    return effectiveValue(&BaseFrame::getFillType, m_fillType, RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setFillType(qint64 type)
{
    if (type == kMixedInteger)
        return;
    changeStyle(
        QStringLiteral("Fill Type"), [this, type] {
            m_fillType = type;
            // A type above 0 gets initial stops if the frame has none; stops that are already
            // there stay.
            if (type > 0 && m_fillGradient.isEmpty())
                initGradient();
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [type](BaseFrame &frame) { frame.setFillType(type); });
}

std::optional<MyColor> BaseFrame::getFrameFillColor() const
{
    return effectiveValue(&BaseFrame::getFrameFillColor, m_fillColor, RecurseCompare::Object, mixedColorValue());
}

void BaseFrame::setFrameFillColor(const std::optional<MyColor> &color)
{
    // The store lambda borrows the colour by reference, so it has to run before this call returns.
    // The second lambda also serves as redo and can run much later, so it holds its own copy.
    changeStyle(
        QStringLiteral("Set Fill Color"), [this, &color] {
            m_fillColor = color;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [color](BaseFrame &frame) { frame.setFrameFillColor(color); });
}

QList<GradientColor> BaseFrame::getFillGradient() const
{
    // A selection of one answers with its sub-frame's stops. With several sub-frames the frame's
    // own list is returned, without comparing the members.
    if (m_frameType == Selection && m_sub_frames.size() == 1)
        return m_sub_frames.first()->getFillGradient1();
    return m_fillGradient;
}

void BaseFrame::setFillGradient(const QList<GradientColor> &stops)
{
    changeStyle(
        QStringLiteral("Fill Gradient"), [this, &stops] {
            m_fillGradient = stops; // the stops are values: a deep copy
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [stops](BaseFrame &frame) { frame.setFillGradient(stops); });
}

float BaseFrame::getFillOpacity1() const
{
    return opacityOf(m_fillColor);
}

float BaseFrame::getFillOpacity() const
{
    // Compares percentages instead of colours, so red and blue at alpha 0.5 both count as 50, and
    // a frame without a fill colour counts as 100.
    return effectiveValue(&BaseFrame::getFillOpacity1, getFillOpacity1(), RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFillOpacity(float opacity)
{
    // A selection's own colour is left alone, and a frame without a colour is not given one just
    // to carry an opacity.
    const bool store = m_fillColor && m_frameType != Selection;
    // When no frame reached has a fill colour there is nothing to bring back, so changeStyle is
    // told to leave out the undo step.
    const bool anyColour = anyFrameWhere([](const BaseFrame &frame) { return bool(frame.m_fillColor); });
    changeStyle(
        QStringLiteral("Fill Type"), [this, store, opacity] {
            if (store)
                m_fillColor = withOpacity(m_fillColor, opacity);
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [opacity](BaseFrame &frame) { frame.setFillOpacity(opacity); }, anyColour);
}

float BaseFrame::getFillOpacityGradient1() const
{
    if (m_fillGradient.isEmpty())
        return 100.0f;
    std::optional<float> common;
    for (const GradientColor &stop : m_fillGradient) {
        // A stop without a colour counts as opaque, that is 100. Stops at 0.5 and 0.5001 show as
        // 50.00 and 50.01, so they already make the result mixed.
        const float value = shownOpacity(stop.color() ? stop.color()->alphaComponent() : 1.0f);
        if (common && *common != value)
            return kMixedFloat;
        common = value;
    }
    // The list is not empty at this point, so the loop has run at least once and common holds a
    // value.
    return *common;
}

float BaseFrame::getFillOpacityGradient() const
{
    return effectiveValue(&BaseFrame::getFillOpacityGradient1, getFillOpacityGradient1(), RecurseCompare::Float2,
                          kMixedFloat);
}

void BaseFrame::setFillOpacityGradient(float opacity)
{
    // Undoing brings back every stop of every frame it reached, each with
    // its own former opacity.
    const bool anyStops = anyFrameWhere([](const BaseFrame &frame) { return !frame.m_fillGradient.isEmpty(); });
    const QString key = QStringLiteral("Fill Opacity");
    changeStyle(
        key, [this, opacity] {
            // Iterating by non-const reference makes the QList detach, so the copy held for undo
            // keeps its former stops. Stops without a colour are passed over; the others keep
            // their hue and get the new alpha, 40 giving 0.4.
            for (GradientColor &stop : m_fillGradient) {
                if (stop.color())
                    stop.setColor(stop.color()->colorWithAlphaComponent(opacity / 100.0f));
            }
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [opacity](BaseFrame &frame) { frame.setFillOpacityGradient(opacity); }, anyStops);
}

float BaseFrame::getFillAngle() const
{
    return effectiveValue(&BaseFrame::getFillAngle, m_fillAngle, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFillAngle(float angle)
{
    changeStyle(
        QStringLiteral("Fill Angle"), [this, angle] {
            // Kept as given: unlike the frame's rotation, the angle is not reduced to one turn.
            m_fillAngle = angle;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [angle](BaseFrame &frame) { frame.setFillAngle(angle); });
}

float BaseFrame::getFillCenterX() const
{
    return effectiveValue(&BaseFrame::getFillCenterX, m_fillCenterX, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFillCenterX(float x)
{
    changeStyle(
        QStringLiteral("Fill CenterX"), [this, x] {
            m_fillCenterX = x;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [x](BaseFrame &frame) { frame.setFillCenterX(x); });
}

float BaseFrame::getFillCenterY() const
{
    return effectiveValue(&BaseFrame::getFillCenterY, m_fillCenterY, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFillCenterY(float y)
{
    changeStyle(
        QStringLiteral("Fill CenterY"), [this, y] {
            m_fillCenterY = y;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [y](BaseFrame &frame) { frame.setFillCenterY(y); });
}

// ---- Line ------------------------------------------------------------------------

qint64 BaseFrame::getLine() const
{
    return effectiveValue(&BaseFrame::getLine, m_line, RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setLine(qint64 line)
{
    // Taken before the remembered style is taken over, so that undoing
    // gives that back too.
    const auto inverse = styleUndo(QStringLiteral("Set Line"), [line](BaseFrame &frame) { frame.setLine(line); });
    // A missing line colour is the sign that the line has not been styled yet. One that is already
    // set prevents the take-over, so the frame's own width and pattern survive as well.
    if (line != 0 && !m_lineColor) {
        if (BaseFrame *last = m_parent ? m_parent->getSelectedFrame() : nullptr; last && last != this) {
            // With a selected frame to copy from, value_or settles the colour here, black if that
            // frame has none. The default further down then serves the case of no other selected
            // frame.
            m_lineColor = last->m_lineColor.value_or(MyColor::colorWithDeviceRed(0, 0, 0, 1));
            m_lineWidth = last->m_lineWidth;
            m_linePattern = last->m_linePattern;
        }
        if (!m_lineColor)
            m_lineColor = MyColor::colorWithDeviceRed(0, 0, 0, 1);
    }
    changeAttribute(
        QStringLiteral("Set Line"), inverse,
        [this, line] { m_line = line; }, [line](BaseFrame &frame) { frame.setLine(line); }, true);
}

qint64 BaseFrame::getLinePattern() const
{
    return effectiveValue(&BaseFrame::getLinePattern, m_linePattern, RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setLinePattern(qint64 pattern)
{
    changeStyle(
        QStringLiteral("Set Line Pattern"), [this, pattern] { m_linePattern = pattern; },
        [pattern](BaseFrame &frame) { frame.setLinePattern(pattern); });
}

float BaseFrame::getLineOpacity1() const
{
    return opacityOf(m_lineColor);
}

float BaseFrame::getLineOpacity() const
{
    return effectiveValue(&BaseFrame::getLineOpacity1, getLineOpacity1(), RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setLineOpacity(float opacity)
{
    // Worked out before the change is passed on, and for this frame alone; each frame that
    // setLineOpacity is called on decides for itself.
    const bool store = m_lineColor && m_frameType != Selection;
    const bool anyColour = anyFrameWhere([](const BaseFrame &frame) { return bool(frame.m_lineColor); });
    changeStyle(
        QStringLiteral("Stroke Opacity"), [this, store, opacity] {
            if (store)
                m_lineColor = withOpacity(m_lineColor, opacity);
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [opacity](BaseFrame &frame) { frame.setLineOpacity(opacity); }, anyColour);
}

// ---- Shadow ----------------------------------------------------------------------

qint64 BaseFrame::getFrameShadow() const
{
    return effectiveValue(&BaseFrame::getFrameShadow, m_shadow, RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setFrameShadow(qint64 shadow)
{
    if (shadow == kMixedInteger)
        return;
    // Taken before the remembered style is taken over, so that undoing
    // gives that back too.
    const QString key = QStringLiteral("Set Shadow");
    // Without this order, undo would switch the shadow off but leave the borrowed colour,
    // distance, angle and blur behind.
    const auto inverse = styleUndo(key, [shadow](BaseFrame &frame) { frame.setFrameShadow(shadow); });
    if (shadow != 0 && !m_shadowColor) {
        if (BaseFrame *last = m_parent ? m_parent->getSelectedFrame() : nullptr; last && last != this) {
            // May copy an empty colour, in which case the half-transparent black below steps in
            // while the copied distance, angle and blur stay.
            m_shadowColor = last->m_shadowColor;
            m_shadowDistance = last->m_shadowDistance;
            m_shadowAngle = last->m_shadowAngle;
            m_shadowBlur = last->m_shadowBlur;
        }
        if (!m_shadowColor)
            m_shadowColor = MyColor::colorWithCalibratedRed(0, 0, 0, 0.5f);
    }
    changeAttribute(
        key, inverse,
        [this, shadow] {
            m_shadow = shadow;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [shadow](BaseFrame &frame) { frame.setFrameShadow(shadow); }, true);
    setImageInvalid(true);
}

float BaseFrame::getFrameShadowDistance() const
{
    return effectiveValue(&BaseFrame::getFrameShadowDistance, m_shadowDistance, RecurseCompare::Float2,
                          kMixedFloat);
}

void BaseFrame::setFrameShadowDistance(float distance)
{
    changeStyle(
        QStringLiteral("Set Shadow Distance"), [this, distance] { m_shadowDistance = distance; },
        [distance](BaseFrame &frame) { frame.setFrameShadowDistance(distance); });
}

std::optional<MyColor> BaseFrame::getFrameShadowColor() const
{
    return effectiveValue(&BaseFrame::getFrameShadowColor, m_shadowColor, RecurseCompare::Object,
                          mixedColorValue());
}

void BaseFrame::setFrameShadowColor(const std::optional<MyColor> &color)
{
    // As with the fill colour, the reference is good only during this call, while the lambda for
    // other frames and redo owns a copy.
    changeStyle(
        QStringLiteral("Set Shadow Color"), [this, &color] { m_shadowColor = color; },
        [color](BaseFrame &frame) { frame.setFrameShadowColor(color); });
}

float BaseFrame::getFrameShadowAngle() const
{
    return effectiveValue(&BaseFrame::getFrameShadowAngle, m_shadowAngle, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFrameShadowAngle(float angle)
{
    changeStyle(
        QStringLiteral("Set Shadow Angle"), [this, angle] { m_shadowAngle = angle; },
        [angle](BaseFrame &frame) { frame.setFrameShadowAngle(angle); });
}

float BaseFrame::getFrameShadowBlur() const
{
    return effectiveValue(&BaseFrame::getFrameShadowBlur, m_shadowBlur, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFrameShadowBlur(float blur)
{
    changeStyle(
        QStringLiteral("Set Shadow Blur"), [this, blur] { m_shadowBlur = blur; },
        [blur](BaseFrame &frame) { frame.setFrameShadowBlur(blur); });
}

float BaseFrame::getFrameShadowOpacity1() const
{
    return opacityOf(m_shadowColor);
}

float BaseFrame::getFrameShadowOpacity() const
{
    return effectiveValue(&BaseFrame::getFrameShadowOpacity1, getFrameShadowOpacity1(), RecurseCompare::Float2,
                          kMixedFloat);
}

void BaseFrame::setFrameShadowOpacity(float opacity)
{
    // An opacity of 50 turns into alpha 0.5, but only on a frame that has a shadow colour and is
    // not a selection.
    const bool store = m_shadowColor && m_frameType != Selection;
    // Looks beyond this frame: a selection stores nothing itself, yet needs an undo step as soon
    // as one frame it reaches has a shadow colour.
    const bool anyColour = anyFrameWhere([](const BaseFrame &frame) { return bool(frame.m_shadowColor); });
    changeStyle(
        QStringLiteral("Fill Type"), [this, store, opacity] {
            if (store)
                m_shadowColor = withOpacity(m_shadowColor, opacity);
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [opacity](BaseFrame &frame) { frame.setFrameShadowOpacity(opacity); }, anyColour);
}

#include "BaseFrame.h"

#include "FrameHost.h"
#include "UndoManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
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

// Every frame of a subtree with its own gradient stops, so that a change of
// the gradient opacity can be undone stop by stop.
struct GradientSnapshot {
    std::shared_ptr<BaseFrame> keep;
    BaseFrame *frame = nullptr;
    QList<GradientColor> stops;
};

void collectGradients(BaseFrame &frame, QList<GradientSnapshot> &out)
{
    out.append({frame.weak_from_this().lock(), &frame, frame.getFillGradient1()});
    for (const BaseFrame::Ptr &sub : frame.subFrames())
        collectGradients(*sub, out);
}
} // namespace

// ---- Fill ------------------------------------------------------------------------

qint64 BaseFrame::getFill() const
{
    return effectiveValue(&BaseFrame::getFill, getFill1(), RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setFill(qint64 fill)
{
    if (fill == kMixedInteger)
        return;
    if (fill != 0 && !m_fillColor) {
        if (BaseFrame *last = m_parent ? m_parent->getSelectedFrame() : nullptr; last && last != this) {
            if (last->m_fillColor)
                m_fillColor = *last->m_fillColor;
            m_fillType = last->m_fillType;
            setFillGradient(last->m_fillGradient);
            m_fillAngle = last->m_fillAngle;
            m_fillCenterX = last->m_fillCenterX;
            m_fillCenterY = last->m_fillCenterY;
        }
        if (!m_fillColor)
            m_fillColor = MyColor::colorWithDeviceRed(1, 1, 1, 1);
    }
    const qint64 former = m_fill;
    changeAttribute(
        QStringLiteral("Fill Color Mode"), inverseCall([former](BaseFrame &frame) { frame.setFill(former); }),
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
    const qint64 former = m_fillType;
    changeAttribute(
        QStringLiteral("Fill Type"), inverseCall([former](BaseFrame &frame) { frame.setFillType(former); }),
        [this, type] {
            m_fillType = type;
            if (type > 0 && m_fillGradient.isEmpty())
                initGradient();
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [type](BaseFrame &frame) { frame.setFillType(type); }, true);
}

std::optional<MyColor> BaseFrame::getFrameFillColor() const
{
    return effectiveValue(&BaseFrame::getFrameFillColor, m_fillColor, RecurseCompare::Object, mixedColorValue());
}

void BaseFrame::setFrameFillColor(const std::optional<MyColor> &color)
{
    const std::optional<MyColor> former = m_fillColor;
    changeAttribute(
        QStringLiteral("Set Fill Color"),
        inverseCall([former](BaseFrame &frame) { frame.setFrameFillColor(former); }),
        [this, &color] {
            m_fillColor = color;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [color](BaseFrame &frame) { frame.setFrameFillColor(color); }, true);
}

QList<GradientColor> BaseFrame::getFillGradient() const
{
    if (m_frameType == Selection && m_sub_frames.size() == 1)
        return m_sub_frames.first()->getFillGradient1();
    return m_fillGradient;
}

void BaseFrame::setFillGradient(const QList<GradientColor> &stops)
{
    const QList<GradientColor> former = m_fillGradient;
    changeAttribute(
        QStringLiteral("Fill Gradient"),
        inverseCall([former](BaseFrame &frame) { frame.setFillGradient(former); }),
        [this, &stops] {
            m_fillGradient = stops; // the stops are values: a deep copy
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [stops](BaseFrame &frame) { frame.setFillGradient(stops); }, true);
}

float BaseFrame::getFillOpacity1() const
{
    return opacityOf(m_fillColor);
}

float BaseFrame::getFillOpacity() const
{
    return effectiveValue(&BaseFrame::getFillOpacity1, getFillOpacity1(), RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFillOpacity(float opacity)
{
    const bool store = m_fillColor && m_frameType != Selection;
    const float former = getFillOpacity1();
    changeAttribute(
        QStringLiteral("Fill Type"),
        store ? inverseCall([former](BaseFrame &frame) { frame.setFillOpacity(former); }) : nullptr,
        [this, store, opacity] {
            if (store)
                m_fillColor = withOpacity(m_fillColor, opacity);
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [opacity](BaseFrame &frame) { frame.setFillOpacity(opacity); }, true);
}

float BaseFrame::getFillOpacityGradient1() const
{
    if (m_fillGradient.isEmpty())
        return 100.0f;
    std::optional<float> common;
    for (const GradientColor &stop : m_fillGradient) {
        const float value = shownOpacity(stop.color() ? stop.color()->alphaComponent() : 1.0f);
        if (common && *common != value)
            return kMixedFloat;
        common = value;
    }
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
    std::function<void()> inverse;
    if (!m_fillGradient.isEmpty() && m_frameType != Selection) {
        QList<GradientSnapshot> former;
        collectGradients(*this, former);
        inverse = inverseCall([former, opacity](BaseFrame &frame) {
            frame.changeAttribute(
                QStringLiteral("Fill Opacity"),
                frame.inverseCall([opacity](BaseFrame &again) { again.setFillOpacityGradient(opacity); }),
                [&former] {
                    for (const GradientSnapshot &entry : former) {
                        entry.frame->setFillGradient1(entry.stops);
                        entry.frame->setImageInvalid(true);
                        entry.frame->setPowerTextInvalid(true);
                    }
                },
                nullptr, true);
        });
    }
    changeAttribute(
        QStringLiteral("Fill Opacity"), inverse,
        [this, opacity] {
            for (GradientColor &stop : m_fillGradient) {
                if (stop.color())
                    stop.setColor(stop.color()->colorWithAlphaComponent(opacity / 100.0f));
            }
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [opacity](BaseFrame &frame) { frame.setFillOpacityGradient(opacity); }, true);
}

float BaseFrame::getFillAngle() const
{
    return effectiveValue(&BaseFrame::getFillAngle, m_fillAngle, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFillAngle(float angle)
{
    const float former = m_fillAngle;
    changeAttribute(
        QStringLiteral("Fill Angle"), inverseCall([former](BaseFrame &frame) { frame.setFillAngle(former); }),
        [this, angle] {
            m_fillAngle = angle;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [angle](BaseFrame &frame) { frame.setFillAngle(angle); }, true);
}

float BaseFrame::getFillCenterX() const
{
    return effectiveValue(&BaseFrame::getFillCenterX, m_fillCenterX, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFillCenterX(float x)
{
    const float former = m_fillCenterX;
    changeAttribute(
        QStringLiteral("Fill CenterX"), inverseCall([former](BaseFrame &frame) { frame.setFillCenterX(former); }),
        [this, x] {
            m_fillCenterX = x;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [x](BaseFrame &frame) { frame.setFillCenterX(x); }, true);
}

float BaseFrame::getFillCenterY() const
{
    return effectiveValue(&BaseFrame::getFillCenterY, m_fillCenterY, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFillCenterY(float y)
{
    const float former = m_fillCenterY;
    changeAttribute(
        QStringLiteral("Fill CenterY"), inverseCall([former](BaseFrame &frame) { frame.setFillCenterY(former); }),
        [this, y] {
            m_fillCenterY = y;
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [y](BaseFrame &frame) { frame.setFillCenterY(y); }, true);
}

// ---- Line ------------------------------------------------------------------------

qint64 BaseFrame::getLine() const
{
    return effectiveValue(&BaseFrame::getLine, m_line, RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setLine(qint64 line)
{
    if (line != 0 && !m_lineColor) {
        if (BaseFrame *last = m_parent ? m_parent->getSelectedFrame() : nullptr; last && last != this) {
            m_lineColor = last->m_lineColor.value_or(MyColor::colorWithDeviceRed(0, 0, 0, 1));
            m_lineWidth = last->m_lineWidth;
            m_linePattern = last->m_linePattern;
        }
        if (!m_lineColor)
            m_lineColor = MyColor::colorWithDeviceRed(0, 0, 0, 1);
    }
    const qint64 former = m_line;
    changeAttribute(
        QStringLiteral("Set Line"), inverseCall([former](BaseFrame &frame) { frame.setLine(former); }),
        [this, line] { m_line = line; }, [line](BaseFrame &frame) { frame.setLine(line); }, true);
}

qint64 BaseFrame::getLinePattern() const
{
    return effectiveValue(&BaseFrame::getLinePattern, m_linePattern, RecurseCompare::Int64, kMixedInteger);
}

void BaseFrame::setLinePattern(qint64 pattern)
{
    const qint64 former = m_linePattern;
    changeAttribute(
        QStringLiteral("Set Line Pattern"),
        inverseCall([former](BaseFrame &frame) { frame.setLinePattern(former); }),
        [this, pattern] { m_linePattern = pattern; }, [pattern](BaseFrame &frame) { frame.setLinePattern(pattern); },
        true);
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
    const bool store = m_lineColor && m_frameType != Selection;
    const float former = getLineOpacity1();
    changeAttribute(
        QStringLiteral("Stroke Opacity"),
        store ? inverseCall([former](BaseFrame &frame) { frame.setLineOpacity(former); }) : nullptr,
        [this, store, opacity] {
            if (store)
                m_lineColor = withOpacity(m_lineColor, opacity);
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [opacity](BaseFrame &frame) { frame.setLineOpacity(opacity); }, true);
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
    if (shadow != 0 && !m_shadowColor) {
        if (BaseFrame *last = m_parent ? m_parent->getSelectedFrame() : nullptr; last && last != this) {
            m_shadowColor = last->m_shadowColor;
            m_shadowDistance = last->m_shadowDistance;
            m_shadowAngle = last->m_shadowAngle;
            m_shadowBlur = last->m_shadowBlur;
        }
        if (!m_shadowColor)
            m_shadowColor = MyColor::colorWithCalibratedRed(0, 0, 0, 0.5f);
    }
    const qint64 former = m_shadow;
    changeAttribute(
        QStringLiteral("Set Shadow"), inverseCall([former](BaseFrame &frame) { frame.setFrameShadow(former); }),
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
    const float former = m_shadowDistance;
    changeAttribute(
        QStringLiteral("Set Shadow Distance"),
        inverseCall([former](BaseFrame &frame) { frame.setFrameShadowDistance(former); }),
        [this, distance] { m_shadowDistance = distance; },
        [distance](BaseFrame &frame) { frame.setFrameShadowDistance(distance); }, true);
}

std::optional<MyColor> BaseFrame::getFrameShadowColor() const
{
    return effectiveValue(&BaseFrame::getFrameShadowColor, m_shadowColor, RecurseCompare::Object,
                          mixedColorValue());
}

void BaseFrame::setFrameShadowColor(const std::optional<MyColor> &color)
{
    const std::optional<MyColor> former = m_shadowColor;
    changeAttribute(
        QStringLiteral("Set Shadow Color"),
        inverseCall([former](BaseFrame &frame) { frame.setFrameShadowColor(former); }),
        [this, &color] { m_shadowColor = color; }, [color](BaseFrame &frame) { frame.setFrameShadowColor(color); },
        true);
}

float BaseFrame::getFrameShadowAngle() const
{
    return effectiveValue(&BaseFrame::getFrameShadowAngle, m_shadowAngle, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFrameShadowAngle(float angle)
{
    const float former = m_shadowAngle;
    changeAttribute(
        QStringLiteral("Set Shadow Angle"),
        inverseCall([former](BaseFrame &frame) { frame.setFrameShadowAngle(former); }),
        [this, angle] { m_shadowAngle = angle; }, [angle](BaseFrame &frame) { frame.setFrameShadowAngle(angle); },
        true);
}

float BaseFrame::getFrameShadowBlur() const
{
    return effectiveValue(&BaseFrame::getFrameShadowBlur, m_shadowBlur, RecurseCompare::Float2, kMixedFloat);
}

void BaseFrame::setFrameShadowBlur(float blur)
{
    const float former = m_shadowBlur;
    changeAttribute(
        QStringLiteral("Set Shadow Blur"),
        inverseCall([former](BaseFrame &frame) { frame.setFrameShadowBlur(former); }),
        [this, blur] { m_shadowBlur = blur; }, [blur](BaseFrame &frame) { frame.setFrameShadowBlur(blur); }, true);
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
    const bool store = m_shadowColor && m_frameType != Selection;
    const float former = getFrameShadowOpacity1();
    changeAttribute(
        QStringLiteral("Fill Type"),
        store ? inverseCall([former](BaseFrame &frame) { frame.setFrameShadowOpacity(former); }) : nullptr,
        [this, store, opacity] {
            if (store)
                m_shadowColor = withOpacity(m_shadowColor, opacity);
            setImageInvalid(true);
            setPowerTextInvalid(true);
        },
        [opacity](BaseFrame &frame) { frame.setFrameShadowOpacity(opacity); }, true);
}

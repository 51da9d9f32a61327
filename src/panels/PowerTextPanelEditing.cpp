// Editing the current style and applying it to the frame.
#include "PowerTextPanel.h"

#include "BaseColoredCheckBox.h"
#include "BaseFrame.h"
#include "MyCircleSliderView.h"
#include "MyColor.h"
#include "MySliderCell.h"
#include "NotificationCenter.h"
#include "PowerTextGradientEditor.h"
#include "PowerTextPreview.h"
#include "QarUtils.h"
#include "RightToolbarColorView.h"
#include "RightToolbarDashedPopup.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTextField.h"
#include "Stepper.h"
#include "UndoManager.h"

#include <cmath>
#include <optional>

namespace PowerTextPanelEditing {
// The style keeps the outline width at twice the number the controls show: 7 on the slider is
// stored as 14. Both the slider path and the typed path multiply by this, so they have to stay in
// step.
constexpr double kWidthStored = 2;
// Opacities and centres are shown as percentages and stored as fractions, so 40 becomes 0.4. Being
// a double, it also keeps the division of an int slider value from truncating to 0.
constexpr double kStoredPercent = 100;
constexpr float kFullTurn = 360;

// Reads a number the user typed, ignoring spaces around it. Empty text, text that is not wholly a
// number and values too large for a float give no value. The range is not checked here: -5 and 500
// both pass.
std::optional<float> typedValue(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Single precision is what the style keeps: 1e300 would become infinite.
    if (!ok || !std::isfinite(float(value)))
        return std::nullopt;
    return float(value);
}

// Makes a colour opaque while keeping its red, green and blue. An invalid colour comes back as it
// was.
QColor withoutAlpha(QColor color)
{
    if (color.isValid())
        color.setAlphaF(1);
    return color;
}

// Rounds to the nearest whole number for the int-based sliders and steppers, halves going away
// from zero: 12.5 gives 13. The clamp comes first because a typed float can lie far outside the
// range of int.
int rounded(double value)
{
    return int(std::lround(std::clamp(value, -1e9, 1e9)));
}
} // namespace PowerTextPanelEditing

using namespace PowerTextPanelEditing;

// The cast selects the general overload below; without it this call would pick itself again and
// never end.
void PowerTextPanel::setValue(RightToolbarColorView *sender)
{
    setValue(static_cast<QObject *>(sender));
}

void PowerTextPanel::setValue(MyCircleSliderView *sender)
{
    setValue(static_cast<QObject *>(sender));
}

void PowerTextPanel::setValue(QObject *sender)
{
    // Setting a partner control further down makes it report a change, which arrives here again.
    // The flag turns that echo away, as it does while code fills the controls.
    if (_init)
        return;
    dropLostFrame();
    // Has to come before the first write to the style, or the edit would alter an entry in the
    // user's saved list.
    copySavedStyle();
    // Changes go to copies of the parts, so that no other style shares them.
    auto glyphs = _powerStyle->gli() ? _powerStyle->gli()->copyWithZone() : std::make_shared<GlyphInfo>();
    auto shadow = _powerStyle->shi() ? _powerStyle->shi()->copyWithZone() : std::make_shared<ShadowInfo>();
    // The copies are installed before the sender is looked up, because setFillValue fetches the
    // glyph part from the style again and must find the fresh copy there.
    _powerStyle->setGli(glyphs);
    _powerStyle->setShi(shadow);
    // The partners of the control that changed show the new value without
    // reporting it again.
    _init = true;
    bool handled = true;
    // The effect is taken up only while there is a frame, and is given to the frame directly as
    // well as to the style.
    if (sender == btnPowerTypeOutlet) {
        if (_bf) {
            glyphs->setPowerTextEffect(btnPowerTypeOutlet->getSelected());
            _bf->setGlyphInfoTextEffect(btnPowerTypeOutlet->getSelected());
            refreshWorkView();
        }
    } else if (sender == chStrokeOutlet) {
        glyphs->setUseStroke(chStrokeOutlet->isChecked() ? 1 : 0);
    } else if (sender == chShadowOutlet) {
        shadow->setUseShadow(chShadowOutlet->isChecked() ? 1 : 0);
    } else if (sender == slStrokeWidthOutlet || sender == stStrokeWidthOutlet) {
        // Slider and stepper are both QAbstractSliders, so one branch reads whichever moved, then
        // brings the other one and the text field to the same number.
        const int value = static_cast<QAbstractSlider *>(sender)->value();
        glyphs->setStrokeWidth(float(value * kWidthStored));
        (sender == slStrokeWidthOutlet ? static_cast<QAbstractSlider *>(stStrokeWidthOutlet) : slStrokeWidthOutlet)->setValue(value);
        edStrokeWidthOutlet->setText(QString::number(value));
    } else if (sender == slStrokeOpacityOutlet || sender == stStrokeOpacityOutlet) {
        const int value = static_cast<QAbstractSlider *>(sender)->value();
        glyphs->setStrokeOpacity(float(value / kStoredPercent));
        (sender == slStrokeOpacityOutlet ? static_cast<QAbstractSlider *>(stStrokeOpacityOutlet) : slStrokeOpacityOutlet)->setValue(value);
        edStrokeOpacityOutlet->setText(QString::number(value));
    } else if (sender == btnStrokeTypeOutlet) {
        glyphs->setStrokeType(btnStrokeTypeOutlet->getSelected());
    } else if (sender == clStrokeColorOutlet) {
        glyphs->setStrokeColor(MyColor::initWithTColor(clStrokeColorOutlet->getColor()));
    } else if (sender == clShadowColorOutlet) {
        shadow->setShadowColor(clShadowColorOutlet->getColor());
    } else if (sender == slShadowDistanceOutlet || sender == stShadowDistanceOutlet) {
        const int value = static_cast<QAbstractSlider *>(sender)->value();
        shadow->setShadowDistance(float(value));
        (sender == slShadowDistanceOutlet ? static_cast<QAbstractSlider *>(stShadowDistanceOutlet) : slShadowDistanceOutlet)->setValue(value);
        edShadowDistanceOutlet->setText(QString::number(value));
    } else if (sender == slShadowBlurOutlet || sender == stShadowBlurOutlet) {
        const int value = static_cast<QAbstractSlider *>(sender)->value();
        shadow->setShadowBlur(float(value));
        (sender == slShadowBlurOutlet ? static_cast<QAbstractSlider *>(stShadowBlurOutlet) : slShadowBlurOutlet)->setValue(value);
        edShadowBlurOutlet->setText(QString::number(value));
    } else if (sender == slCircleShadowRotateOutlet || sender == stShadowRotateOutlet) {
        // The dial can hold a fraction while the stepper holds whole degrees. Turning the dial to
        // 45.4 puts 45 in the stepper, but the field and the style get 45.4, since both are read
        // from the dial after the two controls agree.
        if (sender == slCircleShadowRotateOutlet)
            stShadowRotateOutlet->setValue(rounded(slCircleShadowRotateOutlet->getRotate()));
        else
            slCircleShadowRotateOutlet->setRotate(float(stShadowRotateOutlet->value()));
        edShadowRotateOutlet->setText(QString::number(double(slCircleShadowRotateOutlet->getRotate())));
        shadow->setShadowAngle(slCircleShadowRotateOutlet->getRotate());
    } else {
        // The interior is tried first, and the background only if the sender is not one of the
        // interior's controls. When neither knows the sender, nothing is refreshed or applied.
        handled = setFillValue(sender, interior, true) || setFillValue(sender, background, false);
    }
    // Every branch above must fall through to here; an early return would leave the flag set and
    // the panel would ignore all later input.
    _init = false;
    if (handled)
        afterChange(sender);
}

// Handles the controls that the interior and background tabs have in common. With glyph true the
// value goes to the glyph part, otherwise to the background part. Returns false when the sender is
// not in the given set.
bool PowerTextPanel::setFillValue(QObject *sender, const FillControls &controls, bool glyph)
{
    // Relies on setValue having just installed a glyph part, so the pointer is not null and no
    // other style shares what it points to.
    GlyphInfo *glyphs = _powerStyle->gli().get();
    BackInfo::Ptr back;
    if (!glyph) {
        // The background part is copied here rather than in setValue, before the sender is
        // matched. An unmatched sender therefore leaves an equal copy in place, which changes no
        // values.
        back = _powerStyle->bki() ? _powerStyle->bki()->copyWithZone() : std::make_shared<BackInfo>();
        _powerStyle->setBki(back);
    }
    if (sender == controls.check) {
        const qint64 on = controls.check->isChecked() ? 1 : 0;
        glyph ? glyphs->setUseFill(on) : back->setUseBack(on);
    } else if (sender == controls.type) {
        glyph ? glyphs->setFillType(controls.type->getSelected()) : back->setBackType(controls.type->getSelected());
    } else if (sender == controls.color) {
        if (glyph)
            glyphs->setFillColor(MyColor::initWithTColor(controls.color->getColor()));
        else // the opacity is a control of its own
            back->setBackColor(withoutAlpha(controls.color->getColor()));
    } else if (sender == controls.opacitySlider || sender == controls.opacityStepper) {
        const int value = static_cast<QAbstractSlider *>(sender)->value();
        glyph ? glyphs->setFillOpacity(float(value / kStoredPercent)) : back->setBackOpacity(float(value / kStoredPercent));
        (sender == controls.opacitySlider ? static_cast<QAbstractSlider *>(controls.opacityStepper) : controls.opacitySlider)->setValue(value);
        controls.opacityField->setText(QString::number(value));
    } else if (sender == controls.gradient) {
        glyph ? glyphs->setGradient(controls.gradient->colorArray()) : back->setGradient(controls.gradient->colorArray());
    } else if (sender == controls.circle || sender == controls.angleStepper) {
        if (sender == controls.circle)
            controls.angleStepper->setValue(rounded(controls.circle->getRotate()));
        else
            controls.circle->setRotate(float(controls.angleStepper->value()));
        // Read back from the dial only after the branch above has set it, so that field and style
        // agree whichever control was used.
        const float angle = controls.circle->getRotate();
        controls.angleField->setText(QString::number(double(angle)));
        glyph ? glyphs->setFillAngle(angle) : back->setBackAngle(angle);
    } else if (sender == controls.centerX || sender == controls.centerY) {
        // The centre sliders have no stepper or field to keep in step; 50 is stored as 0.5.
        const float value = float(static_cast<QAbstractSlider *>(sender)->value() / kStoredPercent);
        if (sender == controls.centerX)
            glyph ? glyphs->setFillCenterX(value) : back->setBackCenterX(value);
        else
            glyph ? glyphs->setFillCenterY(value) : back->setBackCenterY(value);
    } else {
        return false;
    }
    return true;
}

// Brings the sample and the enabled state of the controls up to date, then applies the style to
// the frame. A null sender refreshes the panel alone and leaves the frame untouched.
void PowerTextPanel::afterChange(QObject *sender)
{
    preview->update();
    enableControls();
    enableStyleButtons();
    if (sender)
        buttonPressed(sender);
}

// ---- Typing -------------------------------------------------------------------------------------------

void PowerTextPanel::controlTextDidChange(QObject *field)
{
    if (_init)
        return;
    dropLostFrame();
    copySavedStyle();
    // Only the frame's text is applied at each keystroke. The number fields wait until editing
    // ends, so a half-typed number never reaches the style.
    if (field != tfText || !_bf)
        return;
    // A run of typing is one undo step: the first change registers it, the
    // others change the frame without registering.
    UndoManager *undo = _bf->undoManager();
    // Typing "abc" registers at "a", when the run has not begun yet, and stays quiet for "b" and
    // "c".
    const bool quiet = m_typingRun && undo;
    if (quiet)
        undo->disableUndoRegistration();
    refreshWorkView();
    buttonPressed(tfText);
    if (quiet)
        undo->enableUndoRegistration();
    // Set after the change is applied, so that the first one of a run still registers.
    m_typingRun = true;
}

void PowerTextPanel::endTypingRun()
{
    // The next keystroke will register with the undo manager again and so begin a new step.
    m_typingRun = false;
}

void PowerTextPanel::controlTextDidEndEditing(QObject *field)
{
    if (_init)
        return;
    // The text is already in the frame from the keystrokes, so leaving this field only closes the
    // undo run.
    if (field == tfText) {
        endTypingRun();
        return;
    }
    auto *edit = qobject_cast<RightToolbarTextField *>(field);
    if (!edit)
        return;
    // setTypedValue writes into the current style, so a saved one has to be replaced by its copy
    // first.
    copySavedStyle();
    if (!setTypedValue(edit)) {
        // Refused as typed: the field shows the style's value again.
        initStyleValues();
        return;
    }
    buttonPressed(field);
    preview->update();
    enableControls();
    enableStyleButtons();
    refreshWorkView();
}

// Stores the number from a field and moves the matching slider, stepper or dial to it. The style
// keeps the exact value while sliders show it rounded: an opacity of 12.5 is stored as 0.125 and
// shown as 13. Returns false, with the style's values unchanged, for text that is no number or a
// field it does not know.
bool PowerTextPanel::setTypedValue(QObject *field)
{
    // The cast is unchecked; the caller has already made sure that the object is such a text
    // field.
    const std::optional<float> typed = typedValue(static_cast<RightToolbarTextField *>(field)->text());
    if (!typed)
        return false;
    const float value = *typed;
    auto glyphs = _powerStyle->gli() ? _powerStyle->gli()->copyWithZone() : std::make_shared<GlyphInfo>();
    auto back = _powerStyle->bki() ? _powerStyle->bki()->copyWithZone() : std::make_shared<BackInfo>();
    auto shadow = _powerStyle->shi() ? _powerStyle->shi()->copyWithZone() : std::make_shared<ShadowInfo>();
    // Without the flag, moving the slider would call setValue, which would replace the typed 12.5
    // with the slider's 13.
    _init = true;
    const auto showIn = [](QAbstractSlider *slider, QAbstractSlider *stepper, double shown) {
        slider->setValue(rounded(shown));
        stepper->setValue(rounded(shown));
    };
    // The dial takes the angle with its fraction, the stepper the nearest whole degree.
    const auto showAngle = [](MyCircleSliderView *circle, QAbstractSlider *stepper, float angle) {
        stepper->setValue(rounded(angle));
        circle->setRotate(angle);
    };
    bool known = true;
    if (field == edStrokeWidthOutlet) {
        glyphs->setStrokeWidth(float(value * kWidthStored));
        showIn(slStrokeWidthOutlet, stStrokeWidthOutlet, value);
    } else if (field == edStrokeOpacityOutlet) {
        glyphs->setStrokeOpacity(float(value / kStoredPercent));
        showIn(slStrokeOpacityOutlet, stStrokeOpacityOutlet, value);
    } else if (field == interior.opacityField) {
        glyphs->setFillOpacity(float(value / kStoredPercent));
        showIn(interior.opacitySlider, interior.opacityStepper, value);
    } else if (field == interior.angleField) {
        glyphs->setFillAngle(value);
        showAngle(interior.circle, interior.angleStepper, value);
    } else if (field == background.opacityField) {
        back->setBackOpacity(float(value / kStoredPercent));
        showIn(background.opacitySlider, background.opacityStepper, value);
    } else if (field == background.angleField) {
        back->setBackAngle(value);
        showAngle(background.circle, background.angleStepper, value);
    } else if (field == edShadowDistanceOutlet) {
        shadow->setShadowDistance(value);
        showIn(slShadowDistanceOutlet, stShadowDistanceOutlet, value);
    } else if (field == edShadowBlurOutlet) {
        shadow->setShadowBlur(value);
        showIn(slShadowBlurOutlet, stShadowBlurOutlet, value);
    } else if (field == edShadowRotateOutlet) {
        shadow->setShadowAngle(value);
        showAngle(slCircleShadowRotateOutlet, stShadowRotateOutlet, value);
    } else {
        known = false;
    }
    _init = false;
    // The edited copies join the style only once the field has been recognised.
    if (known) {
        _powerStyle->setGli(glyphs);
        _powerStyle->setBki(back);
        _powerStyle->setShi(shadow);
    }
    return known;
}

// ---- Applying -----------------------------------------------------------------------------------------

void PowerTextPanel::buttonPressed(QObject *)
{
    // The frame may have gone since the last action, so this comes before the pointer is tested
    // and used. With no frame, the edit simply stays in the panel's current style.
    dropLostFrame();
    if (!_bf)
        return;
    // A copy by value: the text, the effect and the wrapped angle set below go to the frame
    // without changing the style, which may be a saved one.
    GlyphInfo glyphs = _powerStyle->gli() ? *_powerStyle->gli() : GlyphInfo();
    glyphs.setPowerText(tfText->text());
    glyphs.setPowerTextEffect(btnPowerTypeOutlet->getSelected());
    // The frame gets the angle within one turn, so a typed 370 reaches it as 10, while the style
    // goes on holding 370.
    glyphs.setFillAngle(QarUtils::fmod(glyphs.fillAngle(), kFullTurn));
    applyToFrame(glyphs);
    refreshWorkView();
    enableStyleButtons();
    // Sent last, when the frame already carries the new style, so that listeners read the finished
    // state.
    NotificationCenter::defaultCenter().postNotificationName(kPowerTextChangedNotification, {}, this);
}

// Needs a frame, which buttonPressed has checked. The setters below run inside one undo group, so
// that a single undo takes back glyphs, background and shadow together.
void PowerTextPanel::applyToFrame(const GlyphInfo &glyphs)
{
    UndoManager *undo = _bf->undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // Taken before the first write, so that the comparisons below are made with what the frame had
    // at the start.
    const PowerTextInfo::Ptr before = frameStyle();
    _bf->setGlyphInfo(&glyphs);
    // The background and the shadow are the Power Text frame's own fill and
    // shadow. Colours go first, so that switching them on takes no other
    // frame's colours.
    if (BaseFrame *frame = powerTextFrame()) {
        // An equal background is skipped, which spares the frame seven setter calls when, say,
        // only the text changed. A frame style with no background part counts as different; a
        // current style without one leaves the frame's fill alone.
        if (const BackInfo *back = _powerStyle->bki().get(); back && !(before->bki() && *before->bki() == *back)) {
            // The opacity goes in as it is kept, not rounded through QColor.
            const QColor color = back->backColor();
            frame->setFrameFillColor(MyColor::colorWithDeviceRed(float(color.redF()), float(color.greenF()),
                                                                 float(color.blueF()), back->backOpacity()));
            frame->setFillType(back->backType());
            // An empty list of stops leaves the gradient the frame already has.
            if (!back->gradient().isEmpty())
                frame->setFillGradient(back->gradient());
            frame->setFillAngle(back->backAngle());
            frame->setFillCenterX(back->backCenterX());
            frame->setFillCenterY(back->backCenterY());
            frame->setFill(back->useBack());
        }
        // Compared separately from the background, so that a change to one does not rewrite the
        // other.
        if (const ShadowInfo *shadow = _powerStyle->shi().get(); shadow && !(before->shi() && *before->shi() == *shadow)) {
            frame->setFrameShadowColor(MyColor::initWithTColor(shadow->shadowColor()));
            frame->setFrameShadowDistance(shadow->shadowDistance());
            frame->setFrameShadowBlur(shadow->shadowBlur());
            frame->setFrameShadowAngle(shadow->shadowAngle());
            frame->setFrameShadow(shadow->useShadow());
        }
    }
    // Closes the group opened above; the two calls must stay paired, so nothing in between may
    // return early.
    if (undo)
        undo->endUndoGrouping();
}

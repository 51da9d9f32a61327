/*
 * Edits Power Text styles in tabs of controls and steps through a saved list of them. _powerStyle
 * is the style on show and may be the very object held in _powerStyles, which is why
 * copySavedStyle exists. A new selection enters through changeSelectedFrame: frameStyle reads the
 * frame's look, indexOfStyle searches the list for it, initStyleValues fills the controls, and the
 * enable methods follow. In the other direction wireControls leads the style controls to setValue.
 * dropLostFrame forgets a frame that has been destroyed before its pointer is used.
 */
#include "PowerTextPanel.h"

#include "BaseColoredCheckBox.h"
#include "BaseFrame.h"
#include "MyCircleSliderView.h"
#include "MyColor.h"
#include "MySliderCell.h"
#include "NotificationCenter.h"
#include "PowerTextContentView.h"
#include "PowerTextGradientEditor.h"
#include "PowerTextPreview.h"
#include "QarUtils.h"
#include "RightToolbarColorView.h"
#include "RightToolbarDashedPopup.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTextButton.h"
#include "RightToolbarTextField.h"
#include "Stepper.h"
#include "UndoManager.h"
#include "UserDefaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace PowerTextPanelValues {
// Shown values and stored ones: the outline width shows halved, opacities
// and the radial centre in hundredths.
constexpr double kWidthShown = 0.5;
constexpr double kShownPercent = 100;
// Between the panel and the window it opens beside.
constexpr int kWindowGap = 8;

QString shown(double value)
{
    // Six significant digits, no trailing zeros. This hides float noise: an opacity stored as the
    // float 0.35 shows as 35, though the product is slightly less.
    return QString::number(value, 'g', 6);
}

QColor opaque(QColor color)
{
    if (color.isValid())
        color.setAlphaF(1);
    return color;
}
} // namespace PowerTextPanelValues

using namespace PowerTextPanelValues;

PowerTextPanel::PowerTextPanel(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setWindowTitle(tr("Power Text"));
    buildLayout();
    wireControls();
    NotificationCenter::defaultCenter().addObserver(this, kSelectedFrameChanged, [this](const Notification &n) {
        // A notification that carries no frame counts as an empty selection.
        BaseFrame *const *frame = n.objectAs<BaseFrame *>();
        changeSelectedFrame(frame ? *frame : nullptr);
    });
    _init = false;
    _btnOK->changeTitleColor();
    _btnCancel->changeTitleColor();
    tabView->setCurrentIndex(0);
    setTabButtons();
    // The order matters: loadStyles sets the _powerStyle that the next two calls dereference, and
    // enableControls reads the check boxes and fill types that initStyleValues has filled in.
    loadStyles();
    enableStyleButtons();
    initStyleValues();
    enableControls();
}

PowerTextPanel::~PowerTextPanel()
{
    // The observer captures this; left registered, it would be called on a destroyed panel.
    NotificationCenter::defaultCenter().removeObserver(this);
}

PowerTextPanel *PowerTextPanel::powerTextPanel()
{
    // Guarded, so a panel destroyed elsewhere reads as null and the next call makes a new one.
    static QPointer<PowerTextPanel> shared;
    if (!shared)
        shared = new PowerTextPanel;
    return shared;
}

void PowerTextPanel::setBf(BaseFrame *frame)
{
    _bf = frame;
    // Stays empty for a frame that no shared_ptr owns; dropLostFrame relies on that difference.
    m_bfWatch = frame ? frame->weak_from_this() : std::weak_ptr<BaseFrame>();
}

void PowerTextPanel::dropLostFrame()
{
    // expired() is true both for a weak pointer that was never set and for one whose frame is
    // gone; owner_before tells them apart. An empty one means the frame cannot be watched, and it
    // is kept. Only a watched frame that has been destroyed is dropped.
    const bool watched = m_bfWatch.owner_before(std::weak_ptr<BaseFrame>()) || std::weak_ptr<BaseFrame>().owner_before(m_bfWatch);
    if (_bf && watched && m_bfWatch.expired())
        setBf(nullptr);
}

workView *PowerTextPanel::wv() const
{
    // This cast and the one in setWv leave the address unchanged, which holds only while QWidget
    // is the first base of workView.
    return reinterpret_cast<workView *>(_wv.data());
}

void PowerTextPanel::setWv(workView *canvas)
{
    _wv = reinterpret_cast<QWidget *>(canvas);
}

void PowerTextPanel::wireControls()
{
    for (RightToolbarTextButton *tab : {btnOutline, btnInterior, btnBackground, btnShadow})
        connect(tab, &QAbstractButton::clicked, this, [this, tab] { tabButtonPressed(tab); });
    connect(btnAdd, &QAbstractButton::clicked, this, [this] { addStyle(btnAdd); });
    connect(btnPrev, &QAbstractButton::clicked, this, [this] { prevStyle(btnPrev); });
    connect(btnNext, &QAbstractButton::clicked, this, [this] { nextStyle(btnNext); });
    connect(btnApply, &QAbstractButton::clicked, this, [this] { buttonPressed(btnApply); });
    connect(_btnOK, &QAbstractButton::clicked, this, [this] {
        buttonPressed(_btnOK);
        hide();
    });
    // Wired to hide alone: nothing is applied on this way out.
    connect(_btnCancel, &QAbstractButton::clicked, this, &QWidget::hide);
    // textEdited is sent for typing but not for setText, so filling the field in initStyleValues
    // does not look like typing.
    connect(tfText, &QLineEdit::textEdited, this, [this] { controlTextDidChange(tfText); });
    connect(tfText, &QLineEdit::editingFinished, this, [this] { controlTextDidEndEditing(tfText); });

    const auto onClick = [this](QAbstractButton *button) {
        connect(button, &QAbstractButton::clicked, this, [this, button] { setValue(button); });
    };
    const auto onSlide = [this](QAbstractSlider *slider) {
        // Unlike clicked, valueChanged is also sent when code sets the value; initStyleValues
        // raises _init for that time.
        connect(slider, &QAbstractSlider::valueChanged, this, [this, slider] { setValue(slider); });
    };
    const auto onTyped = [this](RightToolbarTextField *field) {
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
    };
    // The casts give the braced list one element type, as the controls are of different classes.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(chStrokeOutlet), static_cast<QAbstractButton *>(chShadowOutlet),
                                    static_cast<QAbstractButton *>(btnPowerTypeOutlet),
                                    static_cast<QAbstractButton *>(btnStrokeTypeOutlet)})
        onClick(button);
    for (QAbstractSlider *slider : {static_cast<QAbstractSlider *>(slStrokeWidthOutlet), static_cast<QAbstractSlider *>(stStrokeWidthOutlet),
                                    static_cast<QAbstractSlider *>(slStrokeOpacityOutlet), static_cast<QAbstractSlider *>(stStrokeOpacityOutlet),
                                    static_cast<QAbstractSlider *>(slShadowDistanceOutlet), static_cast<QAbstractSlider *>(stShadowDistanceOutlet),
                                    static_cast<QAbstractSlider *>(slShadowBlurOutlet), static_cast<QAbstractSlider *>(stShadowBlurOutlet),
                                    static_cast<QAbstractSlider *>(stShadowRotateOutlet)})
        onSlide(slider);
    for (RightToolbarTextField *field : {edStrokeWidthOutlet, edStrokeOpacityOutlet, edShadowDistanceOutlet,
                                         edShadowBlurOutlet, edShadowRotateOutlet})
        onTyped(field);
    // These controls get the method by name, so renaming setValue would still compile and yet cut
    // them off.
    for (RightToolbarColorView *view : {clStrokeColorOutlet, clShadowColorOutlet})
        view->setActionTarget(this, "setValue");
    slCircleShadowRotateOutlet->setActionTarget(this, "setValue");
    // Both fill tabs use the same set of controls; one added to FillControls has to be wired here
    // once for the two.
    for (FillControls *controls : {&interior, &background}) {
        onClick(controls->check);
        onClick(controls->type);
        controls->color->setActionTarget(this, "setValue");
        controls->circle->setActionTarget(this, "setValue");
        for (QAbstractSlider *slider : {static_cast<QAbstractSlider *>(controls->opacitySlider), static_cast<QAbstractSlider *>(controls->opacityStepper),
                                        static_cast<QAbstractSlider *>(controls->angleStepper), static_cast<QAbstractSlider *>(controls->centerX),
                                        static_cast<QAbstractSlider *>(controls->centerY)})
            onSlide(slider);
        onTyped(controls->opacityField);
        onTyped(controls->angleField);
        PowerTextGradientEditor *editor = controls->gradient;
        connect(editor, &PowerTextGradientEditor::colorArrayChanged, this, [this, editor] { setValue(editor); });
    }
}

// ---- Styles ---------------------------------------------------------------------------------------

PowerTextInfo::Ptr PowerTextPanel::defaultStyle()
{
    return std::make_shared<PowerTextInfo>();
}

void PowerTextPanel::loadStyles()
{
    _powerStyles.clear();
    const QByteArray data = UserDefaults::standardUserDefaults().dataForKey(kStylesKey);
    if (!data.isEmpty())
        _powerStyles = PowerTextInfo::stylesWithData(data);
    // A list that does not read (or reads empty) counts as none.
    if (_powerStyles.isEmpty()) {
        _powerStyle = defaultStyle();
        // The list and _powerStyle share this object, and after loading the list holds at least
        // one style.
        _powerStyles.append(_powerStyle);
        return;
    }
    _powerStyle = _powerStyles.first();
}

BaseFrame *PowerTextPanel::powerTextFrame() const
{
    return _bf ? _bf->get1FrameByType(BaseFrame::PowerText) : nullptr;
}

// Builds a fresh style from the selection: the glyphs come from _bf, background and shadow from
// the Power Text frame found through it. What cannot be read as one value, such as a mixed colour,
// keeps its default, and without a frame the whole style is the default.
PowerTextInfo::Ptr PowerTextPanel::frameStyle() const
{
    auto style = defaultStyle();
    if (!_bf)
        return style;
    if (auto glyphs = _bf->getGlyphInfo())
        style->setGli(glyphs);
    BaseFrame *frame = powerTextFrame();
    if (!frame)
        return style;
    auto back = std::make_shared<BackInfo>();
    back->setUseBack(frame->getFill());
    back->setBackType(frame->getFillType());
    // The frame keeps the opacity as its colour's alpha; the style keeps
    // them apart.
    if (const auto color = frame->getFrameFillColor(); color && !color->isMixed()) {
        // A red with alpha 0.4 becomes a solid red and an opacity of 0.4.
        back->setBackColor(opaque(color->color()));
        back->setBackOpacity(color->alphaComponent());
    }
    if (const QList<GradientColor> stops = frame->getFillGradient(); !stops.isEmpty())
        back->setGradient(stops);
    back->setBackAngle(frame->getFillAngle());
    back->setBackCenterX(frame->getFillCenterX());
    back->setBackCenterY(frame->getFillCenterY());
    style->setBki(back);
    auto shadow = std::make_shared<ShadowInfo>();
    shadow->setUseShadow(frame->getFrameShadow());
    // Unlike the background colour this one keeps its alpha, since no separate opacity is read for
    // the shadow.
    if (const auto color = frame->getFrameShadowColor(); color && !color->isMixed())
        shadow->setShadowColor(color->color());
    shadow->setShadowDistance(frame->getFrameShadowDistance());
    shadow->setShadowBlur(frame->getFrameShadowBlur());
    shadow->setShadowAngle(frame->getFrameShadowAngle());
    style->setShi(shadow);
    return style;
}

qsizetype PowerTextPanel::indexOfStyle(const PowerTextInfo &style) const
{
    for (qsizetype i = 0; i < _powerStyles.size(); ++i) {
        // Compared by content and not by pointer, so an unchanged copy of a saved style still
        // counts as saved.
        if (_powerStyles.at(i)->isEqual(style))
            return i;
    }
    return -1;
}

void PowerTextPanel::changeSelectedFrame(BaseFrame *selection)
{
    // Comes before setBf, while _bf is still the frame that was being typed into.
    endTypingRun();
    // A selection without Power Text in it is treated like no selection.
    setBf(selection && selection->isHasFrameType(BaseFrame::PowerText) ? selection : nullptr);
    PowerTextInfo::Ptr style;
    if (!_bf) {
        // A visible panel only hides and keeps its style and controls; a hidden one goes on and is
        // reset to the default style.
        if (isVisible()) {
            hide();
            return;
        }
        style = defaultStyle();
    } else {
        style = frameStyle();
    }
    // An equal saved style is taken from the list, so that Prev and Next can step from its place.
    // Any other style is shown without being saved, which turns Add on, unless the list was empty
    // and takes it in.
    if (const qsizetype index = indexOfStyle(*style); index >= 0) {
        _powerStyle = _powerStyles.at(index);
    } else {
        _powerStyle = style;
        if (_powerStyles.isEmpty())
            _powerStyles.append(style);
    }
    initStyleValues();
    enableStyleButtons();
    enableControls();
    preview->update();
}

void PowerTextPanel::enableStyleButtons()
{
    // Must precede frameStyle below, which reads through _bf.
    dropLostFrame();
    const qsizetype index = indexOfStyle(*_powerStyle);
    const bool found = index >= 0;
    btnAdd->setEnabled(!found);
    // An unsaved style counts as standing behind the last saved one: with three saved, Prev is on
    // and Next is off.
    btnPrev->setEnabled(index >= 1 || (!found && _powerStyles.size() > 1));
    btnNext->setEnabled(found && index < _powerStyles.size() - 1);
    // Apply needs a frame whose look differs from the style on show.
    btnApply->setEnabled(_bf && !_powerStyle->isEqual(*frameStyle()));
}

void PowerTextPanel::nextStyle(QObject *sender)
{
    const qsizetype index = indexOfStyle(*_powerStyle);
    // An unsaved style has no successor, so this stops for -1 as well as at the end of the list.
    if (index < 0 || index >= _powerStyles.size() - 1)
        return;
    _powerStyle = _powerStyles.at(index + 1);
    preview->update();
    enableStyleButtons();
    initStyleValues();
    // Last, when _powerStyle and the controls already show the new style; stepping goes through
    // the same handler as Apply.
    buttonPressed(sender);
}

void PowerTextPanel::prevStyle(QObject *sender)
{
    qsizetype index = indexOfStyle(*_powerStyle);
    // One past the end for an unsaved style: with three saved, index 3 leads to style 2, the last.
    if (index < 0)
        index = _powerStyles.size();
    if (index <= 0)
        return;
    _powerStyle = _powerStyles.at(index - 1);
    preview->update();
    enableStyleButtons();
    initStyleValues();
    buttonPressed(sender);
}

void PowerTextPanel::addStyle(QObject *)
{
    // A style equal to a saved one is not added a second time.
    if (indexOfStyle(*_powerStyle) >= 0)
        return;
    // From here the list and _powerStyle share one object until copySavedStyle separates them.
    _powerStyles.append(_powerStyle);
    preview->update();
    enableStyleButtons();
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The whole list is written anew, followed by the index of the style just added: for a fourth
    // style that is 3.
    defaults.setObject(PlistValue(PowerTextInfo::archivedStyles(_powerStyles)), kStylesKey);
    defaults.setObject(PlistValue(qint64(_powerStyles.size() - 1)), kSelectedStyleKey);
    defaults.synchronize();
}

void PowerTextPanel::copySavedStyle()
{
    // To be called before the style is edited; otherwise the edit would change the saved style
    // too. An unsaved style is edited in place. Until an edit makes the copy differ it still
    // equals the saved one, so another call copies again.
    if (indexOfStyle(*_powerStyle) >= 0)
        _powerStyle = _powerStyle->copyWithZone();
}

// ---- Showing the style ------------------------------------------------------------------------------

void PowerTextPanel::initStyleValues()
{
    // First of all, because the text and the effect are read through _bf below.
    dropLostFrame();
    // Marks the values set from here on as the panel's own and not the user's. It is lowered at
    // the very end, so a return added in between would leave it raised.
    _init = true;
    const GlyphInfo glyphs = _powerStyle->gli() ? *_powerStyle->gli() : GlyphInfo();
    // With a frame, text and effect come from the frame and not from the style, so stepping
    // through styles does not replace them in the controls. Without one, a sample text and the
    // style's effect are shown.
    tfText->setText(_bf ? _bf->getGlyphInfoText() : tr("Power Text"));
    btnPowerTypeOutlet->setSelectedTag(_bf ? _bf->getGlyphInfoTextEffect() : glyphs.powerTextEffect());
    initOutlineValues();
    initFillValues(interior, glyphs.useFill(), glyphs.fillType(), glyphs.fillColor() ? glyphs.fillColor()->color() : QColor(Qt::black),
                   glyphs.fillOpacity(), glyphs.gradient(), glyphs.fillAngle(), glyphs.fillCenterX(), glyphs.fillCenterY());
    const BackInfo back = _powerStyle->bki() ? *_powerStyle->bki() : BackInfo();
    initFillValues(background, back.useBack(), back.backType(), back.backColor(), back.backOpacity(), back.gradient(),
                   back.backAngle(), back.backCenterX(), back.backCenterY());
    initShadowValues();
    _init = false;
}

void PowerTextPanel::initOutlineValues()
{
    const GlyphInfo glyphs = _powerStyle->gli() ? *_powerStyle->gli() : GlyphInfo();
    chStrokeOutlet->setState(int(glyphs.useStroke()));
    if (glyphs.strokeColor())
        clStrokeColorOutlet->setColor(glyphs.strokeColor()->color());
    // A stored width of 5 shows as 2.5: the field says 2.5, while the slider and stepper hold
    // whole numbers and go to 3.
    const double width = glyphs.strokeWidth() * kWidthShown;
    slStrokeWidthOutlet->setValue(int(std::lround(width)));
    stStrokeWidthOutlet->setValue(int(std::lround(width)));
    edStrokeWidthOutlet->setText(shown(width));
    const double opacity = glyphs.strokeOpacity() * kShownPercent;
    slStrokeOpacityOutlet->setValue(int(std::lround(opacity)));
    stStrokeOpacityOutlet->setValue(int(std::lround(opacity)));
    edStrokeOpacityOutlet->setText(shown(opacity));
    btnStrokeTypeOutlet->setSelectedTag(glyphs.strokeType());
}

// Fills either fill tab; the caller unpacks GlyphInfo or BackInfo into the same arguments, so both
// tabs show their values alike.
void PowerTextPanel::initFillValues(const FillControls &controls, qint64 use, qint64 type, const QColor &color,
                                    float opacity, const QList<GradientColor> &stops, float angle, float centerX,
                                    float centerY)
{
    controls.check->setState(int(use));
    controls.type->setSelectedTag(type);
    controls.color->setColor(color);
    const double shownOpacity = opacity * kShownPercent;
    controls.opacitySlider->setValue(int(std::lround(shownOpacity)));
    controls.opacityStepper->setValue(int(std::lround(shownOpacity)));
    controls.opacityField->setText(shown(shownOpacity));
    // The editor sends no signal for this, so it does not come back as an edit.
    controls.gradient->setColorArray(stops);
    controls.circle->setRotate(angle);
    controls.angleStepper->setValue(int(std::lround(angle)));
    controls.angleField->setText(shown(angle));
    // A centre of 0.25 puts the slider at 25.
    controls.centerX->setValue(int(std::lround(centerX * kShownPercent)));
    controls.centerY->setValue(int(std::lround(centerY * kShownPercent)));
}

void PowerTextPanel::initShadowValues()
{
    // A style without shadow data shows the defaults of ShadowInfo.
    const ShadowInfo shadow = _powerStyle->shi() ? *_powerStyle->shi() : ShadowInfo();
    chShadowOutlet->setState(int(shadow.useShadow()));
    clShadowColorOutlet->setColor(shadow.shadowColor());
    slShadowDistanceOutlet->setValue(int(std::lround(shadow.shadowDistance())));
    stShadowDistanceOutlet->setValue(int(std::lround(shadow.shadowDistance())));
    edShadowDistanceOutlet->setText(shown(shadow.shadowDistance()));
    slShadowBlurOutlet->setValue(int(std::lround(shadow.shadowBlur())));
    stShadowBlurOutlet->setValue(int(std::lround(shadow.shadowBlur())));
    edShadowBlurOutlet->setText(shown(shadow.shadowBlur()));
    slCircleShadowRotateOutlet->setRotate(shadow.shadowAngle());
    stShadowRotateOutlet->setValue(int(std::lround(shadow.shadowAngle())));
    edShadowRotateOutlet->setText(shown(shadow.shadowAngle()));
}

// ---- Enabling ---------------------------------------------------------------------------------------

void PowerTextPanel::enableControls()
{
    // Text and effect need a frame; the other groups edit the style and stay usable without one.
    tfText->setEnabled(_bf != nullptr);
    btnPowerTypeOutlet->setEnabled(_bf != nullptr);
    enableStroke(true);
    enableInterior(true);
    enableBackground(true);
    enableShadow(true);
}

void PowerTextPanel::enableStroke(bool on)
{
    chStrokeOutlet->setEnabled(on);
    // The check box does not depend on itself, so an unchecked group can be switched on again.
    const bool e = on && chStrokeOutlet->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{clStrokeColorOutlet, slStrokeWidthOutlet, edStrokeWidthOutlet,
                                                             stStrokeWidthOutlet, slStrokeOpacityOutlet, edStrokeOpacityOutlet,
                                                             stStrokeOpacityOutlet, btnStrokeTypeOutlet})
        control->setEnabled(e);
}

void PowerTextPanel::enableShadow(bool on)
{
    chShadowOutlet->setEnabled(on);
    const bool e = on && chShadowOutlet->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{clShadowColorOutlet, slShadowDistanceOutlet, edShadowDistanceOutlet,
                                                             stShadowDistanceOutlet, slShadowBlurOutlet, edShadowBlurOutlet,
                                                             stShadowBlurOutlet, edShadowRotateOutlet, stShadowRotateOutlet,
                                                             slCircleShadowRotateOutlet})
        control->setEnabled(e);
}

void PowerTextPanel::enableInterior(bool on)
{
    enableFill(interior, on);
}

void PowerTextPanel::enableBackground(bool on)
{
    enableFill(background, on);
}

void PowerTextPanel::enableFill(const FillControls &controls, bool on)
{
    controls.check->setEnabled(on);
    // The check box decides what is enabled, the type further down what is visible; the two do not
    // affect each other.
    const bool e = on && controls.check->isChecked();
    const qint64 type = controls.type->getSelected();
    for (QWidget *control : std::initializer_list<QWidget *>{controls.type, controls.color, controls.opacityField,
                                                             controls.opacityStepper, controls.opacitySlider, controls.gradient,
                                                             controls.circle, controls.angleField, controls.angleStepper,
                                                             controls.angleCaption, controls.centerX, controls.centerY,
                                                             controls.centerXCaption, controls.centerYCaption})
        control->setEnabled(e);
    // Type 0 shows the colour row, type 1 the gradient with the angle controls, type 2 the
    // gradient with the centre sliders.
    controls.color->setVisible(type == 0);
    controls.color->parentWidget()->setVisible(type == 0); // with its stepper
    controls.gradient->setVisible(type != 0);
    for (QWidget *control : std::initializer_list<QWidget *>{controls.circle, controls.angleField, controls.angleStepper,
                                                             controls.angleCaption})
        control->setVisible(type == 1);
    for (QWidget *control : std::initializer_list<QWidget *>{controls.centerX, controls.centerY, controls.centerXCaption,
                                                             controls.centerYCaption})
        control->setVisible(type == 2);
}

// ---- Tabs, windows ------------------------------------------------------------------------------------

qsizetype PowerTextPanel::selectedTab() const
{
    return tabView->currentIndex();
}

void PowerTextPanel::setTabButtons()
{
    // The order has to match the pages of tabView and the list in tabButtonPressed, since the tabs
    // are matched by index.
    const QList<RightToolbarTextButton *> tabs = {btnOutline, btnInterior, btnBackground, btnShadow};
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const bool on = i == tabView->currentIndex();
        tabs.at(i)->setChecked(on);
        tabs.at(i)->setState(on ? BaseColoredButton::kStateOn : BaseColoredButton::kStateOff);
    }
}

void PowerTextPanel::tabButtonPressed(QObject *sender)
{
    const QList<QObject *> tabs = {btnOutline, btnInterior, btnBackground, btnShadow};
    // A sender that is no tab button gives -1, which becomes the first page.
    tabView->setCurrentIndex(int(std::max<qsizetype>(0, tabs.indexOf(sender))));
    setTabButtons();
}

void PowerTextPanel::orderFront()
{
    show();
    raise();
    tfText->setSelectedRange(0, 0);
}

QPoint PowerTextPanel::besideWindow(const QRect &window, const QSize &panel, const QRect &area)
{
    // QRect::right() is the last column inside, hence the + 1. A window at x = 100 and 800 wide
    // puts the panel at 908. If a panel 300 wide does not fit there, it tries 100 - 8 - 300 = -208
    // on the left; where that is off the area, it goes inside the window's right edge at 900 - 8 -
    // 300 = 592.
    int x = window.right() + 1 + kWindowGap;
    if (x + panel.width() > area.right() + 1) {
        x = window.left() - kWindowGap - panel.width();
        if (x < area.left())
            x = window.right() + 1 - kWindowGap - panel.width();
    }
    // std::max keeps the upper bound from falling below the lower one, which std::clamp requires;
    // a panel larger than the area sits at its top left.
    return QPoint(std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - panel.width())),
                  std::clamp(window.top(), area.top(), std::max(area.top(), area.bottom() + 1 - panel.height())));
}

void PowerTextPanel::placeBeside(const QWidget *window)
{
    // Places the panel once and leaves it where it is afterwards. Without a window or a screen
    // m_placed stays false, so a later call can still do it.
    if (m_placed || !window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_placed = true;
    // A panel that has never been given a size gets its layout's size first, as the placing
    // depends on it.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    // The panel's frame is not known before it shows: the window's stands in.
    const QRect outer = window->frameGeometry();
    // The title bar and borders: outer size less inner size. move() positions the frame of a
    // top-level widget, so the panel is measured with them.
    const QSize decoration = outer.size() - window->size();
    move(besideWindow(outer, size() + decoration, screen->availableGeometry()));
}

void PowerTextPanel::resignKeyWindow()
{
    m_content->changeSelection(false);
}

void PowerTextPanel::changeEvent(QEvent *event)
{
    // The event comes when the window gains activation as well as when it loses it; only the loss
    // clears the selection.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        resignKeyWindow();
    if (event->type() == QEvent::PaletteChange)
        drawEffectIcons();
    QWidget::changeEvent(event);
}

void PowerTextPanel::hideEvent(QHideEvent *event)
{
    // Every way of hiding passes here, so the typing run ends whether the panel goes by OK, by
    // Cancel or by a change of selection.
    endTypingRun();
    QWidget::hideEvent(event);
}

void PowerTextPanel::refreshWorkView()
{
    if (_wv)
        _wv->update();
}

// The picker's window: the tab buttons, the sampler and the swatch above a
// tab view whose first tab holds the hue ring with the saturation/brightness
// square inside it and the slider strip below, and whose last tab holds the
// palette.
#include "DK_CPController.h"

#include "ColorPickerButton.h"
#include "ColorPickerView.h"
#include "DK_ColorValueSlider.h"
#include "DK_ColorWheelView.h"
#include "DK_SBColorSlider.h"
#include "PalleteView.h"
#include "SlideColorValuesButtonL.h"
#include "SlideColorValuesButtonR.h"

#include <QLabel>
#include <QStackedWidget>

namespace {
constexpr int kPickerMargin = 10;
constexpr int kPickerTopRow = 24;
constexpr int kPickerSquareSide = 104;
constexpr int kPickerSliderHeight = 20;
constexpr int kPickerSliderPitch = 25;
constexpr int kPickerGripWidth = 14;
constexpr int kPickerLabelWidth = 16;
constexpr int kPickerGap = 10;

// The picker's own dark look, whatever the desktop's appearance.
QPalette pickerPalette()
{
    QPalette palette;
    const QColor ground = QColor::fromRgbF(0.199f, 0.199f, 0.199f);
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Button, QColor(70, 70, 70));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(129, 102, 205));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
    return palette;
}

BaseColoredButton *pickerTabButton(const QString &title, QWidget *parent)
{
    auto *button = new BaseColoredButton(parent);
    button->setText(title);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
// A tab button on or off: the chosen tab lights up in the picker's accent.
void pickerTabState(BaseColoredButton *button, bool on)
{
    button->setChecked(on);
    button->setState(on ? BaseColoredButton::kStateOn : BaseColoredButton::kStateOff);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, on ? QColor(129, 102, 205) : QColor(70, 70, 70));
    button->setPalette(palette);
}
} // namespace

void DK_CPController::buildWindow()
{
    QWidget *window = m_window;
    window->setWindowTitle(tr("Colours"));
    window->setPalette(pickerPalette());
    window->setAutoFillBackground(true);

    const int tabWidth = kStripHalfWidth;
    const int stripHeight = 3 * kPickerSliderPitch + kPickerSliderHeight;
    const int tabHeight = DK_ColorWheelView::kImageSide + kPickerGap + stripHeight;
    const int top = kPickerMargin + kPickerTopRow + kPickerGap;

    mbtn_wheel = pickerTabButton(tr("Wheel"), window);
    mbtn_wheel->setGeometry(kPickerMargin, kPickerMargin, 80, kPickerTopRow);
    mbtn_pattern = pickerTabButton(tr("Palette"), window);
    mbtn_pattern->setGeometry(kPickerMargin + 84, kPickerMargin, 80, kPickerTopRow);
    connect(mbtn_wheel, &QAbstractButton::clicked, this, &DK_CPController::wheelTab);
    connect(mbtn_pattern, &QAbstractButton::clicked, this, &DK_CPController::patternTab);

    auto *sampler = new ColorPickerButton(window);
    sampler->setGeometry(kPickerMargin + tabWidth - 70, kPickerMargin, kPickerTopRow, kPickerTopRow);
    auto *swatch = new ColorPickerView(window);
    swatch->setGeometry(kPickerMargin + tabWidth - 40, kPickerMargin, 40, kPickerTopRow);

    mtab_view = new QStackedWidget(window);
    mtab_view->setGeometry(kPickerMargin, top, tabWidth, tabHeight);
    auto *wheelTabView = new QWidget;
    mtab_view->addWidget(wheelTabView);
    auto *wheel = new DK_ColorWheelView(wheelTabView);
    const int wheelX = (tabWidth - DK_ColorWheelView::kImageSide) / 2;
    wheel->move(wheelX, 0);
    auto *square = new DK_SBColorSlider(wheelTabView);
    const int squareOffset = DK_ColorWheelView::kOuterRadius - kPickerSquareSide / 2;
    square->setGeometry(wheelX + squareOffset, squareOffset, kPickerSquareSide, kPickerSquareSide);
    mtab_view->addWidget(new PalleteView(QSize(tabWidth, tabHeight)));

    mrgb_cmyk_view = buildStrip(wheelTabView);
    mrgb_cmyk_view->move(0, DK_ColorWheelView::kImageSide + kPickerGap);
    m_stripOrigin = 0;

    window->setFixedSize(tabWidth + 2 * kPickerMargin, top + tabHeight + kPickerMargin);
    wheelTab();

    // The sliders' colours, then the picker's red.
    mR->setColor(ColorExtra::colorFromRed(1, 0, 0, 1));
    mG->setColor(ColorExtra::colorFromRed(0, 1, 0, 1));
    mG->setInvertText(true);
    mB->setColor(ColorExtra::colorFromRed(0, 0, 1, 1));
    mA->setColor(ColorExtra::colorFromHue(_hue, _saturation, _brightness, 1));
    mA->setPercent(true);
    mA->setAlfa(true);
    mC->setColor(Qt::cyan);
    mM->setColor(Qt::magenta);
    mY->setColor(Qt::yellow);
    mK->setColor(Qt::black);
    for (DK_ColorValueSlider *ink : {mC, mM, mY, mK})
        ink->setPercent(true);
    for (DK_ColorValueSlider *ink : {mC, mM, mY})
        ink->setInvertText(true);
    _hue = 0;
    _saturation = 1;
    _brightness = 1;
    _alfa = 1;
    _sendAction = true;
    _target = nullptr;
    _action.clear();
    rbg_cmykAdjust();
}

QWidget *DK_CPController::buildStrip(QWidget *parent)
{
    auto *strip = new QWidget(parent);
    const int stripHeight = 3 * kPickerSliderPitch + kPickerSliderHeight;
    strip->resize(2 * kStripHalfWidth, stripHeight);
    const int sliderWidth = kStripHalfWidth - kPickerGripWidth - kPickerLabelWidth - 6;
    const QSize sliderSize(sliderWidth, kPickerSliderHeight);

    // The RGB half: letter, slider, and at its right end the grip to CMYK.
    const char rgb[] = {'R', 'G', 'B', 'A'};
    DK_ColorValueSlider **rgbSliders[] = {&mR, &mG, &mB, &mA};
    // The CMYK half: the grip back to RGB at its left end, letter, slider.
    const char cmyk[] = {'C', 'M', 'Y', 'K'};
    DK_ColorValueSlider **cmykSliders[] = {&mC, &mM, &mY, &mK};
    for (int row = 0; row < 4; ++row) {
        const int y = row * kPickerSliderPitch;
        auto *letter = new QLabel(QString(QLatin1Char(rgb[row])), strip);
        letter->setGeometry(0, y, kPickerLabelWidth, kPickerSliderHeight);
        *rgbSliders[row] = new DK_ColorValueSlider(sliderSize, strip);
        (*rgbSliders[row])->move(kPickerLabelWidth, y);

        const int cmykLeft = kStripHalfWidth + kPickerGripWidth + 6;
        auto *ink = new QLabel(QString(QLatin1Char(cmyk[row])), strip);
        ink->setGeometry(cmykLeft, y, kPickerLabelWidth, kPickerSliderHeight);
        *cmykSliders[row] = new DK_ColorValueSlider(sliderSize, strip);
        (*cmykSliders[row])->move(cmykLeft + kPickerLabelWidth, y);
    }
    auto *toCmyk = new SlideColorValuesButtonR(strip);
    toCmyk->setGeometry(kStripHalfWidth - kPickerGripWidth, 0, kPickerGripWidth, stripHeight);
    toCmyk->setToolTip(tr("CMYK"));
    connect(toCmyk, &QAbstractButton::clicked, this, &DK_CPController::showCmyk);
    auto *toRgb = new SlideColorValuesButtonL(strip);
    toRgb->setGeometry(kStripHalfWidth, 0, kPickerGripWidth, stripHeight);
    toRgb->setToolTip(tr("RGB"));
    connect(toRgb, &QAbstractButton::clicked, this, &DK_CPController::showRgb);
    return strip;
}

void DK_CPController::wheelTab()
{
    mtab_view->setCurrentIndex(0);
    pickerTabState(mbtn_wheel, true);
    pickerTabState(mbtn_pattern, false);
}

void DK_CPController::patternTab()
{
    mtab_view->setCurrentIndex(mtab_view->count() - 1);
    pickerTabState(mbtn_wheel, false);
    pickerTabState(mbtn_pattern, true);
}

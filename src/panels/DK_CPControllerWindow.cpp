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
constexpr int kCPControllerMargin = 10;
constexpr int kCPControllerTopRow = 24;
// Half the square's diagonal is about 73.5, less than the ring's inner radius of 79, so its
// corners stay clear of the ring. A side longer than about 111 would touch it.
constexpr int kCPControllerSquareSide = 104;
constexpr int kCPControllerSliderHeight = 20;
constexpr int kCPControllerSliderPitch = 25;
constexpr int kCPControllerGripWidth = 14;
constexpr int kCPControllerLabelWidth = 16;
constexpr int kCPControllerGap = 10;

// The picker's own dark look, whatever the desktop's appearance.
QPalette dkCPControllerPalette()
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

BaseColoredButton *dkCPControllerTabButton(const QString &title, QWidget *parent)
{
    auto *button = new BaseColoredButton(parent);
    button->setText(title);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
// A tab button on or off: the chosen tab lights up in the picker's accent.
void dkCPControllerTabState(BaseColoredButton *button, bool on)
{
    // A checkable button flips its own check on a click, so a click on the tab already shown would
    // switch it off; setting it here puts it back. setChecked does not emit clicked, so the tab
    // slots may call this without being called again.
    button->setChecked(on);
    button->setState(on ? BaseColoredButton::kStateOn : BaseColoredButton::kStateOff);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, on ? QColor(129, 102, 205) : QColor(70, 70, 70));
    button->setPalette(palette);
}
} // namespace

// Builds the children into m_window in an order that later steps rely on: the tab buttons and the
// tab view exist before wheelTab touches them, and buildStrip has filled the eight slider pointers
// before their colours are set. The children belong to their Qt parents, so nothing is deleted
// here.
void DK_CPController::buildWindow()
{
    QWidget *window = m_window;
    window->setWindowTitle(tr("Colours"));
    window->setPalette(dkCPControllerPalette());
    window->setAutoFillBackground(true);

    const int tabWidth = kStripHalfWidth;
    const int stripHeight = 3 * kCPControllerSliderPitch + kCPControllerSliderHeight;
    // The ring, a gap and four slider rows: 243 + 10 + (3 * 25 + 20) = 348. The window then comes
    // to 44 + 348 + 10 = 402 high.
    const int tabHeight = DK_ColorWheelView::kImageSide + kCPControllerGap + stripHeight;
    const int top = kCPControllerMargin + kCPControllerTopRow + kCPControllerGap;

    mbtn_wheel = dkCPControllerTabButton(tr("Wheel"), window);
    mbtn_wheel->setGeometry(kCPControllerMargin, kCPControllerMargin, 80, kCPControllerTopRow);
    mbtn_pattern = dkCPControllerTabButton(tr("Palette"), window);
    mbtn_pattern->setGeometry(kCPControllerMargin + 84, kCPControllerMargin, 80, kCPControllerTopRow);
    connect(mbtn_wheel, &QAbstractButton::clicked, this, &DK_CPController::wheelTab);
    connect(mbtn_pattern, &QAbstractButton::clicked, this, &DK_CPController::patternTab);

    auto *sampler = new ColorPickerButton(window);
    sampler->setGeometry(kCPControllerMargin + tabWidth - 70, kCPControllerMargin, kCPControllerTopRow, kCPControllerTopRow);
    auto *swatch = new ColorPickerView(window);
    swatch->setGeometry(kCPControllerMargin + tabWidth - 40, kCPControllerMargin, 40, kCPControllerTopRow);

    mtab_view = new QStackedWidget(window);
    mtab_view->setGeometry(kCPControllerMargin, top, tabWidth, tabHeight);
    // Made without a parent, since addWidget hands it to the stack. Being added first gives it
    // index 0, the index wheelTab shows.
    auto *wheelTabView = new QWidget;
    mtab_view->addWidget(wheelTabView);
    auto *wheel = new DK_ColorWheelView(wheelTabView);
    const int wheelX = (tabWidth - DK_ColorWheelView::kImageSide) / 2;
    wheel->move(wheelX, 0);
    // Made after the wheel so that it lies above it: the wheel's widget covers this area too and
    // would otherwise take the presses.
    auto *square = new DK_SBColorSlider(wheelTabView);
    // The ring's centre is 121 from the image's left and top, so the square starts at 121 - 52 =
    // 69 and ends at 173, centred in the hole.
    const int squareOffset = DK_ColorWheelView::kOuterRadius - kCPControllerSquareSide / 2;
    square->setGeometry(wheelX + squareOffset, squareOffset, kCPControllerSquareSide, kCPControllerSquareSide);
    mtab_view->addWidget(new PalleteView(QSize(tabWidth, tabHeight)));

    // The strip is two halves wide and its page only one, so at x 0 the page clips it to the RGB
    // half. m_stripOrigin holds that same x and must agree with the move.
    mrgb_cmyk_view = buildStrip(wheelTabView);
    mrgb_cmyk_view->move(0, DK_ColorWheelView::kImageSide + kCPControllerGap);
    m_stripOrigin = 0;

    window->setFixedSize(tabWidth + 2 * kCPControllerMargin, top + tabHeight + kCPControllerMargin);
    wheelTab();

    // The sliders' colours, then the picker's red.
    mR->setColor(ColorExtra::colorFromRed(1, 0, 0, 1));
    mG->setColor(ColorExtra::colorFromRed(0, 1, 0, 1));
    // White digits are hard to read on bright green, so they turn black once the bar passes half
    // its width; red and blue keep white.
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
    // Comes last, when the fields hold the starting colour, hue 0 at full saturation, brightness
    // and alpha, and no target is set.
    rbg_cmykAdjust();
}

// Each half is laid out to fill kStripHalfWidth exactly: 16 for the letter, the slider, a gap of 6
// and 14 for the grip. The CMYK half has its grip on the left, so the two grips meet in the middle
// of the strip.
QWidget *DK_CPController::buildStrip(QWidget *parent)
{
    auto *strip = new QWidget(parent);
    const int stripHeight = 3 * kCPControllerSliderPitch + kCPControllerSliderHeight;
    strip->resize(2 * kStripHalfWidth, stripHeight);
    const int sliderWidth = kStripHalfWidth - kCPControllerGripWidth - kCPControllerLabelWidth - 6;
    const QSize sliderSize(sliderWidth, kCPControllerSliderHeight);

    // The RGB half: letter, slider, and at its right end the grip to CMYK.
    const char rgb[] = {'R', 'G', 'B', 'A'};
    // Addresses of the members, so that the loop below fills the fields themselves. The order must
    // match the letters and runs from the top row down.
    DK_ColorValueSlider **rgbSliders[] = {&mR, &mG, &mB, &mA};
    // The CMYK half: the grip back to RGB at its left end, letter, slider.
    const char cmyk[] = {'C', 'M', 'Y', 'K'};
    DK_ColorValueSlider **cmykSliders[] = {&mC, &mM, &mY, &mK};
    for (int row = 0; row < 4; ++row) {
        const int y = row * kCPControllerSliderPitch;
        auto *letter = new QLabel(QString(QLatin1Char(rgb[row])), strip);
        letter->setGeometry(0, y, kCPControllerLabelWidth, kCPControllerSliderHeight);
        *rgbSliders[row] = new DK_ColorValueSlider(sliderSize, strip);
        (*rgbSliders[row])->move(kCPControllerLabelWidth, y);

        const int cmykLeft = kStripHalfWidth + kCPControllerGripWidth + 6;
        auto *ink = new QLabel(QString(QLatin1Char(cmyk[row])), strip);
        ink->setGeometry(cmykLeft, y, kCPControllerLabelWidth, kCPControllerSliderHeight);
        *cmykSliders[row] = new DK_ColorValueSlider(sliderSize, strip);
        (*cmykSliders[row])->move(cmykLeft + kCPControllerLabelWidth, y);
    }
    auto *toCmyk = new SlideColorValuesButtonR(strip);
    toCmyk->setGeometry(kStripHalfWidth - kCPControllerGripWidth, 0, kCPControllerGripWidth, stripHeight);
    toCmyk->setToolTip(tr("CMYK"));
    connect(toCmyk, &QAbstractButton::clicked, this, &DK_CPController::showCmyk);
    auto *toRgb = new SlideColorValuesButtonL(strip);
    toRgb->setGeometry(kStripHalfWidth, 0, kCPControllerGripWidth, stripHeight);
    toRgb->setToolTip(tr("RGB"));
    connect(toRgb, &QAbstractButton::clicked, this, &DK_CPController::showRgb);
    return strip;
}

void DK_CPController::wheelTab()
{
    mtab_view->setCurrentIndex(0);
    dkCPControllerTabState(mbtn_wheel, true);
    dkCPControllerTabState(mbtn_pattern, false);
}

void DK_CPController::patternTab()
{
    // The palette page is the last one added, so this still finds it if other pages are put in
    // between.
    mtab_view->setCurrentIndex(mtab_view->count() - 1);
    dkCPControllerTabState(mbtn_wheel, false);
    dkCPControllerTabState(mbtn_pattern, true);
}

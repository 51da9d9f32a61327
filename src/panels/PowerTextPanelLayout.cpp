// The panel's "powertext" layout, built in code.
#include "PowerTextPanel.h"

#include "BaseColoredCheckBox.h"
#include "MyCircleSliderView.h"
#include "MySliderCell.h"
#include "PowerTextContentView.h"
#include "PowerTextGradientEditor.h"
#include "PowerTextPreview.h"
#include "RightToolbarColorView.h"
#include "RightToolbarDashedPopup.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarStepperCell.h"
#include "RightToolbarTextButton.h"
#include "RightToolbarTextField.h"
#include "Stepper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace PowerTextPanelLayout {
// The item index in the effect popup is the effect number handed to samplePath, so this count and
// the order of the items belong together: item 0 leaves the word unwarped, items 1 to 20 warp it.
constexpr int kEffects = 21; // none and the twenty warps
constexpr int kControlHeight = 22;

// The button belongs to the parent passed in. The height is a minimum, so a larger font or a
// translated title can still make the button grow.
RightToolbarTextButton *textButton(const QString &title, QWidget *parent)
{
    auto *button = new RightToolbarTextButton(parent);
    button->setText(title);
    button->setMinimumHeight(kControlHeight);
    return button;
}

// Callers give the slider and the stepper of one value the same range; with different ranges one
// of the two could hold a value that the other cannot show.
MySliderCell *slider(int minimum, int maximum, QWidget *parent)
{
    auto *made = new MySliderCell(Qt::Horizontal, parent);
    made->setRange(minimum, maximum);
    return made;
}

// Wrapping is off unless asked for. The angle steppers, 0 to 360, turn it on, because an angle
// goes round; widths, distances, blur and opacity have real ends.
Stepper *stepper(int minimum, int maximum, QWidget *parent, bool wraps = false)
{
    auto *made = new Stepper(parent);
    made->setRange(minimum, maximum);
    made->setValueWraps(wraps);
    return made;
}

// The fixed width keeps the field from stretching in a grid or row, so spare width goes to its
// neighbours. No validator or range is set on it here.
RightToolbarTextField *field(QWidget *parent)
{
    auto *made = new RightToolbarTextField(parent);
    made->setFixedWidth(48);
    made->setAlignment(Qt::AlignRight);
    return made;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

// A colour list with its stepper beside it.
QWidget *colorRow(RightToolbarColorView *&view, QWidget *parent)
{
    // The view is handed back through the reference, so the caller's member is set by the time the
    // row is returned. The row is the parent of both the view and its stepper, and so they are
    // destroyed together.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    view = new RightToolbarColorView(row);
    // The list draws and hit-tests its squares from constants rather than from the widget's size,
    // so the view is held at the size computed from those constants.
    view->setFixedSize(view->sizeHint());
    auto *rows = new RightToolbarStepperCell(row);
    // This call also sets the stepper's range from the colours that the view loaded in its
    // constructor.
    view->setStepper(rows);
    layout->addWidget(view);
    layout->addWidget(rows);
    layout->addStretch();
    return row;
}

// The picture of an effect for its menu item: a small "ABC" warped by it,
// in the palette's text colour so that it reads in either appearance.
QIcon effectIcon(qint64 effect, const QColor &ink)
{
    const QSize size(44, 18);
    // The pixmap has twice the pixels, 88 by 36, and a device pixel ratio of 2, so painting below
    // still uses 44 by 18 coordinates but stays sharp on dense screens.
    QPixmap picture(size * 2);
    picture.setDevicePixelRatio(2);
    // A new pixmap has undefined contents, so it is cleared first; it also stays fully transparent
    // when no path comes back.
    picture.fill(Qt::transparent);
    // samplePath takes kInset, 10, off each side, which would leave no height in an 18 high icon.
    // The rectangle is therefore grown by 8 on each side to 60 by 34 at (-8, -8), and the word
    // lands in 40 by 14 at (2, 2), a margin of 2.
    if (const auto path = PowerTextPreview::samplePath(QRectF(QPointF(-8, -8), QSizeF(size) + QSizeF(16, 16)), effect);
        path && path->path()) {
        // The painter lives in this block so that it has finished with the pixmap before the icon
        // is made from it.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path->path()->toPainterPath(), ink);
    }
    return QIcon(picture);
}
} // namespace PowerTextPanelLayout

using namespace PowerTextPanelLayout;

// Needs a panel without a layout, since a Qt widget takes only one. It assigns the control
// members, so code that uses them must run afterwards; the buttons and sliders get no connections
// here.
void PowerTextPanel::buildLayout()
{
    setMinimumWidth(380);
    // The content view fills the panel to its edges, and the visible margin comes from the column
    // inside it.
    m_content = new PowerTextContentView(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    preview = new PowerTextPreview(m_content);
    // The preview asks the panel for its current style at each paint, so no style has to be passed
    // in here.
    preview->setPanel(this);
    preview->setFixedHeight(90);
    column->addWidget(preview);

    auto *textRow = new QHBoxLayout;
    tfText = new RightToolbarTextField(m_content);
    btnPowerTypeOutlet = new RightToolbarPopupButton(m_content);
    btnPowerTypeOutlet->setMinimumSize(110, kControlHeight);
    for (int effect = 0; effect < kEffects; ++effect)
        btnPowerTypeOutlet->addItemWithTitle(effect == 0 ? tr("No Effect") : tr("Effect %1").arg(effect));
    // Must follow the loop, because it sets icons on items that already exist.
    drawEffectIcons();
    textRow->addWidget(caption(tr("Text"), m_content));
    // The stretch of 1 gives the text field the width left over by the caption and the popup.
    textRow->addWidget(tfText, 1);
    textRow->addWidget(btnPowerTypeOutlet);
    column->addLayout(textRow);

    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(2);
    btnOutline = textButton(tr("Outline"), m_content);
    btnInterior = textButton(tr("Interior"), m_content);
    btnBackground = textButton(tr("Background"), m_content);
    btnShadow = textButton(tr("Shadow"), m_content);
    // The buttons stand in the same order as the pages added to tabView below, from Outline at
    // page 0 to Shadow at page 3. Keep both orders in step.
    for (RightToolbarTextButton *tab : {btnOutline, btnInterior, btnBackground, btnShadow}) {
        tab->setCheckable(true);
        tabs->addWidget(tab);
    }
    column->addLayout(tabs);

    // The tab builders return widgets without a parent; addWidget makes the stack their owner.
    tabView = new QStackedWidget(m_content);
    tabView->addWidget(buildOutlineTab());
    // One builder serves both fill pages. Each call gets its own FillControls, so the two sets of
    // controls stay separate.
    tabView->addWidget(buildFillTab(interior, tr("Fill")));
    tabView->addWidget(buildFillTab(background, tr("Background")));
    tabView->addWidget(buildShadowTab());
    column->addWidget(tabView);

    auto *styles = new QHBoxLayout;
    btnPrev = textButton(QStringLiteral("<"), m_content);
    btnNext = textButton(QStringLiteral(">"), m_content);
    btnAdd = textButton(tr("Add Style"), m_content);
    btnApply = textButton(tr("Apply"), m_content);
    styles->addWidget(btnPrev);
    styles->addWidget(btnNext);
    styles->addWidget(btnAdd);
    // The stretch keeps the style buttons at the left and pushes Apply to the right edge.
    styles->addStretch();
    styles->addWidget(btnApply);
    column->addLayout(styles);

    auto *buttons = new QHBoxLayout;
    _btnCancel = textButton(tr("Cancel"), m_content);
    _btnOK = textButton(tr("OK"), m_content);
    buttons->addStretch();
    buttons->addWidget(_btnCancel);
    buttons->addWidget(_btnOK);
    column->addLayout(buttons);
}

// Replaces the icons on the existing items and can be run again. The ink is painted into the
// pixmaps, so icons already made do not follow a later palette change by themselves.
void PowerTextPanel::drawEffectIcons()
{
    const QColor ink = palette().color(QPalette::WindowText);
    const QList<QAction *> items = btnPowerTypeOutlet->itemArray();
    for (qsizetype effect = 0; effect < items.size(); ++effect)
        items.at(effect)->setIcon(effectIcon(effect, ink));
}

// Uses four grid columns: caption, slider, field and stepper. The page has no parent until the
// caller adds it to the stack.
QWidget *PowerTextPanel::buildOutlineTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->setContentsMargins(0, 4, 0, 4);
    chStrokeOutlet = new BaseColoredCheckBox(tab);
    chStrokeOutlet->setText(tr("Outline"));
    grid->addWidget(chStrokeOutlet, 0, 0, 1, 4);
    // colorRow also sets clStrokeColorOutlet, so that member is valid from this line on.
    grid->addWidget(colorRow(clStrokeColorOutlet, tab), 1, 0, 1, 4);
    grid->addWidget(caption(tr("Width"), tab), 2, 0);
    slStrokeWidthOutlet = slider(0, 20, tab);
    edStrokeWidthOutlet = field(tab);
    stStrokeWidthOutlet = stepper(0, 20, tab);
    grid->addWidget(slStrokeWidthOutlet, 2, 1);
    grid->addWidget(edStrokeWidthOutlet, 2, 2);
    grid->addWidget(stStrokeWidthOutlet, 2, 3);
    grid->addWidget(caption(tr("Opacity"), tab), 3, 0);
    slStrokeOpacityOutlet = slider(0, 100, tab);
    edStrokeOpacityOutlet = field(tab);
    stStrokeOpacityOutlet = stepper(0, 100, tab);
    grid->addWidget(slStrokeOpacityOutlet, 3, 1);
    grid->addWidget(edStrokeOpacityOutlet, 3, 2);
    grid->addWidget(stStrokeOpacityOutlet, 3, 3);
    grid->addWidget(caption(tr("Line"), tab), 4, 0);
    btnStrokeTypeOutlet = new RightToolbarDashedPopup(tab);
    btnStrokeTypeOutlet->setMinimumSize(120, kControlHeight);
    // Spans the slider, field and stepper columns but is aligned left, so it keeps its own width
    // instead of filling them.
    grid->addWidget(btnStrokeTypeOutlet, 4, 1, 1, 3, Qt::AlignLeft);
    // Row 5 is empty and takes the spare height. Without it the rows would spread apart, since the
    // stack gives its pages the same height.
    grid->setRowStretch(5, 1);
    return tab;
}

// Fills the controls struct with pointers to widgets owned by the returned page. A second call
// with the same struct would overwrite the pointers to the first page's widgets.
QWidget *PowerTextPanel::buildFillTab(FillControls &controls, const QString &title)
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->setContentsMargins(0, 4, 0, 4);
    controls.check = new BaseColoredCheckBox(tab);
    controls.check->setText(title);
    controls.type = new RightToolbarPopupButton(tab);
    controls.type->setMinimumSize(140, kControlHeight);
    // The order fixes the item indexes: 0 for solid, 1 for linear and 2 for radial.
    for (const QString &kind : {tr("Solid Color"), tr("Linear Gradient"), tr("Radial Gradient")})
        controls.type->addItemWithTitle(kind);
    grid->addWidget(controls.check, 0, 0, 1, 2);
    grid->addWidget(controls.type, 0, 2, 1, 2, Qt::AlignRight);
    grid->addWidget(colorRow(controls.color, tab), 1, 0, 1, 4);
    // The colour row and the gradient editor have separate grid rows and are both created whatever
    // the fill type; nothing is hidden at this point.
    controls.gradient = new PowerTextGradientEditor(tab);
    grid->addWidget(controls.gradient, 2, 0, 1, 4);
    grid->addWidget(caption(tr("Opacity"), tab), 3, 0);
    controls.opacitySlider = slider(0, 100, tab);
    controls.opacityField = field(tab);
    controls.opacityStepper = stepper(0, 100, tab);
    grid->addWidget(controls.opacitySlider, 3, 1);
    grid->addWidget(controls.opacityField, 3, 2);
    grid->addWidget(controls.opacityStepper, 3, 3);

    auto *angleRow = new QHBoxLayout;
    // Unlike the Opacity caption, this one and the two centre captions are kept in the struct, so
    // they can be reached along with their controls after the page is built.
    controls.angleCaption = caption(tr("Angle"), tab);
    controls.circle = new MyCircleSliderView(tab);
    controls.angleField = field(tab);
    controls.angleStepper = stepper(0, 360, tab, true);
    angleRow->addWidget(controls.angleCaption);
    angleRow->addWidget(controls.circle);
    angleRow->addWidget(controls.angleField);
    angleRow->addWidget(controls.angleStepper);
    angleRow->addStretch();
    grid->addLayout(angleRow, 4, 0, 1, 4);

    controls.centerXCaption = caption(tr("Center X"), tab);
    controls.centerYCaption = caption(tr("Center Y"), tab);
    // The centre runs to both sides of zero, from -100 to 100, and has no field or stepper, so the
    // sliders span the remaining three columns.
    controls.centerX = slider(-100, 100, tab);
    controls.centerY = slider(-100, 100, tab);
    grid->addWidget(controls.centerXCaption, 5, 0);
    grid->addWidget(controls.centerX, 5, 1, 1, 3);
    grid->addWidget(controls.centerYCaption, 6, 0);
    grid->addWidget(controls.centerY, 6, 1, 1, 3);
    grid->setRowStretch(7, 1);
    return tab;
}

// Follows the outline page's grid, with distance and blur both running from 0 to 50.
QWidget *PowerTextPanel::buildShadowTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->setContentsMargins(0, 4, 0, 4);
    chShadowOutlet = new BaseColoredCheckBox(tab);
    chShadowOutlet->setText(tr("Shadow"));
    grid->addWidget(chShadowOutlet, 0, 0, 1, 4);
    grid->addWidget(colorRow(clShadowColorOutlet, tab), 1, 0, 1, 4);
    grid->addWidget(caption(tr("Distance"), tab), 2, 0);
    slShadowDistanceOutlet = slider(0, 50, tab);
    edShadowDistanceOutlet = field(tab);
    stShadowDistanceOutlet = stepper(0, 50, tab);
    grid->addWidget(slShadowDistanceOutlet, 2, 1);
    grid->addWidget(edShadowDistanceOutlet, 2, 2);
    grid->addWidget(stShadowDistanceOutlet, 2, 3);
    grid->addWidget(caption(tr("Blur"), tab), 3, 0);
    slShadowBlurOutlet = slider(0, 50, tab);
    edShadowBlurOutlet = field(tab);
    stShadowBlurOutlet = stepper(0, 50, tab);
    grid->addWidget(slShadowBlurOutlet, 3, 1);
    grid->addWidget(edShadowBlurOutlet, 3, 2);
    grid->addWidget(stShadowBlurOutlet, 3, 3);
    // The angle controls sit in a row of their own across the four columns, so the circle need not
    // line up with the sliders above.
    auto *angleRow = new QHBoxLayout;
    slCircleShadowRotateOutlet = new MyCircleSliderView(tab);
    edShadowRotateOutlet = field(tab);
    stShadowRotateOutlet = stepper(0, 360, tab, true);
    angleRow->addWidget(caption(tr("Angle"), tab));
    angleRow->addWidget(slCircleShadowRotateOutlet);
    angleRow->addWidget(edShadowRotateOutlet);
    angleRow->addWidget(stShadowRotateOutlet);
    angleRow->addStretch();
    grid->addLayout(angleRow, 4, 0, 1, 4);
    grid->setRowStretch(5, 1);
    return tab;
}

/*
 * Builds the fixed widget tree of a document window: a top bar with the step buttons above a place
 * that takes up the remaining height. The three step views are made hidden on a shelf widget, and
 * the place view receives both that shelf and the backdrop. Everything is created in the
 * constructor, which keeps plain pointers to the parts while Qt's parent and child links own them.
 * Two small local classes paint the bar and the rounded wells, choosing their colours for light or
 * dark mode at each paint.
 */
#include "DocumentLayout.h"

#include "CarbonBackView.h"
#include "MyScrollView.h"
#include "MyWindow.h"
#include "QarUtils.h"
#include "StepButton.h"
#include "StepPlaceView.h"
#include "StepView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The top bar: a soft gradient with a hairline at its foot.
class TopBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool dark = QarUtils::isDarkMode();
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, dark ? QColor(0x3c, 0x3c, 0x3e) : QColor(0xf6, 0xf6, 0xf6));
        shade.setColorAt(1, dark ? QColor(0x2e, 0x2e, 0x30) : QColor(0xdd, 0xdd, 0xdd));
        painter.fillRect(rect(), shade);
        // Drawn after the gradient so that the line covers its bottom row of pixels.
        painter.fillRect(QRect(0, height() - 1, width(), 1), dark ? QColor(0x16, 0x16, 0x16) : QColor(0xa8, 0xa8, 0xa8));
    }
};

// A rounded, translucent well that frames a view of the step (or its place
// while that view is absent).
class Well : public QWidget {
public:
    // The name becomes the object name, by which the well can be found among its parent's
    // children.
    Well(const QString &name, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The outline is inset by half a pixel on each side, so a side of 1 would shrink to
        // nothing.
        if (width() < 2 || height() < 2)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool dark = QarUtils::isDarkMode();
        QPainterPath well;
        // The half-pixel inset centres the one-pixel pen on whole pixels, so that the straight
        // edges stay sharp and inside the widget: a 100 by 60 well gets a 99 by 59 outline
        // starting at (0.5, 0.5).
        well.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.fillPath(well, dark ? QColor(0, 0, 0, 70) : QColor(255, 255, 255, 120));
        painter.setPen(QPen(dark ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 34), 1));
        painter.drawPath(well);
    }
};

// Makes a step's root view, hidden and parented to the shelf. The type defaults to a plain
// QWidget; Step 3 asks for a StepView.
template <typename View = QWidget> View *makeStepView(const char *name, QWidget *shelf)
{
    auto *view = new View(shelf);
    view->setObjectName(QString::fromLatin1(name));
    view->hide();
    return view;
}

} // namespace

// The window must outlive this object's use, because its central widget and the shelf, both
// children of the window, own all the widgets made here. Parents are created before their children
// throughout, so the order of the blocks matters.
DocumentLayout::DocumentLayout(MyWindow *window)
{
    backdrop = new CarbonBackView(window);
    window->setCentralWidget(backdrop);
    auto *column = new QVBoxLayout(backdrop);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    topBar = new TopBar(backdrop);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setFixedHeight(kTopBarHeight);
    auto *bar = new QHBoxLayout(topBar);
    bar->setContentsMargins(16, 4, 12, 5);
    bar->setSpacing(6);
    formatLabel = new QLabel(topBar);
    formatLabel->setObjectName(QStringLiteral("_lbl_format"));
    QFont labelFont(StepButton::fontFamily());
    labelFont.setPixelSize(14);
    labelFont.setBold(true);
    formatLabel->setFont(labelFont);
    // Text that looks like markup is shown as typed instead of being read as rich text.
    formatLabel->setTextFormat(Qt::PlainText);
    // Lets the bar squeeze a long text, so that it does not set a minimum width for the window.
    formatLabel->setMinimumWidth(0);
    step1Button = new StepButton(QStringLiteral("1"), QObject::tr("Templates"), topBar);
    step2Button = new StepButton(QStringLiteral("2"), QObject::tr("Editor"), topBar);
    step3Button = new StepButton(QStringLiteral("3"), QObject::tr("Print"), topBar);
    helpButton = new StepButton(QStringLiteral("?"), QString(), topBar);
    const std::pair<StepButton *, const char *> names[] = {{step1Button, "_btn_step1"},
                                                           {step2Button, "_btn_step2"},
                                                           {step3Button, "_btn_step3"},
                                                           {helpButton, "_btn_help"}};
    for (const auto &[button, name] : names)
        button->setObjectName(QString::fromLatin1(name));
    // The step buttons get the tags 1, 2 and 3 in step order. The help button is left out: it
    // belongs to no step and does not stay checked.
    int tag = 1;
    for (StepButton *button : {step1Button, step2Button, step3Button}) {
        button->setCheckable(true);
        button->setTag(tag++);
    }
    // The step buttons stay centred: both sides stretch alike.
    bar->addWidget(formatLabel, 1);
    bar->addWidget(step1Button);
    bar->addSpacing(18);
    bar->addWidget(step2Button);
    bar->addSpacing(18);
    bar->addWidget(step3Button);
    bar->addStretch(1);
    bar->addWidget(helpButton);
    column->addWidget(topBar);

    // A child of the window that no layout places. While it is hidden its children stay invisible
    // too, even if one of them is told to show.
    shelf = new QWidget(window);
    shelf->setObjectName(QStringLiteral("stepShelf"));
    shelf->hide();
    placeView = new StepPlaceView(shelf, backdrop);
    // The bar has a fixed height, so with this stretch the place view takes all the height the
    // window gains.
    column->addWidget(placeView, 1);

    // Step 1: the wells are placed by the step's own layout (heights follow
    // the window's height).
    step1View = makeStepView("_step1View", shelf);
    templateListWell = new Well(QStringLiteral("templateListWell"), step1View);
    templatePreviewWell = new Well(QStringLiteral("templatePreviewWell"), step1View);

    // Step 2: the panel buttons' column (empty until the panels come) and
    // the canvas in its scroll view.
    step2View = makeStepView("_step2View", shelf);
    auto *step2 = new QHBoxLayout(step2View);
    step2->setContentsMargins(10, 10, 10, 10);
    step2->setSpacing(8);
    leftMenuParentView = new QWidget(step2View);
    leftMenuParentView->setObjectName(QStringLiteral("_leftMenuParentView"));
    auto *panelButtons = new QVBoxLayout(leftMenuParentView);
    panelButtons->setContentsMargins(0, 0, 0, 0);
    // A hidden widget takes no room in its layout, so the canvas gets the full width until this
    // column is shown.
    leftMenuParentView->hide();
    step2->addWidget(leftMenuParentView);
    step2PlaceView = new QWidget(step2View);
    step2PlaceView->setObjectName(QStringLiteral("_step2PlaceView"));
    auto *canvasPlace = new QVBoxLayout(step2PlaceView);
    canvasPlace->setContentsMargins(0, 0, 0, 0);
    scrollView = new MyScrollView(step2PlaceView);
    scrollView->setObjectName(QStringLiteral("scrollView"));
    // The backdrop shows around the design item.
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->viewport()->setAutoFillBackground(false);
    canvasPlace->addWidget(scrollView);
    step2->addWidget(step2PlaceView, 1);

    // Step 3: the page's well and, beneath it, the row of page buttons.
    step3View = makeStepView<StepView>("_step3View", shelf);
    auto *step3 = new QVBoxLayout(step3View);
    step3->setContentsMargins(20, 10, 20, 10);
    step3->setSpacing(8);
    infoLine = new QWidget(step3View);
    infoLine->setObjectName(QStringLiteral("step3InfoLine"));
    auto *info = new QHBoxLayout(infoLine);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(6);
    // Captions get a number in the “tag” property instead of an object name, which tells them
    // apart without relying on their translated text.
    const auto caption = [&](const char *text, int tag) {
        auto *label = new QLabel(QObject::tr(text), infoLine);
        label->setProperty("tag", tag);
        info->addWidget(label);
    };
    // Makes an empty value label that can be found by its object name, adds it to the row and
    // returns it to be kept. Since captions and fields are added as they are made, the order of
    // the calls below is the order from left to right.
    const auto field = [&](const char *name) {
        auto *label = new QLabel(infoLine);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Long names never widen the window: the line gives way first.
        label->setMinimumWidth(1);
        info->addWidget(label);
        info->addSpacing(14);
        return label;
    };
    caption("Label format:", 1);
    layoutNameLabel = field("_lbl_lyaoutName");
    caption("Size:", 2);
    layoutSizeLabel = field("_lbl_layoutSize");
    caption("Type:", 3);
    elementImage = new QLabel(infoLine);
    elementImage->setObjectName(QStringLiteral("_lbl_elementImage"));
    elementImage->setFixedSize(24, 24);
    // The picture keeps its own size, centred in the 24 by 24 square, and is not stretched to fill
    // it.
    elementImage->setScaledContents(false);
    elementImage->setAlignment(Qt::AlignCenter);
    info->addWidget(elementImage);
    elementTypeLabel = field("_lbl_elementType");
    // Takes up the spare width, so that the captions and values stay together at the left.
    info->addStretch(1);
    step3->addWidget(infoLine);
    pageWell = new Well(QStringLiteral("pageWell"), step3View);
    // Only the well stretches; the row of buttons beneath it keeps its height of 30.
    step3->addWidget(pageWell, 1);
    labelElementButtonsView = new QWidget(step3View);
    labelElementButtonsView->setObjectName(QStringLiteral("_labelElementButtonsView"));
    labelElementButtonsView->setFixedHeight(30);
    step3->addWidget(labelElementButtonsView);
}

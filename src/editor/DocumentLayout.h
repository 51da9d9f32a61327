#pragma once

class CarbonBackView;
class MyScrollView;
class MyWindow;
class QLabel;
class QWidget;
class StepButton;
class StepPlaceView;
class StepView;

// The views of the document window "Document", built into a window that
// owns them all: the backdrop; the top bar with the project format's name,
// the three step buttons (tags 1, 2, 3) and the help button; the place of
// the current step; and the three step views, kept on a hidden shelf while
// not shown. The Step 1 view holds the wells of the template list and the
// template preview, the Step 2 view the column of the panel buttons and the
// canvas in its scroll view, the Step 3 view the well of the page and the
// row of its page buttons. Views that come from the library, panel and
// printing parts go into those wells; until then they stay empty.
struct DocumentLayout {
    // The height of the top bar.
    static constexpr int kTopBarHeight = 52;
    // Where the Step 1 wells start, and their side margins.
    static constexpr int kStep1Top = 10;
    static constexpr int kStep1Margin = 20;

    explicit DocumentLayout(MyWindow *window);

    CarbonBackView *backdrop = nullptr;
    QWidget *topBar = nullptr;
    QLabel *formatLabel = nullptr;
    StepButton *step1Button = nullptr;
    StepButton *step2Button = nullptr;
    StepButton *step3Button = nullptr;
    StepButton *helpButton = nullptr;
    QWidget *shelf = nullptr;
    StepPlaceView *placeView = nullptr;

    QWidget *step1View = nullptr;
    QWidget *templateListWell = nullptr;
    QWidget *templatePreviewWell = nullptr;

    QWidget *step2View = nullptr;
    QWidget *leftMenuParentView = nullptr;
    QWidget *step2PlaceView = nullptr;
    MyScrollView *scrollView = nullptr;

    StepView *step3View = nullptr;
    QWidget *pageWell = nullptr;
    QWidget *labelElementButtonsView = nullptr;
    // The information line above the page: captions (tags 1, 2, 3) and the
    // sheet's name, its paper size, the label type and its image.
    QWidget *infoLine = nullptr;
    QLabel *layoutNameLabel = nullptr;
    QLabel *layoutSizeLabel = nullptr;
    QLabel *elementTypeLabel = nullptr;
    QLabel *elementImage = nullptr;
};

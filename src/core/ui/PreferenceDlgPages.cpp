// The window of the preferences panel: toolbar, the three pages and the
// buttons below them.

#include "PreferenceDlg.h"

#include "ColorWell.h"
#include "ImageWell.h"
#include "Measuring.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The rows of a page: an icon in the first column, its controls beside it.
QGridLayout *pageGrid(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    // Column 1 takes the spare width, so the controls grow with the window while the icon column
    // does not.
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(14);
    grid->setHorizontalSpacing(16);
    return grid;
}

// Adds a row below those already there. QGridLayout counts one row even when empty, so the first
// call fills row 1, the second row 2, and row 0 stays unused. The controls' layout becomes a child
// of the grid, which is how finishGrid finds the forms.
void addRow(QGridLayout *grid, QLabel *icon, QLayout *controls)
{
    const int row = grid->rowCount();
    grid->addWidget(icon, row, 0, Qt::AlignTop);
    grid->addLayout(controls, row, 1);
}

// Room between a label's text and its field.
constexpr int kLabelGap = 10;

// Ends a page: its labelled fields start in one column, the width of the
// page's longest label plus the gap, whichever row they are in.
void finishGrid(QWidget *page, QGridLayout *grid)
{
    // The row past the last one takes the spare height and holds the others at the top. Its
    // stretch also makes it count as a row, so an addRow after this call would land below the gap:
    // finish a page only when its rows are all in.
    grid->setRowStretch(grid->rowCount(), 1);
    // The search goes through nested layouts, so it also finds the backdrop form, which sits in a
    // QHBoxLayout.
    const QList<QFormLayout *> forms = page->findChildren<QFormLayout *>();
    QList<QLabel *> labels;
    int widest = 0;
    for (QFormLayout *form : forms) {
        form->setHorizontalSpacing(kLabelGap);
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
            // A form row may have no label; itemAt then gives null and the row is passed over.
            if (auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr) {
                labels.append(label);
                widest = std::max(widest, label->sizeHint().width());
            }
        }
    }
    // A second pass, because the widest label is known only after every form was measured. With
    // labels 50, 80 and 65 pixels wide, all get a minimum of 80, and the fields begin at 90 with
    // the gap of 10.
    for (QLabel *label : labels)
        label->setMinimumWidth(widest);
}

// Each tag is stored as the item's data, apart from its position: "Every minute" stands at index 2
// but carries 60. Working with the data rather than the index lets items be moved without changing
// what they mean.
QComboBox *popup(QWidget *page, const QList<std::pair<QString, int>> &items)
{
    auto *box = new QComboBox(page);
    for (const auto &[title, tag] : items)
        box->addItem(title, tag);
    return box;
}

} // namespace

// Nothing here reads the preference or connects the box: the entry in m_bindings is what ties the
// box to its key and to the follow-up, which callers may leave out.
QCheckBox *PreferenceDlg::boundCheckBox(QWidget *page, const QString &title, const QString &key,
                                        std::function<void()> after)
{
    auto *box = new QCheckBox(title, page);
    m_bindings.append({box, key, std::move(after)});
    return box;
}

// Its tag names the icon the label shows.
QLabel *PreferenceDlg::pageIcon(QWidget *page, int tag)
{
    auto *icon = new QLabel(page);
    icon->setProperty("tag", tag);
    // No pixmap is set here; the fixed size reserves the icon's place, and m_pageIcons collects
    // the labels of all three pages.
    icon->setFixedSize(32, 32);
    m_pageIcons.append(icon);
    return icon;
}

void PreferenceDlg::buildWindow()
{
    setWindowTitle(tr("Preferences"));

    m_toolbar = new QToolBar(this);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The group is exclusive by default, so checking one page's action unchecks the others.
    auto *pages = new QActionGroup(this);
    // Each name is paired with the method its action calls. It also serves, untranslated, as the
    // object name, so a lookup by name does not depend on the language.
    const QList<std::pair<QString, void (PreferenceDlg::*)()>> items = {
        {QStringLiteral("General"), &PreferenceDlg::general},
        {QStringLiteral("Text"), &PreferenceDlg::text},
        {QStringLiteral("Advanced"), &PreferenceDlg::advanced},
    };
    for (const auto &[name, action] : items) {
        // The name reaches tr() at run time; the same words stand as literals in the addTab calls
        // below, where translation tools can collect them.
        QAction *item = m_toolbar->addAction(tr(qPrintable(name)));
        item->setObjectName(name);
        item->setCheckable(true);
        pages->addAction(item);
        // triggered comes when an action is activated, not when code calls setChecked(), so
        // checking one from code does not call its page method.
        connect(item, &QAction::triggered, this, action);
    }

    m_tab = new QTabWidget(this);
    // The toolbar stands in for the tab bar. The addTab calls fix the page indexes: General 0,
    // Text 1, Advanced 2. The pages are made without a parent and get one from the tab widget.
    m_tab->tabBar()->hide();
    m_tab->setDocumentMode(true);
    m_tab->addTab(buildGeneralPage(), tr("General"));
    m_tab->addTab(buildTextPage(), tr("Text"));
    m_tab->addTab(buildAdvancedPage(), tr("Advanced"));

    auto *reset = new QPushButton(tr("Reset to Defaults"), this);
    reset->setObjectName(QStringLiteral("reset"));
    connect(reset, &QPushButton::clicked, this, &PreferenceDlg::clearUserDefaults);
    auto *closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &PreferenceDlg::close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    // As the layout's menu bar, the toolbar spans the top of the window, outside the margins
    // around the tabs and buttons.
    layout->setMenuBar(m_toolbar);
    layout->addWidget(m_tab, 1);
    layout->addLayout(buttons);
    setMinimumSize(560, 480);
}

// Only the check boxes enter m_bindings here. The popups, the image well and the rotation field
// are just kept in members, so their values are not covered by the bindings.
QWidget *PreferenceDlg::buildGeneralPage()
{
    auto *page = new QWidget;
    QGridLayout *grid = pageGrid(page);

    m_saveImageCheckBox = boundCheckBox(page, tr("Keep image data inside the document"), QStringLiteral("imageToDoc"));
    auto *save = new QVBoxLayout;
    save->addWidget(m_saveImageCheckBox);
    addRow(grid, pageIcon(page, 1), save);

    m_useTrackBallCheckBox =
        boundCheckBox(page, tr("The scroll wheel zooms instead of scrolling"), QStringLiteral("trackBallOption"));
    m_saveScaleAndPreviewClipInDI = boundCheckBox(page, tr("Each design keeps its own zoom and scroll position"),
                                                  QStringLiteral("saveScaleAndPreviewClipInDI"));
    auto *zoom = new QVBoxLayout;
    zoom->addWidget(m_useTrackBallCheckBox);
    zoom->addWidget(m_saveScaleAndPreviewClipInDI);
    addRow(grid, pageIcon(page, 2), zoom);

    m_changeBackImagePopup = popup(page, {{tr("None"), 0},
                                          {tr("Linen"), 1},
                                          {tr("Paper"), 2},
                                          {tr("Slate"), 3},
                                          {tr("Sand"), 4},
                                          {tr("Denim"), 5},
                                          {tr("Marble"), 6},
                                          {tr("Dots"), 7},
                                          {tr("Wood"), 8}});
    m_backImageWell = new ImageWell(page);
    m_backImageWell->setFixedSize(96, 96);
    m_backImageWell->setToolTip(tr("Drop your own backdrop image here, or double-click to choose one"));
    m_applyBackImageToAllCheckBox = boundCheckBox(page, tr("A background image goes to every design"),
                                                  QStringLiteral("applyBackgroundToAllDI"));
    auto *backdropForm = new QFormLayout;
    backdropForm->addRow(tr("Backdrop:"), m_changeBackImagePopup);
    backdropForm->addRow(QString(), m_applyBackImageToAllCheckBox);
    auto *backdrop = new QHBoxLayout;
    backdrop->addLayout(backdropForm, 1);
    backdrop->addWidget(m_backImageWell);
    addRow(grid, pageIcon(page, 3), backdrop);

    m_rotationStep = new QDoubleSpinBox(page);
    // With one decimal, 0.1 is the smallest value above zero, so the step can't be 0. A value set
    // from outside the range moves to the nearer end, 200 to 180. The degree sign is display only
    // and not part of value().
    m_rotationStep->setRange(0.1, 180.0);
    m_rotationStep->setDecimals(1);
    m_rotationStep->setSingleStep(1.0);
    m_rotationStep->setSuffix(QStringLiteral("°"));
    auto *rotation = new QFormLayout;
    rotation->addRow(tr("Rotation step:"), m_rotationStep);
    // Icon tags do not follow the row order: this fourth row has tag 6, while 4 and 5 are used on
    // the Advanced page.
    addRow(grid, pageIcon(page, 6), rotation);

    // Titles come from Measuring and the unit code is the tag, so this list decides only which
    // units are offered and in what order.
    QList<std::pair<QString, int>> unitItems;
    for (int code : {Measuring::Inches, Measuring::Centimetres, Measuring::Millimetres, Measuring::Points,
                     Measuring::Picas})
        unitItems.append({Measuring::getUnitStringLong(code), code});
    m_measurementPopup = popup(page, unitItems);
    auto *units = new QFormLayout;
    units->addRow(tr("Units:"), m_measurementPopup);
    addRow(grid, pageIcon(page, 7), units);

    // The tags are seconds, with 0 for off: 20 minutes are 20 * 60 = 1200.
    m_autoSaveIntervalPopup = popup(page, {{tr("Off"), 0},
                                           {tr("Every 30 seconds"), 30},
                                           {tr("Every minute"), 60},
                                           {tr("Every 2 minutes"), 120},
                                           {tr("Every 5 minutes"), 300},
                                           {tr("Every 10 minutes"), 600},
                                           {tr("Every 20 minutes"), 1200}});
    auto *autosave = new QFormLayout;
    autosave->addRow(tr("Autosave:"), m_autoSaveIntervalPopup);
    addRow(grid, pageIcon(page, 8), autosave);

    finishGrid(page, grid);
    return page;
}

QWidget *PreferenceDlg::buildTextPage()
{
    auto *page = new QWidget;
    QGridLayout *grid = pageGrid(page);

    m_useFontAsFontDialogPopup = popup(page, {{tr("Font menu"), 0}, {tr("Font dialog"), 1}});
    m_useStyledTextBox =
        boundCheckBox(page, tr("Edit text frames in a styled text box"), QStringLiteral("useStyledTextBox"));
    auto *fonts = new QFormLayout;
    fonts->addRow(tr("The text panel chooses fonts with:"), m_useFontAsFontDialogPopup);
    fonts->addRow(QString(), m_useStyledTextBox);
    addRow(grid, pageIcon(page, 11), fonts);

    // The follow-up is stored with the binding, not connected here.
    m_showLayoutOrderNUmber =
        boundCheckBox(page, tr("Show order numbers on the design thumbnails"), QStringLiteral("showLayoutOrderNumber"),
                      [this] { check_refreshView(); });
    auto *numbers = new QVBoxLayout;
    numbers->addWidget(m_showLayoutOrderNUmber);
    addRow(grid, pageIcon(page, 12), numbers);

    finishGrid(page, grid);
    return page;
}

QWidget *PreferenceDlg::buildAdvancedPage()
{
    auto *page = new QWidget;
    QGridLayout *grid = pageGrid(page);
    // One closure for four boxes, the fold line one and the three outline ones; each binding holds
    // its own copy. It captures this, so the bindings must not be run once the dialog is gone.
    const auto refresh = [this] { check_refreshView(); };

    m_drawfoldLinesOverFrames = boundCheckBox(page, tr("Draw fold lines and margins over the frames"),
                                              QStringLiteral("drawFoldLinesAndMarginOnTop"), refresh);
    m_marginColorWell = new ColorWell(page);
    m_marginColorWell->setToolTip(tr("Margin Colour"));
    m_foldlineColorWell = new ColorWell(page);
    m_foldlineColorWell->setToolTip(tr("Fold Line Colour"));
    m_labelFrameColorWell = new ColorWell(page);
    m_labelFrameColorWell->setToolTip(tr("Label Outline Colour"));
    auto *colours = new QFormLayout;
    colours->addRow(QString(), m_drawfoldLinesOverFrames);
    colours->addRow(tr("Margins:"), m_marginColorWell);
    colours->addRow(tr("Fold lines:"), m_foldlineColorWell);
    colours->addRow(tr("Label outline:"), m_labelFrameColorWell);
    addRow(grid, pageIcon(page, 13), colours);

    m_selectedFrameDrawBorder = boundCheckBox(page, tr("Outline the selected frames"),
                                              QStringLiteral("selectedFrameDrawBorder"), refresh);
    m_textFrameDrawBorder =
        boundCheckBox(page, tr("Outline every text frame"), QStringLiteral("textFrameDrawBorder"), refresh);
    m_graphicsFrameDrawBorder =
        boundCheckBox(page, tr("Outline every graphics frame"), QStringLiteral("graphicsFrameDrawBorder"), refresh);
    auto *borders = new QVBoxLayout;
    borders->addWidget(m_selectedFrameDrawBorder);
    borders->addWidget(m_textFrameDrawBorder);
    borders->addWidget(m_graphicsFrameDrawBorder);
    addRow(grid, pageIcon(page, 4), borders);

    // This box has a follow-up of its own instead of the shared refresh; the two boxes after it
    // have none.
    m_selectedBackgroundLayerMakeInvisibleOtherLayers =
        boundCheckBox(page, tr("Selecting the background layer hides the other layers"),
                      QStringLiteral("selectedBackgroundLayerMakeInvisibleOtherLayers"),
                      [this] { check_hideOtherFrames(); });
    m_layerOperationMakeForAllDI = boundCheckBox(page, tr("Layer changes apply to the same layer of every design"),
                                                 QStringLiteral("layerOperationMakeForAllDI"));
    auto *layers = new QVBoxLayout;
    layers->addWidget(m_selectedBackgroundLayerMakeInvisibleOtherLayers);
    layers->addWidget(m_layerOperationMakeForAllDI);
    addRow(grid, pageIcon(page, 5), layers);

    m_autoOpenLeftPanel = boundCheckBox(page, tr("Open the side panel of the selected frame by itself"),
                                        QStringLiteral("autoOpenLeftPanel"));
    auto *tools = new QVBoxLayout;
    tools->addWidget(m_autoOpenLeftPanel);
    addRow(grid, pageIcon(page, 14), tools);

    finishGrid(page, grid);
    return page;
}

#pragma once

#include "SheetDialog.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class ColorWell;
class ImageWell;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTabWidget;
class QToolBar;

// The preferences panel: three pages (General, Text, Advanced) chosen from
// its toolbar, whose controls edit the preferences object directly, and a
// reset button. One panel serves the whole run; it is shown application-modal
// and set up afresh from the preferences each time.
//
// While it is open the documents do not autosave; when it closes, every open
// document restarts its autosave timer with the interval now chosen.
class PreferenceDlg : public SheetDialog {
    Q_OBJECT
public:
    // The name of the panel's window layout.
    static const QString kLayoutName;
    // Posted (with no object) when the user chooses another unit.
    static const QString kUpdateUnitsNotification;
    // The tag of the backdrop popup's item for the user's own image.
    static constexpr int kCustomBackdropTag = 9;

    // Makes the panel on first use, sets it up and runs it until it closes.
    // Nothing happens when the panel cannot be made.
    static void showDialog();
    // The panel of the named window layout, null for any other name or
    // without a widget application. The panel made last stays the one panel.
    static PreferenceDlg *loadDialog(const QString &layoutName);
    // The one panel, null before it is first made.
    static PreferenceDlg *shared();
    static bool isOpened();

    // Runs the panel application-modally until it closes.
    void doModal();
    // Ends the run: the panel leaves the screen, the first window is redrawn
    // and the documents' autosave timers start again with the chosen interval.
    void close();
    // Sets every control from the preferences.
    void initParam();

    // The toolbar actions: page 0, 1 or 2.
    void general();
    void text();
    void advanced();

    // The colours the three colour wells show and set.
    QColor marginColor() const;
    QColor foldlineColor() const;
    QColor labelFrameColor() const;
    void setMarginColor(const QColor &color);
    void setFoldlineColor(const QColor &color);
    void setLabelFrameColor(const QColor &color);

    // A backdrop image of the popup was chosen (the item's tag).
    void popup_color(int tag);
    // The user put an image into the image well.
    void back_image_changed();
    // The chosen popup item's tag goes to the preference.
    void popupAutosave_changed(int tag);
    void popupMeasurement_changed(int tag);
    void popup_fontUse(int tag);
    void selectAutosaveItemMenu();
    void selectMeasurementItemMenu();
    void selectFontUseItemMenu();
    // Every open document redraws.
    void check_refreshView();
    // Every open document updates the visibility of its background layer.
    void check_hideOtherFrames();
    // The reset button: every preference but the trackball option to its default.
    void clearUserDefaults();
    // The page icons, inverted in the dark appearance.
    void updateImageViews();
    void onAppearanceChanged();

    QTabWidget *tab() const { return m_tab; }
    QToolBar *toolbar() const { return m_toolbar; }
    QCheckBox *useTrackBallCheckBox() const { return m_useTrackBallCheckBox; }
    QCheckBox *saveImageCheckBox() const { return m_saveImageCheckBox; }
    ImageWell *backImageWell() const { return m_backImageWell; }
    QComboBox *changeBackImagePopup() const { return m_changeBackImagePopup; }
    QCheckBox *applyBackImageToAllCheckBox() const { return m_applyBackImageToAllCheckBox; }
    QCheckBox *drawfoldLinesOverFrames() const { return m_drawfoldLinesOverFrames; }
    QCheckBox *saveScaleAndPreviewClipInDI() const { return m_saveScaleAndPreviewClipInDI; }
    ColorWell *marginColorWell() const { return m_marginColorWell; }
    ColorWell *foldlineColorWell() const { return m_foldlineColorWell; }
    ColorWell *labelFrameColorWell() const { return m_labelFrameColorWell; }
    QComboBox *autoSaveIntervalPopup() const { return m_autoSaveIntervalPopup; }
    QComboBox *measurementPopup() const { return m_measurementPopup; }
    QDoubleSpinBox *rotationStep() const { return m_rotationStep; }
    QCheckBox *selectedFrameDrawBorder() const { return m_selectedFrameDrawBorder; }
    QCheckBox *textFrameDrawBorder() const { return m_textFrameDrawBorder; }
    QCheckBox *graphicsFrameDrawBorder() const { return m_graphicsFrameDrawBorder; }
    QCheckBox *selectedBackgroundLayerMakeInvisibleOtherLayers() const
    {
        return m_selectedBackgroundLayerMakeInvisibleOtherLayers;
    }
    QCheckBox *layerOperationMakeForAllDI() const { return m_layerOperationMakeForAllDI; }
    QCheckBox *useStyledTextBox() const { return m_useStyledTextBox; }
    QCheckBox *autoOpenLeftPanel() const { return m_autoOpenLeftPanel; }
    QCheckBox *showLayoutOrderNUmber() const { return m_showLayoutOrderNUmber; }
    QComboBox *useFontAsFontDialogPopup() const { return m_useFontAsFontDialogPopup; }

    void reject() override;

protected:
    PreferenceDlg();

    void changeEvent(QEvent *event) override;
    void pressDefault() override {}
    void runStarted() override;
    void runEnded() override;

private:
    // A check box that edits the boolean preference of the name; after is
    // run when the user changes it.
    struct Binding {
        QCheckBox *box;
        QString key;
        std::function<void()> after;
    };

    // Building the window (the layout).
    void buildWindow();
    QWidget *buildGeneralPage();
    QWidget *buildTextPage();
    QWidget *buildAdvancedPage();
    QCheckBox *boundCheckBox(QWidget *page, const QString &title, const QString &key,
                             std::function<void()> after = {});
    QLabel *pageIcon(QWidget *page, int tag);
    void connectControls();

    void addCustomBackdropItem();
    void selectPage(int index);
    // Tells the user why the backdrop stays as it was.
    void backdropRefused(const QString &what);

    QTabWidget *m_tab = nullptr;
    QToolBar *m_toolbar = nullptr;
    QCheckBox *m_useTrackBallCheckBox = nullptr;
    QCheckBox *m_saveImageCheckBox = nullptr;
    ImageWell *m_backImageWell = nullptr;
    QComboBox *m_changeBackImagePopup = nullptr;
    QCheckBox *m_applyBackImageToAllCheckBox = nullptr;
    QCheckBox *m_drawfoldLinesOverFrames = nullptr;
    QCheckBox *m_saveScaleAndPreviewClipInDI = nullptr;
    ColorWell *m_marginColorWell = nullptr;
    ColorWell *m_foldlineColorWell = nullptr;
    ColorWell *m_labelFrameColorWell = nullptr;
    QComboBox *m_autoSaveIntervalPopup = nullptr;
    QComboBox *m_measurementPopup = nullptr;
    QDoubleSpinBox *m_rotationStep = nullptr;
    QCheckBox *m_selectedFrameDrawBorder = nullptr;
    QCheckBox *m_textFrameDrawBorder = nullptr;
    QCheckBox *m_graphicsFrameDrawBorder = nullptr;
    QCheckBox *m_selectedBackgroundLayerMakeInvisibleOtherLayers = nullptr;
    QCheckBox *m_layerOperationMakeForAllDI = nullptr;
    QCheckBox *m_useStyledTextBox = nullptr;
    QCheckBox *m_autoOpenLeftPanel = nullptr;
    QCheckBox *m_showLayoutOrderNUmber = nullptr;
    QComboBox *m_useFontAsFontDialogPopup = nullptr;

    QList<Binding> m_bindings;
    QList<QLabel *> m_pageIcons;
};

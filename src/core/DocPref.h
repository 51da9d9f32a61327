#pragma once

#include "MyColor.h"
#include "PlistValue.h"
#include "Properties.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>

class MyImage;

// The application's preferences: one object, read everywhere through
// getDocPref(), edited by the preferences panel and stored as one property
// dictionary under the user-defaults key "DocPref".
//
// Every change through a setter is saved shortly afterwards (a change burst
// is written once, about half a second after the last change, on the main
// thread); saveNow() writes at once, for the end of the run.
//
// Used on the main thread, except the three preview-done flags, which the
// library preview runs set from their own threads.
class DocPref : public Properties {
public:
    // The key of the stored dictionary in the user defaults.
    static const QString kUserDefaultsKey;
    // Milliseconds from the last change to the save.
    static constexpr int kSaveDelay = 500;

    DocPref();
    ~DocPref() override;
    DocPref(const DocPref &) = delete;
    DocPref &operator=(const DocPref &) = delete;

    // The singleton, read from the user defaults on the first call.
    static std::shared_ptr<DocPref> getDocPref();
    // Reads the stored preferences afresh and makes them the singleton.
    static std::shared_ptr<DocPref> initDocPref();
    // Stores the singleton's preferences and writes the store through.
    static bool saveDocPref();
    // Drops a pending delayed save and saves at once.
    static bool saveNow();
    // For tests: forgets the singleton and any pending save, so that the next
    // getDocPref() reads the store as a new run would.
    static void resetForTesting();

    // Every preference to its default, the default label product included
    // (the panel's reset). The trackball option is kept.
    void defaultParam();
    // Every preference to its default, with no default label product and no
    // backdrop image. The trackball option is kept.
    void emptyParam();

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // Null unless given a dictionary; the filter is not used.
    static std::shared_ptr<DocPref> initWithProperties(const PlistValue &properties,
                                                       PlistDictionary *filter = nullptr);

    // Snapping: bit 1 on, bit 2 to centres, bit 4 while creating frames, bit 8 to curves.
    bool isSnap() const { return m_snap & 1; }
    bool isSnapCenter() const { return isSnap() && (m_snap & 2); }
    bool isSnapCreate() const { return isSnap() && (m_snap & 4); }
    bool isSnapCurve() const { return isSnap() && (m_snap & 8); }

    static qint64 backgroundImageCount() { return 9; }
    // The backdrop to draw: the user's own image (index 9), or the standard
    // image of the index (0 to 8), loaded once and kept. Null when missing.
    std::shared_ptr<MyImage> getBackgroundImage();
    // Null for index 0; otherwise as getBackgroundImage, but only indexes 1
    // to 8 load a standard image.
    std::shared_ptr<MyImage> getBackgroundImageIndex();
    // Grey level of the plain backdrop; 0 while an image is chosen.
    float getBackgroundColorIndex() const;

    // Binding by property name, for the preferences panel: the boolean and
    // numeric preferences. A null value leaves the preference as it was;
    // false for a name that is not such a preference.
    bool setValueForKey(const PlistValue &value, const QString &key);
    PlistValue valueForKey(const QString &key) const;
    void setNilValueForKey(const QString &) {}

    QString defaultLabelElement() const { return m_defaultLabelElement; }
    void setDefaultLabelElement(const QString &value);
    bool imageToDoc() const { return m_imageToDoc; }
    void setImageToDoc(bool value) { set(m_imageToDoc, value); }
    bool newlayerWithSelectedFrame() const { return m_newlayerWithSelectedFrame; }
    void setNewlayerWithSelectedFrame(bool value) { set(m_newlayerWithSelectedFrame, value); }
    qint64 snap() const { return m_snap; }
    void setSnap(qint64 value) { set(m_snap, value); }
    int units() const { return m_units; }
    void setUnits(int value) { set(m_units, value); }
    bool selectedLayerMakeVisible() const { return m_selectedLayerMakeVisible; }
    void setSelectedLayerMakeVisible(bool value) { set(m_selectedLayerMakeVisible, value); }
    bool layerOperationMakeForAllDI() const { return m_layerOperationMakeForAllDI; }
    void setLayerOperationMakeForAllDI(bool value) { set(m_layerOperationMakeForAllDI, value); }
    bool isProcessCreateTemplatesPreviewDone() const { return m_isProcessCreateTemplatesPreviewDone; }
    void setIsProcessCreateTemplatesPreviewDone(bool value);
    bool isProcessCreateShapesPreviewDone() const { return m_isProcessCreateShapesPreviewDone; }
    void setIsProcessCreateShapesPreviewDone(bool value);
    bool isProcessCreateImagesPreviewDone() const { return m_isProcessCreateImagesPreviewDone; }
    void setIsProcessCreateImagesPreviewDone(bool value);
    bool makeFrameChangesByTypeinAllDI() const { return m_makeFrameChangesByTypeinAllDI; }
    void setMakeFrameChangesByTypeinAllDI(bool value) { set(m_makeFrameChangesByTypeinAllDI, value); }
    double autoSaveTime() const { return m_autoSaveTime; }
    void setAutoSaveTime(double value) { set(m_autoSaveTime, value); }
    bool saveScaleAndPreviewClipInDI() const { return m_saveScaleAndPreviewClipInDI; }
    void setSaveScaleAndPreviewClipInDI(bool value) { set(m_saveScaleAndPreviewClipInDI, value); }
    bool drawFoldLinesAndMarginOnTop() const { return m_drawFoldLinesAndMarginOnTop; }
    void setDrawFoldLinesAndMarginOnTop(bool value) { set(m_drawFoldLinesAndMarginOnTop, value); }
    qint64 backgroundImageIndex() const { return m_backgroundImageIndex; }
    void setBackgroundImageIndex(qint64 value) { set(m_backgroundImageIndex, value); }
    std::shared_ptr<MyImage> backgroundImage() const { return m_backgroundImage; }
    // Keeps a copy of the image.
    void setBackgroundImage(const std::shared_ptr<MyImage> &image);
    bool selectedFrameDrawBorder() const { return m_selectedFrameDrawBorder; }
    void setSelectedFrameDrawBorder(bool value) { set(m_selectedFrameDrawBorder, value); }
    bool textFrameDrawBorder() const { return m_textFrameDrawBorder; }
    void setTextFrameDrawBorder(bool value) { set(m_textFrameDrawBorder, value); }
    bool graphicsFrameDrawBorder() const { return m_graphicsFrameDrawBorder; }
    void setGraphicsFrameDrawBorder(bool value) { m_graphicsFrameDrawBorder = value; }
    MyColor fillFrameColor() const { return m_fillFrameColor; }
    void setFillFrameColor(const MyColor &value) { set(m_fillFrameColor, value); }
    bool isFillFrame() const { return m_fillFrame; }
    void setIsFillFrame(bool value) { m_fillFrame = value; }
    MyColor marginColor() const { return m_marginColor; }
    void setMarginColor(const MyColor &value) { set(m_marginColor, value); }
    MyColor foldlineColor() const { return m_foldlineColor; }
    void setFoldlineColor(const MyColor &value) { set(m_foldlineColor, value); }
    MyColor labelFrameColor() const { return m_labelFrameColor; }
    void setLabelFrameColor(const MyColor &value) { set(m_labelFrameColor, value); }
    bool trackBallOption() const { return m_trackBallOption; }
    void setTrackBallOption(bool value) { set(m_trackBallOption, value); }
    bool applyBackgroundToAllDI() const { return m_applyBackgroundToAllDI; }
    void setApplyBackgroundToAllDI(bool value) { set(m_applyBackgroundToAllDI, value); }
    bool applyBackgroundOpacityToAllDI() const { return m_applyBackgroundOpacityToAllDI; }
    void setApplyBackgroundOpacityToAllDI(bool value) { set(m_applyBackgroundOpacityToAllDI, value); }
    float angleDiscrete() const { return m_angleDiscrete; }
    void setAngleDiscrete(float value) { set(m_angleDiscrete, value); }
    bool selectedBackgroundLayerMakeInvisibleOtherLayers() const
    {
        return m_selectedBackgroundLayerMakeInvisibleOtherLayers;
    }
    void setSelectedBackgroundLayerMakeInvisibleOtherLayers(bool value)
    {
        set(m_selectedBackgroundLayerMakeInvisibleOtherLayers, value);
    }
    float copyPasteOffset_X() const { return m_copyPasteOffset_X; }
    void setCopyPasteOffset_X(float value) { set(m_copyPasteOffset_X, value); }
    float copyPasteOffset_Y() const { return m_copyPasteOffset_Y; }
    void setCopyPasteOffset_Y(float value) { set(m_copyPasteOffset_Y, value); }
    bool applyNewSelectedLayerToAllDI() const { return m_applyNewSelectedLayerToAllDI; }
    void setApplyNewSelectedLayerToAllDI(bool value) { set(m_applyNewSelectedLayerToAllDI, value); }
    bool useStyledTextBox() const { return m_useStyledTextBox; }
    void setUseStyledTextBox(bool value) { set(m_useStyledTextBox, value); }
    bool autoOpenLeftPanel() const { return m_autoOpenLeftPanel; }
    void setAutoOpenLeftPanel(bool value) { set(m_autoOpenLeftPanel, value); }
    bool showLayoutOrderNumber() const { return m_showLayoutOrderNumber; }
    void setShowLayoutOrderNumber(bool value) { set(m_showLayoutOrderNumber, value); }
    bool useFontAsFontDialog() const { return m_useFontAsFontDialog; }
    void setUseFontAsFontDialog(bool value) { set(m_useFontAsFontDialog, value); }
    bool showCDDirectPrintAlert() const { return m_showCDDirectPrintAlert; }
    void setShowCDDirectPrintAlert(bool value) { set(m_showCDDirectPrintAlert, value); }
    bool isNameEditing() const { return m_imageNameEditing; }
    void setIsNameEditing(bool value) { m_imageNameEditing = value; }

private:
    // A stored preference changed: schedules the delayed save.
    void changed();
    template <class T>
    void set(T &field, const T &value)
    {
        field = value;
        changed();
    }
    void readProperties(const PlistDictionary &dict);
    void writeFields(PlistDictionary &dict) const;
    void readFields(const PlistDictionary &dict);

    // The boolean and numeric preferences by property name and stored key.
    struct Field;
    static const QList<Field> &fields();
    static const QList<std::pair<QString, MyColor DocPref::*>> &colorFields();

    // Every default is set by emptyParam(), which the constructor calls.
    QString m_defaultLabelElement;
    bool m_imageToDoc;
    bool m_newlayerWithSelectedFrame;
    qint64 m_snap;
    int m_units;
    bool m_selectedLayerMakeVisible;
    bool m_layerOperationMakeForAllDI;
    // Set from the preview threads.
    std::atomic<bool> m_isProcessCreateTemplatesPreviewDone;
    std::atomic<bool> m_isProcessCreateShapesPreviewDone;
    std::atomic<bool> m_isProcessCreateImagesPreviewDone;
    bool m_makeFrameChangesByTypeinAllDI;
    double m_autoSaveTime;
    bool m_saveScaleAndPreviewClipInDI;
    bool m_drawFoldLinesAndMarginOnTop;
    qint64 m_backgroundImageIndex;
    std::shared_ptr<MyImage> m_backgroundImage;
    bool m_selectedFrameDrawBorder;
    bool m_textFrameDrawBorder;
    bool m_graphicsFrameDrawBorder;
    MyColor m_fillFrameColor;
    bool m_fillFrame;
    MyColor m_marginColor;
    MyColor m_foldlineColor;
    MyColor m_labelFrameColor;
    bool m_trackBallOption = false;
    bool m_applyBackgroundToAllDI;
    bool m_applyBackgroundOpacityToAllDI;
    float m_angleDiscrete;
    bool m_selectedBackgroundLayerMakeInvisibleOtherLayers;
    float m_copyPasteOffset_X;
    float m_copyPasteOffset_Y;
    bool m_applyNewSelectedLayerToAllDI;
    bool m_useStyledTextBox;
    bool m_autoOpenLeftPanel;
    bool m_showLayoutOrderNumber;
    bool m_useFontAsFontDialog;
    bool m_showCDDirectPrintAlert;
    bool m_imageNameEditing;
};

#pragma once

#include "DesignElementOwner.h"
#include "DesignItemOwner.h"
#include "DocElementProtocol.h"
#include "ImageCacheOwner.h"
#include "PreviewDocumentInterface.h"
#include "Properties.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

class DesignElement;
class BaseFrame;
class DesignItem;
class ImageCache;
class LabelElement;
class LabelItem;
class LayerItem;
class ListButtonState;
class OneTemplateInterface;
struct Notification;
class QObject;
class QUrl;
class ToolFeedback;

// The content of one document: its label items, its design items, its image
// store and its names, and the routing by which the model asks the document
// (through DocElementProtocol) to redraw, refresh and register undo steps.
class DocElement : public Properties,
                   public ShapeDocument,
                   public DesignItemOwner,
                   public ImageCacheOwner,
                   public PreviewDocumentInterface,
                   public std::enable_shared_from_this<DocElement> {
public:
    using Ptr = std::shared_ptr<DocElement>;
    using DesignItemPtr = std::shared_ptr<DesignItem>;
    using LabelItemPtr = std::shared_ptr<LabelItem>;

    // Index answers meaning "none".
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    // The kinds of getDocName / setDocName.
    static constexpr qint64 kProjectName = 0;
    static constexpr qint64 kCategoryName = 1;
    static constexpr qint64 kTemplateName = 2;
    static constexpr qint64 kProjectNameInited = 10;

    static inline const QString kClassName = QStringLiteral("DocElement");
    // The package entry of a saved content.
    static inline const QString kDocEntry = QStringLiteral("docz");

    DocElement();
    ~DocElement() override;
    DocElement(const DocElement &) = delete;
    DocElement &operator=(const DocElement &) = delete;

    // A content with a document: observes the notifications, refreshes
    // through the document. The document outlives its content.
    static Ptr makeDocElement(DocElementProtocol *document);
    // A window-less content: no observers, no refreshes, no undo.
    static Ptr makeDocElementEmpty();
    // A content read from the bytes of a package's document property list
    // (a dictionary holding "DocElement"); null when they hold none.
    static Ptr loadDocElementFromData(const QByteArray &data);

    void initEmpty();
    void initProtocol(DocElementProtocol *document) { m_protocol = document; }
    DocElementProtocol *getProtocol() const { return m_protocol; }
    void initNotifications();
    bool inited() const { return m_inited; }

    // Saving as a package holding only the compressed entry "docz".
    bool saveDocElement(const QString &path);
    static bool saveDocElementData(const QString &path, const QByteArray &data);
    // The package's top dictionary: the content's dictionary under
    // "DocElement", "AppVersion" and "00". Changes nothing.
    PlistDictionary getDocumentProperties() const;
    // Marks the content clean after the dictionary was written for good.
    void savedSuccessfully();

    bool isDirty() const;
    void setDirty(bool dirty);

    void setTemplateFramesNotToDelete(bool value);
    void setHiddenFramesNotToSelect(bool value);
    void setBackgroundLayerFramesAlwaysVisible(bool value);
    bool getTemplateFramesNotToDelete() const { return m_templateFramesNotToDeleted; }
    bool getHiddenFramesNotToSelect() const { return m_hiddenFramesNotToSelect; }
    bool getBackgroundLayerFramesAlwaysVisible() const { return m_backgroundLayerFramesAlwaysVisible; }

    // Template brackets (library previews).
    void applyTemplateParameters();
    void resetTemplateParameters();
    void applyTemplateDIParameters();
    void restoreTemplateDIParameters();
    // Every frame of every design item marked (or no longer) a template frame.
    void setAllFramesAsTemplate(bool value);
    QString isHasSimpleTextTemplateFrames() const;

    DesignItem *curDesignItem() const;
    DocElement *curDocElement() { return this; }

    // The document's objects; null without a document.
    UndoManager *undoManager() const override;
    workView *getWorkView() const;
    CanvasView *canvasView() const override;
    ToolFeedback *toolFeedback() const override { return m_tool; }
    ToolTipsBox *toolTipsBox() const;
    TemplatesManagerInterface *templatesManager() const;
    TemplatesManagerInterface *imagesManager() const;
    TemplatesManagerInterface *shapesManager() const;

    // Refreshes: held back while the refresh mode is raised.
    void refreshMode(bool raise) override;
    qint32 getRefreshMode() const { return m_refreshMode; }
    void refreshWorkView() override;
    void refreshInfo() override;
    void refreshControls(qint32 flags) override;

    void setTool(ToolFeedback *tool) { m_tool = tool; }
    ToolFeedback *getTool() const { return m_tool; }

    // An undo step that changes nothing but carries the action name.
    void emptyUndo(const QString &actionKey);
    // An action name of the undo table, the key itself when it has none.
    static QString undoName(const QString &key);

    void clearDocElement();
    bool initDocElement(const QString &labelProductName);
    void activateDocElement();
    void clearControllers() { refreshControls(DocElementProtocol::kControlsCleared); }
    void initControllers() { refreshControls(DocElementProtocol::kControlsInited); }

    void setLoadBackgroundLayer(bool value) { m_loadBackgroundLayer = value; }
    bool getLoadBackgroundLayer() const { return m_loadBackgroundLayer; }

    std::optional<QString> getDocName(qint64 kind);
    void setDocName(qint64 kind, const std::optional<QString> &name);

    void loadImage_Finished(const Notification &notification);
    // A key-value assignment of nothing to a scalar field is ignored.
    void setNilValueForKey(const QString &) {}
    // The first template category of the template library, which installs
    // it; without one a content has no default category.
    static void setTemplateCategoryProvider(std::function<std::optional<QString>()> provider)
    {
        s_templateCategoryProvider = std::move(provider);
    }

    // The image store; null only after loading a dictionary without one.
    ImageCache *getImageCache() const override { return m_imageCache.get(); }

    // The load filter of loadProperties ("di_names", "layer_indexes").
    void setFilter(std::optional<PlistDictionary> filter) { m_filter = std::move(filter); }
    const std::optional<PlistDictionary> &filter() const { return m_filter; }

    // Properties
    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override { return kClassName; }
    // Reads a stored content into this one; the content is left as it was
    // when the argument is no dictionary.
    DocElement *loadProperties(const PlistValue &properties);
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);
    // The frames reading the stored content makes, over all its design
    // items, counted without making any and only until past most.
    static qint64 framesInProperties(const PlistValue &properties, qint64 most);
    // A stored content is refused when it holds more frames than this: far
    // more than any label holds, and few enough that it opens, draws and
    // saves within the memory a document may take.
    static constexpr qint64 kMaxFrames = 20000;

    // Label items.
    const QList<LabelItemPtr> &getLabelItems() const { return m_labelItemes; }
    void setLabelItems(const QList<LabelItemPtr> &items);
    void setParent2LabelItemes();
    LabelItem *addLabelItem(const LabelItemPtr &item);
    LabelItem *removeLabelItem(LabelItem *item);
    LabelItem *removeLabelItemByBtn(const ListButtonState *button);
    LabelItem *getSelectedLabelItem() const;
    LabelItem *getSelectedLabelItem2(const ListButtonState *button) const;
    LabelItem *setSelectedLabelItem(LabelItem *item);
    LabelItem *setSelectedLabelItemByIndex(qint64 index);
    LabelItem *setSelectedLabelItemByBtn(const ListButtonState *button);
    LabelItem *getLabelItemByIndex(qint64 index) const;
    LabelItem *getLabelItemByBtn(const ListButtonState *button) const;
    qint64 getLabelItemIndexBy(const LabelItem *item) const;
    qint64 getSelectedLabelItemIndex() const;
    LabelItem *setSelectedNextLabelItem();
    LabelItem *setSelectedPrevLabelItem();
    LabelElement *getSelectedLabelElement() const;
    void setSelectedLabelElement(const LabelElement *product);
    LabelItem *isLabelElementPresent(const LabelElement *product) const;
    LabelItem *addLabelElement(const LabelElement *product);
    LabelItem *addLabelElement2(const LabelElement *product);
    LabelItem *getLabelItemBySelectedDesignItem() const;
    LabelItem *getLabelItemBySelectedDesignItemMedia() const;
    LabelItem *getLabelItemByMedia(const QString &media, const std::optional<QString> &labelType) const;
    QList<std::shared_ptr<const LabelElement>> getLabelElementsByAllDesignItems() const;
    QList<std::shared_ptr<const LabelElement>> getLabelElementsByDesignItem(const DesignItem *item) const;
    QList<std::shared_ptr<const LabelElement>> getLabelElementsBySelectedDesignItem() const;
    void labelItemsOrderChanged();

    // Design items.
    QList<DesignItemPtr> getDesignItems() const override { return m_designItemes; }
    // An image of the store got new pixels: every design item's frames
    // showing it render it again.
    void setInvalidImageID(double imageId) override;
    void setDesignItems(const QList<DesignItemPtr> &items);
    qint64 getDesignItemIndexBy(const DesignItem *item) const override;
    void setParamFromParent(DesignItem *item);
    void setParent2DesignItemes();
    DesignItem *addDesignItem(const DesignItemPtr &item);
    void removeDesignItem(DesignItem *item);
    void removeDesignItemByBtn(const ListButtonState *button);
    DesignItem *getSelectedDesignItem() const;
    DesignItem *getSelectedDesignItem2(const ListButtonState *button) const;
    DesignItem *getLastSelectedDesignItem() const;
    DesignItem *getPrevSelectedDesignItem() const;
    // Selects the item (undoable); getSelectedDesignItem tells the result.
    void setSelectedDesignItem(DesignItem *item) override;
    DesignItem *setSelectedDesignItemByBtn(const ListButtonState *button);
    DesignItem *setSelectedDesignItemByIndex(qint64 index);
    DesignItem *setSelectedDesignItemByType(const QString &labelType);
    qint64 getSelectedDesignItemIndex() const;
    DesignItem *setSelectedNextDesignItem();
    DesignItem *setSelectedPrevDesignItem();
    void setSelectedFirstDesignItem();
    DesignItem *getDesignItemByIndex(qint64 index) const;
    DesignItem *getDesignItemByBtn(const ListButtonState *button) const;
    DesignItem *getDesignItemByID(double id) const;
    DesignItem *getDesignItemBySID(const QString &labelType) const;
    DesignItem *getDesignItemByTypeIndex(const QString &labelType, qint64 k) const;
    DesignItem *getDesignItemByPrintingMode(const LabelElement *sheet, const DesignElement *position);
    QList<DesignElement *> getDesignElements() const;
    DesignItem *isDesignElementPresent(const DesignElement *shape) const;
    DesignItem *addDesignElement(const DesignElement *shape);
    DesignItem *addDesignElement2(const DesignElement *shape);
    DesignItem *replaceDesignElement(const DesignElement *shape);
    void applyDesignItemsFilter(const QStringList &labelTypes);
    float getScaleDesignItems(const QRectF &rect) const;
    void resetDesignItemsPreview();
    void designItemsOrderChanged();

    // Layers of the selected design item, or of every design item when the
    // preferences say so.
    LayerItem *getSelectedLayer() const;
    qint64 getSelectedLayerIndex() const;
    double getSelectedLayerID() const;
    void setLayerVisibleByIndex(qint64 index, bool state);
    void setSelectedLayerByIndex(qint64 index);
    LayerItem *setSelectedLayerByBtn(const ListButtonState *button);
    void applyLayerVisibleState();
    void setLayerVisibleState(qint64 state);
    qint64 setLayerMaskState(qint64 state);
    LayerItem *addSelectedLayerName2(const QString &name, bool visible);
    void removeSelectedLayer();
    void removeVisibleLayers();
    LayerItem *setSelectedNextLayer();
    LayerItem *setSelectedPrevLayer();
    void layerVisibilityChanged();
    void setVisibleOnlySelectedLayer(bool keepBackground);

    // DesignItemOwner
    ShapeDocument *shapeDocument() override { return this; }
    // ShapeDocument
    PrintedDesignItem *getDesignItemByPrintingMode(DesignElementOwner *labelProduct,
                                                   const DesignElement *shape) override;
    // PreviewDocumentInterface: the previews of the library package at the
    // path, made by the installed preview maker (PreviewMakerInterface).
    void createPreview(const QString &packagePath) override;
    bool wasCreateAnyPreviewInProcess() const override { return m_wasCreateAnyPreviewInProcess.load(); }
    void clearCreateAnyPreviewInProcess() override { m_wasCreateAnyPreviewInProcess = false; }
    // Raised when a preview is stored; only ever set, from any thread.
    void setCreateAnyPreviewInProcess() { m_wasCreateAnyPreviewInProcess = true; }

    // ---- Library previews and maintenance (through the installed preview
    // maker; false or nothing without one) ----
    // Makes the package's missing previews; true when something was stored
    // or nothing was missing, false for a null package.
    bool createPreview(OneTemplateInterface *package);
    // The label-shape outline of every design item's previews on or off.
    void setPreviewDEOutline(bool outline);
    void optimizeTmplTextFrames();
    void optimizeCreatePreview(qint64 library);
    void optimizeCreateZip(qint64 library);
    void optimizeAdd_DVDInsert();
    void optimizeExtractClipparts();
    void optimizeInsertClipparts();
    // Blanks out the first XMP packet of PDF data, byte for byte, so that
    // every offset of the file stays true; false, and the data untouched,
    // for data that is no PDF or holds no whole packet.
    static bool parseImageData(QByteArray &data);

    // ---- Design items from other documents, unused images, replication ----
    // Loads the design items of the template package at url into this
    // content's design items (see loadAllDesignItemFromDocElement); false
    // when the package has no document data holding a content, or when
    // nothing was loaded.
    bool loadAllDesignItemFromDocElementUrl(const QUrl &url);
    // Every design item takes the layers and frames of its best match in
    // other, as one undo step; the answer of the last item's load, false
    // without design items.
    bool loadAllDesignItemFromDocElement(DocElement &other);
    // The same for the selected design item only; false without one.
    bool loadSelectedDesignItemFromDocElement(DocElement &other);
    // Clears the target's layers and gives it those of its best match in
    // other with their frames; true when the target is not null.
    bool loadDesignItemFromDocElement(DesignItem *target, DocElement &other);
    // The design item of other whose label shape is most like the target's
    // (highest compareLevel, the first of equals); null when none shares its
    // label type.
    static DesignItem *bestMatchingDesignItem(const DesignItem &target, const DocElement &other);
    // Drops from the image store every image that no frame shows and no
    // design item keeps as a preview; the number dropped.
    qint64 removeUnusedImages();
    // Copies the selected frames of the selected design item into every
    // other design item, on the layer of the same index, as one undo step.
    // The user's clipboard is not used.
    void replicateSelectedFramesToAllDI(bool resize, bool linked);
    // The selected item's selected background frames (all three types when
    // none is selected) go to every other design item.
    void replicateSelectedBackgroundsToAllDI(bool resize);
    void setFrameBackgroundToAllDI(const QString &imagePath, qint64 bgType, bool isResize);
    void replicateBackgoundOpacityToAllDI(qint64 bgType, float opacity);
    // Modes: 0 attributes and text, 1 attributes and text keeping each
    // frame's own font size, alignment and line spacing, 2 the text by its
    // text type.
    void replicateLinkedFrameAttributes(BaseFrame *frame, qint64 code) override;
    // The first design item's answer of DesignItem::getTextStringByType.
    std::optional<QString> getTextStringByType(qint64 textType) const;

private:
    // Lets go of the items and the image store this content holds: they no
    // longer reach it (undo steps and callers may keep them alive).
    void releaseChildren();
    static std::optional<QString> firstProjectFormatName();
    static std::optional<QString> firstTemplateCategoryName();
    bool ownsNotification(const Notification &notification) const;
    void registerUndo(std::function<void(DocElement &)> inverse, const QString &actionKey);
    void forward(bool &guard, const std::function<void(DocElementProtocol &)> &call);
    void setUndoRegistration(bool on, bool *wasOn);
    QList<DesignItem *> layerTargets() const;
    void templateBracket(bool apply);
    PlistDictionary imageStoreProperties() const;
    bool isImageUsed(double imageId) const;
    // ---- Private: design items from other documents, replication ----
    // Puts back the target's layers as they are now (list, visibility,
    // selection) when the step that is being built is undone.
    void registerLayersUndo(DesignItem &target);
    static void copyMatchInto(DesignItem &target, DesignItem &match, qint64 layerIndex, bool withBackground);
    void fitBackgroundFrame(DesignItem &item, BaseFrame &frame, const QString &imagePath, const BaseFrame *source);

    QList<LabelItemPtr> m_labelItemes;
    QList<DesignItemPtr> m_designItemes;
    std::shared_ptr<ImageCache> m_imageCache;
    bool m_dirty = false;
    bool m_inited = false;
    DocElementProtocol *m_protocol = nullptr;
    ToolFeedback *m_tool = nullptr;
    bool m_refreshWorkView = false;
    bool m_refreshInfo = false;
    bool m_refreshControls = false;
    qint32 m_refreshMode = 0;
    std::optional<QString> m_projectName;
    std::optional<QString> m_categoryName;
    std::optional<QString> m_templateName;
    std::optional<QString> m_projectNameInited;
    bool m_backgroundLayerFramesAlwaysVisible = false;
    bool m_hiddenFramesNotToSelect = false;
    bool m_templateFramesNotToDeleted = false;
    double m_lastSelectedDesignItemID = 0;
    double m_prevSelectedDesignItemID = 0;
    bool m_loadBackgroundLayer = true;
    std::atomic<bool> m_wasCreateAnyPreviewInProcess = false;
    bool m_initNotification = false;
    std::optional<PlistDictionary> m_filter;
    // Receives the notifications while the content observes them.
    std::unique_ptr<QObject> m_observer;

    static std::function<std::optional<QString>()> s_templateCategoryProvider;
};

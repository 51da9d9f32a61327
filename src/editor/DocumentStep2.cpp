// Step 2: the panel buttons, the well beside the canvas that opens for the
// panel shown, and the drums that follow the design item.
#include "Document.h"

#include "AnimationView.h"
#include "BaseColoredButton.h"
#include "BaseFrame.h"
#include "DesignItem.h"
#include "DocPref.h"
#include "GlobalFun.h"
#include "LibraryServices.h"
#include "LayerItem.h"
#include "NotificationCenter.h"
#include "OneTemplateInterface.h"
#include "PanelServices.h"
#include "Step2Button.h"
#include "Tool.h"
#include "UndoManager.h"
#include "workView.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QUrl>
#include <QVariantAnimation>

namespace DocumentStep2 {
const QString kAll = QStringLiteral("ALL");
const QString kDefault = QStringLiteral("DEFAULT");
const QString kCustom = QStringLiteral("CUSTOM");
const QString kLayoutCategory = QStringLiteral("Layout");
const QString kDragNotification = QStringLiteral("dragBackgroundImageNotification");

// A type the library gives no category name for yields an empty string, so callers need no check
// of their own.
QString categoryOf(qint64 type)
{
    return GlobalFun::getBackgroundCategoryNameOfType(type).value_or(QString());
}

// A null button, or one of another class, gives null, so the possibly unset button members can be
// passed in directly.
AnimationView *panelOfButton(QAbstractButton *button)
{
    auto *owner = qobject_cast<BaseColoredTextButton_Orng_Bk *>(button);
    return owner ? owner->animationView() : nullptr;
}

// True when exactly one of opened() and isanimating() holds. A panel at rest with opened() set
// counts as open, and so does one sliding before opened() is set. A panel sliding with opened()
// still set counts as closed.
bool isOpen(QAbstractButton *button)
{
    const AnimationView *panel = panelOfButton(button);
    return panel && panel->opened() != panel->isanimating();
}

// A chooser's title as the library names sub-categories: "&" written "and".
QString storedSubCategory(const QString &title)
{
    // replace() changes the string in place, so it works on a copy. "Sea & Sky" becomes "Sea and
    // Sky".
    return QString(title).replace(QLatin1Char('&'), QStringLiteral("and"));
}
} // namespace DocumentStep2

// ---- the panels

void Document::makeStep2Panels()
{
    // Without an installed factory or the two parent views nothing is built, and the methods below
    // test the members for null before using them.
    const std::shared_ptr<Step2PanelsFactory> factory = Step2PanelsFactory::installed();
    if (!factory || !_step2View || !_leftMenuParentView)
        return;
    // The step view is the parent and so owns the well. Width 0 is the closed state, which
    // updateEditBtnStates later widens.
    m_panelWell = new QWidget(_step2View);
    m_panelWell->setObjectName(QStringLiteral("step2PanelWell"));
    m_panelWell->setFixedWidth(0);
    // The well goes directly after the button column. If the column is not in the row, indexOf
    // gives -1 and the well lands at position 0.
    if (auto *row = qobject_cast<QBoxLayout *>(_step2View->layout()))
        row->insertWidget(row->indexOf(_leftMenuParentView) + 1, m_panelWell);
    const Step2PanelViews views = factory->makeStep2Panels(_leftMenuParentView, m_panelWell, this);
    _btn_leftText = views.leftText;
    _btn_leftDesign = views.leftDesign;
    _btn_leftImages = views.leftImages;
    _btn_leftBackground = views.leftBackground;
    _btn_leftBarcode = views.leftBarcode;
    _btn_showHidden = views.showHidden;
    _btn_randomBaraban = views.randomBaraban;
    m_hiddenPanel = views.hiddenPanel;
    _leftTextAnimationView = views.textPanel;
    _leftAnimationView = views.imagePanel;
    _leftBarcodeAnimationView = views.barcodePanel;
    // The position in views.drums and views.drumChoosers is the drum's type number, the same one
    // that baraban() and setBarabanSubCategory use: 0 background, 1 dark, 2 light, 3 text.
    // Changing the order here means changing it there too.
    _backgroundImageBaraban = views.drums[0];
    _darkImageBaraban = views.drums[1];
    _lightImageBaraban = views.drums[2];
    _textBaraban = views.drums[3];
    _backgoundCattegoryAnimationView = views.drumChoosers[0];
    _darkCattegoryAnimationView = views.drumChoosers[1];
    _lightCattegoryAnimationView = views.drumChoosers[2];
    _textLayoutCattegoryAnimationView = views.drumChoosers[3];
    // A drum's chooser owner is clicked once its list has closed on a choice.
    for (qint64 type = 0; type < 4; ++type)
        if (QAbstractButton *owner = views.drumChooserOwners[type])
            connect(owner, &QAbstractButton::clicked, this, [this, owner, type] {
                const QString title = DocumentStep2::storedSubCategory(owner->text());
                if (!title.isEmpty())
                    changeBarabanSubCategory(type, title);
            });
    _leftMenuParentView->show();
    // All six buttons share one handler. changeEditMode tells them apart by their tag and by the
    // state of their panel.
    for (QAbstractButton *button :
         {_btn_leftText, _btn_leftDesign, _btn_leftImages, _btn_leftBackground, _btn_leftBarcode, _btn_showHidden})
        if (button)
            connect(button, &QAbstractButton::clicked, this, [this, button] { changeEditMode(button); });
    if (_btn_randomBaraban)
        connect(_btn_randomBaraban, &QAbstractButton::clicked, this, &Document::spinBaraban);
    if (m_hiddenPanel)
        m_hiddenPanel->setDocElement(_docElement.get());
    // Images dropped on the centre cell of one of this window's drums.
    NotificationCenter::defaultCenter().addObserver(
        this, DocumentStep2::kDragNotification, [this](const Notification &note) {
            // The notification centre is shared, so a drop can come from a drum in another window.
            // A payload of another type or a foreign sender is ignored.
            const QVariantList *drop = note.objectAs<QVariantList>();
            if (drop && isOwnDrumCell(note.sender))
                dragBackgroundImageNotification(*drop);
        });
    // Brings the random button and the well in line with the current mode, now that both exist.
    updateEditBtnStates();
}

// Compares addresses without dereferencing the cell, so any sender pointer can be passed. The text
// drum is left out because it takes no image drops.
bool Document::isOwnDrumCell(const void *cell) const
{
    for (BarabanListViewInterface *drum : {_backgroundImageBaraban, _darkImageBaraban, _lightImageBaraban})
        if (drum && drum->widget())
            for (const QWidget *child : drum->widget()->findChildren<QWidget *>())
                if (child == cell)
                    return true;
    return false;
}

// Maps a mode to its button. Other modes, kModeNone among them, give null, which panelOf passes on
// as no panel and updateEditBtnStates turns into a well of width 0.
QAbstractButton *Document::panelButton(qint32 mode) const
{
    switch (mode) {
    case kModeText:
        return _btn_leftText;
    case kModeLayout:
        return _btn_leftDesign;
    case kModeImages:
        return _btn_leftImages;
    case kModeBackground:
        return _btn_leftBackground;
    case kModeBarcode:
        return _btn_leftBarcode;
    case kModeHidden:
        return _btn_showHidden;
    default:
        return nullptr;
    }
}

QWidget *Document::panelOf(qint32 mode) const
{
    return DocumentStep2::panelOfButton(panelButton(mode));
}

// The inverse of the order in which makeStep2Panels stores the drums. A type outside 0 to 3 gives
// null, and so does a drum that was not made.
BarabanListViewInterface *Document::baraban(qint64 type) const
{
    switch (type) {
    case 0:
        return _backgroundImageBaraban;
    case 1:
        return _darkImageBaraban;
    case 2:
        return _lightImageBaraban;
    case 3:
        return _textBaraban;
    default:
        return nullptr;
    }
}

// Closes the panels of the buttons beside the given one and spares its own panel. With a null
// button it works on the left column and spares none.
void Document::clearButtonStates(QAbstractButton *button)
{
    QWidget *column = button ? button->parentWidget() : _leftMenuParentView;
    if (!column)
        return;
    for (Step2Button *sibling : column->findChildren<Step2Button *>(Qt::FindDirectChildrenOnly)) {
        AnimationView *panel = sibling->animationView();
        // A panel in the middle of a slide is left alone. The test on opened() matters because
        // animate() is not told a direction here.
        if (sibling != button && panel && panel->opened() && !panel->isanimating())
            panel->animate();
    }
}

// Closes the first open panel found and stops there, since changeEditMode already closes the
// panels of the sibling buttons.
void Document::closeStep2LeftPanels()
{
    for (QAbstractButton *button :
         {_btn_leftText, _btn_leftImages, _btn_leftBarcode, _btn_showHidden, _btn_leftDesign, _btn_leftBackground}) {
        auto *owner = qobject_cast<BaseColoredTextButton_Orng_Bk *>(button);
        if (!owner || !DocumentStep2::isOpen(button))
            continue;
        // This must come before the animation, because changeEditMode reads opened() as the state
        // before the slide. An open panel at rest then gives kModeNone.
        changeEditMode(button);
        owner->doAnimation(false);
        return;
    }
}

// Handles a click on a panel button: closes the other panels, works out the new mode, moves the
// selection to or from the background layer, then brings buttons, well and drums in line. Viewing
// mode ignores the click.
void Document::changeEditMode(QAbstractButton *button)
{
    if (isInViewingMode() || !button)
        return;
    clearButtonStates(button);
    const qint32 previous = mode;
    // The click comes before the slide: a closed panel is opening.
    const AnimationView *panel = DocumentStep2::panelOfButton(button);
    const bool on = panel && !panel->opened();
    const auto *owner = qobject_cast<BaseColoredButton *>(button);
    // The button's tag is the mode number, so tags have to match the kMode constants. A click on
    // the closed text panel's button gives kModeText, and a click once it is open gives kModeNone.
    mode = on && owner ? owner->tag() : kModeNone;
    DesignItem *item = _docElement->getSelectedDesignItem();
    if (mode == kModeBackground && previous != kModeBackground) {
        // The background layer has to be selected first, because setDesignBarabans returns at once
        // when it is not.
        if (item)
            item->selectBackgroundLayer(DocPref::getDocPref()->selectedBackgroundLayerMakeInvisibleOtherLayers());
        setDesignBarabans();
        if (_tool)
            _tool->setTest1Selected(true);
    } else if (previous == kModeBackground && mode != kModeBackground) {
        // The unselecting is bracketed by refreshMode(true) and refreshMode(false). Keep the two
        // calls paired on every path.
        _docElement->refreshMode(true);
        if (item)
            item->unselectBackgroundLayer();
        _docElement->refreshMode(false);
        if (_tool)
            _tool->setTest1Selected(true);
    }
    // These updates read mode, so they have to follow its assignment above.
    updateBarabanLayerImagePreviewAll();
    updateEditBtnStates();
    updateShowHiddenFramePanel();
    if (mode == kModeBackground)
        refreshDesignBaraban();
    if (mode == kModeLayout)
        refreshTextBaraban();
}

// Shows the random button in background mode alone and drives the well towards the width of the
// panel for the current mode. Callers set mode first, since the target width is derived from it.
void Document::updateEditBtnStates()
{
    if (_btn_randomBaraban) {
        _btn_randomBaraban->setEnabled(mode == kModeBackground);
        _btn_randomBaraban->setVisible(mode == kModeBackground);
    }
    if (!m_panelWell)
        return;
    // The well opens to the open panel's width; the canvas area beside it
    // slides along.
    const QWidget *panel = panelOf(mode);
    const int width = panel ? panel->width() : 0;
    // The slide is the well's one direct QVariantAnimation child, created on first need and then
    // reused. It is stopped before the width is compared, so that an older slide cannot overwrite
    // the new width.
    auto *slide = m_panelWell->findChild<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    if (slide)
        slide->stop();
    const int duration = AnimationView::slideDuration();
    if (duration <= 0 || m_panelWell->width() == width) {
        m_panelWell->setFixedWidth(width);
        return;
    }
    if (!slide) {
        slide = new QVariantAnimation(m_panelWell);
        // The well is the connection's context object, so the handler goes away together with the
        // well it resizes.
        connect(slide, &QVariantAnimation::valueChanged, m_panelWell,
                [this](const QVariant &value) { m_panelWell->setFixedWidth(value.toInt()); });
    }
    slide->setDuration(duration);
    // Starting from the present width lets an interrupted slide turn round without a jump. If it
    // was stopped at 120 on the way to 300 and the panel closes, it runs from 120 to 0.
    slide->setStartValue(m_panelWell->width());
    slide->setEndValue(width);
    slide->start();
}

// Opens the panel that fits a single selected frame, or closes the frame panels when the selection
// is empty or has several frames. It does nothing when the preference is off, in viewing mode or
// in the version browser.
void Document::updateLeftPanelToSelectedFrame()
{
    const std::shared_ptr<DocPref> pref = DocPref::getDocPref();
    if (!pref->autoOpenLeftPanel() || isInViewingMode() || isInVersionBrowser())
        return;
    // With no panel open, a drag of the mouse does not make one slide in.
    if (_tool && _tool->wasMouseDragged() && mode == kModeNone)
        return;
    // Background mode works on a layer, not on a frame, so a change of frame selection leaves its
    // panel open.
    if (mode == kModeBackground)
        return;
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    // A panel still sliding (closing after a deselect, or opening) would
    // refuse a new slide or be left open: look again once it has ended.
    if (AnimationView *sliding = slidingLeftPanel()) {
        // Single shot ties the retry to this one slide, and queuing runs it after the signal's
        // other direct handlers. The retry goes through all the checks again, because mode and
        // selection may have changed by then.
        connect(sliding, &AnimationView::slideFinished, this, &Document::updateLeftPanelToSelectedFrame,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    if (item->getCountSelectedFrames() == 1) {
        const BaseFrame::Ptr frame = item->getFirstSelectedFrame();
        const qint32 type = frame ? frame->getFrameType() : 0;
        qint32 target = kModeNone;
        // Frame types 1 to 4 and 6 open the image panel, 7 to 10 the text panel and 11 the barcode
        // panel. For type 5, say, the target stays kModeNone, panelButton gives null and the
        // method returns with the present panel untouched.
        if (type == 1 || type == 2 || type == 3 || type == 4 || type == 6)
            target = kModeImages;
        else if (type >= 7 && type <= 10)
            target = kModeText;
        else if (type == 11)
            target = kModeBarcode;
        auto *owner = qobject_cast<BaseColoredTextButton_Orng_Bk *>(panelButton(target));
        if (!owner || !owner->animationView() || target == mode)
            return;
        clearButtonStates(owner);
        // Set between the two animations because updateEditBtnStates takes the well's width from
        // it. This path does not go through changeEditMode, so the mode has to be kept right here.
        mode = target;
        owner->doAnimation(true);
        updateEditBtnStates();
        return;
    }
    // Zero or several selected frames close the three panels that edit one frame. The layout and
    // hidden-frame panels do not depend on a single frame and stay.
    if (mode == kModeText || mode == kModeImages || mode == kModeBarcode) {
        // clearButtonStates spares the panel of the button it gets, so it is handed a button whose
        // panel is not the open one: the image button for text, the text button for images and
        // barcode.
        clearButtonStates(mode == kModeText ? _btn_leftImages : _btn_leftText);
        mode = kModeNone;
        updateEditBtnStates();
    }
}

// Finds a panel in mid-slide, or null when all are at rest.
AnimationView *Document::slidingLeftPanel() const
{
    // The loop relies on the panel modes being numbered from kModeText up to kModeHidden. A number
    // without a button is passed over. The loop variable hides the member mode.
    for (qint32 mode = kModeText; mode <= kModeHidden; ++mode)
        if (AnimationView *panel = DocumentStep2::panelOfButton(panelButton(mode)))
            if (panel->isanimating())
                return panel;
    return nullptr;
}

// Refills the open panels from the selection. When panels open by themselves, a panel is refilled
// if the selection holds its kind of frame. When they do not, an open panel is refilled whatever
// is selected.
void Document::updateObjectInformation()
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    const bool autoOpen = DocPref::getDocPref()->autoOpenLeftPanel();
    if (_leftBarcodeAnimationView && DocumentStep2::isOpen(_btn_leftBarcode) &&
        (item->isSelectedFramesHasBarcodeFrame() || !autoOpen))
        _leftBarcodeAnimationView->initValues();
    if (_leftTextAnimationView && DocumentStep2::isOpen(_btn_leftText) &&
        (!autoOpen || item->isSelectedFramesHasTextFrame()))
        _leftTextAnimationView->initValues();
    if (_leftAnimationView && DocumentStep2::isOpen(_btn_leftImages) &&
        (!autoOpen || item->isSelectedFramesHasImageFrame()))
        _leftAnimationView->initValues();
}

void Document::updateShowHiddenFramePanel()
{
    if (!_btn_showHidden)
        return;
    DesignItem *item = curDesignItem();
    // Without a design item, or on the background layer, the list is empty, which hides the button
    // and closes its panel.
    const QStringList names =
        !item || item->isSelectedBackgroundLayer() ? QStringList() : item->getHiddenSelectedLayerFramesName();
    _btn_showHidden->setVisible(!names.isEmpty());
    if (names.isEmpty()) {
        if (mode == kModeHidden) {
            // Passing a button other than the hidden-frame one makes clearButtonStates close the
            // hidden-frame panel too.
            clearButtonStates(_btn_leftBarcode ? _btn_leftBarcode : _btn_leftText);
            mode = kModeNone;
            updateEditBtnStates();
        }
    } else if (m_hiddenPanel) {
        m_hiddenPanel->updateButtons(names);
    }
}

// Opens the hidden-frame panel from code instead of by a click. If it is already the current mode
// the call does nothing, so an open panel is not slid again.
void Document::showHiddenFrameLeftPanel()
{
    auto *owner = qobject_cast<BaseColoredTextButton_Orng_Bk *>(_btn_showHidden);
    if (!owner || mode == kModeHidden)
        return;
    clearButtonStates(owner);
    mode = kModeHidden;
    owner->doAnimation(true);
    updateEditBtnStates();
}

// ---- the information refresh

void Document::updateInfoTool()
{
    DesignItem *item = curDesignItem();
    // Tested before the skip flags, so a call outside the editor step does not use one up.
    if (_step != kStepEditor || !item)
        return;
    // The flags are this document's own: another window's changes never
    // swallow this one's refresh.
    if (std::exchange(m_skipNextInfoUpdateForLayer, false))
        return;
    // Each call consumes one flag at most. With both flags set, two calls are swallowed and the
    // third refreshes.
    if (std::exchange(m_skipNextInfoUpdateForDesignItem, false))
        return;
    updateBarabanCurrentLayerImagePreview();
    updateObjectInformation();
    updateLeftPanelToSelectedFrame();
    updateShowHiddenFramePanel();
    for (BarabanListViewInterface *drum : {_backgroundImageBaraban, _darkImageBaraban, _lightImageBaraban})
        if (drum)
            drum->updateBorderState();
}

// Redraws the selected layer's picture in the layer drum, provided the layout panel is the current
// mode and an ordinary layer is selected.
void Document::updateBarabanCurrentLayerImagePreview()
{
    DesignItem *item = curDesignItem();
    if (mode != kModeLayout || !item || item->isSelectedBackgroundLayer() || !_textBaraban)
        return;
    // Nothing is redrawn while the mouse button is down. The dirty mark is not cleared here, so a
    // later call can still find it.
    if (_tool && _tool->wasMouseDown())
        return;
    if (item->getPreviewImageDirty(0))
        _textBaraban->updateSelectedImage();
}

void Document::updateBarabanLayerImagePreviewAll()
{
    DesignItem *item = curDesignItem();
    if (mode != kModeLayout || !item || !_textBaraban)
        return;
    // Done before the test on the drum's items, so the selection leaves the background layer even
    // when the drum is already filled.
    if (item->isSelectedBackgroundLayer())
        item->unselectBackgroundLayer();
    // A drum that has items keeps them. To force new pictures, empty it first, as
    // updateBarabanLayersImages does.
    if ((_tool && _tool->wasMouseDown()) || _textBaraban->hasItems())
        return;
    _textBaraban->updateAllLayersImage();
}

// Empties the layer drum and fills it again at once in layout mode. In other modes it stays empty
// until changeEditMode enters layout mode, where updateBarabanLayerImagePreviewAll finds it
// without items.
void Document::updateBarabanLayersImages()
{
    if (!_textBaraban)
        return;
    _textBaraban->dropItems();
    if (mode == kModeLayout) {
        _textBaraban->updateAllLayersImage();
        _textBaraban->refreshBaraban(false);
    }
}

void Document::refreshControl_layerChanged()
{
    // The next updateInfoTool call in the editor step is swallowed once, after which the flag is
    // down again.
    m_skipNextInfoUpdateForLayer = true;
    // When a layer operation applies to all design items, each one's preview is marked dirty, not
    // just the current one's.
    if (DocPref::getDocPref()->layerOperationMakeForAllDI())
        for (const DesignItem::Ptr &item : _docElement->getDesignItems())
            item->setPreviewImageDirty(true, 0);
    // The layer drum never stands on the Background layer.
    if (mode == kModeLayout && _docElement->getSelectedLayerIndex() == 0)
        _docElement->setSelectedLayerByIndex(1);
}

// Moves the editor to another design item: carries the kind of the selected frame over, rebuilds
// the layer drum, and then updates either the background drums or the left panel, depending on the
// mode.
void Document::refreshControl_designItemChanged()
{
    if (_step != kStepEditor)
        return;
    m_skipNextInfoUpdateForDesignItem = true;
    // Opens the bracket that refreshMode(false) closes near the end. An early return added between
    // them would leave it open.
    _docElement->refreshMode(true);
    // What kind of frame the previous design item had selected.
    qint64 textType = 0;
    qint64 imageType = 0;
    bool barcode = false;
    // Text is tried first, then image, then barcode, so at most one of the three is set. A type of
    // 0 means there is nothing of that kind to match.
    if (const DesignItem *previous = _docElement->getPrevSelectedDesignItem())
        if (const BaseFrame::Ptr frame = previous->getFirstSelectedFrame()) {
            if (const BaseFrame *text = frame->get1TextFrame())
                textType = text->getTextType();
            else if (const BaseFrame *image = frame->get1ImageFrame())
                imageType = image->getImageType();
            else
                barcode = frame->get1BarcodeFrame() != nullptr;
        }
    DesignItem *item = curDesignItem();
    bool selected = false;
    if (item) {
        // The new item's old selection is dropped before the search, so no more than the matching
        // frame ends up selected.
        item->unselectSelectedFrames(std::nullopt);
        if (textType != 0 || imageType != 0 || barcode) {
            // The first visible frame of the same kind and type wins. If the previous item had
            // text of type 3 selected, a text frame of type 1 is passed over and the first one of
            // type 3 is taken.
            for (const BaseFrame::Ptr &frame : item->getSelectedLayerFrames()) {
                if (!frame->isVisible1())
                    continue;
                const bool same = (textType != 0 && frame->get1TextFrame() && frame->getTextType() == textType)
                                  || (imageType != 0 && frame->get1ImageFrame() && frame->getImageType() == imageType)
                                  || (barcode && frame->get1BarcodeFrame());
                if (same) {
                    item->addSelectedFrames({frame});
                    selected = true;
                    break;
                }
            }
        }
    }
    updateBarabanLayersImages();
    if (mode == kModeBackground) {
        if (item)
            item->selectBackgroundLayer(DocPref::getDocPref()->selectedBackgroundLayerMakeInvisibleOtherLayers());
        setDesignBarabans();
    } else {
        updateLeftPanelToSelectedFrame();
        if (item && item->isSelectedBackgroundLayer())
            item->unselectBackgroundLayer();
    }
    updateShowHiddenFramePanel();
    // The open panel is refilled when a frame was carried over. Otherwise there is no new
    // selection to show.
    if (selected)
        updateObjectInformation();
    _docElement->refreshMode(false);
    refreshDesignBaraban();
}

// ---- the drums

QString Document::getBarabanSubCategory(qint64 type) const
{
    // The answer is not empty for any type. An image drum without a filter counts as "ALL", and a
    // design item without a layout name as "DEFAULT".
    if (type >= 0 && type <= 2) {
        const BarabanListViewInterface *drum = baraban(type);
        const QString filter = drum ? drum->itemsArrayFilter() : QString();
        return filter.isEmpty() ? DocumentStep2::kAll : filter;
    }
    if (type == 3) {
        const DesignItem *item = curDesignItem();
        const QString name = item ? item->getLayoutName() : QString();
        return name.isEmpty() ? DocumentStep2::kDefault : name;
    }
    return DocumentStep2::kAll;
}

bool Document::setBarabanSubCategory(qint64 type, const QString &subCategory)
{
    // Serves as the test that the drums exist, for the layer drum as well.
    if (!_backgroundImageBaraban)
        return false;
    BarabanListViewInterface *drum = baraban(type);
    if (!drum)
        return false;
    // The answer is whether the drum was loaded again, either because it had
    // no list yet or because another sub-category was asked for.
    const QString current = getBarabanSubCategory(type);
    if (drum->hasItems() && (subCategory.isEmpty() || subCategory == current))
        return false;
    // An empty request means to keep the present sub-category. With the filter at "WOOD", an empty
    // request on a drum without items loads "WOOD".
    const QString chosen = subCategory.isEmpty() ? current : subCategory;
    // Indexed by type, in the same order as baraban().
    BarabanCategoryChooserInterface *choosers[] = {_backgoundCattegoryAnimationView, _darkCattegoryAnimationView,
                                                   _lightCattegoryAnimationView, _textLayoutCattegoryAnimationView};
    if (type <= 2) {
        drum->loadLibraryItems(_imageManager.get(), DocumentStep2::categoryOf(type), chosen);
        drum->setItemsArrayFilter(chosen);
        if (choosers[type])
            choosers[type]->selectTitle(chosen);
        return true;
    }
    // The layer drum: the design items of the layout, which is the template
    // of Step 1 for "DEFAULT" and otherwise the library's layout of the title.
    const std::shared_ptr<LibraryStep1Services> library = LibraryStep1Services::installed();
    std::shared_ptr<OneTemplateInterface> layout;
    if (chosen == DocumentStep2::kDefault)
        layout = getCurrentTemplate();
    else if (library)
        layout = library->templateByTitle(_templManager.get(), chosen, DocumentStep2::kLayoutCategory);
    // The content reads the package, not the document file inside it.
    const QString package = layout && library ? library->templatePath(layout) : QString();
    if (package.isEmpty())
        return true;
    // Turned off for this one load and back on straight after it, so that later loads are not
    // affected.
    _docElement->setLoadBackgroundLayer(false);
    _docElement->loadAllDesignItemFromDocElementUrl(QUrl::fromLocalFile(package));
    _docElement->setLoadBackgroundLayer(true);
    updateBarabanLayersImages();
    // Asked for after the load, since loading can change which item is current. The stored name is
    // what getBarabanSubCategory(3) answers from then on.
    if (DesignItem *item = curDesignItem())
        item->setLayoutName(chosen);
    if (choosers[3])
        choosers[3]->selectTitle(chosen);
    return true;
}

void Document::changeBarabanSubCategory(qint64 type, const QString &title)
{
    if (type == 3) {
        setBarabanSubCategory(3, title);
        refreshTextBaraban();
    } else {
        // The drum's image is put on the design item when the list was loaded again. Choosing the
        // present sub-category leaves the item's image alone.
        if (setBarabanSubCategory(type, title))
            if (BarabanListViewInterface *drum = baraban(type))
                drum->setImageToDI();
        refreshDesignBaraban();
    }
    refreshView();
}

void Document::changeBarabanSubCategoryFromFrame(qint64 type)
{
    const DesignItem *item = curDesignItem();
    const std::optional<QString> sub = item ? item->getFrameBackgroundImageSubCategory(type) : std::nullopt;
    // The name is upper-cased before it is compared with the filter, so "Wood" asks for "WOOD". A
    // frame without a sub-category sends an empty string, which keeps the drum's present one.
    setBarabanSubCategory(type, sub ? sub->toUpper() : QString());
}

// Sets the three image drums to the design item's background images. The lists are loaded first,
// because updateIndexByPath has to look for the image in them.
void Document::setDesignBarabans()
{
    DesignItem *item = curDesignItem();
    if (!item || !item->isSelectedBackgroundLayer())
        return;
    for (qint64 type = 0; type < 3; ++type)
        changeBarabanSubCategoryFromFrame(type);
    updateBarabansState();
    for (BarabanListViewInterface *drum : {_backgroundImageBaraban, _darkImageBaraban, _lightImageBaraban})
        if (drum)
            drum->updateIndexByPath();
}

void Document::updateBarabansState()
{
    DesignItem *item = curDesignItem();
    if (!item || !item->isSelectedBackgroundLayer())
        return;
    for (BarabanListViewInterface *drum : {_backgroundImageBaraban, _darkImageBaraban, _lightImageBaraban})
        if (drum) {
            drum->updateBorderState();
            drum->updateOnOffBtnState();
        }
}

// Takes the selection border off the image drums other than the given one. With null, all three
// lose it.
void Document::updateSelectedBackBarabanState(BarabanListViewInterface *drum)
{
    for (BarabanListViewInterface *other : {_backgroundImageBaraban, _darkImageBaraban, _lightImageBaraban})
        if (other && other != drum)
            other->unselectBorder();
}

// Spins the three image drums, each at its own interval. The border is removed before each spin
// starts.
void Document::spinBaraban()
{
    const std::pair<BarabanListViewInterface *, double> spins[] = {
        {_backgroundImageBaraban, 0.03}, {_darkImageBaraban, 0.02}, {_lightImageBaraban, 0.024}};
    for (const auto &[drum, interval] : spins)
        if (drum) {
            drum->unselectBorder();
            drum->runPubSlotInterval(interval);
        }
    refreshView();
}

void Document::refreshTextBaraban()
{
    if (_textBaraban)
        _textBaraban->refreshBaraban(false);
}

void Document::refreshDesignBaraban()
{
    for (BarabanListViewInterface *drum : {_backgroundImageBaraban, _darkImageBaraban, _lightImageBaraban})
        if (drum)
            drum->refreshBaraban(false);
}

void Document::refreshView()
{
    if (_docElement)
        _docElement->refreshWorkView();
}

// Takes exactly two values, a code and its payload, and returns true once the image is stored,
// selected and put on the design item.
bool Document::dragBackgroundImageNotification(const QVariantList &drop)
{
    if (drop.size() != 2)
        return false;
    const qint64 code = drop.at(0).toLongLong();
    // Codes 0 to 2 carry a list of strings and 100 to 102 the image bytes, both for drums 0 to 2.
    // Code 101 is thus bytes for the dark drum, while 103 gives type 3 and is refused.
    const qint64 type = code >= 100 ? code - 100 : code;
    // Only the three image drums take images.
    BarabanListViewInterface *drum = type >= 0 && type <= 2 ? baraban(type) : nullptr;
    if (!drum || (code >= 3 && code < 100) || code > 102)
        return false;
    const QString saved =
        code >= 100 ? drum->addCustomImages(_imageManager.get(), DocumentStep2::categoryOf(type), {}, drop.at(1).toByteArray())
                    : drum->addCustomImages(_imageManager.get(), DocumentStep2::categoryOf(type),
                                            drop.at(1).toStringList(), {});
    if (saved.isEmpty())
        return false;
    drum->setItemsArrayFilter(QString());
    BarabanCategoryChooserInterface *choosers[] = {_backgoundCattegoryAnimationView, _darkCattegoryAnimationView,
                                                   _lightCattegoryAnimationView};
    // The chooser gets the title before setBarabanSubCategory asks it to select it.
    if (choosers[type])
        choosers[type]->addOneCategoryName(DocumentStep2::kCustom);
    // Without dropping the items, a drum that counts as filled could be taken as up to date. An
    // empty one is loaded again, and the new image is then in the list when selectItemByPath looks
    // for it.
    drum->dropItems();
    setBarabanSubCategory(type, DocumentStep2::kCustom);
    drum->selectItemByPath(saved);
    drum->setImageToDI();
    return true;
}

// ---- opening a template

bool Document::openTemplate()
{
    // Opens the template currently selected, and a null selection makes the overload return false.
    return openTemplate(getSelectedTemplate());
}

bool Document::openTemplate(const std::shared_ptr<OneTemplateInterface> &chosen)
{
    if (!chosen)
        return false;
    const QByteArray data = chosen->getDocData();
    // The data is read before anything changes: a template without it, or
    // with data that does not read, leaves the document as it was.
    std::optional<PlistValue> top;
    // With empty data top stays unset, so a missing document and an unreadable one end in the same
    // error message.
    if (!data.isEmpty())
        top = parseDocumentData(data, nullptr);
    if (!top || !readDictionary(*top, true)) {
        showError(tr("Can't open a new template."), QString());
        return false;
    }
    _docElement->setVisibleOnlySelectedLayer(true);
    _docElement->setSelectedFirstDesignItem();
    _docElement->setDocName(DocElement::kProjectNameInited, _docElement->getDocName(DocElement::kProjectName));
    _docElement->activateDocElement();
    if (_workview)
        _workview->setButtons();
    // The layer pictures belong to the previous document. The drum is filled again when layout
    // mode next needs it.
    if (_textBaraban)
        _textBaraban->dropItems();
    if (_textLayoutCattegoryAnimationView)
        _textLayoutCattegoryAnimationView->selectTitle(DocumentStep2::kDefault);
    return true;
}

// Types count from 1, so type 1 is "Main Title" and type 8 "List Text". Types such as 0 or 9 give
// an empty string. The range test has to follow the length of the table.
QString Document::textOfType(qint64 type)
{
    static const char *const names[] = {"Main Title", "Sub Title 1", "Sub Title 2", "Title List",
                                        "Proloque",   "History",     "Basic Text",  "List Text"};
    return type >= 1 && type <= 8 ? tr(names[type - 1]) : QString();
}

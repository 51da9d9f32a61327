// The document as its content's delegate: queued canvas redraws, the
// information panels' refresh and the refresh bits of the controls.
#include "Document.h"

#include "DesignItem.h"
#include "NotificationCenter.h"
#include "workView.h"

#include <QCoreApplication>

#include <array>
#include <utility>

namespace {
// The bits in the order their controls are refreshed.
constexpr std::array<std::pair<qint32, Document::RefreshAction>, 10> kRefreshOrder{{
    {DocElementProtocol::kDrums, Document::RefreshAction::BarabansState},
    {DocElementProtocol::kDesignItemSelected, Document::RefreshAction::DesignItemChanged},
    {DocElementProtocol::kDesignItemList, Document::RefreshAction::DesignItemReloaded},
    {DocElementProtocol::kLayerSelected, Document::RefreshAction::LayerChanged},
    {DocElementProtocol::kFramesHidden, Document::RefreshAction::HiddenFramePanel},
    {DocElementProtocol::kLabelItemSelected, Document::RefreshAction::LabelItemChanged},
    {DocElementProtocol::kTextDrum, Document::RefreshAction::TextBaraban},
    {DocElementProtocol::kDesignDrum, Document::RefreshAction::DesignBaraban},
    {DocElementProtocol::kViewMode, Document::RefreshAction::ViewMode},
    {DocElementProtocol::kTemplatePreviews, Document::RefreshAction::TemplatePreviews},
}};
} // namespace

DesignItem *Document::curDesignItem() const
{
    return _docElement ? _docElement->getSelectedDesignItem() : nullptr;
}

void Document::deRefreshInfo()
{
    refreshInfo();
}

void Document::deRefreshView()
{
    refreshWorkView();
}

void Document::deRefreshControls(qint32 flags)
{
    for (const RefreshAction action : refreshActions(flags))
        performRefresh(action);
}

QList<Document::RefreshAction> Document::refreshActions(qint32 flags)
{
    QList<RefreshAction> actions;
    for (const auto &[bit, action] : kRefreshOrder)
        if (flags & bit)
            actions.append(action);
    return actions;
}

void Document::refreshWorkView()
{
    if (!_workview || m_workViewRedrawQueued)
        return;
    m_workViewRedrawQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_workViewRedrawQueued = false;
            if (_workview)
                _workview->update();
        },
        Qt::QueuedConnection);
}

void Document::refreshInfo()
{
    // The Step 2 information panels come with the editor's panels; the
    // Power Text panel follows the selection through the notice.
    updateInfoTool();
    const DesignItem *item = curDesignItem();
    BaseFrame *selection = item ? item->getSelectedFrame() : nullptr;
    NotificationCenter::defaultCenter().postNotificationName(kSelectedFrameChanged, selection, this);
}

void Document::refreshControls(qint32 flags)
{
    if (_docElement)
        _docElement->refreshControls(flags);
}

void Document::performRefresh(RefreshAction action)
{
    switch (action) {
    case RefreshAction::ViewMode:
        // Preview mode and label margins only change what the canvas draws.
        refreshWorkView();
        break;
    case RefreshAction::TemplatePreviews:
        // The template cards show the library's new previews.
        if (_step == kStepTemplates)
            updateStep1();
        break;
    case RefreshAction::LabelItemChanged:
        refreshControl_labelItemChanged();
        break;
    case RefreshAction::HiddenFramePanel:
        if (const DesignItem *item = curDesignItem(); item && !item->isSelectedBackgroundLayer())
            showHiddenFrameLeftPanel();
        break;
    case RefreshAction::BarabansState:
        updateBarabansState();
        break;
    case RefreshAction::DesignItemChanged:
        refreshControl_designItemChanged();
        break;
    case RefreshAction::LayerChanged:
        refreshControl_layerChanged();
        break;
    case RefreshAction::TextBaraban:
        refreshTextBaraban();
        break;
    case RefreshAction::DesignBaraban:
        refreshDesignBaraban();
        break;
    case RefreshAction::DesignItemReloaded:
        // Other steps rebuild their design-item buttons when they come.
        if (_step == kStepPrint) {
            if (_workview)
                _workview->setButtons();
            startStep3();
        }
        break;
    }
}

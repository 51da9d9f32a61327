#include "Document.h"

#include "AnimationViewMenus.h"
#include "ChooserServices.h"
#include "DesignItem.h"
#include "DocumentLayout.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "FormatType.h"
#include "LibraryServices.h"
#include "MyScrollView.h"
#include "MyWindow.h"
#include "PanelServices.h"
#include "PrintingServices.h"
#include "SpinAnimation.h"
#include "StepPlaceView.h"
#include "Step2Button.h"
#include "PrintingServices.h"
#include "StepView.h"
#include "UndoManager.h"
#include "workView.h"

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>

namespace {
// Room the window keeps above and below the Step 1 views, and above the
// choosers.
constexpr qreal kStep1Room = 92;
// The template preview is at most this high.
constexpr int kPreviewHighest = 300;
constexpr qreal kPreviewGap = 20;
constexpr qreal kPreviewShorter = 40;

// A chooser's title as the content stores names: "&" written "and".
QString storedChoice(const QString &title)
{
    return QString(title).replace(QLatin1Char('&'), QStringLiteral("and"));
}

// A height of the step layouts: never below 0, however low the window.
int layoutHeight(qreal value)
{
    return qRound(std::max<qreal>(0, value));
}
} // namespace

// ---- switching

void Document::btn_123_pressed(QAbstractButton *sender)
{
    if (!sender)
        return;
    const qint64 step = sender->property("tag").toLongLong();
    for (QAbstractButton *button : {_btn_step1, _btn_step2, _btn_step3})
        if (button)
            button->setChecked(button == sender);
    changeStepTo(step);
}

void Document::btn_help_pressed()
{
    if (isInVersionBrowser())
        return;
    AnimationViewMenus::closeMenus();
}

void Document::changeStepTo(qint64 step)
{
    // No document is ever shown as an older version here; the current step
    // and values that name no step are refused.
    if (step == _step || step < kStepTemplates || step > kStepPrint)
        return;
    if (const std::shared_ptr<PanelsServices> panels = PanelsServices::installed())
        panels->hideColorPicker();
    const qint64 old = _step;
    _step = step;
    const auto leaveStep1 = [this, old] {
        if (old != kStepTemplates)
            return;
        // The busy indicator of this document's window (the main window
        // while its step button is pressed).
        SpinAnimation::stopSpin(m_window.get());
        checkToChangeOrOpenNewTemplate();
    };

    if (step == kStepEditor) {
        if (old == kStepPrint)
            undoManager()->removeAllActions();
        leaveStep1();
        showInStepPlace(_step2View);
        if (_workview)
            _workview->setFocus();
        fitCanvas(0);
    } else {
        closeStep2LeftPanels();
        if (step == kStepPrint) {
            if (DesignItem *item = _docElement->curDesignItem())
                item->unselectSelectedFrames(std::nullopt);
            if (old == kStepEditor)
                undoManager()->removeAllActions();
            leaveStep1();
            step3Resize(windowFrameSize());
            showInStepPlace(_step3View);
            startStep3();
            if (_step3View)
                _step3View->setFocus();
        } else {
            showInStepPlace(_step1View);
            step1Resize(windowFrameSize());
            if (_templatePreView)
                _templatePreView->draw();
            if ((old == kStepEditor || old == kStepPrint) && !_step1Init)
                updateStep1();
        }
    }
    updateStep123Buttons();
}

void Document::showInStepPlace(QWidget *view)
{
    if (!_stepPlaceView || !view)
        return;
    // The view shown already stays up: taken down and shown again, it would
    // be painted once more, all of it.
    if (_stepPlaceView->subviews() == QList<QWidget *>{view} && !view->isHidden())
        return;
    _stepPlaceView->clearSubviews();
    addClipToBounds(view);
    _stepPlaceView->addSubview(view);
}

void Document::updateStep123Buttons()
{
    const bool inited = _docElement->inited();
    // Each chooser's owner shows in its own step only.
    const std::pair<QAbstractButton *, qint64> owners[] = {
        {_formatsButton, kStepTemplates}, {_templatesButton, kStepTemplates}, {_pfaButton, kStepPrint}};
    for (const auto &[owner, step] : owners)
        if (owner && owner->isVisibleTo(owner->parentWidget()) != (_step == step))
            owner->setVisible(_step == step);
    if (_btn_step1)
        _btn_step1->setChecked(_step == kStepTemplates);
    if (_btn_step2) {
        _btn_step2->setChecked(_step == kStepEditor);
        _btn_step2->setEnabled(inited || getSelectedTemplate());
    }
    if (_btn_step3) {
        _btn_step3->setChecked(_step == kStepPrint);
        _btn_step3->setEnabled(inited);
    }
}

void Document::addClipToBounds(QWidget *view)
{
    if (!view)
        return;
    view->setAttribute(Qt::WA_PaintUnclipped, false);
    for (QWidget *child : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        addClipToBounds(child);
}

// ---- layouts

QSizeF Document::windowFrameSize() const
{
    return m_window ? QSizeF(m_window->size()) : QSizeF();
}

void Document::resizeSteps()
{
    const QSizeF size = windowFrameSize();
    if (_step == kStepTemplates)
        step1Resize(size);
    else if (_step == kStepEditor)
        step2Resize(size);
    else if (_step == kStepPrint)
        step3Resize(size);
}

void Document::step1Resize(const QSizeF &size)
{
    if (!m_layout)
        return;
    // Heights follow the window's height; the wells keep the view's width.
    const qreal height = size.height();
    const int width = std::max(0, _step1View->width() - 2 * DocumentLayout::kStep1Margin);
    // The template preview stands above the template cards; together they
    // keep the room the step has always had.
    QWidget *preview = m_layout->templatePreviewWell;
    preview->setGeometry(DocumentLayout::kStep1Margin, DocumentLayout::kStep1Top, width,
                         std::min(kPreviewHighest, layoutHeight((height - kStep1Room) * 0.5 - kPreviewShorter)));
    const int both = layoutHeight(height - kStep1Room - kPreviewShorter + kPreviewGap);
    m_layout->templateListWell->setGeometry(DocumentLayout::kStep1Margin,
                                            preview->y() + preview->height() + qRound(kPreviewGap), width,
                                            std::max(0, both - preview->height() - qRound(kPreviewGap)));
    // The format and category choosers (52 points lower than the window)
    // and the card list's own layout come with the library.
}

void Document::step2Resize(const QSizeF &size)
{
    // The Step 2 view follows its layout; the hidden-frame list and the text
    // panel follow the window's size.
    updateShowHiddenFramePanel();
    if (_leftTextAnimationView)
        _leftTextAnimationView->windowResized(size);
}

void Document::step3Resize(const QSizeF &)
{
    // The page-format chooser (52 points lower than the window) comes with
    // the printing views.
    updateLabelsElementButtons();
}

void Document::fitCanvas(qint64 mode)
{
    if (_workview)
        _workview->resize(mode);
}

// ---- the steps' own views. Each does its work on the views of its step;
// a view that is absent has nothing to show, choose or close.

void Document::documentFormatChanged(QAbstractButton *sender)
{
    const QString title = sender ? storedChoice(sender->text()) : QString();
    if (!title.isEmpty())
        documentFormatChanged(title);
}

void Document::templateCayegoryChanged(QAbstractButton *sender)
{
    const QString title = sender ? storedChoice(sender->text()) : QString();
    if (!title.isEmpty())
        templateCayegoryChanged(title);
}

bool Document::isLeftAnimationInProcess(const Step2Button *button) const
{
    return button && button->siblingPanelSliding();
}

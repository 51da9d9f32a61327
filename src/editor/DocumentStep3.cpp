/*
 * Runs the print step: it keeps a row of dot buttons, one for each label item that has a button
 * state, and an information line about the selected page. Clicks, removals, format changes and
 * notifications first change the selection or pages in the document element, then have the page
 * view, the format list and the information line read it again. The row is rebuilt whenever pages
 * come or go, because each button carries its page's index. Most paths end in updateLEInfo, which
 * also refreshes whether printing is possible. The views are optional and are tested before use.
 */
#include "Document.h"

#include "ChooserServices.h"
#include "ControlImages.h"
#include "DesignItem.h"
#include "DocPref.h"
#include "PanelServices.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "NotificationCenter.h"
#include "PageFormat.h"
#include "PrintingServices.h"
#include "QarUtils.h"
#include "onlyTextClosedButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

namespace DocumentStep3Detail {
// A page button is as wide as its dot image.
constexpr int kPageButtonWidth = 32;

// The information line's text: light grey on the dark appearance, near
// black on the light one.
QColor infoTextColor()
{
    const int grey = QarUtils::isDarkMode() ? 220 : 36;
    return QColor(grey, grey, grey);
}

// Sets both text roles, since widgets differ in which one they draw with. The palette is changed
// as a copy, so its other colours stay. A null view is ignored.
void setTextColor(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    QPalette colours = view->palette();
    colours.setColor(QPalette::WindowText, color);
    colours.setColor(QPalette::Text, color);
    view->setPalette(colours);
}
} // namespace DocumentStep3Detail

// ---- entering the step

void Document::startStep3()
{
    // Comes before the button row is built, because this call can change the pages, as its result
    // in doubleClickDI shows.
    if (_customPageView)
        _customPageView->initBySelectedDesignElement();
    if (_formatPreview)
        _formatPreview->fillDesignItemsView();
    if (_pfaView)
        _pfaView->addButtons();
    updateLabelsElementButtons();
    if (_pfaView)
        _pfaView->setSelectedTitle();
    // The page view is held through an interface, so the cast finds the widget behind it, if there
    // is one.
    if (auto *page = dynamic_cast<QWidget *>(_customPageView))
        page->setFocus();
    if (!m_step3Observing) {
        // Once for the document: each later entry leaves them as they are,
        // so that every post runs its handler once.
        m_step3Observing = true;
        NotificationCenter &center = NotificationCenter::defaultCenter();
        center.addObserver(this, kUpdateLEInfoNotification, [this](const Notification &) { updateLEInfoNotification(); });
        center.addObserver(this, kUpdateUnitsNotification, [this](const Notification &) { updateUnitsNotification(); });
    }
    updateLEInfo();
}

void Document::observeStep3Notifications()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // The payload is a pointer to a pointer, and both levels are checked. The item is compared by
    // address with this document's items, so a double click in another window does nothing here.
    center.addObserver(this, kDoubleClickDINotification, [this](const Notification &notification) {
        // Only a design item of this document's own content.
        const auto *item = notification.objectAs<DesignItem *>();
        if (!item || !*item)
            return;
        for (const auto &own : _docElement->getDesignItems())
            if (own.get() == *item) {
                doubleClickDI();
                return;
            }
    });
    center.addObserver(this, kSwitchEditModeNotification, [this](const Notification &notification) {
        const auto *on = notification.objectAs<bool>();
        // A missing payload or one of another type counts as false.
        switchEditMode(on && *on);
    });
}

// ---- page buttons

void Document::updateLabelsElementButtons()
{
    using namespace DocumentStep3Detail;
    if (!_labelElementButtonsView)
        return;
    // A button may be rebuilding the row from its own menu: it goes once
    // its event is over.
    for (QWidget *child : _labelElementButtonsView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        // Deletion is delayed, so the old button is taken out of the row at once. Otherwise
        // pageButtons() would still count it.
        child->setParent(nullptr);
        child->deleteLater();
    }
    const QList<DocElement::LabelItemPtr> &items = _docElement->getLabelItems();
    const qint64 count = items.size();
    const QRect bounds = _labelElementButtonsView->rect();
    const int height = bounds.height();
    // Centres the row, 16 being half a button's width. With three pages in a view 200 wide from 0,
    // x starts at 100 - 48 = 52 and the buttons stand at 52, 84 and 116, ending at 148.
    qreal x = bounds.x() + bounds.width() / 2.0 - 16.0 * count;
    // The callback is stored in the item's state, so it holds a guarded pointer that turns null if
    // the document goes first.
    const QPointer<Document> self(this);
    for (qint64 index = 0; index < count; ++index, x += kPageButtonWidth) {
        LabelItem *item = items.at(index).get();
        OnlyTextClosedButtonState *state = item->getBtn();
        // An item without a state gets no button, but x still moves on, so its place in the row
        // stays blank.
        if (!state)
            continue;
        state->setTitle(QString());
        const LabelElement *product = item->getLabelElement();
        state->setToolTip(product ? product->getID() : QString());
        state->setImage(QStringLiteral("Dot-off"));
        state->setAlternateImage(QStringLiteral("Dot-on"));
        state->setImageScaling(ListButtonState::ImageScaling::None);
        state->setFrameSize(QSizeF(kPageButtonWidth, height));
        // The last remaining page cannot be removed from its button.
        state->setRemovable(count > 1);
        state->setSel([self](OnlyTextClosedButtonState &entry) {
            if (self)
                self->pageRemove(&entry);
        });
        auto *button = new onlyTextClosedButton(state, _labelElementButtonsView);
        button->setObjectName(QStringLiteral("pageButton"));
        button->setFitToFrame(false);
        button->setImagePosition(BaseColoredButton::ImagePosition::ImageOnly);
        // pageSelected reads this index back to find the page, so it is valid only until the list
        // of pages changes.
        button->setProperty("tag", index);
        button->setGeometry(qRound(x), 0, kPageButtonWidth, height);
        connect(button, &QAbstractButton::clicked, this, [this, button] { pageSelected(button); });
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
    }
}

QList<onlyTextClosedButton *> Document::pageButtons() const
{
    if (!_labelElementButtonsView)
        return {};
    return _labelElementButtonsView->findChildren<onlyTextClosedButton *>(Qt::FindDirectChildrenOnly);
}

void Document::pageSelected(QAbstractButton *sender)
{
    if (!sender)
        return;
    _docElement->setSelectedLabelItemByIndex(sender->property("tag").toLongLong());
    if (_customPageView)
        _customPageView->initBySelectedLabelElement();
    if (_pfaView)
        _pfaView->setSelectedTitle();
    updateLEInfo();
}

// A null result leaves the selection as it is. The row is rebuilt in either case, which renumbers
// the buttons.
void Document::pageRemove(const ListButtonState *sender)
{
    if (LabelItem *next = _docElement->removeLabelItemByBtn(sender)) {
        _docElement->setSelectedLabelItem(next);
        if (_customPageView)
            _customPageView->initBySelectedLabelElement();
        if (_pfaView)
            _pfaView->setSelectedTitle();
    }
    updateLabelsElementButtons();
    if (_customPageView)
        _customPageView->redraw();
    updateLEInfo();
}

// The button's text is the product's ID. Choosing the selected page's own product, or an unknown
// name, changes nothing.
void Document::pageFormatChanged(QAbstractButton *sender)
{
    if (!sender)
        return;
    const QString title = sender->text();
    const LabelElement *selected = _docElement->getSelectedLabelElement();
    if (selected && selected->getID() == title)
        return;
    const LabelElement::ConstPtr product = LabelElement::findLabelElementByName(title);
    if (!product)
        return;
    LabelItem *item = _docElement->addLabelElement(product.get());
    if (!item)
        return;
    _docElement->setSelectedLabelItem(item);
    LabelElement *shown = item->getLabelElement();
    // A page that comes without elements gets the shape of the selected design item at its centre.
    // One that already has elements is left alone.
    if (shown && shown->getDesignElements().isEmpty())
        if (DesignItem *design = _docElement->getSelectedDesignItem())
            if (const DesignElement *shape = design->getDesignElement())
                shown->addDesignElementCenter(*shape);
    updateLabelsElementButtons();
    if (_customPageView)
        _customPageView->initBySelectedLabelElement();
    if (_pfaView)
        _pfaView->setSelectedTitle();
    updateLEInfo();
}

void Document::refreshControl_labelItemChanged()
{
    if (_step != kStepPrint)
        return;
    // Undoing a removal brings a page back.
    if (pageButtons().size() != _docElement->getLabelItems().size())
        updateLabelsElementButtons();
    if (_customPageView)
        _customPageView->initBySelectedLabelElement();
    if (_pfaView)
        _pfaView->setSelectedTitle();
    updateLEInfo();
}

void Document::doubleClickDI()
{
    if (!_customPageView)
        return;
    // A true result means the pages changed, so the buttons have to be made again.
    if (_customPageView->initBySelectedDesignElement())
        updateLabelsElementButtons();
    if (_pfaView)
        _pfaView->setSelectedTitle();
    updateLEInfo();
}

void Document::btnAssignClick(QAbstractButton *)
{
    if (_customPageView)
        _customPageView->btnAssignClick();
}

// ---- information line

void Document::updateUnitsNotification()
{
    // The sizes are shown as text in the chosen units, so each view that shows them has to write
    // them anew.
    updateLEInfo();
    if (_pfaView)
        _pfaView->setSelectedTitle();
    if (_printAniView) {
        _printAniView->initMeasure();
        _printAniView->updateFormatter();
    }
    if (_leftBarcodeAnimationView)
        _leftBarcodeAnimationView->unitsChanged();
}

void Document::updateLEInfo()
{
    QString why;
    // Worked out before the test for a product, so the print panel is told the state and the
    // reason even when no page is selected.
    const bool printable = canPrint(&why);
    if (_printAniView)
        _printAniView->setPrintable(printable, why);
    const LabelElement *product = _docElement->getSelectedLabelElement();
    if (!product)
        return;
    // Sent before the labels below are filled, so a directly connected slot still finds their
    // previous text.
    emit leInfoUpdated();
    const PageFormat::ConstPtr paper = product->getPageFormat();
    if (_lbl_lyaoutName)
        _lbl_lyaoutName->setText(
            QStringLiteral("%1 - %2").arg(product->getID(), paper ? paper->getID() : QString()));
    if (_lbl_layoutSize) {
        const std::shared_ptr<DocPref> preferences = DocPref::getDocPref();
        const qint32 units = preferences ? preferences->units() : 2;
        _lbl_layoutSize->setText(paper ? paper->getSizeByString(units).trimmed() : QString());
    }
    const DesignElement::Ptr first = product->get1SelectedDesignElement();
    const QString type = first ? first->getID() : QString();
    if (_lbl_elementType)
        _lbl_elementType->setText(type);
    updateColors();
    if (_lbl_elementImage) {
        // The icon is named after the element's ID, so "Disc" looks for "Disc-icon". With no
        // element or no such image, the general element icon is used.
        QPixmap image = type.isEmpty() ? QPixmap() : ControlImages::named(type + QStringLiteral("-icon"));
        if (image.isNull())
            image = ControlImages::named(kElementIcon);
        _lbl_elementImage->setPixmap(image);
        // Records the name of the image shown. Equal cache keys mean that it is the general icon.
        _lbl_elementImage->setProperty("imageName",
                                       image.cacheKey() == ControlImages::named(kElementIcon).cacheKey()
                                           ? kElementIcon
                                           : type + QStringLiteral("-icon"));
    }
}

void Document::updateColors()
{
    using namespace DocumentStep3Detail;
    const QColor colour = infoTextColor();
    for (QLabel *field : {_lbl_lyaoutName, _lbl_layoutSize, _lbl_elementType})
        setTextColor(field, colour);
    QWidget *line = _lbl_elementType ? _lbl_elementType->parentWidget() : nullptr;
    if (!line)
        return;
    // Siblings tagged 1 to 3 take the same colour as the fields. A widget without a tag reads as 0
    // and keeps its own.
    for (QWidget *sibling : line->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const int tag = sibling->property("tag").toInt();
        if (tag >= 1 && tag <= 3)
            setTextColor(sibling, colour);
    }
}

/*
 * Runs a button whose value is chosen from a menu. A press or a key leads to openMenu(), which
 * renews the marks and shows the menu; the chosen item returns through the triggered signal to
 * menuItemAction(), which moves the selection, sets the button's tag and calls click(). The
 * selection is m_Selected, an index into the menu's actions, from which title and tag are looked
 * up at each call. The check marks are a separate record: selectedItem() and its relatives read
 * them, and updateMenuItems() sets them again from m_Selected.
 */
#include "RightToolbarPopupButton.h"

#include "QarUtils.h"
#include "RightToolbarLook.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int kMenuFontSize = 11;
} // namespace

RightToolbarPopupButton::RightToolbarPopupButton(QWidget *parent)
    : RightToolbarTextButton(parent)
{
    setTextOffset(QPointF(0, kIndicatorWidth));
    setMenu(new QMenu(this));
}

void RightToolbarPopupButton::setMenu(QMenu *menu)
{
    // Setting the same menu again must do nothing, or the code below would schedule the menu in
    // use for deletion.
    if (m_menu == menu)
        return;
    if (m_menu) {
        // Cuts the old menu off first, so that it can no longer change this button's selection or
        // state.
        disconnect(m_menu, nullptr, this, nullptr);
        // Only a menu the button owns is deleted, and later, since one of its signals may still be
        // running.
        if (m_menu->parent() == this)
            m_menu->deleteLater();
    }
    m_menu = menu;
    if (menu) {
        // Makes the button the owner. The flags are passed along because setParent() without them
        // would turn the pop-up into an embedded child widget.
        menu->setParent(this, menu->windowFlags());
        connect(menu, &QMenu::triggered, this, &RightToolbarPopupButton::menuItemAction);
        // Covers every way of closing the menu, with or without a choice, and undoes the state set
        // in openMenu().
        connect(menu, &QMenu::aboutToHide, this, [this] { setState(kStateOff); });
    }
    update();
}

qint64 RightToolbarPopupButton::itemTag(const QAction *item)
{
    // An action without data also reads as 0, so tag 0 does not prove that a tag was set.
    return item ? item->data().toLongLong() : 0;
}

void RightToolbarPopupButton::setItemTag(QAction *item, qint64 tag)
{
    if (item)
        item->setData(tag);
}

bool RightToolbarPopupButton::inRange(qint64 index) const
{
    // Guards each use of actions().at(), which must not be given an index outside the list.
    return m_menu && index >= 0 && index < m_menu->actions().size();
}

void RightToolbarPopupButton::updateMenuItems()
{
    const qint64 selectedTag = getSelectedTag();
    for (QAction *item : itemArray()) {
        item->setEnabled(true);
        // An action has to be checkable before its mark can show.
        item->setCheckable(true);
        item->setChecked(itemTag(item) == selectedTag);
    }
}

QAction *RightToolbarPopupButton::addItemWithTitle(const QString &title)
{
    if (!m_menu)
        setMenu(new QMenu(this));
    // The count before adding equals the new item's index: the fourth item gets tag 3.
    const qint64 tag = m_menu->actions().size();
    QAction *item = m_menu->addAction(title);
    setItemTag(item, tag);
    item->setCheckable(true);
    // Asked after the item is in the menu and tagged, so a selection index set earlier takes
    // effect once its item exists.
    item->setChecked(tag == getSelectedTag());
    update();
    return item;
}

void RightToolbarPopupButton::removeAllItems()
{
    if (!m_menu)
        return;
    // Items the menu made go with it; others are only taken out.
    m_menu->clear();
    update();
}

qint64 RightToolbarPopupButton::numberOfItems() const
{
    return m_menu ? m_menu->actions().size() : 0;
}

QList<QAction *> RightToolbarPopupButton::itemArray() const
{
    return m_menu ? m_menu->actions() : QList<QAction *>();
}

void RightToolbarPopupButton::setSelected(qint64 index)
{
    // Stored without a check; an index outside the menu reads as no selection in title() and
    // getSelectedTag().
    m_Selected = index;
    update();
}

// The first item with the tag wins, and an unknown tag leaves the selection as it was.
void RightToolbarPopupButton::setSelectedTag(qint64 tag)
{
    const QList<QAction *> items = itemArray();
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (itemTag(items.at(index)) == tag) {
            setSelected(index);
            return;
        }
    }
}

qint64 RightToolbarPopupButton::getSelectedTag() const
{
    return inRange(m_Selected) ? itemTag(m_menu->actions().at(m_Selected)) : kNoSelection;
}

QString RightToolbarPopupButton::title() const
{
    return inRange(m_Selected) ? m_menu->actions().at(m_Selected)->text() : QStringLiteral(" ");
}

QAction *RightToolbarPopupButton::selectedItem() const
{
    for (QAction *item : itemArray()) {
        if (item->isChecked())
            return item;
    }
    return nullptr;
}

// Goes by the check mark and not by m_Selected, so the two can differ after selectItemAtIndex().
qint64 RightToolbarPopupButton::indexOfSelectedItem() const
{
    const QAction *item = selectedItem();
    return item ? itemArray().indexOf(item) : kNoSelection;
}

QString RightToolbarPopupButton::titleOfSelectedItem() const
{
    const QAction *item = selectedItem();
    return item ? item->text() : QString();
}

// Moves only the check mark; m_Selected, and with it title() and getSelectedTag(), stays. An index
// outside the list clears all marks.
void RightToolbarPopupButton::selectItemAtIndex(qint64 index)
{
    const QList<QAction *> items = itemArray();
    for (qsizetype at = 0; at < items.size(); ++at) {
        items.at(at)->setCheckable(true);
        items.at(at)->setChecked(at == index);
    }
}

void RightToolbarPopupButton::selectItemWithTitle(const QString &title)
{
    for (QAction *item : itemArray()) {
        item->setCheckable(true);
        // Items that share the title are all marked.
        item->setChecked(item->text() == title);
    }
}

void RightToolbarPopupButton::menuItemAction(QAction *item)
{
    // A menu also reports items triggered in its submenus; those are not in this list and are
    // ignored.
    if (!item || !itemArray().contains(item))
        return;
    // Must come before the selection moves, while m_Selected still points at the old item.
    if (inRange(m_Selected))
        m_menu->actions().at(m_Selected)->setChecked(false);
    setSelectedTag(itemTag(item));
    if (!inRange(m_Selected))
        return;
    QAction *selected = m_menu->actions().at(m_Selected);
    selected->setCheckable(true);
    selected->setChecked(true);
    const qint64 tag = getSelectedTag();
    // Item tags have 64 bits and the button's tag is an int: 5000000000 is cut to 2147483647
    // instead of wrapping.
    setTag(int(std::clamp<qint64>(tag, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    // Set before click(), so that code run by the click already finds the new item, selection and
    // tag.
    m_chosenItem = item;
    click();
}

void RightToolbarPopupButton::openMenu(const QPoint &globalPoint)
{
    if (!m_menu)
        return;
    // popup() returns at once, so the on state lasts until the menu's aboutToHide signal clears
    // it.
    setState(kStateOn);
    // Virtual, and called before the menu is shown, so a subclass can still rebuild its items
    // here.
    updateMenuItems();
    QFont menuFont = m_menu->font();
    menuFont.setPointSize(kMenuFontSize);
    m_menu->setFont(menuFont);
    m_menu->popup(globalPoint);
}

void RightToolbarPopupButton::darkPopup(const QPoint &point)
{
    if (!m_menu)
        return;
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, RightToolbarLook::selectionColor());
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // Set on the menu itself, so it stays for later openings too.
    m_menu->setPalette(dark);
    openMenu(point);
}

void RightToolbarPopupButton::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        // Passes the press on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    // Opens the menu just below the button, 3 in from its left edge.
    openMenu(mapToGlobal(QPoint(3, height())));
}

void RightToolbarPopupButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The menu does the choosing; a release on the button clicks nothing.
    event->accept();
}

void RightToolbarPopupButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (isEnabled() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)) {
        event->accept();
        openMenu(mapToGlobal(QPoint(3, height())));
        return;
    }
    RightToolbarTextButton::keyPressEvent(event);
}

// Covers the light appearance only, because paintEvent() draws the triangle itself on the dark
// one.
void RightToolbarPopupButton::drawAccessories(QPainter &painter)
{
    // Without an image of its own the light pop-up shows its triangle too.
    if (!QarUtils::isDarkMode() && image().isNull())
        drawIndicator(painter, lightTitleColor());
}

void RightToolbarPopupButton::drawIndicator(QPainter &painter, const QColor &color)
{
    const qreal right = width();
    const qreal middle = height() / 2.0;
    QPainterPath triangle;
    // Points downwards and ends 12 short of the right edge: on a 100 by 20 button the corners are
    // (78, 5), (88, 5) and (83, 14).
    triangle.moveTo(right - 22, middle - 5);
    triangle.lineTo(right - 12, middle - 5);
    triangle.lineTo(right - 17, middle + 4);
    triangle.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(triangle, color);
    painter.restore();
}

void RightToolbarPopupButton::paintEvent(QPaintEvent *event)
{
    if (!QarUtils::isDarkMode()) {
        RightToolbarTextButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The dark face goes first because it fills the whole button; the veil goes last so that it
    // dims title, triangle and accessories alike.
    RightToolbarLook::fillDarkFace(painter, rect(), false);
    drawIndicator(painter, isEnabled() ? QColor(Qt::white) : QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    drawTitle(painter, title(), darkTitleColor(), cropTitle());
    drawAccessories(painter);
    if (!isEnabled())
        RightToolbarLook::drawDisabledVeil(painter, rect());
}

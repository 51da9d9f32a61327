#pragma once

#include "RightToolbarTextButton.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPointer>

#include <limits>

// A toolbar button that opens its own menu of tagged items and shows the
// title of the item it holds as selected. The selection is an index
// (setSelected) or a tag (setSelectedTag); the largest 64-bit integer stands
// for "nothing selected" (no common value), and the button's title is then
// one blank. Choosing an item selects it, gives the button the item's tag
// and clicks the button.
class RightToolbarPopupButton : public RightToolbarTextButton {
    Q_OBJECT
public:
    static constexpr qint64 kNoSelection = std::numeric_limits<qint64>::max();

    explicit RightToolbarPopupButton(QWidget *parent = nullptr);

    // The menu shown by the button (a fresh empty one to begin with); the
    // button takes it over. A null menu leaves the button without one.
    void setMenu(QMenu *menu);
    QMenu *menu() const { return m_menu; }

    // The tag an item carries (set by setItemTag, or by addItemWithTitle).
    static qint64 itemTag(const QAction *item);
    static void setItemTag(QAction *item, qint64 tag);

    // Every item is enabled, checkable and marked exactly when its tag is
    // the selected tag. Runs before the menu opens.
    virtual void updateMenuItems();
    // Appends an item whose tag is its index.
    QAction *addItemWithTitle(const QString &title);
    void removeAllItems();
    qint64 numberOfItems() const;
    QList<QAction *> itemArray() const;

    void setSelected(qint64 index);
    qint64 getSelected() const { return m_Selected; }
    // Selects the item with the tag; a tag no item has changes nothing.
    void setSelectedTag(qint64 tag);
    // The tag of the selected item, or kNoSelection.
    qint64 getSelectedTag() const;
    // The selected item's title; one blank when nothing is selected.
    QString title() const;

    // Queries of the items' marks, apart from the selection.
    QAction *selectedItem() const;
    qint64 indexOfSelectedItem() const;
    QString titleOfSelectedItem() const;
    // Marks exactly the item at the index / the items with the title; the
    // selection stays, and the next updateMenuItems marks from it again.
    void selectItemAtIndex(qint64 index);
    void selectItemWithTitle(const QString &title);

    // The user chose the item.
    void menuItemAction(QAction *item);
    // Opens the menu in a dark look at the point (global coordinates).
    void darkPopup(const QPoint &point);

    // The item shown as chosen, for the button's receivers.
    QAction *chosenItem() const { return m_chosenItem; }

protected:
    QString shownTitle() const override { return title(); }
    void paintEvent(QPaintEvent *event) override;
    // The room the triangle takes at the right end.
    static constexpr qreal kIndicatorWidth = 22;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void drawAccessories(QPainter &painter) override;
    // The pop-up's triangle, in the colour.
    void drawIndicator(QPainter &painter, const QColor &color);
    bool inRange(qint64 index) const;

    qint64 m_Selected = 0;

private:
    void openMenu(const QPoint &globalPoint);

    QPointer<QMenu> m_menu;
    QPointer<QAction> m_chosenItem;
};

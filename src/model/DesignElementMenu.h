#pragma once

#include <QList>
#include <QString>

#include <memory>

// The shape menu as data: category submenus first, then the shapes without
// a category. The editor turns it into a menu whose items it enables
// itself; each shape item carries the shape's label-type number as its tag.
class DesignElementMenu {
public:
    struct Item {
        QString title;
        qint64 tag = 0;
        // A category item opens this submenu instead of naming a shape.
        std::shared_ptr<DesignElementMenu> submenu;
    };

    explicit DesignElementMenu(const QString &title = QString()) : m_title(title) {}

    const QString &title() const { return m_title; }
    const QList<Item> &items() const { return m_items; }
    void addItem(const Item &item) { m_items.append(item); }

private:
    QString m_title;
    QList<Item> m_items;
};

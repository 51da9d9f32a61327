/*
 * Plays the document for design items under test. It gives them an undo manager and the list of
 * their siblings, and keeps their refresh and selection requests in public fields that a test can
 * read.
 */
#pragma once

#include "DesignItem.h"
#include "DesignItemOwner.h"
#include "ImageCache.h"
#include "UndoManager.h"

#include <QList>

#include <memory>

// A document content that counts what the design item asks of it.
class CountingOwner : public DesignItemOwner {
public:
    // Keeps undo steps from being grouped by event, so they do not depend on an event loop.
    CountingOwner() { undo.setGroupsByEvent(false); }

    UndoManager *undoManager() const override { return &undo; }
    ImageCache *getImageCache() const override { return images.get(); }
    void refreshWorkView() override { ++redraws; }
    void refreshInfo() override { ++infos; }
    void refreshControls(qint32 flags) override { controls |= flags; }
    // Goes back to 0 once each suppressing call has been matched by a releasing one.
    void refreshMode(bool suppress) override { depth += suppress ? 1 : -1; }
    void setSelectedDesignItem(DesignItem *item) override { selected = item; }
    qint64 getDesignItemIndexBy(const DesignItem *item) const override
    {
        for (qint64 i = 0; i < items.size(); ++i) {
            if (items.at(i).get() == item)
                return i;
        }
        return DesignItem::kNoIndex;
    }
    QList<std::shared_ptr<DesignItem>> getDesignItems() const override { return items; }

    DesignItem::Ptr adopt(DesignItem::Ptr item)
    {
        item->setParent(this);
        items.append(item);
        return item;
    }

    // Mutable because undoManager() is const but hands out a pointer that can change it.
    mutable UndoManager undo;
    // Null unless a test sets it, and getImageCache() then returns null.
    std::shared_ptr<ImageCache> images;
    QList<DesignItem::Ptr> items;
    DesignItem *selected = nullptr;
    int redraws = 0;
    int infos = 0;
    qint32 controls = 0;
    int depth = 0;
};

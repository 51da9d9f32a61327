#include "FuzzInput.h"
#include "DesignItem.h"
#include "DesignItemOwner.h"
#include "ImageCache.h"
#include "UndoManager.h"

namespace {
// A document content holding one image store and an undo manager.
class Owner : public DesignItemOwner {
public:
    UndoManager *undoManager() const override { return &undo; }
    ImageCache *getImageCache() const override { return images.get(); }
    void refreshWorkView() override {}
    void refreshInfo() override {}
    void refreshControls(qint32) override {}
    void refreshMode(bool) override {}
    void setSelectedDesignItem(DesignItem *) override {}
    qint64 getDesignItemIndexBy(const DesignItem *) const override { return DesignItem::kNoIndex; }
    QList<std::shared_ptr<DesignItem>> getDesignItems() const override { return {}; }

    mutable UndoManager undo;
    std::shared_ptr<ImageCache> images = std::make_shared<ImageCache>();
};
} // namespace

// Frames copy data from another program's clipboard: paste it, turn it into
// one frame, copy the pasted frames again and undo the paste.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    Owner owner;
    const DesignItem::Ptr item = DesignItem::init();
    item->setParent(&owner);
    if (item->addDataToSelectedFrame(bytes, 1, QPointF())) {
        item->getDataFromSelectedFrame(false, true);
        owner.undo.undo();
    }
    item->addDataTo1Frame(bytes);
    item->setParent(nullptr);
    return 0;
}

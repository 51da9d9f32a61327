#pragma once

#include <QSizeF>

#include <memory>

class PreviewImage;

// What a label shape needs of the design item printed on it (or owning
// it) to draw that item inside its outline. Design items implement it.
class PrintedDesignItem {
public:
    virtual ~PrintedDesignItem() = default;
    // Sets the bleed width of the item's drawing and gives the previous one.
    virtual float setPrintBleeds(float bleeds) = 0;
    // Renders the item's preview image (getPreviewOnlyImage afterwards) when
    // it is out of date; true when it rendered.
    virtual bool createPreview() = 0;
    virtual std::shared_ptr<PreviewImage> getPreviewOnlyImage() const = 0;
    // The turned state and turned size of the item's own shape.
    virtual bool shapeIsVertical() const = 0;
    virtual QSizeF shapeRotatedSize() const = 0;
    // Draws the item's frames in its own design coordinates.
    virtual void drawFramesForPrint(bool printing, float scale, float bleeds) = 0;
};

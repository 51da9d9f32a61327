#pragma once

#include "OverlayPath.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class BaseFrame;
class FrameImageStore;
class MyBezierPath;
class MyColor;
class MyImage;
class UndoManager;

// What a frame asks of the design item that holds it, and through it of the
// document content and the document: the undo manager, the image store, the
// selection, refreshes and text-wrap obstacles. The design item implements
// this; a frame holds a non-owning pointer to it (BaseFrame::setParent).
class FrameHost {
public:
    virtual ~FrameHost() = default;

    // The document's undo manager; null when the design item belongs to no
    // document content or its content to no document (library and preview
    // documents). A frame then registers nothing.
    virtual UndoManager *undoManager() const = 0;

    // The design item's selection frame (type 13); null while it has none.
    virtual BaseFrame *getSelectedFrame() const = 0;
    // The index of a frame in the design item's frame list; INT64_MAX when
    // the frame is null or not in the list.
    virtual qint64 getFrameIndex(const BaseFrame *frame) const = 0;
    // Whether a layer with that identifier exists and is visible.
    virtual bool isLayerVisible(double layerId) const = 0;
    // A frame moved to another layer, and with it in the drawing order.
    virtual void frameLayerChanged() {}
    // The screen coefficient of the design item's zoom (shadow offsets
    // drawn outside offscreen bitmaps are multiplied by it).
    virtual float zoomCoefficient() const = 0;

    // The text-wrap obstacles of a text frame of this design item.
    virtual QList<OverlayPath> getOverPathsForTextFrame(const BaseFrame &frame) const = 0;

    // The document's image store. Identifiers are the store's own; 0 names no image.
    virtual std::optional<QString> imagePathByID(double imageId) const = 0;
    virtual std::optional<QString> imageCategory(double imageId) const = 0;
    virtual std::optional<QString> imageSubCategory(double imageId) const = 0;
    // The picture's size in points; empty when the image or its picture is missing.
    virtual QSizeF imageSizeByID(double imageId) const = 0;
    // Adds an image by its path (relative to the resources or absolute) and
    // answers its identifier; 0 for a null path.
    virtual double addPathImage(const QString &path) = 0;
    // The decoded picture of an image, or null. A store may keep pictures
    // decoded; this one decodes the file at imagePathByID once, into the
    // picture cache every frame shares.
    virtual std::shared_ptr<MyImage> pictureByID(double imageId) const;
    // The picture of an image rendered for a frame (see ImageRenderer for
    // the codes); null when there is nothing to show. The shared back image,
    // when set, colours it in place of the tint. This one renders the
    // picture that pictureByID answers.
    virtual std::shared_ptr<MyImage> getTransformImage(double imageId, bool printing, const QRectF &rect,
                                                       QPointF offset, float angle, qint32 flip, qint32 fit,
                                                       const std::optional<MyColor> &tint, float tileValue,
                                                       float fraction, const MyBezierPath *clip,
                                                       const std::shared_ptr<MyImage> &mask) const;
    // The store itself, for copying pictures between documents; null when
    // the design item belongs to no document content.
    virtual FrameImageStore *imageStore() const { return nullptr; }

    // Refresh requests; the document content holds them back while its
    // refresh mode suppresses refreshes.
    virtual void refreshWorkView() = 0;
    virtual void refreshInfo() = 0;
    // The design item and its previews are out of date.
    virtual void markChanged() = 0;
};

#pragma once

#include "CIImage.h"
#include "EncodedPicture.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// The program's image value: one picture (a bitmap, and the PDF it was drawn
// from when it came from PDF data) with a flag that says the picture was
// drawn for a y-down space.
//
// A picture read from file data keeps that data. A large one whose format
// decodes smaller for less (see ImageHeader) is not decoded when read: it is
// decoded when drawn, at the size it is drawn (its own size on printers and
// PDF pages); image() decodes it whole for whoever needs every pixel, and
// from then on the whole picture is kept, as for any other.
//
// Drawing follows the old platform: in a y-up painter an unflipped picture
// appears upright (its first row at the rectangle's larger y); a flipped one
// is mirrored about the rectangle's middle, so that it appears upright in a
// y-down painter.
class MyImage {
public:
    using DrawFunction = std::function<void(QPainter &painter)>;
    // Pictures of more pixels than this are decoded when drawn, where their
    // format allows it; smaller ones are decoded whole when read.
    static constexpr qint64 kWholeDecodePixels = 2048 * 2048;

    MyImage() = default;
    explicit MyImage(const QImage &image);

    // A value without a picture when the file or data cannot be decoded (or is
    // larger than the decoders accept). PDF data is drawn from its first page.
    // A picture decoded when drawn is taken on the word of its header.
    static std::shared_ptr<MyImage> initWithContentsOfFile(const QString &path);
    static std::shared_ptr<MyImage> initWithData(const QByteArray &data);
    // Holds the same (implicitly shared) bitmap.
    static std::shared_ptr<MyImage> initWithTImage(const QImage &image);
    // A transparent picture of the size in points, one pixel a point.
    static std::shared_ptr<MyImage> initWithSize(const QSizeF &size);
    // A transparent picture of the size, drawn by draw: the painter works in
    // points, y-up, or y-down when flipped is set; the value keeps flipped.
    static std::shared_ptr<MyImage> beginOffscreen(const QSizeF &size, bool flipped, const DrawFunction &draw);
    // The described picture's extent drawn at scale pixels per unit; its
    // size in points is the extent's size. A value without a picture when
    // the extent is empty or too large.
    static std::shared_ptr<MyImage> initWithCIIImage(const CIImage &image, double scale = 1);

    // The whole picture at its own size.
    QImage image() const;
    QSizeF size() const { return m_size; }
    bool isValid() const { return !_image.isNull() || m_encoded; }
    // The picture's own size in pixels, decoded or not.
    QSize pixelSize() const;
    // Whether the pixels are decoded when drawn, at the size drawn.
    bool isDecodedWhenDrawn() const { return _image.isNull() && m_encoded; }
    // The size of the pixels decoded and kept now: the picture's own size,
    // or for a picture decoded when drawn the size last decoded for drawing
    // (empty before it is first drawn).
    QSize decodedPixelSize() const;
    // The file data the picture was read from; empty for a picture made from
    // pixels or from PDF data.
    QByteArray encodedData() const { return m_encoded ? m_encoded->data() : QByteArray(); }
    // Names the pixels in cache keys: the same for copies of the value.
    qint64 pixelsKey() const;
    // The bytes the value holds: pixels, file data, PDF.
    qint64 heldBytes() const;
    // A copy whose decodings for drawing keep within longestSide pixels on
    // their longer side (only pages get more); no limit at 0.
    std::shared_ptr<MyImage> copyDecodedWithin(int longestSide) const;
    void setIsValid(bool) {}
    bool isPdfImage() const { return isValid() && !m_pdfRepresentation.isEmpty(); }
    void setIsPdfImage(bool) {}
    bool isFlipped() const { return isValid() && _flipped; }
    void setFlipped(bool flipped) { _flipped = flipped; }
    // Filled behind the picture when it is drawn.
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }

    // Draws the whole picture into the rectangle at the opacity (0 to 1). On
    // printers and PDF writers a picture from PDF data is drawn as vectors;
    // into a bitmap that needs more pixels than the picture's own, it is
    // drawn from the PDF at the bitmap's resolution.
    void drawInRect(QPainter &painter, const QRectF &rect, float opacity,
                    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver) const;
    // Draws the whole picture at its own size with its origin at the point.
    void drawAtPoint(QPainter &painter, const QPointF &point, float opacity) const;

    // A resized copy: with ratio, scaled to cover the rectangle's size with
    // its proportions kept; without, the rectangle's size with the picture
    // drawn into the rectangle. flip draws it into a y-down space.
    std::shared_ptr<MyImage> resizeImage(const QRectF &rect, bool ratio, bool flip) const;
    // The picture cut by the mask: black mask pixels let it through, white
    // ones hide it, greys show it partly. A mask of another size is scaled
    // to the picture. Without a mask picture the result has none either.
    std::shared_ptr<MyImage> maskImage(const std::shared_ptr<MyImage> &mask, bool flip) const;

    // The bitmap for pixel work, as image(); null without a picture.
    QImage CGImage() const { return image(); }
    QByteArray TIFFRepresentation() const;
    QByteArray getJpgImageData() const;
    QByteArray getJpgImageData300() const;
    QByteArray getJpg2000ImageData() const;
    QByteArray getPngImageData() const;
    QByteArray getDataByImageType(quint64 type, double dpi) const;
    bool saveAsImageType(quint64 type, double dpi, const QString &path) const;
    QImage invertedImage() const;

    // The PDF the picture was drawn from, or empty.
    QByteArray getPdfImageData() const { return m_pdfRepresentation; }
    void setPdfImageData(const QByteArray &data) { _pdfData = data; }
    void setPdfImageUrl(const QUrl &url) { _pdfUrl = url; }
    QByteArray pdfImageData() const { return _pdfData; }
    QUrl pdfImageUrl() const { return _pdfUrl; }

    // A copy of the value, flip flag included.
    std::shared_ptr<MyImage> copyWithZone() const;

private:
    // Whether drawing a PDF picture into rect should go to the PDF rather
    // than the bitmap; paged tells the painter draws on a printer or PDF writer.
    bool needsPdfDrawing(const QPainter &painter, const QRectF &rect, bool paged) const;
    // Draws a PDF picture from its PDF where the painter needs that; false
    // (nothing drawn) for other pictures, or where the bitmap serves.
    bool drawPdfInRect(QPainter &painter, const QRectF &rect) const;
    // The bitmap that draws the whole picture into rect with the painter.
    QImage bitmapToDraw(const QPainter &painter, const QRectF &rect) const;
    // The bitmap with at least that many pixels, within its own size.
    QImage bitmapOfSize(const QSize &pixels) const;

    QImage _image;
    QSizeF m_size;
    // The file data, and its decodings when the picture is decoded when drawn.
    std::shared_ptr<EncodedPicture> m_encoded;
    int m_decodeSideLimit = 0;
    QByteArray m_pdfRepresentation;
    QByteArray _pdfData;
    QUrl _pdfUrl;
    QColor m_backgroundColor = Qt::transparent;
    bool _flipped = false;
    // The PDF outran the screen's time: the screen shows the blank page.
    bool m_pdfTooBusyForScreen = false;
};

// Encoding any bitmap as file data, and the inverted picture for icons.
namespace ImageFileData {
// Type codes: 1 BMP, 2 TIFF, 3 JPEG, 4 PNG, 5 JPEG 2000, any other TIFF.
// JPEG and JPEG 2000 at quality 0.6; dpi (truncated to a whole number) labels
// the data without resampling. Empty data when nothing can be encoded.
QByteArray getDataByImageType(const QImage &image, quint64 type, double dpi);
QByteArray getJpgImageData(const QImage &image);
QByteArray getJpgImageData300(const QImage &image);
QByteArray getJpg2000ImageData(const QImage &image);
QByteArray getPngImageData(const QImage &image);
// TIFF with LZW compression, labelled 72 dpi.
QByteArray getTiffLzwData(const QImage &image);
// Type codes: 0 TIFF, 1 BMP, 2 GIF, 3 JPEG, 4 PNG, 5 JPEG 2000. Writes the
// file atomically at the encoder's default settings, labelled with the
// resolution (GIF has no place for one). False on failure.
bool saveAsImageType(const QImage &image, quint64 type, double dpi, const QString &path);
// The colour-inverted picture under a translucent grey veil, framed by a
// one-point black border.
QImage invertedImage(const QImage &image);
} // namespace ImageFileData

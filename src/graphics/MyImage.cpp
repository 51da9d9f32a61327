/*
 * Loads, draws, derives and encodes pictures. Readable file data ends in one of three states: a
 * decoded bitmap beside its file data, file data alone that is decoded when drawn, or a bitmap of
 * a PDF page beside the PDF. drawInRect chooses the source for each draw: it tries drawPdfInRect
 * first and otherwise takes what bitmapToDraw gives. Resizing and masking go through
 * beginOffscreen, which opens a painter on a fresh bitmap and hands it to a callback that calls
 * drawInRect. The ImageFileData functions at the end work on plain bitmaps, and the class's
 * encoding methods other than TIFFRepresentation pass image() to them.
 */
#include "MyImage.h"

#include "GraphicsContext.h"
#include "ImageCodec.h"
#include "ImageHeader.h"
#include "Log.h"
#include "PdfImageRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// A bitmap of whole pixels covering size points, transparent.
QImage emptyBitmap(const QSizeF &size)
{
    // Written as a negated test so that a NaN side is refused along with zero and negative ones.
    if (!(size.width() > 0 && size.height() > 0))
        return {};
    // Rounding up keeps a fractional edge inside the bitmap: 10.2 × 5 points needs 11 × 5 pixels.
    const double width = std::ceil(size.width());
    const double height = std::ceil(size.height());
    // The limit is checked in double, before the casts to int below, so a huge size is refused
    // instead of overflowing.
    if (width * height > double(ImageCodec::kDefaultPixelLimit))
        return {};
    QImage bitmap(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull())
        return {};
    bitmap.fill(Qt::transparent);
    ImageCodec::setResolution(bitmap, 72);
    return bitmap;
}

// Mirrors the painter about the horizontal line y = middle.
void mirrorAbout(QPainter &painter, double middle)
{
    // The painter applies the last step to a point first, so y becomes 2 * middle - y: with middle
    // 50, y = 20 goes to -30, then 30, then 80.
    painter.translate(0, middle);
    painter.scale(1, -1);
    painter.translate(0, -middle);
}

// The mask as coverage: 255 where it is black (the picture passes), 0 where
// it is white. Transparent parts of the mask count as white.
QImage maskCoverage(const QImage &mask, const QSize &size)
{
    // The opaque white ground is what makes transparent mask parts count as white: the mask is
    // blended onto it before the grey level is taken.
    QImage flat(size, QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), mask);
    painter.end();
    QImage coverage = flat.convertToFormat(QImage::Format_Grayscale8);
    // Turns darkness into coverage: black 0 becomes 255, a grey of 64 becomes 191, white becomes
    // 0.
    coverage.invertPixels();
    return coverage;
}

} // namespace

MyImage::MyImage(const QImage &image)
    : _image(image)
    , m_size(ImageCodec::pointSize(image))
{
}

std::shared_ptr<MyImage> MyImage::initWithContentsOfFile(const QString &path)
{
    return initWithData(ImageCodec::readFileData(path));
}

std::shared_ptr<MyImage> MyImage::initWithData(const QByteArray &data)
{
    if (!PdfImageRenderer::isPdf(data)) {
        const ImageHeader header = ImageHeader::read(data);
        const QSize pixels = header.pixelSize();
        // The product is taken in 64 bits because two int sides can overflow: 60000 × 60000 is 3.6
        // billion. A picture of exactly 2048 × 2048 is still decoded whole; 2049 × 2048 is not.
        if (!header.isNull() && qint64(pixels.width()) * pixels.height() > kWholeDecodePixels) {
            auto result = std::make_shared<MyImage>();
            // _image stays null here, and a null _image beside a set m_encoded is exactly what
            // isDecodedWhenDrawn tests. Giving this value a bitmap would switch off decoding by
            // size.
            result->m_encoded = std::make_shared<EncodedPicture>(data, pixels);
            result->m_size = header.pointSize();
            return result;
        }
        auto result = std::make_shared<MyImage>(ImageCodec::decode(data));
        if (result->isValid())
            result->m_encoded = std::make_shared<EncodedPicture>(data, result->_image.size());
        return result;
    }
    // The screen's picture, in the screen's time. A page too busy for it is
    // shown blank and keeps its PDF: the document saves it as it was, and
    // printing draws it with the longer budget. A page refused or unreadable
    // gives no picture.
    const PdfImageRenderer::Rendering rendering = PdfImageRenderer::renderPage(
        data, 72, ImageCodec::kDefaultPixelLimit, PdfImageRenderer::kScreenRenderTimeBudget);
    QImage shown = rendering.image;
    const bool tooBusy = rendering.outcome == PdfImageRenderer::Outcome::OutOfTime;
    if (tooBusy) {
        shown = emptyBitmap(rendering.page);
        if (!shown.isNull())
            shown.fill(Qt::white);
    }
    auto result = std::make_shared<MyImage>(shown);
    result->m_pdfTooBusyForScreen = tooBusy;
    // The PDF is kept only beside a bitmap. The size is taken from the page because the bitmap has
    // whole pixels and the page may have a fractional size.
    if (result->isValid()) {
        result->m_pdfRepresentation = data;
        result->m_size = rendering.page;
    }
    return result;
}

std::shared_ptr<MyImage> MyImage::initWithTImage(const QImage &image)
{
    return std::make_shared<MyImage>(image);
}

std::shared_ptr<MyImage> MyImage::initWithSize(const QSizeF &size)
{
    auto result = std::make_shared<MyImage>(emptyBitmap(size));
    // Keeps the exact size asked for: 10.5 points wide stays 10.5, though the bitmap is 11 pixels
    // wide.
    if (result->isValid())
        result->m_size = size;
    return result;
}

std::shared_ptr<MyImage> MyImage::beginOffscreen(const QSizeF &size, bool flipped, const DrawFunction &draw)
{
    auto result = initWithSize(size);
    result->_flipped = flipped;
    // Without a bitmap, draw is never called; callers get a value that answers false to isValid.
    if (!result->isValid())
        return result;
    QPainter painter(&result->_image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // Puts y = 0 at the bottom: in a picture 100 points high, y = 30 lands on row 70. The height
    // in points is used, not the bitmap's rounded one.
    if (!flipped) {
        painter.translate(0, size.height());
        painter.scale(1, -1);
    }
    if (draw)
        draw(painter);
    return result;
}

std::shared_ptr<MyImage> MyImage::initWithCIIImage(const CIImage &image, double scale)
{
    QImage bitmap = image.render(scale);
    if (bitmap.isNull())
        return std::make_shared<MyImage>();
    // Labels the pixels so that they still measure the extent: at scale 2, 100 units become 200
    // pixels at 144 dpi, which is 100 points again.
    ImageCodec::setResolution(bitmap, 72 * scale);
    auto result = std::make_shared<MyImage>(bitmap);
    result->m_size = image.extent().size();
    return result;
}

QImage MyImage::image() const
{
    return isDecodedWhenDrawn() ? m_encoded->decodedWhole() : _image;
}

QSize MyImage::pixelSize() const
{
    return isDecodedWhenDrawn() ? m_encoded->pixelSize() : _image.size();
}

QSize MyImage::decodedPixelSize() const
{
    return isDecodedWhenDrawn() ? m_encoded->decodedSize() : _image.size();
}

qint64 MyImage::pixelsKey() const
{
    // Decoded pictures go by their bitmap's key, which is positive.
    return isDecodedWhenDrawn() ? -m_encoded->key() : _image.cacheKey();
}

qint64 MyImage::heldBytes() const
{
    return _image.sizeInBytes() + (m_encoded ? m_encoded->heldBytes() : 0) + m_pdfRepresentation.size();
}

std::shared_ptr<MyImage> MyImage::copyDecodedWithin(int longestSide) const
{
    // The copy shares m_encoded with this value; only the side limit is its own. A negative limit
    // becomes 0, which means none.
    auto copy = std::make_shared<MyImage>(*this);
    copy->m_decodeSideLimit = std::max(longestSide, 0);
    return copy;
}

QImage MyImage::bitmapToDraw(const QPainter &painter, const QRectF &rect) const
{
    if (!isDecodedWhenDrawn())
        return _image;
    // A page keeps all of the picture's detail; anything else gets what its
    // pixels can show.
    if (dynamic_cast<QPagedPaintDevice *>(painter.device()))
        return m_encoded->decodedWhole();
    // The size is measured in device pixels, after the painter's zoom: a 200 × 100 rectangle under
    // a scale of 2 asks for 400 × 200.
    return m_encoded->decodedFor(painter.deviceTransform().mapRect(rect).size(), m_decodeSideLimit);
}

QImage MyImage::bitmapOfSize(const QSize &pixels) const
{
    return isDecodedWhenDrawn() ? m_encoded->decodedFor(QSizeF(pixels), m_decodeSideLimit) : _image;
}

bool MyImage::needsPdfDrawing(const QPainter &painter, const QRectF &rect, bool paged) const
{
    if (paged)
        return true;
    // Windows keep the quick bitmap; offscreen bitmaps get the detail they need.
    if (!painter.device() || painter.device()->devType() != QInternal::Image)
        return false;
    const QSizeF pixels = painter.deviceTransform().mapRect(rect).size();
    // Half a pixel of slack keeps rounding from forcing a PDF render: a bitmap 100 pixels wide
    // serves a width of 100.4 but not 100.6.
    return pixels.width() > _image.width() + 0.5 || pixels.height() > _image.height() + 0.5;
}

bool MyImage::drawPdfInRect(QPainter &painter, const QRectF &rect) const
{
    if (!isPdfImage())
        return false;
    // Printing may take the longer budget; anything else the screen's.
    const bool paged = dynamic_cast<QPagedPaintDevice *>(painter.device());
    // Drawing into a bitmap while the current context targets print also counts as printing. It
    // gets the longer budget and ignores m_pdfTooBusyForScreen, but needsPdfDrawing still lets the
    // bitmap serve when it has enough pixels.
    const GraphicsContext *context = GraphicsContext::currentContext();
    const bool printing = paged || (context && context->target() == GraphicsContext::Target::Print);
    if (!needsPdfDrawing(painter, rect, paged) || (!printing && m_pdfTooBusyForScreen))
        return false;
    const auto budget = printing ? PdfImageRenderer::kRenderTimeBudget : PdfImageRenderer::kScreenRenderTimeBudget;
    // A false result sends drawInRect on to the bitmap, so a PDF that fails to draw still leaves a
    // picture.
    return PdfImageRenderer::draw(m_pdfRepresentation, painter, rect, budget);
}

void MyImage::drawInRect(QPainter &painter, const QRectF &rect, float opacity, QPainter::CompositionMode mode) const
{
    if (!isValid())
        return;
    painter.save();
    // QPainter puts a bitmap's first row at the rectangle's smaller y. The
    // old platform put it at the larger y, except for flipped pictures.
    if (!_flipped)
        mirrorAbout(painter, rect.center().y());
    painter.setCompositionMode(mode);
    // Multiplies the opacity the painter already has, so nested fades add up: 0.5 inside 0.5 draws
    // at 0.25.
    painter.setOpacity(painter.opacity() * std::clamp(double(opacity), 0.0, 1.0));
    // Comes after the mode and opacity are set, so the background is blended and faded like the
    // picture. Mirroring about the rectangle's middle leaves the filled area where it was.
    if (m_backgroundColor.alpha() > 0)
        painter.fillRect(rect, m_backgroundColor);
    if (!drawPdfInRect(painter, rect)) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage bitmap = bitmapToDraw(painter, rect);
        // The source is the bitmap's own rectangle, not pixelSize(), because a picture decoded for
        // drawing may have fewer pixels than the original.
        painter.drawImage(rect, bitmap, QRectF(bitmap.rect()));
    }
    painter.restore();
}

void MyImage::drawAtPoint(QPainter &painter, const QPointF &point, float opacity) const
{
    drawInRect(painter, QRectF(point, m_size), opacity);
}

std::shared_ptr<MyImage> MyImage::resizeImage(const QRectF &rect, bool ratio, bool flip) const
{
    if (!isValid())
        return std::make_shared<MyImage>();
    QSizeF newSize = rect.size();
    QRectF target = rect;
    if (ratio) {
        const float across = float(rect.width()) / float(m_size.width());
        const float down = float(rect.height()) / float(m_size.height());
        // The larger factor covers the rectangle: 200 × 100 into 100 × 100 gives factors 0.5 and
        // 1, so the result is 200 × 100. The NaN test matters because std::max returns its first
        // argument when that is NaN; a NaN second argument is already passed over.
        const float scale = std::isnan(across) ? down : std::max(across, down);
        newSize = QSizeF(m_size.width() * scale, m_size.height() * scale);
        target = QRectF(QPointF(0, 0), newSize);
    }
    auto result = beginOffscreen(newSize, flip, [&](QPainter &painter) { drawInRect(painter, target, 1.0f); });
    // The flip now lives in the pixels alone. For an unflipped source, flip true has stored the
    // rows bottom up, and later draws treat the result as an ordinary unflipped picture.
    // maskImage, by contrast, keeps the flag that beginOffscreen set.
    result->_flipped = false;
    return result;
}

std::shared_ptr<MyImage> MyImage::maskImage(const std::shared_ptr<MyImage> &mask, bool flip) const
{
    if (!isValid() || !mask || !mask->isValid())
        return std::make_shared<MyImage>();
    // Straight, not premultiplied, alpha lets the loop below change alpha and leave the colour
    // channels as they are.
    QImage picture = image().convertToFormat(QImage::Format_ARGB32);
    if (mask->pixelSize() != picture.size())
        Log::write(QStringLiteral("mask of %1 × %2 pixels scaled to %3 × %4")
                       .arg(mask->pixelSize().width())
                       .arg(mask->pixelSize().height())
                       .arg(picture.width())
                       .arg(picture.height()));
    // Coverage is made at the picture's exact size, so the loop can index both bitmaps with the
    // same x and y.
    const QImage coverage = maskCoverage(mask->bitmapOfSize(picture.size()), picture.size());
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const uchar *cover = coverage.constScanLine(y);
        // Scales the picture's own alpha, so parts already transparent stay so: alpha 200 under
        // coverage 128 gives 200 * 128 / 255 = 100.
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) * cover[x] / 255);
    }
    // Makes one pixel one point, so the offscreen bitmap below keeps every pixel. The result's
    // size follows the pixels, not the old resolution: 600 × 300 pixels at 300 dpi come out as 600
    // × 300 points.
    ImageCodec::setResolution(picture, 72);
    const MyImage masked(picture);
    const QRectF whole(QPointF(0, 0), masked.size());
    return beginOffscreen(whole.size(), flip, [&](QPainter &painter) { masked.drawInRect(painter, whole, 1.0f); });
}

QByteArray MyImage::TIFFRepresentation() const
{
    return isValid() ? ImageCodec::encode(image(), ImageCodec::Format::Tiff, 0) : QByteArray();
}

QByteArray MyImage::getJpgImageData() const
{
    return ImageFileData::getJpgImageData(image());
}

QByteArray MyImage::getJpgImageData300() const
{
    return ImageFileData::getJpgImageData300(image());
}

QByteArray MyImage::getJpg2000ImageData() const
{
    return ImageFileData::getJpg2000ImageData(image());
}

QByteArray MyImage::getPngImageData() const
{
    return ImageFileData::getPngImageData(image());
}

QByteArray MyImage::getDataByImageType(quint64 type, double dpi) const
{
    return ImageFileData::getDataByImageType(image(), type, dpi);
}

bool MyImage::saveAsImageType(quint64 type, double dpi, const QString &path) const
{
    return ImageFileData::saveAsImageType(image(), type, dpi, path);
}

QImage MyImage::invertedImage() const
{
    return ImageFileData::invertedImage(image());
}

std::shared_ptr<MyImage> MyImage::copyWithZone() const
{
    auto copy = std::make_shared<MyImage>(*this);
    // Gives the copy pixel memory of its own at once; m_encoded stays shared between the two
    // values.
    copy->_image.detach();
    return copy;
}

namespace ImageFileData {

QByteArray getDataByImageType(const QImage &image, quint64 type, double dpi)
{
    using Format = ImageCodec::Format;
    static const Format formats[] = {Format::Tiff, Format::Bmp,  Format::Tiff,
                                     Format::Jpeg, Format::Png, Format::Jpeg2000};
    // Codes past the table fall back to TIFF, and so does code 2, which in saveAsImageType's table
    // means GIF. The two tables are not interchangeable.
    const Format format = type < std::size(formats) ? formats[type] : Format::Tiff;
    return ImageCodec::encode(image, format, std::trunc(dpi), 0.6);
}

QByteArray getJpgImageData(const QImage &image)
{
    return getDataByImageType(image, 3, 72);
}

QByteArray getJpgImageData300(const QImage &image)
{
    return getDataByImageType(image, 3, 300);
}

QByteArray getJpg2000ImageData(const QImage &image)
{
    return getDataByImageType(image, 5, 72);
}

QByteArray getPngImageData(const QImage &image)
{
    return getDataByImageType(image, 4, 72);
}

QByteArray getTiffLzwData(const QImage &image)
{
    return ImageCodec::encode(image, ImageCodec::Format::TiffLzw, 72);
}

bool saveAsImageType(const QImage &source, quint64 type, double dpi, const QString &path)
{
    using Format = ImageCodec::Format;
    static const Format formats[] = {Format::Tiff, Format::Bmp, Format::Gif,
                                     Format::Jpeg, Format::Png, Format::Jpeg2000};
    // Unlike getDataByImageType, an unknown code fails here. The negated test also refuses a NaN
    // dpi.
    if (source.isNull() || type >= std::size(formats) || !(dpi > 0))
        return false;
    const QSizeF points = ImageCodec::pointSize(source);
    Log::write(QString::asprintf("current DPI %f", std::ceil(float(source.width() * 72.0 / points.width()))));
    // The picture keeps its pixels; its size in points says the resolution.
    const float width = std::ceil(float(source.width() * 72.0 / dpi));
    const float height = std::ceil(float(source.height() * 72.0 / dpi));
    // Setting the resolution on this copy leaves the caller's bitmap with its own.
    QImage image = source;
    image.setDotsPerMeterX(static_cast<int>(std::lround(source.width() * 72.0 / width / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(source.height() * 72.0 / height / 0.0254)));
    const QByteArray data = ImageCodec::encode(image, formats[type], 0);
    const bool written = !data.isEmpty() && ImageCodec::writeFile(path, data);
    Log::write(QStringLiteral("write image %1 ").arg(written ? 1 : 0));
    return written;
}

QImage invertedImage(const QImage &image)
{
    if (image.isNull())
        return {};
    QImage inverted = image.convertToFormat(QImage::Format_ARGB32);
    // InvertRgb leaves alpha alone, so transparent areas stay transparent.
    inverted.invertPixels(QImage::InvertRgb);
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    const QRectF whole(result.rect());
    QPainter painter(&result);
    painter.drawImage(0, 0, inverted);
    // The veil covers only what was drawn.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    // Pulls the inverted colours towards grey: in opaque areas, white that became 0 ends near 51,
    // and black that became 255 ends near 204.
    painter.fillRect(whole, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.4f));
    // The border must also show over transparent pixels, which SourceAtop would leave untouched.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Pixels per point, from the picture's resolution: at 144 dpi the pen is 2 pixels wide.
    const double point = image.width() / ImageCodec::pointSize(image).width();
    painter.setPen(QPen(Qt::black, point));
    // A pen draws half its width on either side of the line, so insetting by half a pen keeps the
    // whole border inside the bitmap.
    painter.drawRect(whole.adjusted(point / 2, point / 2, -point / 2, -point / 2));
    return result;
}

} // namespace ImageFileData

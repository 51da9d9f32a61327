#include "GifWriter.h"

#include "Log.h"

#include <gif_lib.h>

#include <vector>

namespace {

int appendBytes(GifFileType *gif, const GifByteType *bytes, int count)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), count);
    return count;
}

constexpr int kPaletteSize = 256;
constexpr int kTransparentIndex = kPaletteSize - 1;

} // namespace

QByteArray GifWriter::encode(const QImage &source)
{
    if (source.isNull() || source.width() > 65535 || source.height() > 65535)
        return {};
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const qint64 total = qint64(width) * height;

    // Only the visible pixels take part in the palette.
    std::vector<GifByteType> red, green, blue;
    std::vector<qint64> visible;
    red.reserve(total);
    green.reserve(total);
    blue.reserve(total);
    visible.reserve(total);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) < 128)
                continue;
            red.push_back(static_cast<GifByteType>(qRed(line[x])));
            green.push_back(static_cast<GifByteType>(qGreen(line[x])));
            blue.push_back(static_cast<GifByteType>(qBlue(line[x])));
            visible.push_back(qint64(y) * width + x);
        }
    }
    const bool transparent = qint64(visible.size()) < total;

    GifColorType colours[kPaletteSize] = {};
    std::vector<GifByteType> indices(total, GifByteType(kTransparentIndex));
    if (!visible.empty()) {
        int paletteSize = transparent ? kPaletteSize - 1 : kPaletteSize;
        std::vector<GifByteType> quantised(visible.size());
        if (GifQuantizeBuffer(static_cast<unsigned>(visible.size()), 1, &paletteSize, red.data(), green.data(),
                              blue.data(), quantised.data(), colours)
            != GIF_OK) {
            Log::write(QStringLiteral("GIF palette could not be made"));
            return {};
        }
        for (size_t i = 0; i < visible.size(); ++i)
            indices[visible[i]] = quantised[i];
    }

    QByteArray output;
    int error = 0;
    GifFileType *gif = EGifOpen(&output, appendBytes, &error);
    if (!gif)
        return {};
    bool ok = true;
    ColorMapObject *map = GifMakeMapObject(kPaletteSize, colours);
    EGifSetGifVersion(gif, true);
    ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    if (ok && transparent) {
        GraphicsControlBlock control = {};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = kTransparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + qint64(y) * width, width) == GIF_OK;
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (!ok) {
        Log::write(QStringLiteral("GIF encoding failed"));
        return {};
    }
    return output;
}

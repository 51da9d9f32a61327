/*
 * Encodes a picture as a single-frame GIF in memory. encode() collects the colours of the visible
 * pixels in parallel arrays, has giflib choose a palette, refines palette and indices together,
 * then puts each index back at its pixel's place and hands the rows to giflib, whose output
 * arrives through appendBytes(). Entry i of the colour arrays, of visible and of the quantised
 * indices belongs to the same pixel, so they must be filled in step.
 */
#include "GifWriter.h"

#include "Log.h"

#include <gif_lib.h>

#include <limits>
#include <vector>

namespace {

// giflib takes a return value other than count as a failed write. UserData is the pointer given to
// EGifOpen() and so has to be a QByteArray.
int appendBytes(GifFileType *gif, const GifByteType *bytes, int count)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), count);
    return count;
}

constexpr int kPaletteSize = 256;
constexpr int kTransparentIndex = kPaletteSize - 1;

// Maps colours to the nearest entry of a palette, remembering the answer for
// each cell of a 64 × 64 × 64 grid.
class NearestColour {
public:
    // Palette and used flags are referred to, not copied, so both must outlive this object. The
    // palette must not change meanwhile either, or remembered answers would be stale.
    NearestColour(const GifColorType *palette, const std::vector<bool> &used)
        : m_palette(palette)
        , m_used(used)
        , m_cache(1 << 18, -1)
    {
    }

    GifByteType operator()(int red, int green, int blue)
    {
        // Six bits a channel: 200, 100, 50 become 50, 25, 12 and the key 50 * 4096 + 25 * 64 + 12
        // = 206412.
        const int key = (red >> 2) << 12 | (green >> 2) << 6 | (blue >> 2);
        if (m_cache[key] < 0) {
            // Measures from the middle of the cell (reds 200 to 203 all count as 202), so the
            // answer does not depend on which of its colours comes first.
            const int r = (red & ~3) + 2, g = (green & ~3) + 2, b = (blue & ~3) + 2;
            int best = 0;
            int bestDistance = std::numeric_limits<int>::max();
            for (int i = 0; i < kPaletteSize; ++i) {
                if (!m_used[i])
                    continue;
                const int dr = r - m_palette[i].Red, dg = g - m_palette[i].Green, db = b - m_palette[i].Blue;
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            m_cache[key] = static_cast<qint16>(best);
        }
        return static_cast<GifByteType>(m_cache[key]);
    }

private:
    const GifColorType *m_palette;
    const std::vector<bool> &m_used;
    std::vector<qint16> m_cache;
};

// giflib's median cut works on five bits a channel and leaves each pixel in
// its box. Giving each pixel its nearest entry, then moving each entry to the
// mean of its pixels and mapping again, brings the colours much closer.
void refine(std::vector<GifByteType> &indices, GifColorType *palette, const std::vector<GifByteType> &red,
            const std::vector<GifByteType> &green, const std::vector<GifByteType> &blue)
{
    // Only entries the quantiser gave to some pixel may be chosen. This keeps out unfilled black
    // entries and, in a picture with transparency, the transparent one.
    std::vector<bool> used(kPaletteSize, false);
    for (const GifByteType index : indices)
        used[index] = true;
    for (int pass = 0; pass < 2; ++pass) {
        // Built anew for each pass, because the first pass moves the palette entries.
        NearestColour nearest(palette, used);
        std::vector<qint64> sums(kPaletteSize * 4, 0);
        for (size_t i = 0; i < indices.size(); ++i) {
            indices[i] = nearest(red[i], green[i], blue[i]);
            qint64 *sum = &sums[indices[i] * 4];
            sum[0] += red[i];
            sum[1] += green[i];
            sum[2] += blue[i];
            ++sum[3];
        }
        // The last pass only maps: moving the entries again would leave the indices chosen for an
        // older palette.
        if (pass == 1)
            break;
        for (int i = 0; i < kPaletteSize; ++i) {
            const qint64 *sum = &sums[i * 4];
            // An entry that lost all its pixels keeps its colour; there is no mean to take.
            if (sum[3] == 0)
                continue;
            // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) /
            // 4 = 3.
            palette[i].Red = static_cast<GifByteType>((sum[0] + sum[3] / 2) / sum[3]);
            palette[i].Green = static_cast<GifByteType>((sum[1] + sum[3] / 2) / sum[3]);
            palette[i].Blue = static_cast<GifByteType>((sum[2] + sum[3] / 2) / sum[3]);
        }
    }
}

} // namespace

QByteArray GifWriter::encode(const QImage &source)
{
    // GIF stores width and height in 16 bits each.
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
            // There is no partial opacity in a GIF: alpha 127 is dropped, 128 is drawn as fully
            // opaque.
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
    // Every pixel starts out transparent; the visible ones are overwritten below.
    std::vector<GifByteType> indices(total, GifByteType(kTransparentIndex));
    if (!visible.empty()) {
        // With transparency giflib may use entries 0 to 254 only, which leaves 255 free for the
        // mark.
        int paletteSize = transparent ? kPaletteSize - 1 : kPaletteSize;
        std::vector<GifByteType> quantised(visible.size());
        // The visible pixels are passed as one long row, since the choice of colours does not
        // depend on position.
        if (GifQuantizeBuffer(static_cast<unsigned>(visible.size()), 1, &paletteSize, red.data(), green.data(),
                              blue.data(), quantised.data(), colours)
            != GIF_OK) {
            Log::write(QStringLiteral("GIF palette could not be made"));
            return {};
        }
        // Changes colours as well as the indices, so it has to come before the colour map is made
        // from them.
        refine(quantised, colours, red, green, blue);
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
    // Has to be set before the screen descriptor, which writes the version; the transparency
    // extension belongs to GIF89a.
    EGifSetGifVersion(gif, true);
    ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    if (ok && transparent) {
        GraphicsControlBlock control = {};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = kTransparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        // The extension applies to the image that follows it, so it goes before the image
        // descriptor.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + qint64(y) * width, width) == GIF_OK;
    GifFreeMapObject(map);
    // Closing writes the end of the file, so output is complete only after this, and a failure
    // here fails the whole encoding.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (!ok) {
        Log::write(QStringLiteral("GIF encoding failed"));
        return {};
    }
    return output;
}

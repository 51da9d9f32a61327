/*
 * Sets bar pixels in rows of 32-bit pixels from 16-bit masks, using AVX-512 or AVX2 code picked
 * while the program runs. Drawing asks current() for a method, which is the forced one or else a
 * starting choice made once from the environment or the processor, and passes it to fill, which
 * hands the work to the matching loop. Both force and the starting choice go through supports(),
 * so that instructions the processor lacks are not run. In builds for other processors only None
 * is supported, and callers then fill by themselves.
 */
#include "BarcodeRowFill.h"

#include <QByteArray>

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#define TESSALY_ROW_FILL_X86 1
#include <immintrin.h>
#endif

namespace {
// Tied to the 16 bits of a mask, to the sixteen 32-bit lanes of a 512-bit register, and to the
// chunk size BarcodePixelWriter uses when it builds the masks.
constexpr int kChunk = 16;
// No method forced.
constexpr int kUnforced = -1;

// The method the program runs with unless one is forced.
BarcodeRowFill::Method startingRowFill()
{
    // Evaluated on the first call only, so later changes to the environment variable have no
    // effect. An unknown name or a method the processor lacks falls back to the fastest.
    static const BarcodeRowFill::Method method = [] {
        const std::optional<BarcodeRowFill::Method> named = BarcodeRowFill::fromName(qgetenv("TESSALY_BARCODE_PATH"));
        return named && BarcodeRowFill::supports(*named) ? *named : BarcodeRowFill::fastest();
    }();
    return method;
}

// Atomic because drawing threads may read it while force stores. Relaxed order is enough, as no
// other data is published along with it.
std::atomic<int> s_forcedRowFill = kUnforced;

#ifdef TESSALY_ROW_FILL_X86
// The target attribute enables AVX-512 for this function alone, so the rest of the program still
// runs on processors without it.
__attribute__((target("avx512f"))) void fillMasked512(uchar *firstRow, qsizetype stride, int rows, int firstChunk,
                                                      const quint16 *masks, qsizetype chunks, quint32 pixel)
{
    const __m512i colour = _mm512_set1_epi32(int(pixel));
    for (int y = 0; y < rows; ++y) {
        quint32 *row = reinterpret_cast<quint32 *>(firstRow + y * stride) + qsizetype(firstChunk) * kChunk;
        // A full mask can use the plain store, since no mask has a bit at or past the row's width
        // and all 16 pixels are therefore inside the row.
        for (qsizetype k = 0; k < chunks; ++k) {
            // Masked-off pixels are neither read nor written, even past the row's end.
            if (masks[k] == 0xffff)
                _mm512_storeu_si512(row + k * kChunk, colour);
            else if (masks[k])
                _mm512_mask_storeu_epi32(row + k * kChunk, __mmask16(masks[k]), colour);
        }
    }
}

// Handles a chunk as two halves of 8 pixels. A partly covered half is read, blended and stored
// whole, which is why this loop needs the row's width and the 512-bit one does not.
__attribute__((target("avx2"))) void fillBlend256(uchar *firstRow, qsizetype stride, int rows, int width,
                                                  int firstChunk, const quint16 *masks, qsizetype chunks,
                                                  quint32 pixel)
{
    const __m256i colour = _mm256_set1_epi32(int(pixel));
    const __m256i bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    // Chunks that end past the row are set pixel by pixel, so that nothing
    // beyond the row is touched.
    const qsizetype whole = std::clamp<qsizetype>((width - qsizetype(firstChunk) * kChunk) / kChunk, 0, chunks);
    for (int y = 0; y < rows; ++y) {
        quint32 *row = reinterpret_cast<quint32 *>(firstRow + y * stride) + qsizetype(firstChunk) * kChunk;
        // With a width of 40, firstChunk 1 and 2 chunks, (40 - 16) / 16 leaves 1 whole chunk; the
        // other would span pixels 32 to 47 and goes to the loop at the end.
        for (qsizetype k = 0; k < whole; ++k) {
            const quint32 mask = masks[k];
            if (!mask)
                continue;
            // The low byte of the mask holds the left 8 pixels. Mask 0xfff0 splits into 0xf0,
            // which is blended, and 0xff, which is stored outright.
            for (int half = 0; half < 2; ++half) {
                const int eight = int(mask >> (8 * half)) & 0xff;
                if (!eight)
                    continue;
                auto *at = reinterpret_cast<__m256i *>(row + k * kChunk + half * 8);
                if (eight == 0xff) {
                    _mm256_storeu_si256(at, colour);
                    continue;
                }
                // Lane i tests bit i and becomes all ones when it is set, which makes the blend
                // take the colour there. For 0xf0 those are lanes 4 to 7, and lanes 0 to 3 keep
                // the pixels just loaded.
                const __m256i lanes = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(eight), bits), bits);
                _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), colour, lanes));
            }
        }
        for (qsizetype k = whole; k < chunks; ++k) {
            for (int i = 0; i < kChunk; ++i) {
                if (masks[k] & (1u << i))
                    row[k * kChunk + i] = pixel;
            }
        }
    }
}
#endif
} // namespace

BarcodeRowFill::Method BarcodeRowFill::fastest()
{
    static const Method method = [] {
        if (supports(Method::Masked512))
            return Method::Masked512;
        if (supports(Method::Blend256))
            return Method::Blend256;
        return Method::None;
    }();
    return method;
}

// None is supported everywhere, so the list is never empty and ends with it.
QList<BarcodeRowFill::Method> BarcodeRowFill::supported()
{
    QList<Method> methods;
    for (Method method : {Method::Masked512, Method::Blend256, Method::None}) {
        if (supports(method))
            methods.append(method);
    }
    return methods;
}

// A forced method takes effect from the next call. The pixel writers ask once per write and pass
// the answer down, so one write does not mix methods.
BarcodeRowFill::Method BarcodeRowFill::current()
{
    const int forced = s_forcedRowFill.load(std::memory_order_relaxed);
    return forced == kUnforced ? startingRowFill() : Method(forced);
}

bool BarcodeRowFill::force(std::optional<Method> method)
{
    // Refusing here keeps an unsupported method from reaching fill through current().
    if (method && !supports(*method))
        return false;
    s_forcedRowFill.store(method ? int(*method) : kUnforced, std::memory_order_relaxed);
    return true;
}

const char *BarcodeRowFill::name(Method method)
{
    switch (method) {
    case Method::Masked512:
        return "avx512";
    case Method::Blend256:
        return "avx2";
    case Method::None:
        break;
    }
    return "portable";
}

// Compares exactly, including case, and also finds methods this processor cannot run, so callers
// check supports() themselves.
std::optional<BarcodeRowFill::Method> BarcodeRowFill::fromName(QByteArrayView text)
{
    for (Method method : {Method::Masked512, Method::Blend256, Method::None}) {
        if (text == name(method))
            return method;
    }
    return std::nullopt;
}

bool BarcodeRowFill::supports(Method method)
{
    switch (method) {
    case Method::None:
        return true;
#ifdef TESSALY_ROW_FILL_X86
    case Method::Blend256:
        // The processor data must be filled in before it is queried, which matters if this runs
        // very early in start-up; repeating the call does no harm.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
    case Method::Masked512:
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f");
#else
    case Method::Blend256:
    case Method::Masked512:
        return false;
#endif
    }
    return false;
}

void BarcodeRowFill::fill(Method method, uchar *firstRow, qsizetype stride, int rows, int width, int firstChunk,
                          const quint16 *masks, qsizetype chunks, quint32 pixel)
{
    Q_ASSERT(method != Method::None && supports(method));
#ifdef TESSALY_ROW_FILL_X86
    if (method == Method::Masked512)
        fillMasked512(firstRow, stride, rows, firstChunk, masks, chunks, pixel);
    else if (method == Method::Blend256)
        fillBlend256(firstRow, stride, rows, width, firstChunk, masks, chunks, pixel);
#else
    // No method passes the assertion above in this build, so there is nothing to do except mark
    // the parameters as used.
    Q_UNUSED(firstRow);
    Q_UNUSED(stride);
    Q_UNUSED(rows);
    Q_UNUSED(width);
    Q_UNUSED(firstChunk);
    Q_UNUSED(masks);
    Q_UNUSED(chunks);
    Q_UNUSED(pixel);
#endif
}

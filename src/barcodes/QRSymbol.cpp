#include "QRSymbol.h"

#include "BarcodeCanvas.h"
#include "BarcodeSymbol.h"
#include "QRSegments.h"

#include <qrencode.h>

#include <memory>

namespace {
using QRcodePtr = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

QRecLevel ecLevelOf(int level)
{
    static const QRecLevel levels[4] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    return level >= 0 && level < 4 ? levels[level] : QR_ECLEVEL_L;
}

QRencodeMode encodeModeOf(QRSegments::Mode mode)
{
    switch (mode) {
    case QRSegments::Mode::Numeric:
        return QR_MODE_NUM;
    case QRSegments::Mode::Alphanumeric:
        return QR_MODE_AN;
    case QRSegments::Mode::Byte:
        break;
    }
    return QR_MODE_8;
}

// No symbol holds more characters than this (digits, in the largest symbol
// at the lowest correction level); longer data cannot fit, and is refused
// before the encoder walks all of it.
constexpr qsizetype kMostCharacters = 7089;

} // namespace

std::optional<QRSymbol> QRSymbol::encodeQRString(const QByteArray &utf8, int level)
{
    if (utf8.isEmpty() || utf8.size() > kMostCharacters)
        return std::nullopt;
    // The library's string encoder stops at a NUL; data holding one is split
    // into modes by our own code, the same way.
    if (utf8.contains('\0'))
        return encodeQRSegments(utf8, level);
    const QRcodePtr code(QRcode_encodeString(utf8.constData(), 0, ecLevelOf(level), QR_MODE_8, 1), &QRcode_free);
    return code ? fromModules(code->width, code->data) : std::nullopt;
}

std::optional<QRSymbol> QRSymbol::encodeQRSegments(const QByteArray &data, int level)
{
    if (data.isEmpty() || data.size() > kMostCharacters)
        return std::nullopt;
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, ecLevelOf(level)), &QRinput_free);
    if (!input)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    for (const QRSegments::Segment &segment : QRSegments::split(data)) {
        if (QRinput_append(input.get(), encodeModeOf(segment.mode), int(segment.length), bytes + segment.start) != 0)
            return std::nullopt;
    }
    const QRcodePtr code(QRcode_encodeInput(input.get()), &QRcode_free);
    return code ? fromModules(code->width, code->data) : std::nullopt;
}

std::optional<QRSymbol> QRSymbol::fromModules(int width, const unsigned char *modules)
{
    if (width <= 0)
        return std::nullopt;
    QRSymbol symbol;
    symbol.m_width = width;
    symbol.m_modules = QByteArray(reinterpret_cast<const char *>(modules), qsizetype(width) * width);
    return symbol;
}

bool QRSymbol::isDark(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_width || column >= m_width)
        return false;
    return (m_modules[qsizetype(row) * m_width + column] & 1) != 0;
}

void QRSymbol::drawQRModules(BarcodeCanvas &canvas, int x, int y, float moduleSize) const
{
    BarcodeSymbol *target = canvas.symbol();
    if (!target || m_width <= 0)
        return;
    // One bar for each run of dark modules in a row. Every edge is computed
    // from its module index in single precision, so that neighbouring runs
    // meet exactly.
    const auto edge = [moduleSize](int origin, int index) { return double(float(origin) + float(index) * moduleSize); };
    for (int row = 0; row < m_width; ++row) {
        int column = 0;
        while (column < m_width) {
            if (!isDark(row, column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < m_width && isDark(row, column))
                ++column;
            target->addBar(BarcodeSymbol::Bar{edge(x, start), edge(y, row), edge(x, column), edge(y, row + 1)});
        }
    }
}

#include "QRSymbol.h"

#include "BarcodeCanvas.h"
#include "BarcodeSymbol.h"

#include <qrencode.h>

#include <memory>

std::optional<QRSymbol> QRSymbol::encodeQRString(const QByteArray &utf8, int level)
{
    if (utf8.isEmpty())
        return std::nullopt;
    static const QRecLevel levels[4] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    const QRecLevel ecLevel = level >= 0 && level < 4 ? levels[level] : QR_ECLEVEL_L;
    // Byte mode over every byte: a NUL in the data is data, not its end.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0, ecLevel),
        &QRcode_free);
    if (!code || code->width <= 0)
        return std::nullopt;
    QRSymbol symbol;
    symbol.m_width = code->width;
    symbol.m_modules = QByteArray(reinterpret_cast<const char *>(code->data), qsizetype(code->width) * code->width);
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

#include "QRSymbol.h"

#include "BarcodeCanvas.h"

#include <QPainter>
#include <QPainterPath>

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
    QPainter *painter = canvas.painter();
    if (!painter || m_width <= 0)
        return;
    // The whole square, with every light module cut out by a square wound
    // the other way.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const float side = float(m_width) * moduleSize;
    path.addRect(QRectF(x, y, side, side));
    for (int row = 0; row < m_width; ++row) {
        for (int column = 0; column < m_width; ++column) {
            if (isDark(row, column))
                continue;
            const float left = float(x) + float(column) * moduleSize;
            const float top = float(y) + float(row) * moduleSize;
            path.moveTo(left, top);
            path.lineTo(left, top + moduleSize);
            path.lineTo(left + moduleSize, top + moduleSize);
            path.lineTo(left + moduleSize, top);
            path.closeSubpath();
        }
    }
    painter->fillPath(path, canvas.color());
}

/*
 * Lays the pictures out row by row under a title line, each with its caption below, and saves the
 * sheet.
 */
#include "ContactSheet.h"

#include <QPainter>

namespace ContactSheet {
bool write(const QString &path, const QString &title, const QList<Card> &cards, int cell, int columns)
{
    const int caption = 28, header = 40;
    // Rounds up so that a part-filled last row gets its space: 17 cards in 8 columns give 3 rows.
    // The column count must not be zero.
    const int rows = (int(cards.size()) + columns - 1) / columns;
    QImage sheet(columns * cell, header + rows * (cell + caption), QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 240));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(10, 0, sheet.width(), header), Qt::AlignVCenter, title);
    font.setPixelSize(11);
    font.setBold(false);
    p.setFont(font);
    for (int i = 0; i < cards.size(); ++i) {
        const QRect box((i % columns) * cell, header + (i / columns) * (cell + caption), cell, cell);
        const QImage &pic = cards[i].picture;
        // A card without a picture keeps its place and caption.
        if (!pic.isNull()) {
            const QSize fitted = pic.size().scaled(box.size() - QSize(12, 12), Qt::KeepAspectRatio);
            const QRect target(box.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
            // White goes under the picture so that transparent parts don't show the grey sheet.
            p.fillRect(target, QColor(255, 255, 255));
            p.drawImage(target, pic);
        }
        p.setPen(Qt::black);
        p.drawText(QRect(box.left() + 2, box.bottom(), cell - 4, caption), Qt::AlignHCenter | Qt::TextWordWrap,
                   cards[i].caption);
    }
    // False when the image could not be written.
    return sheet.save(path);
}
} // namespace ContactSheet

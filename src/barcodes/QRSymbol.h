#pragma once

#include <QByteArray>

#include <optional>

class BarcodeCanvas;

// One QR Code symbol as the encoder gives it: width modules per side and
// width × width module bytes, row after row from the top, bit 0 set for a
// dark module.
class QRSymbol {
public:
    // The smallest symbol that holds the UTF-8 text at the level (0 L,
    // 1 M, 2 Q, 3 H; another level counts as L), every byte of it (NUL
    // included), with runs of digits and capitals in their compact modes;
    // none when the text is empty, too long, or the encoder fails.
    static std::optional<QRSymbol> encodeQRString(const QByteArray &utf8, int level);
    // The same from the runs of QRSegments, whatever the data holds: what
    // encodeQRString gives for data with a NUL, and for data without one
    // the very symbol of libqrencode's string encoder.
    static std::optional<QRSymbol> encodeQRSegments(const QByteArray &data, int level);

    int width() const { return m_width; }
    bool isDark(int row, int column) const;

    // Adds the dark modules of a square of side width × moduleSize whose
    // top-left corner is (x, y) to the canvas's symbol; light modules stay
    // unpainted.
    void drawQRModules(BarcodeCanvas &canvas, int x, int y, float moduleSize) const;

private:
    // Copies width × width modules; none for a width of 0 or less.
    static std::optional<QRSymbol> fromModules(int width, const unsigned char *modules);

    int m_width = 0;
    QByteArray m_modules;
};

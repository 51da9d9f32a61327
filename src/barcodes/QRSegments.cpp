#include "QRSegments.h"

namespace {
using QRMode = QRSegments::Mode;
using QRSegment = QRSegments::Segment;

// Mode indicator and character count of a segment in symbols of versions 1
// to 9, which the encoder weighs its choices by whatever the final version.
constexpr int kNumericHeader = 4 + 10;
constexpr int kAlphanumericHeader = 4 + 9;
constexpr int kByteHeader = 4 + 8;

// Bits of the characters of a segment of count characters, header left out.
int numericBits(qsizetype count)
{
    static const int rest[3] = {0, 4, 7};
    return int(count / 3) * 10 + rest[count % 3];
}

int alphanumericBits(qsizetype count)
{
    return int(count / 2) * 11 + (count % 2 ? 6 : 0);
}

int byteBits(qsizetype count)
{
    return int(count) * 8;
}

bool isQRDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The 45 characters of alphanumeric mode: digits, capitals and " $%*+-./:".
bool isQRAlphanumeric(char c)
{
    return isQRDigit(c) || (c >= 'A' && c <= 'Z') || c == ' ' || c == '$' || c == '%' || c == '*' || c == '+' ||
        c == '-' || c == '.' || c == '/' || c == ':';
}

class QRSplitter {
public:
    explicit QRSplitter(const QByteArray &data) : m_data(data) {}

    QList<QRSegment> run()
    {
        qsizetype at = 0;
        while (at < m_data.size()) {
            const char c = m_data[at];
            const QRSegment segment = isQRDigit(c) ? numeric(at) : isQRAlphanumeric(c) ? alphanumeric(at) : bytes(at);
            m_segments.append(segment);
            at += segment.length;
        }
        return m_segments;
    }

private:
    bool inData(qsizetype at) const { return at < m_data.size(); }
    bool digitAt(qsizetype at) const { return inData(at) && isQRDigit(m_data[at]); }
    bool alphanumericAt(qsizetype at) const { return inData(at) && isQRAlphanumeric(m_data[at]); }
    bool byteAt(qsizetype at) const { return inData(at) && !isQRAlphanumeric(m_data[at]); }

    qsizetype endOfDigits(qsizetype at) const
    {
        while (digitAt(at))
            ++at;
        return at;
    }

    qsizetype endOfAlphanumerics(qsizetype at) const
    {
        while (alphanumericAt(at))
            ++at;
        return at;
    }

    // Digits from start; they join the alphanumeric or 8-bit run that follows
    // when a segment of their own would cost more.
    QRSegment numeric(qsizetype start) const
    {
        const qsizetype end = endOfDigits(start);
        const qsizetype count = end - start;
        if (byteAt(end) && numericBits(count) + kNumericHeader + byteBits(1) - byteBits(count + 1) > 0)
            return bytes(start);
        if (alphanumericAt(end) &&
            numericBits(count) + kNumericHeader + alphanumericBits(1) - alphanumericBits(count + 1) > 0)
            return alphanumeric(start);
        return {QRMode::Numeric, start, count};
    }

    // Alphanumeric characters from start, ending where a run of digits is
    // worth a segment of its own; the whole joins the 8-bit run that follows
    // when that costs less.
    QRSegment alphanumeric(qsizetype start) const
    {
        qsizetype at = start;
        while (alphanumericAt(at)) {
            if (!digitAt(at)) {
                ++at;
                continue;
            }
            const qsizetype end = endOfDigits(at);
            // Leaving a numeric segment for more alphanumerics takes a header
            // again (weighed, as the encoder weighs it, as a numeric one).
            const int back = alphanumericAt(end) ? kNumericHeader : 0;
            if (alphanumericBits(at - start) + numericBits(end - at) + kNumericHeader + back -
                    alphanumericBits(end - start) <
                0)
                break;
            at = end;
        }
        const qsizetype count = at - start;
        if (count == 0)
            return bytes(start);
        if (byteAt(at) &&
            alphanumericBits(count) + kAlphanumericHeader + byteBits(1) - byteBits(count + 1) > 0)
            return bytes(start);
        return {QRMode::Alphanumeric, start, count};
    }

    // 8-bit characters from start (at least one), ending where a run of
    // digits or alphanumerics is worth a segment of its own.
    QRSegment bytes(qsizetype start) const
    {
        qsizetype at = start + 1;
        while (inData(at)) {
            if (byteAt(at)) {
                ++at;
                continue;
            }
            const bool digits = digitAt(at);
            const qsizetype end = digits ? endOfDigits(at) : endOfAlphanumerics(at);
            const int run = digits ? numericBits(end - at) + kNumericHeader
                                   : alphanumericBits(end - at) + kAlphanumericHeader;
            // Coming back to 8-bit mode after the run takes a header again.
            const int back = byteAt(end) ? kByteHeader : 0;
            if (byteBits(at - start) + run + back - byteBits(end - start) < 0)
                break;
            at = end;
        }
        return {QRMode::Byte, start, at - start};
    }

    const QByteArray &m_data;
    QList<QRSegment> m_segments;
};
} // namespace

QList<QRSegments::Segment> QRSegments::split(const QByteArray &data)
{
    return QRSplitter(data).run();
}

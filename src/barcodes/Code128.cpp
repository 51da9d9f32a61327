/*
 * Encodes bytes as a Code 128 symbol, draws it and measures it. The data is cut into runs of one
 * character class, rules for digits and shared characters settle the code sets, and code128Encode
 * joins the runs into a byte sequence with start and switch marks. symbolValues reads that
 * sequence back as symbol values, both for the check symbol and for drawing. calcCode128Rect runs
 * the same encoding to count symbols, so the measured width follows what is drawn.
 */
#include "Code128.h"

#include "BarcodeFont.h"
#include "BarcodeLayout.h"
#include "TBarInfo.h"

#include <cmath>

namespace {
// Bar, space, bar, space, bar, space widths in modules of symbol values 0
// to 106 (106 is STOP, followed by a 2-module terminating bar).
const char *const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "233111",
};

constexpr int kStop = 106;
constexpr int kModulesPerSymbol = 11;
// A mark is its symbol value plus 32, which puts it above ASCII: Code C is value 99 and stored as
// 131, Start A is 103 and stored as 135.
constexpr unsigned char kCodeC = 131, kCodeB = 132, kCodeA = 133;
constexpr unsigned char kStartA = 135, kStartB = 136, kStartC = 137;
enum class Set { None, A, B, C };

// One run of data characters: its class, and after the run rules its code
// set (1 A, 2 B, 4 C).
struct typeString {
    int type = 0;
    QByteArray str;
};

QList<typeString> splitRuns(const QByteArray &data)
{
    QList<typeString> runs;
    for (char c : data) {
        const int kind = Code128::code128CharClass(static_cast<unsigned char>(c));
        if (runs.isEmpty() || runs.last().type != kind)
            runs.append(typeString{kind, QByteArray()});
        runs.last().str.append(c);
    }
    return runs;
}

// Set C packs two digits into a symbol, so a run left in it must have an even length. A lone run
// keeps set C even when short, as there is nothing to switch from: 12345 becomes 1234 and a set B
// run 5.
void applyDigitRules(QList<typeString> &runs)
{
    if (runs.size() == 1) {
        typeString &only = runs.first();
        if (only.type == Code128::Digit && only.str.size() % 2 == 1) {
            runs.append(typeString{Code128::Lower, only.str.right(1)});
            runs.first().str.chop(1);
        }
        return;
    }
    for (qsizetype i = 0; i < runs.size(); ++i) {
        typeString &run = runs[i];
        if (run.type != Code128::Digit)
            continue;
        // So few digits save too little to pay for switching sets, so they go along with a
        // neighbour.
        if (run.str.size() < 4) {
            run.type = Code128::Shared;
        } else if (run.str.size() % 2 == 1) {
            // A last run gives up its first digit, another run its last: AB12345 becomes AB1 and
            // 2345, 12345AB becomes 1234 and 5AB. Index i - 1 exists because a single run has
            // returned above.
            if (i == runs.size() - 1) {
                runs[i - 1].str.append(run.str.front());
                run.str.remove(0, 1);
            } else {
                runs[i + 1].str.prepend(run.str.back());
                run.str.chop(1);
            }
        }
    }
}

// Characters 32 to 95 have the same values in sets A and B, so a shared run can take a neighbour's
// set and spare a switch. The run before wins, and the forward pass has already resolved it; with
// no letter set on either side, set B is used.
void resolveShared(QList<typeString> &runs)
{
    const auto isLetterSet = [](int type) { return type == Code128::Control || type == Code128::Lower; };
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (runs[i].type != Code128::Shared)
            continue;
        if (i > 0 && isLetterSet(runs[i - 1].type))
            runs[i].type = runs[i - 1].type;
        else if (i + 1 < runs.size() && isLetterSet(runs[i + 1].type))
            runs[i].type = runs[i + 1].type;
        else
            runs[i].type = Code128::Lower;
    }
}

bool isMark(unsigned char byte)
{
    // 134 is value 102, which leaves the current set as it is.
    return byte >= kCodeC && byte <= kStartC && byte != 134;
}

Set setOfMark(unsigned char byte)
{
    switch (byte) {
    case kStartA:
    case kCodeA:
        return Set::A;
    case kStartB:
    case kCodeB:
        return Set::B;
    default:
        return Set::C;
    }
}

// The first module has the bar's own width, each further one the mean of bar and space. As
// spaceWidth works alike, a bar and a space of n modules together span n means: with barW 2 and
// spaceW 1, a 3-module bar is 5 and a 1-module space 1, in all 6, or 4 times 1.5.
double barWidth(int modules, const TBarInfo &info)
{
    return info.barW() + (modules - 1) * (info.barW() + info.spaceW()) / 2;
}

double spaceWidth(int modules, const TBarInfo &info)
{
    return info.spaceW() + (modules - 1) * (info.barW() + info.spaceW()) / 2;
}

double barBottom(const BarcodeCanvas::Pen &pen, const TBarInfo &info, const BarcodeCanvas &canvas)
{
    const int r = canvas.metrics().barResolution;
    const double textRoom = (info.HRT() && info.barH() > 0) ? std::trunc(r * info.TextHeight()) : 0;
    return pen.v + r * info.barH() - textRoom;
}
} // namespace

int Code128::code128CharClass(unsigned char byte)
{
    // Tested first, because digits also lie in the range of Shared below.
    if (byte >= '0' && byte <= '9')
        return Digit;
    if (byte < 32)
        return Control;
    if (byte < 96)
        return Shared;
    if (byte < 128)
        return Lower;
    return Other;
}

bool Code128::code128CheckChars(const TBarInfo &info)
{
    const QByteArray &data = info.BarStr();
    if (data.isEmpty() || data.size() > MaxDataBytes)
        return false;
    for (char c : data) {
        if (static_cast<unsigned char>(c) > 137)
            return false;
    }
    return true;
}

// Returns the number of symbols, start and check included but not STOP; 0 means failure. With a
// check symbol, 1234 gives Start C, 12 and 34: 105 + 12 * 1 + 34 * 2 is 185, 185 % 103 is 82, so
// 82 is appended and the count is 4.
int Code128::code128Encode(const TBarInfo &info, QByteArray &sequence)
{
    sequence.clear();
    QList<typeString> runs = splitRuns(info.BarStr());
    applyDigitRules(runs);
    resolveShared(runs);

    int count = 0;
    Set current = Set::None;
    for (const typeString &run : runs) {
        struct Switch {
            int type;
            Set set;
            unsigned char start, code;
        };
        static const Switch switches[] = {{Lower, Set::B, kStartB, kCodeB},
                                          {Control, Set::A, kStartA, kCodeA},
                                          {Digit, Set::C, kStartC, kCodeC}};
        for (const Switch &s : switches) {
            if (run.type == s.type && current != s.set) {
                sequence.append(char(sequence.isEmpty() ? s.start : s.code));
                current = s.set;
                ++count;
            }
        }
        sequence.append(run.str);
        count += run.type == Digit ? int(run.str.size() / 2) : int(run.str.size());
    }

    if (info.CheckSymb() && !sequence.isEmpty()) {
        const QList<int> values = symbolValues(sequence);
        qint64 sum = values.value(0);
        for (qsizetype i = 1; i < values.size(); ++i)
            sum += values[i] * i;
        const int check = int(sum % 103);
        // Written in the form symbolValues reads in the current set. In set C, 102 becomes ':' and
        // '2', read back as 10 * 10 + 2. Elsewhere a check of 99 to 101 looks like a mark, which
        // changes nothing because no byte follows it.
        if (current == Set::C) {
            sequence.append(char('0' + check / 10));
            sequence.append(char('0' + check % 10));
        } else {
            sequence.append(char(check + 32));
        }
        ++count;
    }
    // On 0 drawCode128 draws nothing and calcCode128Rect measures the error text instead.
    if (sequence.size() > MaxEncodedBytes) {
        sequence.clear();
        return 0;
    }
    return count;
}

QList<int> Code128::symbolValues(const QByteArray &sequence)
{
    QList<int> values;
    Set current = Set::None;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(sequence[i]);
        if (isMark(byte)) {
            values.append(byte - 32);
            current = setOfMark(byte);
        } else if (current == Set::C) {
            const int low = i + 1 < sequence.size() ? sequence[i + 1] - '0' : 0;
            values.append((byte - '0') * 10 + low);
            ++i;
        } else if (current == Set::A && byte < 32) {
            // In set A the control characters come after the shared ones: a tab, byte 9, is value
            // 73.
            values.append(byte + 64);
        } else {
            values.append(byte - 32);
        }
    }
    return values;
}

bool Code128::drawCode128(const TBarInfo &info, BarcodeCanvas &canvas)
{
    if (info.BarStr().isEmpty() || !code128CheckChars(info))
        return false;
    QByteArray sequence;
    if (code128Encode(info, sequence) == 0)
        return false;
    BarcodeCanvas::Pen pen{double(info.pt().v), double(info.pt().h)};
    for (int value : symbolValues(sequence))
        drawCode128Symbol(pen, value, info, canvas);
    // STOP is not part of the sequence, which keeps it out of the check sum.
    drawCode128Symbol(pen, kStop, info, canvas);
    drawCode128EndBar(pen, info, canvas);
    if (info.HRT())
        drawCode128Text(info, info.BarStr(), canvas);
    return true;
}

void Code128::drawCode128Symbol(BarcodeCanvas::Pen &pen, int value, const TBarInfo &info, BarcodeCanvas &canvas)
{
    if (value < 0 || value > kStop)
        return;
    const char *pattern = kPatterns[value];
    const double bottom = barBottom(pen, info, canvas);
    // The pen ends past the last space, where the first bar of the next symbol begins.
    for (int i = 0; i < 6; i += 2) {
        const double bar = barWidth(pattern[i] - '0', info);
        canvas.fillBar(pen.v, pen.h, bottom, pen.h, bar);
        pen.h += bar;
        pen.h += spaceWidth(pattern[i + 1] - '0', info);
    }
}

void Code128::drawCode128EndBar(BarcodeCanvas::Pen &pen, const TBarInfo &info, BarcodeCanvas &canvas)
{
    const double bar = barWidth(2, info);
    canvas.fillBar(pen.v, pen.h, barBottom(pen, info, canvas), pen.h, bar);
    pen.h += bar;
}

void Code128::drawCode128Text(const TBarInfo &info, const QByteArray &data, BarcodeCanvas &canvas)
{
    const QString text = QString::fromUtf8(data);
    // Bytes 128 to 137, which code128CheckChars lets through, cannot form valid UTF-8 without a
    // higher lead byte, so such data gets bars but no text.
    if (text.isEmpty() || text.contains(QChar::ReplacementCharacter))
        return;
    const QFont font = info.textFont();
    const ShortRect &rect = info.BarRect();
    const int r = canvas.metrics().barResolution;
    const double x = info.pt().h - r / 18.0 + (rect.right - rect.left - BarcodeFont::textWidth(font, text)) / 2;
    // r / 9 takes off the two margins of r / 18 that calcCode128Rect adds, leaving the foot of the
    // symbol; the text's top then lies its point size and 1 higher.
    float y = float(info.pt().v + (rect.bottom - rect.top) - r / 9.0);
    if (info.font())
        y -= float(info.font()->pointSizeF() + 1);
    canvas.drawTextTopLeft(font, text, x, y, canvas.color());
}

void Code128::calcCode128Rect(TBarInfo &info, qint16 resolution, const BarcodeMetrics &metrics)
{
    double height = info.barH() * resolution;
    if (info.HRT()) {
        if (info.barH() != 0)
            height += info.textOffset() * metrics.barResolution / 72.0;
        else
            height += metrics.barTextGap * resolution;
    }
    double width = 0;
    QByteArray sequence;
    const int count = code128CheckChars(info) ? code128Encode(info, sequence) : 0;
    if (count > 0) {
        const double module = (info.barW() + info.spaceW()) / 2;
        // STOP counts as one more symbol and its closing bar as two modules: 4 symbols give 2 + 5
        // * 11, or 57 modules.
        width = 2 * module + (count + 1) * kModulesPerSymbol * module;
    } else {
        width = BarcodeFont::textWidth(BarcodeFont::systemFont(11), BarcodeLayout::barcodeErrorText(TBarInfo::Code128));
    }
    const double q = resolution / 18.0;
    info.setBarRect(ShortRect::fromDoubles(-q, -q, height + q, width + q));
}

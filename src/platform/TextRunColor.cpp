/*
 * Keeps a colour in its stored form and derives both the drawing colour and the stored text from
 * it. Whichever way a colour is made, its component list holds the model's components followed by
 * alpha, and the conversions index into it on that assumption. Whether alpha was really stored is
 * remembered separately, so that writing can leave it out again.
 */
#include "TextRunColor.h"

#include <charconv>

namespace {
// The shortest decimal that reads back as the same double.
QByteArray shortestDecimal(double value)
{
    char buffer[32];
    // to_chars writes no terminating zero, so the length comes from the returned end pointer; the
    // shortest form of a double fits well within 32 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

// A 16-bit colour channel as the shortest decimal that stands for it.
double channelDecimal(quint16 value)
{
    // Tries more digits until the decimal rounds back to the same channel value: 32768 is already
    // met by 0.5 (32767.5 rounds up), while 32767 needs 0.49999.
    for (int digits = 1; digits <= 9; ++digits) {
        const double decimal = QByteArray::number(value / 65535.0, 'g', digits).toDouble();
        if (qRound(decimal * 65535.0) == value)
            return decimal;
    }
    return value / 65535.0;
}
} // namespace

TextRunColor::TextRunColor() : m_number(qint64(Space::DeviceRGB)) {}

TextRunColor::TextRunColor(const QColor &color) : m_number(qint64(Space::CalibratedRGB))
{
    const QRgba64 rgb = color.toRgb().rgba64();
    m_components = {channelDecimal(rgb.red()), channelDecimal(rgb.green()), channelDecimal(rgb.blue()),
                    channelDecimal(rgb.alpha())};
    m_alphaStored = rgb.alpha() != 65535;
}

int TextRunColor::componentCount(Model model)
{
    switch (model) {
    case Model::Gray:
        return 1;
    case Model::Rgb:
        return 3;
    case Model::Cmyk:
    case Model::Unknown:
        break;
    }
    return 4;
}

std::optional<TextRunColor> TextRunColor::fromComponents(std::optional<qint64> number, Model model,
                                                         const QList<double> &values)
{
    const int count = componentCount(model);
    // Gray takes one or two values, RGB three or four, CMYK four or five. An unknown model is
    // refused, although componentCount answers 4 for it.
    if (model == Model::Unknown || (values.size() != count && values.size() != count + 1))
        return std::nullopt;
    TextRunColor color;
    color.m_number = number;
    color.m_model = model;
    color.m_components = values;
    color.m_alphaStored = values.size() == count + 1;
    // Fills in the missing alpha to keep the list one longer than the model's count: gray {0.5}
    // becomes {0.5, 1}, with alpha marked as not stored.
    if (!color.m_alphaStored)
        color.m_components.append(1.0);
    return color;
}

std::optional<TextRunColor> TextRunColor::fromCustomForm(std::optional<qint64> number, Model model,
                                                         const QList<double> &values, const CustomForm &custom)
{
    auto color = fromComponents(number, model, values);
    if (color) {
        // With the text form off, space() answers Custom whatever number was passed in.
        color->m_textForm = false;
        color->m_custom = custom;
    }
    return color;
}

TextRunColor TextRunColor::withCustomForm(const CustomForm &custom) const
{
    TextRunColor color = *this;
    color.m_custom = custom;
    return color;
}

TextRunColor TextRunColor::named(const QString &catalog, const QString &name) const
{
    TextRunColor color = *this;
    color.m_catalog = catalog;
    color.m_colorName = name;
    return color;
}

TextRunColor TextRunColor::withoutName() const
{
    // An empty colour name is what isNamed() tests; the catalogue is cleared too, so that equality
    // does not see a leftover.
    return named(QString(), QString());
}

TextRunColor::Space TextRunColor::space() const
{
    // Only numbers 1 to 5 map to a named space; the range check must come before the cast, since a
    // stored number can be anything.
    if (m_textForm && m_number && *m_number >= qint64(Space::CalibratedRGB) && *m_number <= qint64(Space::DeviceCMYK))
        return Space(*m_number);
    return Space::Custom;
}

QColor TextRunColor::color() const
{
    const QList<double> &c = m_components;
    switch (m_model) {
    case Model::Gray:
        return QColor::fromRgbF(float(c[0]), float(c[0]), float(c[0]), float(c[1]));
    case Model::Rgb:
        return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
    case Model::Cmyk:
    case Model::Unknown:
        break;
    }
    // CMYK reads alpha from index 4, after its four inks, and is converted so that callers get an
    // RGB colour.
    return QColor::fromCmykF(float(c[0]), float(c[1]), float(c[2]), float(c[3]), float(c[4])).toRgb();
}

QByteArray TextRunColor::componentText() const
{
    // Drops the last entry, alpha, when it is 1 and was not stored: {0, 0, 0, 1} gives "0 0 0", or
    // "0 0 0 1" if alpha was stored.
    const qsizetype count = m_alphaStored || alpha() != 1.0 ? m_components.size() : m_components.size() - 1;
    QByteArray text;
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += shortestDecimal(m_components[i]);
    }
    return text;
}

QString TextRunColor::debugString() const
{
    QString text = m_number ? QString::number(*m_number) : QStringLiteral("-");
    text += QLatin1Char(':') + QString::fromLatin1(componentText());
    if (m_custom)
        text += QStringLiteral(" custom ") + QString::fromLatin1(m_custom->components);
    if (isNamed())
        text += QStringLiteral(" named %1/%2").arg(m_catalog, m_colorName);
    return text;
}

// Number formats of entry fields: the one part of QarUtils that needs widgets.

#include "QarUtils.h"

#include <QDoubleSpinBox>
#include <QLocale>

namespace {

bool isPatternCharacter(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

// The parts of the positive section of a positive;zero;negative format:
// the text before the number, the number pattern and the text after it.
struct Pattern {
    QString prefix;
    QString number;
    QString suffix;
};

Pattern positivePart(const QString &format)
{
    const QString positive = format.section(QLatin1Char(';'), 0, 0);
    qsizetype start = 0;
    while (start < positive.size() && !isPatternCharacter(positive.at(start)))
        ++start;
    qsizetype end = start;
    while (end < positive.size() && isPatternCharacter(positive.at(end)))
        ++end;
    return {positive.left(start), positive.mid(start, end - start), positive.mid(end)};
}

} // namespace

void QarUtils::setEditFormat(QDoubleSpinBox *field, int type, const QString &unit)
{
    const std::optional<QString> format = getEditFormat(type, unit);
    if (!field || !format)
        return;
    const Pattern pattern = positivePart(*format);
    const qsizetype point = pattern.number.indexOf(QLatin1Char('.'));
    field->setDecimals(point < 0 ? 0 : int(pattern.number.size() - point - 1));
    // The separators show whatever the field's locale says by default.
    const bool groups = pattern.number.contains(QLatin1Char(','));
    QLocale locale = field->locale();
    locale.setNumberOptions(groups ? locale.numberOptions() & ~QLocale::OmitGroupSeparator
                                   : locale.numberOptions() | QLocale::OmitGroupSeparator);
    field->setLocale(locale);
    field->setGroupSeparatorShown(groups);
    field->setPrefix(pattern.prefix);
    field->setSuffix(pattern.suffix);
}

/*
 * Converts between list names and shown titles, and compares titles regardless of which form they
 * have.
 */
#include "ChooserTitle.h"

#include <QRegularExpression>

QString ChooserTitle::shown(const QString &name)
{
    // The word boundaries leave names such as "Sandals" untouched.
    static const QRegularExpression word(QStringLiteral("\\band\\b"));
    QString title = name;
    return title.replace(word, QStringLiteral("&"));
}

QString ChooserTitle::raw(const QString &title)
{
    QString name = title;
    return name.replace(QLatin1Char('&'), QStringLiteral("and"));
}

bool ChooserTitle::same(const QString &a, const QString &b)
{
    return raw(a) == raw(b);
}

/*
 * Treats a run's attributes as a sparse set: an empty optional means nothing is said about that
 * attribute, which differs from one holding zero. The emptiness test, merge, removal and debug
 * text handle the optionals one by one, so a new attribute needs its own branch in each of them.
 */
#include "TextAttributes.h"

#include <QStringList>

bool TextAttributes::isEmpty() const
{
    // Presence counts, not value: a kern or underline set to 0 still makes the set non-empty.
    return !font && !foregroundColor && !paragraphStyle && !kern && !baselineOffset && !underline && other.isEmpty();
}

void TextAttributes::merge(const TextAttributes &more)
{
    // An attribute absent from more leaves this side alone: kern 2 merged with no kern stays 2,
    // merged with kern 0 it becomes 0.
    if (more.font)
        font = more.font;
    if (more.foregroundColor)
        foregroundColor = more.foregroundColor;
    if (more.paragraphStyle)
        paragraphStyle = more.paragraphStyle;
    if (more.kern)
        kern = more.kern;
    if (more.baselineOffset)
        baselineOffset = more.baselineOffset;
    if (more.underline)
        underline = more.underline;
    // insert replaces the value under a key already here; keys found only on this side stay.
    for (auto it = more.other.cbegin(); it != more.other.cend(); ++it)
        other.insert(it.key(), it.value());
}

void TextAttributes::remove(Key key)
{
    switch (key) {
    case Key::Font:
        font.reset();
        break;
    case Key::ForegroundColor:
        foregroundColor.reset();
        break;
    case Key::ParagraphStyle:
        paragraphStyle.reset();
        break;
    case Key::Kern:
        kern.reset();
        break;
    case Key::BaselineOffset:
        baselineOffset.reset();
        break;
    case Key::Underline:
        underline.reset();
        break;
    }
}

QString TextAttributes::debugString() const
{
    QStringList parts;
    if (font)
        parts << QStringLiteral("font %1").arg(font->debugString());
    if (foregroundColor)
        parts << QStringLiteral("color %1").arg(foregroundColor->debugString());
    if (paragraphStyle)
        parts << QStringLiteral("paragraph %1").arg(paragraphStyle->debugString());
    if (kern)
        parts << QStringLiteral("kern %1").arg(*kern);
    if (baselineOffset)
        parts << QStringLiteral("baseline %1").arg(*baselineOffset);
    if (underline)
        parts << QStringLiteral("underline %1").arg(*underline);
    for (auto it = other.cbegin(); it != other.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.key(), it.value().debugString());
    return QStringLiteral("{%1}").arg(parts.join(QStringLiteral("; ")));
}

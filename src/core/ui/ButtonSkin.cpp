/*
 * Styles dialog buttons through generated style sheets and keeps their tag and lit state as
 * dynamic properties on the button. setOn() changes the property that the sheet from applySkin()
 * selects on, then has the style evaluate it again. The sheets address QPushButton, so other kinds
 * of button take the font but not these rules.
 */
#include "ButtonSkin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace {

const char *const TagProperty = "tessalyTag";
// This name is also written into the style sheet's selector, so the property and the rule stay in
// step.
const char *const OnProperty = "tessalyOn";

QString colorText(const QColor &color)
{
    // The #AARRGGBB form keeps the colour's transparency, which the default name() would drop.
    return color.name(QColor::HexArgb);
}

QString titleRule(const ButtonSkin::TextAttributes &attributes)
{
    return QStringLiteral("color: %1; text-align: center;").arg(colorText(attributes.color));
}

// Light faces sit on the white dialogs, dark ones on the alert panel.
QString faceSheet(const ButtonSkin::TextAttributes &attributes, ButtonSkin::Face face)
{
    const bool dark = face == ButtonSkin::Face::Dark;
    const QString off = dark ? QStringLiteral("#3a3a3a") : QStringLiteral("#f2f2f2");
    const QString on = dark ? QStringLiteral("#5a6f8c") : QStringLiteral("#d6e4f5");
    const QString hoverBorder = dark ? QStringLiteral("#c8c8c8") : QStringLiteral("#7a7a7a");
    // The transparent border reserves its pixel, so showing it on hover does not shift the title.
    // Lit and hover rules set different properties, so both can show at once.
    return QStringLiteral("QPushButton { %1 background-color: %2; border: 1px solid transparent;"
                          " border-radius: 6px; padding: 4px 18px; min-width: 64px; }"
                          "QPushButton[%3=\"true\"] { background-color: %4; }"
                          "QPushButton:hover { border-color: %5; }")
        .arg(titleRule(attributes), off, QString::fromLatin1(OnProperty), on, hoverBorder);
}

} // namespace

ButtonSkin::TextAttributes ButtonSkin::textAttributes(const QColor &color)
{
    QFont font = QApplication::font();
    font.setPointSizeF(13);
    return {font, color};
}

void ButtonSkin::applyTitle(QAbstractButton *button, const TextAttributes &attributes)
{
    button->setFont(attributes.font);
    button->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(titleRule(attributes)));
}

void ButtonSkin::applySkin(QAbstractButton *button, const TextAttributes &attributes, Face face)
{
    button->setFont(attributes.font);
    // Only QPushButton has a flat mode; it removes the native bezel behind the drawn face.
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setFlat(true);
    // Makes Qt repaint the button as the pointer enters and leaves, which the hover rule needs.
    button->setAttribute(Qt::WA_Hover);
    button->setStyleSheet(faceSheet(attributes, face));
}

void ButtonSkin::setTag(QAbstractButton *button, int tag)
{
    button->setProperty(TagProperty, tag);
}

int ButtonSkin::tag(const QAbstractButton *button)
{
    // A button that was never tagged has no such property, and the invalid variant converts to 0.
    return button->property(TagProperty).toInt();
}

void ButtonSkin::setOn(QAbstractButton *button, bool on)
{
    // Skips the costly polishing when nothing changes; a button never switched on already counts
    // as off.
    if (isOn(button) == on)
        return;
    button->setProperty(OnProperty, on);
    // Style sheets read dynamic properties only when the widget is polished again.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
}

bool ButtonSkin::isOn(const QAbstractButton *button)
{
    return button->property(OnProperty).toBool();
}

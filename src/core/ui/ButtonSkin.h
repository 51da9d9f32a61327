#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractButton;

// The look of the buttons of the program's own dialogs: a title in the
// dialog's text attributes and, for the skinned buttons, a flat face that is
// lit while the button is "on" and shows its border only while the pointer
// is inside. A button's tag and its on/off state live on the button itself.
class ButtonSkin {
public:
    ButtonSkin() = delete;

    struct TextAttributes {
        QFont font;
        QColor color;
    };

    enum class Face { Light, Dark };

    // The dialogs' system font of 13 points in the given colour.
    static TextAttributes textAttributes(const QColor &color);

    // Gives the title the attributes and keeps the platform's bezel.
    static void applyTitle(QAbstractButton *button, const TextAttributes &attributes);
    // Gives the title the attributes and draws the skinned face.
    static void applySkin(QAbstractButton *button, const TextAttributes &attributes, Face face);

    static void setTag(QAbstractButton *button, int tag);
    static int tag(const QAbstractButton *button);

    static void setOn(QAbstractButton *button, bool on);
    static bool isOn(const QAbstractButton *button);
};

#pragma once

#include "BaseColoredButton.h"

// A button of the document window's top bar, drawn by the program: a round
// badge with a glyph (the step's number, or "?" for help) and, beside it, a
// caption. A checkable button that is on shows the badge lit; a disabled one
// is faded. Follows the light and dark palette. Its tag is its step.
class StepButton : public BaseColoredButton {
    Q_OBJECT
public:
    StepButton(const QString &glyph, const QString &caption, QWidget *parent = nullptr);

    QString glyph() const { return m_glyph; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The font family of the window's own texts.
    static QString fontFamily();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont captionFont() const;

    QString m_glyph;
};

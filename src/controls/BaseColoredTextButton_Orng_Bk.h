#pragma once

#include "BaseColoredButton.h"

#include <QColor>
#include <QFont>
#include <QPointer>

class AnimationView;

// The owner button of a slide-in panel or chooser: a click toggles the
// panel instead of sending the action, and the button lights up while its
// panel is open. Draws its title itself in grey Verdana.
class BaseColoredTextButton_Orng_Bk : public BaseColoredButton {
    Q_OBJECT
public:
    struct TitleAttributes {
        QFont font;
        QColor color;
    };

    explicit BaseColoredTextButton_Orng_Bk(QWidget *parent = nullptr);
    ~BaseColoredTextButton_Orng_Bk() override;

    // The owned panel; the button becomes the panel's owner and target and
    // hears the end of every slide. Null removes it. A panel that goes away
    // first is forgotten.
    AnimationView *animationView() const;
    virtual void setAnimationView(AnimationView *panel);

    // Whether the button follows its panel's open state (YES after
    // construction).
    bool hilite() const { return m_hilite; }
    void setHilite(bool hilite) { m_hilite = hilite; }
    bool cropTitleTo8() const { return m_cropTitleTo8; }

    // Toggles the panel unless the button is disabled or the panel slides;
    // with YES also switches the button on.
    void doAnimation(bool on);

public slots:
    // The end of a slide of the panel: lit while the panel is open.
    virtual void animationFinished();

public:

    // The title's attributes with the colour: the button's font replaced by
    // Verdana of the same point size.
    TitleAttributes getAttributes(const QColor &color) const;
    // Extra left offset of the title.
    virtual qreal xTitleOffset() const { return 0; }

protected:
    void setCropTitleTo8(bool crop) { m_cropTitleTo8 = crop; }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // The owner's look: the image, then the title.
    void drawOwner();
    // The title in the colour, placed as the owner buttons place it.
    void drawTitle(QPainter &painter, const QColor &color);

private:
    QPointer<AnimationView> m_animationView;
    bool m_hilite = true;
    bool m_cropTitleTo8 = false;
};

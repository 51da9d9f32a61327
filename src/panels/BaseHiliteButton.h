#pragma once

#include "BaseColoredTextButton_Orng_Bk.h"

#include <QColor>
#include <QPointer>
#include <QTimer>

class TemplateCategoryAnimationView;

// One entry of a drop-down chooser: lights up while the mouse is over it
// and shows the chooser's preview for its title; the entry equal to the
// chooser's present choice draws its title in a lighter grey. A click hands
// the entry to its chooser.
class BaseHiliteButton : public BaseColoredTextButton_Orng_Bk {
    Q_OBJECT
public:
    explicit BaseHiliteButton(QWidget *parent = nullptr);
    ~BaseHiliteButton() override;

    // The entry's own highlight (the mouse is over it).
    bool hilite() const { return m_hilite; }
    void setHilite(bool hilite);
    // How far right of its inset the title starts.
    float textleftOffset() const { return m_textleftOffset; }
    void setTextleftOffset(float offset) { m_textleftOffset = offset; }
    // The title's colour while highlighted (white unless changed).
    QColor hiliteColor() const { return m_hiliteColor; }
    void setHiliteColor(const QColor &color) { m_hiliteColor = color; }
    // A timer the entry may hold; dropped when the mouse leaves.
    QTimer *updateTimer() const { return m_updateTimer; }
    void setUpdateTimer(QTimer *timer);
    // The timer's tick: the open chooser previews this entry's title.
    void changeIntervalTimer();

    // The chooser: the one given, else the nearest one up the parents.
    TemplateCategoryAnimationView *animationSuperView();
    void setAnimationSuperView(TemplateCategoryAnimationView *chooser);

    // The name behind the title, as its list holds it (the shown title
    // writes "and" as "&"); the title when none was given.
    QString rawTitle() const { return m_rawTitle.isNull() ? text() : m_rawTitle; }
    void setRawTitle(const QString &name) { m_rawTitle = name; }

    // Whether the title is the chooser's present choice.
    bool isCurrentChoice();
    // The title's colour: highlight, present choice or plain.
    QColor titleColor();
    // The font the title is drawn in: Verdana (or the installed font that
    // stands in for it) at the entry font's size.
    QFont titleFont() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // The image of the state (the alternate one while highlighted), drawn
    // as the entries draw it, with the disabled veil; false without one.
    bool drawEntryImage(QPainter &painter);
    // The title in the colour, inset by 10 and moved by textleftOffset,
    // centred vertically.
    void drawEntryTitle(QPainter &painter, const QColor &color);

private:
    void dropTimer();

    bool m_hilite = false;
    QPointer<TemplateCategoryAnimationView> m_asv;
    float m_textleftOffset = 0;
    QColor m_hiliteColor = Qt::white;
    QPointer<QTimer> m_updateTimer;
    QString m_rawTitle;
};

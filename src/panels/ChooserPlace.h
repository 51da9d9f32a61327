#pragma once

#include <QObject>
#include <QPointer>

class AnimationView;
class QWidget;

// Keeps a drop-down chooser hanging from the top of the view it lies in, as
// high as that view: hidden just above it while closed (the view clips it),
// at its top while open. The chooser slides down by its height to open.
class ChooserPlace : public QObject {
    Q_OBJECT
public:
    // The chooser's width; the chooser's parent is the view. The chooser
    // lines up with the anchor's left edge (its owner) as far as it fits in
    // the view, or lies at the view's left edge without one.
    ChooserPlace(AnimationView *chooser, int width, QWidget *anchor = nullptr);
    void setAnchor(QWidget *anchor);

    // Puts the chooser where its state says, unless it slides.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<AnimationView> m_chooser;
    QPointer<QWidget> m_anchor;
    int m_width;
};

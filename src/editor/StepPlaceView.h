#pragma once

#include <QWidget>

// The place in the document window where the current step's view is shown:
// its subviews keep its bounds as their frame. Views taken out of it are
// kept, hidden, on a shelf that is never shown, so the window still owns
// them.
class StepPlaceView : public QWidget {
    Q_OBJECT
public:
    StepPlaceView(QWidget *shelf, QWidget *parent = nullptr);

    // Takes every subview out (onto the shelf).
    void clearSubviews();
    // Adds the view as a subview, framed to the bounds and shown.
    void addSubview(QWidget *view);
    // The views shown in it, in the order they were added.
    QList<QWidget *> subviews() const;

signals:
    // The place changed size and its subviews took the new bounds.
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_shelf;
};

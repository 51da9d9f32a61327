#pragma once

#include <QDialog>
#include <QTimer>

// The about window: a borderless panel drawn as a rounded plate, showing
// the program's name, version and credits. Where the desktop composites
// windows, the window is see-through around the plate and the plate casts a
// shadow there; elsewhere (a see-through margin would show black) the window
// is the plate alone, shaped to its rounded corners. It still takes keyboard
// focus. A click outside its frame enlarged by 30 points closes it, and so
// do ten seconds without a click or a key, Return and Escape; a click
// nearer than that is the panel's own.
class AboutPanel : public QDialog {
    Q_OBJECT
public:
    // See-through where the desktop composites windows.
    explicit AboutPanel(QWidget *parent = nullptr);
    AboutPanel(QWidget *parent, bool translucent);

    // Whether the window has the see-through shadow margin.
    bool hasTranslucentMargin() const { return m_translucent; }

    static constexpr int kOutsideMargin = 30;
    static constexpr int kIdleMilliseconds = 10000;

    // Shows a new about window application-modal, centred on the screen
    // (over the window when one is given), and returns once it is closed.
    static void runAbout(QWidget *window = nullptr);

    // Whether a click at the point of the screen lies outside the frame
    // enlarged by kOutsideMargin.
    bool isOutside(const QPoint &globalPoint) const;
    // How long the panel waits for a click or a key (tests shorten it).
    void setIdleMilliseconds(int milliseconds) { m_idle.setInterval(milliseconds); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_translucent;
    QTimer m_idle;
};

#pragma once

#include <QDialog>

// The about window: a borderless panel drawn as a rounded plate, showing
// the program's name, version and credits. Where the desktop composites
// windows, the window is see-through around the plate and the plate casts a
// shadow there; elsewhere (a see-through margin would show black) the window
// is the plate alone, shaped to its rounded corners. It still takes keyboard
// focus; a click, Return or Escape closes it.
class AboutPanel : public QDialog {
    Q_OBJECT
public:
    // See-through where the desktop composites windows.
    explicit AboutPanel(QWidget *parent = nullptr);
    AboutPanel(QWidget *parent, bool translucent);

    // Whether the window has the see-through shadow margin.
    bool hasTranslucentMargin() const { return m_translucent; }

    // Shows a new about window application-modal, centred on the screen,
    // and returns once it is closed.
    static void runAbout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_translucent;
};

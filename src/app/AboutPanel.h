#pragma once

#include <QDialog>

// The about window: a borderless, see-through panel drawn as a rounded
// plate with a shadow, showing the program's name, version and credits.
// It still takes keyboard focus; a click, Return or Escape closes it.
class AboutPanel : public QDialog {
    Q_OBJECT
public:
    explicit AboutPanel(QWidget *parent = nullptr);

    // Shows a new about window application-modal, centred on the screen,
    // and returns once it is closed.
    static void runAbout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

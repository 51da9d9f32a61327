#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;

// The busy indicator: the half-transparent image "spin" turning by 45
// degrees every tenth of a second. The image and its caption show only from
// the twelfth tick on, so that short operations never flash it. Captions
// nest: title() with a text keeps the one shown, title() with a null text
// brings it back.
class MySpinView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 100;
    static constexpr int kStartTickDelay = 12;
    static constexpr int kSpinSide = 200;
    static constexpr int kCaptionHeight = 20;

    explicit MySpinView(QWidget *parent = nullptr);

    // Starts the ticks unless they already run; the image shows from the
    // twelfth tick on. The angle is kept from the last run.
    void go();
    // Stops the ticks, if they run.
    void stop();
    bool isAnimating() const;
    // One tick of the timer (tests call it in place of the timer).
    void onTick();

    // A text: the current caption is kept and the text shown. Null: the
    // caption kept last is shown again (nothing when none is kept).
    void title(const QString &text);
    QString caption() const;

    bool paused() const { return mpaused; }
    void setPause(bool value) { mpaused = value; }
    // Pauses the ticks and the drawing, and hides the caption meanwhile.
    void setPaused(bool value);

    float angle() const { return mangle; }
    int tickDelay() const { return startTickDelay; }
    // Whether a paint now draws the image (running, past the delay, not paused).
    bool isShowingImage() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateTitleVisibility();

    QImage mimage;
    QTimer *_mtimer = nullptr;
    QLabel *_mtitle = nullptr;
    int startTickDelay = 0;
    float mangle = 0;
    bool mpaused = false;
    QStringList _mstrings;
};

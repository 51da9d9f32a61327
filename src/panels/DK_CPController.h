#pragma once

#include "MyColor.h"

#include <QByteArray>
#include <QObject>
#include <QPointF>
#include <QPointer>

class DK_ColorValueSlider;
class BaseColoredButton;
class QStackedWidget;
class QWidget;

// The program's one floating colour picker. It holds one colour as hue,
// saturation, brightness and alpha (each 0 to 1) and hands every change the
// user makes to one target at a time: an invokable method of the target,
// named by the action, taking the colour (a MyColor, or a QColor when the
// target has no MyColor form). Setting the colour from outside never
// reaches the target.
//
// The target is held weakly and let go when its window is closed, so picks
// made afterwards go nowhere instead of into another document.
//
// The picker lives in its own tool window, made on the first
// showColorPicker() and kept for the run (the window owns the controller).
class DK_CPController : public QObject {
    Q_OBJECT
public:
    // Where the CMYK half of the slider strip lies, right of the RGB half.
    static constexpr int kStripHalfWidth = 270;
    // The tags other views find the wheel and the square by.
    static constexpr int kWheelTag = 111;
    static constexpr int kSquareTag = 110;

    // The shared picker, or null before the first showColorPicker().
    static DK_CPController *cPickerController();
    // Makes the picker when there is none, then shows it in front.
    static void showColorPicker();
    // Puts the picker window's top-left corner at the screen point.
    static void moveColorPickerWindow(const QPointF &point);
    static bool isVisibleColorPicker();
    static void hideColorPicker();
    // Makes the picker when there is none, without showing it.
    static void preInit();
    // Drops the picker and its window (the end of the run, or a test that
    // wants a fresh one).
    static void releaseColorPicker();

    ~DK_CPController() override;

    // Takes the colour's hue, saturation, brightness and alpha; the sliders
    // follow. A colour without components (none, or "mixed") leaves the
    // picker as it is. The target hears nothing.
    void setColor(const MyColor &color);
    // The picker colour as delivered: calibrated RGB from the four values.
    MyColor color() const;

    void setActionTarget(QObject *target, const char *action);
    QObject *getActionTarget() const { return _target; }
    QByteArray action() const { return _action; }
    // Hands the colour to the target when sending is on and the target
    // answers the action.
    void sendColorChanges();

    float hue() const { return _hue; }
    float saturation() const { return _saturation; }
    float brightness() const { return _brightness; }
    float alfa() const { return _alfa; }
    // Each stores the value, moves the sliders and hands the colour on.
    void setHue(float hue);
    void setSaturation(float saturation);
    void setBrightness(float brightness);
    // Only stores the value.
    void setAlfa(float alfa) { _alfa = alfa; }

    bool sendAction() const { return _sendAction; }
    void setSendAction(bool send) { _sendAction = send; }
    // True once the saturation/brightness square has been used since the
    // colour was last set from outside.
    bool sbChanged() const { return _SBChanged; }
    void setSbChanged(bool changed) { _SBChanged = changed; }

    void show();
    void hide();
    bool isVisible() const;
    QWidget *window() const { return m_window; }

    void wheelTab();
    void patternTab();
    // Slide the strip to show the RGB half (origin 0) or the CMYK half
    // (origin -270); asking twice leaves it where it is.
    void showRgb();
    void showCmyk();
    // The strip's origin once any slide has ended.
    int stripOrigin() const { return m_stripOrigin; }

    // The colour from the sliders of the half that shows.
    void rbg_cmykChanged();
    // The sliders from the colour.
    void rbgAdjust();
    void cmykAdjust();
    void rbg_cmykAdjust();

    // The views of the window.
    DK_ColorValueSlider *slider(char channel) const;
    QWidget *sliderStrip() const { return mrgb_cmyk_view; }
    QStackedWidget *tabView() const { return mtab_view; }
    BaseColoredButton *wheelTabButton() const { return mbtn_wheel; }
    BaseColoredButton *patternTabButton() const { return mbtn_pattern; }
    // The view with the tag among the window's views, or null.
    QWidget *viewWithTag(int tag) const;

    // The device conversion without a colour profile: k = 1 - max(r, g, b),
    // c = (1 - r - k) / (1 - k), and likewise m and y (all 0 for black).
    static void rgbToCmyk(float red, float green, float blue, float cmyk[4]);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DK_CPController(QWidget *window);
    static DK_CPController *makeColorPicker();
    // Builds the window's views (the picker's layout).
    void buildWindow();
    QWidget *buildStrip(QWidget *parent);
    void slideStripTo(int origin);
    void setHsbFrom(const QColor &rgb);
    // A redraw of the window and the wheel on the next main-queue turn.
    void queueRedraw();
    void watchTargetWindow(QObject *target);

    QPointer<QWidget> m_window;
    BaseColoredButton *mbtn_wheel = nullptr;
    BaseColoredButton *mbtn_pattern = nullptr;
    QStackedWidget *mtab_view = nullptr;
    QWidget *mrgb_cmyk_view = nullptr;
    DK_ColorValueSlider *mR = nullptr;
    DK_ColorValueSlider *mG = nullptr;
    DK_ColorValueSlider *mB = nullptr;
    DK_ColorValueSlider *mA = nullptr;
    DK_ColorValueSlider *mC = nullptr;
    DK_ColorValueSlider *mM = nullptr;
    DK_ColorValueSlider *mY = nullptr;
    DK_ColorValueSlider *mK = nullptr;

    float _hue = 0;
    float _saturation = 1;
    float _brightness = 1;
    float _alfa = 1;
    QPointer<QObject> _target;
    QPointer<QWidget> m_targetWindow;
    QByteArray _action;
    bool _sendAction = true;
    bool _SBChanged = false;
    int m_stripOrigin = 0;
};

#pragma once

#include "PowerTextInfo.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class BaseColoredCheckBox;
class BaseFrame;
class MyCircleSliderView;
class MySliderCell;
class PowerTextContentView;
class PowerTextGradientEditor;
class PowerTextPreview;
class QLabel;
class QStackedWidget;
class RightToolbarColorView;
class RightToolbarDashedPopup;
class RightToolbarPopupButton;
class RightToolbarStepperCell;
class RightToolbarTextButton;
class RightToolbarTextField;
class Stepper;
class workView;

// The floating panel, one for the run, that edits the style of Power Text
// frames: the frame's text and warp effect, four tabs of settings (outline,
// interior, background, shadow), a live sample, and the user's saved styles
// to step through and extend. Every change reaches the frame at once. The
// panel follows the selection and hides when it holds no Power Text frame.
class PowerTextPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QString kStylesKey = QStringLiteral("PowerTextStyles");
    static inline const QString kSelectedStyleKey = QStringLiteral("PowerTextSelectedStyle");
    static inline const QString kSelectedFrameChanged = QStringLiteral("selectedFrameChanged");
    // Posted after the panel has changed its frame, for the views that show
    // the frame's text; the selection itself is unchanged.
    static inline const QString kPowerTextChangedNotification = QStringLiteral("powerTextChangedNotification");

    explicit PowerTextPanel(QWidget *parent = nullptr);
    ~PowerTextPanel() override;

    // The shared panel, made on first use.
    static PowerTextPanel *powerTextPanel();

    BaseFrame *bf() const { return _bf; }
    // The panel does not own the frame; one that is gone by the time the
    // panel next acts is let go.
    void setBf(BaseFrame *frame);
    workView *wv() const;
    void setWv(workView *canvas);

    static PowerTextInfo::Ptr defaultStyle();
    PowerTextInfo::Ptr frameStyle() const;
    const PowerTextInfo::Ptr &currentStyle() const { return _powerStyle; }
    const QList<PowerTextInfo::Ptr> &savedStyles() const { return _powerStyles; }
    qsizetype indexOfStyle(const PowerTextInfo &style) const;

    void changeSelectedFrame(BaseFrame *selection);
    void initStyleValues();
    void enableControls();
    void enableStroke(bool on);
    void enableInterior(bool on);
    void enableBackground(bool on);
    void enableShadow(bool on);
    void enableStyleButtons();
    void refreshWorkView();
    void setTabButtons();
    qsizetype selectedTab() const;

    // Shows the panel with the text field's caret at the start.
    void orderFront();
    // Where a panel of the size goes beside a window's frame: at its right,
    // else at its left, else over its right edge; level with its top, and
    // within the area.
    static QPoint besideWindow(const QRect &window, const QSize &panel, const QRect &area);
    // The first time, puts the panel beside the window; after that it stays
    // where the user leaves it.
    void placeBeside(const QWidget *window);
    void resignKeyWindow();

public slots:
    void nextStyle(QObject *sender = nullptr);
    void prevStyle(QObject *sender = nullptr);
    void addStyle(QObject *sender = nullptr);
    void tabButtonPressed(QObject *sender);
    // The action of every style control.
    void setValue(QObject *sender);
    Q_INVOKABLE void setValue(RightToolbarColorView *sender);
    Q_INVOKABLE void setValue(MyCircleSliderView *sender);
    void controlTextDidChange(QObject *field);
    void controlTextDidEndEditing(QObject *field);
    // Applies the current style to the frame.
    void buttonPressed(QObject *sender);

public:
    // The controls, as the layout makes them.
    RightToolbarTextButton *_btnOK = nullptr, *_btnCancel = nullptr;
    RightToolbarTextButton *btnOutline = nullptr, *btnInterior = nullptr, *btnBackground = nullptr,
                           *btnShadow = nullptr;
    RightToolbarTextButton *btnAdd = nullptr, *btnPrev = nullptr, *btnNext = nullptr, *btnApply = nullptr;
    PowerTextPreview *preview = nullptr;
    RightToolbarTextField *tfText = nullptr;
    QStackedWidget *tabView = nullptr;
    RightToolbarPopupButton *btnPowerTypeOutlet = nullptr;

    BaseColoredCheckBox *chStrokeOutlet = nullptr;
    RightToolbarColorView *clStrokeColorOutlet = nullptr;
    MySliderCell *slStrokeWidthOutlet = nullptr, *slStrokeOpacityOutlet = nullptr;
    RightToolbarTextField *edStrokeWidthOutlet = nullptr, *edStrokeOpacityOutlet = nullptr;
    Stepper *stStrokeWidthOutlet = nullptr, *stStrokeOpacityOutlet = nullptr;
    RightToolbarDashedPopup *btnStrokeTypeOutlet = nullptr;

    // The interior and background tabs hold the same controls.
    struct FillControls {
        BaseColoredCheckBox *check = nullptr;
        RightToolbarPopupButton *type = nullptr;
        RightToolbarColorView *color = nullptr;
        RightToolbarTextField *opacityField = nullptr;
        Stepper *opacityStepper = nullptr;
        MySliderCell *opacitySlider = nullptr;
        PowerTextGradientEditor *gradient = nullptr;
        MyCircleSliderView *circle = nullptr;
        RightToolbarTextField *angleField = nullptr;
        Stepper *angleStepper = nullptr;
        QLabel *angleCaption = nullptr;
        MySliderCell *centerX = nullptr, *centerY = nullptr;
        QLabel *centerXCaption = nullptr, *centerYCaption = nullptr;
    };
    FillControls interior, background;

    BaseColoredCheckBox *chShadowOutlet = nullptr;
    RightToolbarColorView *clShadowColorOutlet = nullptr;
    MySliderCell *slShadowDistanceOutlet = nullptr, *slShadowBlurOutlet = nullptr;
    RightToolbarTextField *edShadowDistanceOutlet = nullptr, *edShadowBlurOutlet = nullptr;
    Stepper *stShadowDistanceOutlet = nullptr, *stShadowBlurOutlet = nullptr;
    RightToolbarTextField *edShadowRotateOutlet = nullptr;
    Stepper *stShadowRotateOutlet = nullptr;
    MyCircleSliderView *slCircleShadowRotateOutlet = nullptr;

    PowerTextContentView *contentView() const { return m_content; }

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The "powertext" layout.
    void buildLayout();
    // The effect menu's pictures, in the appearance's text colour.
    void drawEffectIcons();
    QWidget *buildOutlineTab();
    QWidget *buildFillTab(FillControls &controls, const QString &title);
    QWidget *buildShadowTab();
    void wireControls();
    void loadStyles();
    void initOutlineValues();
    void initFillValues(const FillControls &controls, qint64 use, qint64 type, const QColor &color, float opacity,
                        const QList<GradientColor> &stops, float angle, float centerX, float centerY);
    void initShadowValues();
    void enableFill(const FillControls &controls, bool on);
    // The current style becomes an unsaved copy when it is a saved one.
    void copySavedStyle();
    bool setFillValue(QObject *sender, const FillControls &controls, bool glyph);
    bool setTypedValue(QObject *field);
    void afterChange(QObject *sender);
    // Writes the style to the Power Text frame: glyph style, background as
    // the frame's fill, shadow as its shadow, as one undo step.
    void applyToFrame(const GlyphInfo &glyphs);
    BaseFrame *powerTextFrame() const;
    void endTypingRun();
    void dropLostFrame();

    QList<PowerTextInfo::Ptr> _powerStyles;
    PowerTextInfo::Ptr _powerStyle;
    BaseFrame *_bf = nullptr;
    std::weak_ptr<BaseFrame> m_bfWatch; // empty for a frame no shared pointer holds
    QPointer<QWidget> _wv;
    bool _init = false;
    bool m_typingRun = false;
    bool m_placed = false;
    PowerTextContentView *m_content = nullptr;
};

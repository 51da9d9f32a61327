#pragma once

#include "BaseColoredTextButton_Orng_Bk.h"

class ImageView;

// The owner button of a drum's category chooser: it registers the chooser
// with the open choosers, shows the chooser only while it is in use, sends
// its own action (clicked) once the chooser has slid closed, and cuts its
// title to 8 characters in the light appearance. In the dark appearance it
// draws a face of its own with a small arrow instead of the arrow image.
class MenuListBarabnButton : public BaseColoredTextButton_Orng_Bk {
    Q_OBJECT
public:
    explicit MenuListBarabnButton(QWidget *parent = nullptr);

    // Also registers the chooser with AnimationViewMenus.
    void setAnimationView(AnimationView *chooser) override;
    // The view showing the list arrow, connected by the window layout (not
    // owned).
    ImageView *imgView() const;
    void setImgView(ImageView *view);

    qreal xTitleOffset() const override { return 3; }

public slots:
    void animationFinished() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ImageView> m_imgView;
};

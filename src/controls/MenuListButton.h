#pragma once

#include "BaseColoredTextButton_Orng_Bk.h"

class ImageView;

// The owner button of a document's drop-down chooser (the Step 1 category
// and format choosers, the Step 3 label-format chooser). A press first
// closes every open chooser; the button sends its own action (clicked) only
// once its chooser has slid closed, and the document reads the choice from
// its title. An arrow image beside it shows the chooser's state.
class MenuListButton : public BaseColoredTextButton_Orng_Bk {
    Q_OBJECT
public:
    static inline const QString kArrowOn = QStringLiteral("List_Arrow_On");
    static inline const QString kArrowOff = QStringLiteral("List_Arrow_Off");
    static inline const QString kArrowOver = QStringLiteral("List_Arrow_Over");

    using BaseColoredTextButton_Orng_Bk::BaseColoredTextButton_Orng_Bk;

    // The view showing the list arrow, connected by the window layout (not
    // owned).
    ImageView *imgView() const;
    void setImgView(ImageView *view);
    // The name of the arrow image for the button's present state.
    QString arrowImageName() const;

    // Hides or shows the arrow and the chooser with the button.
    void setVisible(bool visible) override;

public slots:
    void animationFinished() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showArrow();

    QPointer<ImageView> m_imgView;
};

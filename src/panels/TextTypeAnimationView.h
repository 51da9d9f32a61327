#pragma once

#include "BarcodeTypeAnimationView.h"

// The text-type chooser of the text panel: the text roles of the category
// lists, running down from the owner; a choice gives the selected design
// item's text its role.
class TextTypeAnimationView : public BarcodeTypeAnimationView {
    Q_OBJECT
public:
    static inline const QString kTextTypesKey = QStringLiteral("TextTypes");

    using BarcodeTypeAnimationView::BarcodeTypeAnimationView;

    void awakeFromNib() override;
    void animate() override;
    void buttonPressed(BaseHiliteButton *entry) override;
    int buttonsCount() override;
    QRect openFrame() override;
    bool isFlipped() const override { return true; }

    QString getFileKey() const override { return kTextTypesKey; }
    QString userDefaultsKey() const override { return kTextTypesKey; }
    int buttonHeight() const override { return 32; }
    BaseHiliteButton *buttonWithFrame(const QRect &frame) override;

private:
    int m_count = 0;
};

#pragma once

#include "BaseColoredTextButton_Orng_Bk.h"

class Step2ButtonDocument;

// The owner button of a Step 2 panel, and the base of the list buttons:
// refuses clicks while its document cannot be edited or another panel
// slides, and has a look of its own in the dark appearance.
class Step2Button : public BaseColoredTextButton_Orng_Bk {
    Q_OBJECT
public:
    explicit Step2Button(QWidget *parent = nullptr);

    // The document the button's action goes to; null for none.
    Step2ButtonDocument *document() const { return m_document; }
    void setDocument(Step2ButtonDocument *document) { m_document = document; }

    // True when the document refuses clicks now.
    bool refusesClicks() const;
    // True while the panel of another Step2Button beside this one slides.
    bool siblingPanelSliding() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Step2ButtonDocument *m_document = nullptr;
};

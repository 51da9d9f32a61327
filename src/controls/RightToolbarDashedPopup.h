#pragma once

#include "RightToolbarPopupButton.h"

#include <QPixmap>
#include <QStringList>

// The pop-up of line patterns: one item for each pattern of the dash table,
// showing a drawn sample of it, with the pattern number as its tag; the
// button shows a sample of the selected pattern.
class RightToolbarDashedPopup : public RightToolbarPopupButton {
    Q_OBJECT
public:
    explicit RightToolbarDashedPopup(QWidget *parent = nullptr);

    // Empties the menu and adds one item for each pattern, in order.
    void fillDashedMenu();
    // The samples are drawn afresh when the button's size changed; tags
    // become the item indices, then the marks follow the selection.
    void updateMenuItems() override;

    // The sample of the pattern at the size: a line 2 wide through the
    // middle in dark grey (light grey in the dark appearance), plain for
    // pattern 0, dashed with the pattern's lengths times 2 for the others.
    QPixmap sampleImage(qsizetype pattern, const QSize &size) const;

    // A copy of the dash table: element i is the pattern of line pattern i.
    QList<QStringList> dashArray;

protected:
    void drawAccessories(QPainter &painter) override;
    void changeEvent(QEvent *event) override;

private:
    // The size of a sample: the button's.
    QSize sampleSize() const;
    // The pen of the pattern at the width: solid for pattern 0, dashed with
    // the pattern's lengths times the width for the others.
    QPen patternPen(qsizetype pattern, qreal width, const QColor &color) const;

    QSize m_sampleSize;
};

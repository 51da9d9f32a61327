#pragma once

#include <QTableView>

// A toolbar table: stripes of a fixed height behind its rows (dark greys in
// the dark appearance, the palette's base colours in the light one), and
// selected rows drawn as a purple gradient with an outline (full strength
// while the table has the focus in the active window, half otherwise). Its
// cells are never edited.
class RightToolbarTableView : public QTableView {
    Q_OBJECT
public:
    explicit RightToolbarTableView(QWidget *parent = nullptr);

    bool isEditable() const { return false; }
    // The height of a stripe, and of a row.
    float stripeHeight() const { return m_height; }
    void setStripeHeight(float height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawStripes(QPainter &painter) const;
    void drawSelection(QPainter &painter) const;

    float m_height = 20;
};

#pragma once

#include "BaseColoredButton.h"

#include <QColor>
#include <QPointF>

class QFontMetricsF;

// A toolbar button that draws its own title, cropped to fit with ".." when
// asked: in the light appearance in its selected or normal colour, in the
// dark appearance white or grey on a flat face of its own.
class RightToolbarTextButton : public BaseColoredButton {
    Q_OBJECT
public:
    explicit RightToolbarTextButton(QWidget *parent = nullptr);

    QColor selectedColor() const { return _selectedColor; }
    void setSelectedColor(const QColor &color);
    QColor normalColor() const { return _normalColor; }
    void setNormalColor(const QColor &color);
    // x moves the title right, y narrows the title's rectangle from the right.
    QPointF textOffset() const { return _textOffset; }
    void setTextOffset(const QPointF &offset);
    bool cropTitle() const { return _cropTitle; }
    void setCropTitle(bool crop);

    // The title's colour becomes calibrated white 0.59 (a button without a
    // title keeps its colour).
    void changeTitleColor();
    // The title's colour becomes the given one.
    void changeTitleColor(const QColor &color);
    QColor titleColor() const { return m_titleColor; }

    // The title as drawn in width: unchanged when it fits within width - 1;
    // otherwise its last three characters become ".." again and again (so one
    // more character goes each round after the first) until it fits within
    // width - 10 or only ".." is left.
    static QString croppedTitle(const QString &title, qreal width, const QFontMetricsF &metrics);

protected:
    void paintEvent(QPaintEvent *event) override;

    // The title drawn: the button's text.
    virtual QString shownTitle() const { return text(); }
    // The button's image, or its own face in the light appearance when it
    // has none.
    void drawLightFace(QPainter &painter);
    // The rectangle the title is centred in.
    QRectF titleRect() const;
    void drawTitle(QPainter &painter, const QString &title, const QColor &color, bool crop);
    // Drawn over the face and title, under the veil of a disabled button.
    virtual void drawAccessories(QPainter &) {}
    // The light appearance's title colour for the button's state.
    QColor lightTitleColor() const;
    // The dark appearance's title colour: white when selected, grey 180 otherwise.
    QColor darkTitleColor() const;

private:
    QColor _selectedColor = QColor(220, 220, 220);
    QColor _normalColor = QColor(36, 36, 36);
    QPointF _textOffset;
    bool _cropTitle = false;
    QColor m_titleColor;
};

#pragma once

#include "BaseColoredButton.h"

#include <QColor>

class QLineEdit;

// One value slider of the picker (red, green, blue, alpha, cyan, magenta,
// yellow or black): a bar filled to its value, with the value written over
// it as 0 to 255 or as a percentage ("50 %"). Dragging sets the value from
// the pointer; a plain click changes nothing; a double click opens the value
// for typing.
class DK_ColorValueSlider : public BaseColoredButton {
    Q_OBJECT
public:
    explicit DK_ColorValueSlider(const QSize &size, QWidget *parent = nullptr);

    bool percent() const { return m_percent; }
    void setPercent(bool percent);
    bool alfa() const { return m_alfa; }
    void setAlfa(bool alfa);
    bool invertText() const { return m_invertText; }
    void setInvertText(bool invert);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The filled length in points, from 0 to length().
    float value() const { return m_value; }
    void setValue(float value);
    float length() const { return float(width()); }
    // The value as a fraction of the length.
    float getColorValue() const;
    void setColorValue(float value);

    QLineEdit *valueText() const { return m_valueText; }
    bool isEditingValue() const;
    // Takes the typed number (0 to 255, or 0 to 100 with percent) as the
    // value and hands the colour to the picker.
    void textDidEndEditing();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateText();
    void endEditing();
    void dragTo(qreal x);
    void drawCheckerboard(QPainter &painter);

    QLineEdit *m_valueText = nullptr;
    QColor m_color = Qt::red;
    float m_value = 0;
    bool m_percent = false;
    bool m_alfa = false;
    bool m_invertText = false;
};

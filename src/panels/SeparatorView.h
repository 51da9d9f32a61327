#pragma once

#include <QWidget>

// A separator line of a chooser list, 1 high in grey 40: at the bottom, the
// middle or the top of its bounds, shortened by the offset at each end. It
// lets the mouse through to nothing: it is no entry.
class SeparatorView : public QWidget {
    Q_OBJECT
public:
    enum Position : quint8 { kBottom = 0, kMiddle = 1, kTop = 2 };

    explicit SeparatorView(QWidget *parent = nullptr);

    quint8 position() const { return m_position; }
    void setPosition(quint8 position) { m_position = position; }
    float offset() const { return m_offset; }
    void setOffset(float offset) { m_offset = offset; }
    // The line's rectangle in the bounds.
    QRectF lineRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint8 m_position = kBottom;
    float m_offset = 0;
};

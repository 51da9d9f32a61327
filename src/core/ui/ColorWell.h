#pragma once

#include <QColor>
#include <QToolButton>

// A button showing a colour swatch; clicking it opens the colour dialog, and
// a colour chosen there becomes the well's colour.
class ColorWell : public QToolButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows the colour; emits nothing.
    void setColor(const QColor &color);

    // Opens the colour dialog on the well's colour (the dialog's title names
    // what the well is for); a new valid colour is taken and announced.
    void chooseColor();

signals:
    // The user chose a different colour.
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::black;
};

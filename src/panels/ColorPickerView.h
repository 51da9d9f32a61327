#pragma once

#include <QWidget>

// The swatch of the picker colour: over a field split black and white along
// its diagonal (so that the colour's opacity shows), the colour with its
// alpha, framed light grey. The last one made is the shared one.
class ColorPickerView : public QWidget {
    Q_OBJECT
public:
    explicit ColorPickerView(QWidget *parent = nullptr);
    ~ColorPickerView() override;

    static ColorPickerView *shared();

protected:
    void paintEvent(QPaintEvent *event) override;
};

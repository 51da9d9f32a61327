#pragma once

#include <QAbstractScrollArea>

class workView;

// The scroll view around the canvas, with rulers, the caption (project and
// label-shape names) and the design items' face buttons.
class MyScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit MyScrollView(QWidget *parent = nullptr);
    ~MyScrollView() override;

    // The canvas it scrolls.
    workView *wv() const { return m_wv; }

private:
    workView *m_wv = nullptr;
};

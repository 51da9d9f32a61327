#pragma once

#include <QWidget>

// A translucent overlay that ends every click on it, so that nothing beneath
// can be used (laid over a document shown read-only).
class StopClickView : public QWidget {
    Q_OBJECT
public:
    explicit StopClickView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

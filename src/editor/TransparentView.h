#pragma once

#include <QPointer>
#include <QWidget>

// An overlay that lets presses, drags and releases through to the view
// behind it.
class TransparentView : public QWidget {
    Q_OBJECT
public:
    explicit TransparentView(QWidget *parent = nullptr);

    QWidget *wv() const { return _wv; }
    void setWv(QWidget *view) { _wv = view; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pass(QMouseEvent *event);

    QPointer<QWidget> _wv;
};

#pragma once

#include <QLabel>

// An image view that closes the open drop-down choosers when clicked. Its
// tag marks it for the views that look for it (100: a drum container's
// background).
class ImageView : public QLabel {
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);

    QPixmap image() const { return pixmap(); }
    void setImage(const QPixmap &image) { setPixmap(image); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_tag = 0;
};

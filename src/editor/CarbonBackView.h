#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class MyImage;

// The backdrop behind the document window's steps: the backdrop image of the
// preferences, or the view's own image, drawn to cover the view; without an
// image a grey that follows the light or dark palette.
class CarbonBackView : public QWidget {
    Q_OBJECT
public:
    explicit CarbonBackView(QWidget *parent = nullptr);
    ~CarbonBackView() override;

    // The preferences' backdrop index: 0 drops the view's own image; any
    // change makes the next drawing resolve the image afresh.
    void setImageIndex(qint64 index, const std::shared_ptr<MyImage> &image);
    // An image of the view's own (index -1 afterwards).
    void setImage(const std::shared_ptr<MyImage> &image);
    qint64 imageIndex() const { return m_imageIndex; }

    // The image drawn, resolved once and kept until the index, the image or
    // the palette changes; null for the plain grey.
    QImage getBackgroundImage();
    // The palette turned light or dark: the image is resolved again.
    void onAppearanceChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void dropCache();

    std::shared_ptr<MyImage> m_ownImage;
    QImage m_image;
    bool m_cached = false;
    qint64 m_imageIndex = 0;
};

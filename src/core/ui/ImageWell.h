#pragma once

#include <QFrame>
#include <QString>

#include <memory>

class MyImage;

// A framed area showing one picture. The user puts a new one in by dropping
// an image file or image data on it, or by double-clicking it (or pressing
// Return or Space on it) and choosing a file. A picture that cannot be read
// leaves the well as it was.
class ImageWell : public QFrame {
    Q_OBJECT
public:
    explicit ImageWell(QWidget *parent = nullptr);
    ~ImageWell() override;

    std::shared_ptr<MyImage> image() const { return m_image; }
    // Shows the picture (null empties the well); emits nothing.
    void setImage(const std::shared_ptr<MyImage> &image);

    // Takes the picture of the file as if the user had put it in: true and
    // imageChanged() when it is readable, false and loadFailed() otherwise.
    bool loadFile(const QString &path);
    // Asks the user for an image file and loads it.
    void chooseFile();

signals:
    // The user put a readable picture into the well.
    void imageChanged();
    // What the user put into the well (a file name or "") cannot be read.
    void loadFailed(const QString &what);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Shows the picture as put in by the user: true and imageChanged() when
    // it is readable, false and loadFailed() otherwise.
    bool take(const std::shared_ptr<MyImage> &image, const QString &what);

private:

    std::shared_ptr<MyImage> m_image;
};

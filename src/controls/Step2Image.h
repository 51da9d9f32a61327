/*
 * Keeps an image together with an on/off flag, a size and a path; each is set on its own, so
 * setting the image updates neither the size nor the path.
 */
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

// One image with its on/off state, size and path.
class Step2Image {
public:
    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    bool on() const { return m_on; }
    void setOn(bool on) { m_on = on; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size) { m_size = size; }
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

private:
    QImage m_image;
    bool m_on = false;
    QSizeF m_size{0, 0};
    QString m_path;
};

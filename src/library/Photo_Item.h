#pragma once

#include <QString>

// One picture of a media source: its full-size path and its thumbnail's.
// Each answers the other when it is unset.
class Photo_Item {
public:
    Photo_Item() = default;
    Photo_Item(const QString &photoPath, const QString &thumbPath);

    QString photoPath() const { return m_photoPath.isEmpty() ? m_thumbPath : m_photoPath; }
    QString thumbPath() const { return m_thumbPath.isEmpty() ? m_photoPath : m_thumbPath; }
    // A null path leaves the value as it was.
    void setPhotoPath(const QString &path);
    void setThumbPath(const QString &path);
    bool isValid() const { return !m_photoPath.isEmpty() || !m_thumbPath.isEmpty(); }

private:
    QString m_photoPath;
    QString m_thumbPath;
};

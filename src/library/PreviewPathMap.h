#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The design-element previews of a package: preview name to file path. A
// library holds tens of thousands of such maps of some forty entries each,
// so they are kept small: the names are shared by every package (intern),
// the entries lie in one sorted block, and a path is kept as its folder,
// shared by the entries of that folder, and its file name when that is not
// the preview's own name.
class PreviewPathMap {
public:
    // The one shared copy of a name that occurs in many packages.
    static QString intern(const QString &name);

    QString value(const QString &name) const;
    void insert(const QString &name, const QString &path);
    void remove(const QString &name);
    void clear()
    {
        m_entries.clear();
        m_lastFolder = QString();
    }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    QMap<QString, QString> toMap() const;

private:
    struct Entry {
        QString name;
        QString folder;
        QString file; // null: the name
        QString path() const;
    };
    qsizetype lowerBound(const QString &name) const;

    QList<Entry> m_entries;
    QString m_lastFolder;
};

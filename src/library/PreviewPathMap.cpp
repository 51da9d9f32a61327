/*
 * Maps names to paths in one block sorted by name and searched by bisection. Inserting splits a
 * path into folder and file name, drops what can be rebuilt and shares the rest, and path() joins
 * the parts again, so both must agree on what a null part means.
 */
#include "PreviewPathMap.h"

#include <QSet>

#include <algorithm>

#include <mutex>

// The set is shared by all threads, hence the lock, and it only grows: a name stays in it until
// the program ends.
QString PreviewPathMap::intern(const QString &name)
{
    static std::mutex lock;
    static QSet<QString> names;
    std::lock_guard guard(lock);
    const auto found = names.constFind(name);
    if (found != names.cend())
        return *found;
    names.insert(name);
    return name;
}

QString PreviewPathMap::Entry::path() const
{
    const QString &fileName = file.isNull() ? name : file;
    return folder.isNull() ? fileName : folder + QLatin1Char('/') + fileName;
}

qsizetype PreviewPathMap::lowerBound(const QString &name) const
{
    return std::lower_bound(m_entries.cbegin(), m_entries.cend(), name,
                            [](const Entry &entry, const QString &key) { return entry.name < key; })
         - m_entries.cbegin();
}

QString PreviewPathMap::value(const QString &name) const
{
    const qsizetype at = lowerBound(name);
    return at < m_entries.size() && m_entries.at(at).name == name ? m_entries.at(at).path() : QString();
}

void PreviewPathMap::insert(const QString &name, const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // For the path "/a/b/x" under the name "x" the slash is at 4, so the folder is "/a/b" and the
    // file "x", which is stored as null below.
    Entry entry{intern(name), path.left(std::max<qsizetype>(slash, 0)), path.mid(slash + 1)};
    if (slash < 0) {
        // Without a slash the folder is null, which makes path() return the file name alone.
        entry.folder = QString();
        entry.file = path;
    }
    // The entries of a folder come one after the other: they share it.
    if (entry.folder == m_lastFolder)
        entry.folder = m_lastFolder;
    else
        m_lastFolder = entry.folder;
    entry.file = entry.file == entry.name ? QString() : intern(entry.file);
    // A known name is overwritten in place; a new one goes in at its lower bound, which keeps the
    // order the bisection relies on.
    const qsizetype at = lowerBound(name);
    if (at < m_entries.size() && m_entries.at(at).name == name)
        m_entries[at] = std::move(entry);
    else
        m_entries.insert(at, std::move(entry));
}

void PreviewPathMap::remove(const QString &name)
{
    const qsizetype at = lowerBound(name);
    if (at < m_entries.size() && m_entries.at(at).name == name)
        m_entries.remove(at);
}

QMap<QString, QString> PreviewPathMap::toMap() const
{
    QMap<QString, QString> map;
    for (const Entry &entry : m_entries)
        map.insert(entry.name, entry.path());
    return map;
}

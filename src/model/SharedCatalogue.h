#pragma once

#include <QList>

#include <functional>
#include <memory>
#include <mutex>

// A catalogue read once, on first use, under a lock, and from then on only
// read: every thread gets the same immutable list. Dropping it makes the
// next use read it again.
template <class Entry>
class SharedCatalogue {
public:
    QList<Entry> get(const std::function<QList<Entry>()> &read)
    {
        std::lock_guard lock(m_mutex);
        // Kept filled or not: a failed read is not tried again.
        if (!m_entries)
            m_entries = std::make_shared<const QList<Entry>>(read());
        return *m_entries;
    }

    void reset()
    {
        std::lock_guard lock(m_mutex);
        m_entries.reset();
    }

private:
    std::mutex m_mutex;
    std::shared_ptr<const QList<Entry>> m_entries;
};

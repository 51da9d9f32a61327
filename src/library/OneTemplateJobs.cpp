// Preview jobs on a package and the category sheet.
#include "OneTemplate.h"

#include "MainQueue.h"

namespace {
OneTemplate::CategorySheet &categorySheet()
{
    static OneTemplate::CategorySheet sheet;
    return sheet;
}

thread_local OneTemplate *t_packageAtHand = nullptr;
} // namespace

OneTemplate *OneTemplate::packageAtHand()
{
    return t_packageAtHand;
}

OneTemplate *OneTemplate::setPackageAtHand(OneTemplate *package)
{
    OneTemplate *previous = t_packageAtHand;
    t_packageAtHand = package;
    return previous;
}

bool OneTemplate::isProcessingElsewhere() const
{
    return m_isProcessing.load() && m_processingThread.load() != std::this_thread::get_id();
}

bool OneTemplate::tryStartProcessing()
{
    bool expected = false;
    if (!m_isProcessing.compare_exchange_strong(expected, true))
        return false;
    m_processingThread.store(std::this_thread::get_id());
    return true;
}

void OneTemplate::endProcessing()
{
    m_processingThread.store(std::thread::id());
    m_isProcessing.store(false);
    // A watcher counts itself before it looks at the claim, and this looks
    // at the count after clearing the claim (both in one total order): a
    // watcher not counted yet finds the claim cleared and neither waits nor
    // defers.
    if (m_watchers.load() == 0)
        return;
    QList<std::function<void()>> deferred;
    {
        std::lock_guard guard(m_processLock);
        // Requests deferred for a job that claimed the package since wait
        // for that job's end.
        if (!m_isProcessing.load()) {
            deferred.swap(m_deferred);
            m_watchers.fetch_sub(int(deferred.size()));
        }
    }
    m_processEnded.notify_all();
    for (std::function<void()> &request : deferred)
        MainQueue::dispatchAsync(std::move(request));
}

void OneTemplate::setIsProcessing(bool processing)
{
    if (processing)
        tryStartProcessing();
    else if (m_isProcessing.load())
        endProcessing();
}

bool OneTemplate::waitUntilNotProcessing()
{
    // The main thread never waits for a job: the job may itself be waiting
    // for the main thread.
    if (!isProcessingElsewhere() || MainQueue::isMainThread())
        return !isProcessingElsewhere();
    std::unique_lock lock(m_processLock);
    m_watchers.fetch_add(1);
    m_processEnded.wait(lock, [this] { return !m_isProcessing.load(); });
    m_watchers.fetch_sub(1);
    return true;
}

std::optional<QStringList> OneTemplate::deFilter() const
{
    if (!m_hasDeFilter.load(std::memory_order_acquire))
        return std::nullopt;
    std::lock_guard guard(m_previewLock);
    return m_deFilter;
}

void OneTemplate::setDeFilter(const std::optional<QStringList> &names)
{
    if (!names && !m_hasDeFilter.load(std::memory_order_acquire))
        return;
    std::lock_guard guard(m_previewLock);
    m_deFilter = names;
    m_hasDeFilter.store(names.has_value(), std::memory_order_release);
}

// ---- category sheet

int OneTemplate::showDlgCategories(QWidget *window, bool force)
{
    return showDlgCategories(window, force, QStringLiteral(""));
}

int OneTemplate::showDlgCategories(QWidget *window, bool force, const QString &defTitle)
{
    return showDlgCategoriesKey(window, force, defTitle, m_categoryKey, m_subCategoryKey);
}

int OneTemplate::showDlgCategoriesKey(QWidget *window, bool force, const QString &defTitle, const QString &catKey,
                                      const QString &subCatKey)
{
    const bool complete = m_categories && !m_categories->isEmpty() && m_titles && !m_titles->isEmpty();
    if (!force && complete)
        return 1;
    const CategorySheet &sheet = categorySheet();
    return sheet ? sheet(*this, window, force, defTitle, catKey, subCatKey) : 0;
}

void OneTemplate::setCategorySheet(CategorySheet sheet)
{
    categorySheet() = std::move(sheet);
}

// Preview jobs: on demand for one package, and background passes.
#include "TemplatesManager.h"

#include "MainQueue.h"

#include <QCoreApplication>

namespace {
constexpr double kPassPause = 0.1;
constexpr double kPooledPassPause = 1.0;
} // namespace

void TemplatesManager::setCreatePreviewTarget(PackageOperation operation)
{
    setCreatePreviewJob(operation ? PackageJob([operation](OneTemplate &package) { operation(package.filePath()); })
                                  : PackageJob());
}

void TemplatesManager::setProcessTarget(PackageOperation operation)
{
    setProcessJob(operation ? PackageJob([operation](OneTemplate &package) { operation(package.filePath()); })
                            : PackageJob());
}

void TemplatesManager::setProcessTargetFinish(FinishOperation operation)
{
    std::lock_guard guard(m_jobLock);
    m_finish = std::move(operation);
}

void TemplatesManager::setProcessTargetStart(StartOperation operation)
{
    std::lock_guard guard(m_jobLock);
    m_start = std::move(operation);
}

void TemplatesManager::setCreatePreviewJob(PackageJob job)
{
    std::lock_guard guard(m_jobLock);
    m_createPreviewJob = std::move(job);
}

void TemplatesManager::setProcessJob(PackageJob job)
{
    std::lock_guard guard(m_jobLock);
    m_processJob = std::move(job);
}

TemplatesManager::PackageJob TemplatesManager::job(const PackageJob TemplatesManager::*which) const
{
    std::lock_guard guard(m_jobLock);
    return this->*which;
}

bool TemplatesManager::runJob(OneTemplate &package, const PackageJob &job, const std::optional<QStringList> &deFilter)
{
    if (!job || !package.tryStartProcessing())
        return false;
    package.setDeFilter(deFilter);
    OneTemplate *const outer = OneTemplate::setPackageAtHand(&package);
    job(package);
    OneTemplate::setPackageAtHand(outer);
    package.setDeFilter(std::nullopt);
    // A job that wrote previews by the package's path alone leaves them
    // unrecorded here; previews recorded whole need no second look.
    if (!package.hasRecordedPreviews(std::nullopt))
        package.reloadPreviewPaths();
    package.endProcessing();
    return true;
}

bool TemplatesManager::createOnePreview(OneTemplate &package, const std::optional<QStringList> &deFilter)
{
    if (package.filePath().isEmpty())
        return false;
    return runJob(package, job(&TemplatesManager::m_createPreviewJob), deFilter);
}

bool TemplatesManager::processAction(OneTemplate &package)
{
    return runJob(package, job(&TemplatesManager::m_processJob), std::nullopt);
}

void TemplatesManager::processStart()
{
    startPass(kPassPause, false);
}

void TemplatesManager::processStartPool()
{
    startPass(kPooledPassPause, false);
}

void TemplatesManager::processStartInThread()
{
    startPass(kPassPause, true);
}

void TemplatesManager::processStartInThreadPool()
{
    startPass(kPooledPassPause, true);
}

bool TemplatesManager::startPass(double pause, bool inThread)
{
    if (!job(&TemplatesManager::m_processJob))
        return false;
    // One test-and-set: two starts never both begin a pass.
    bool expected = false;
    if (!m_isProcessing.compare_exchange_strong(expected, true))
        return false;
    // The pass walks the packages listed now, whatever the main thread
    // does to the list meanwhile.
    const Packages packages = mainList();
    pause = m_passPause.value_or(pause);
    if (inThread)
        m_pass.start([this, packages, pause] { walk(packages, pause); });
    else
        walk(packages, pause);
    return true;
}

void TemplatesManager::walk(const Packages &packages, double pause)
{
    StartOperation start;
    {
        std::lock_guard guard(m_jobLock);
        start = m_start;
    }
    if (start)
        start();
    // The job set when the pass began serves the whole pass.
    const PackageJob process = job(&TemplatesManager::m_processJob);
    for (const OneTemplate::Ptr &package : packages) {
        // A stop, also one that ends a pause, is seen here before the next
        // package.
        if (m_pass.isStopping())
            break;
        runJob(*package, process, std::nullopt);
        if (pause > 0)
            m_pass.pause(pause);
    }
    if (m_pass.isStopping()) {
        m_isProcessing.store(false);
        return;
    }
    if (!QCoreApplication::instance() || MainQueue::isMainThread()) {
        finishPass();
        return;
    }
    // The notice belongs to the main thread, where the preferences and the
    // views it touches live.
    std::weak_ptr<int> alive = m_alive;
    MainQueue::dispatchAsync([this, alive] {
        if (alive.lock())
            finishPass();
    });
}

void TemplatesManager::finishPass()
{
    processFinish();
    m_isProcessing.store(false);
}

void TemplatesManager::processFinish()
{
    FinishOperation finish;
    {
        std::lock_guard guard(m_jobLock);
        finish = m_finish;
    }
    if (finish)
        finish(this);
}

void TemplatesManager::deletePreviews()
{
    for (const OneTemplate::Ptr &package : mainList())
        package->deletePreviewImage();
    processFinish();
}

void TemplatesManager::deleteDePreviews()
{
    for (const OneTemplate::Ptr &package : mainList())
        package->deleteDePreviewImages();
    processFinish();
}

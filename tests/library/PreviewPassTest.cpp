/*
 * Checks the passes in which a library runs a job over its packages away from the main thread, and
 * the making of single previews on demand. Most tests need to look at a library while a job is
 * running, so BlockingJob holds the job at a gate until the test releases it. Notices and answers
 * meant for the main thread arrive only while the test processes events, which is why it waits
 * with processEventsUntil() and not by sleeping. The last tests go through the shared libraries of
 * GlobalFun, whose factory must be taken out again at the end.
 */
#include "Compression.h"
#include "DocPref.h"
#include "GlobalFun.h"
#include "LibraryFactory.h"
#include "LibraryFixture.h"
#include "MainQueue.h"
#include "MyImage.h"
#include "PreviewDocumentInterface.h"
#include "TemplatesManager.h"
#include "UserDefaults.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace LibraryFixture;

namespace {

// A job that stops until it is let go, recording what it was given.
class BlockingJob {
public:
    // The wait gives up the mutex, so waitEntered() and visited() can be called while a job is
    // held. Once released, later calls record their package and return at once.
    void operator()(OneTemplate &package)
    {
        std::unique_lock lock(m_lock);
        m_visited.append(package.filePath());
        // Stays true after a single call on the main thread, whatever the later calls do.
        m_onMainThread = m_onMainThread || MainQueue::isMainThread();
        ++m_entered;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }
    bool waitEntered(int count)
    {
        std::unique_lock lock(m_lock);
        // Counts arrivals from before this call too, so it does not matter who comes first. After
        // 20 seconds it answers false, and a pass that never starts fails the test instead of
        // hanging it.
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_entered >= count; });
    }
    void release()
    {
        std::lock_guard guard(m_lock);
        // Never set back, so releasing twice does no harm; TearDown() does so after tests that
        // have already released the job.
        m_released = true;
        m_changed.notify_all();
    }
    QStringList visited() const
    {
        std::lock_guard guard(m_lock);
        return m_visited;
    }
    bool ranOnMainThread() const { return m_onMainThread; }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    QStringList m_visited;
    int m_entered = 0;
    bool m_released = false;
    bool m_onMainThread = false;
};

// A library of three image packages, A, B and C, with a job whose progress the test controls.
class Passes : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = freshDataFolder();
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            addImage(resources.folder() + QStringLiteral("/Data/Images/G.fld/%1.qvximg").arg(name), name);
        library = TemplatesManager::initWithImage();
        // The counts in the tests below rest on these three packages.
        ASSERT_EQ(library->mainList().size(), 3);
    }
    // A test that ends early may leave a job at the gate. Destroying the library waits for the
    // package at hand, so the gate has to be open before that.
    void TearDown() override { job.release(); }

    static void addImage(const QString &path, const QString &title)
    {
        makePackage(path, {{QStringLiteral("doc"), pngBytes({30, 30}, Qt::red)},
                           {QStringLiteral("info.xml"),
                            xmlPlist(info({QStringLiteral("Dance")}, {}, {QStringLiteral("CDDisc")}, title))}});
    }

    // Members are destroyed in reverse order: the library goes first, while the job its pass may
    // still call and the resources it reads are alive.
    PrivateResources resources;
    QString data;
    BlockingJob job;
    TemplatesManager::Ptr library;
};

TEST_F(Passes, ASecondStartDuringAPassStartsNothingAndTheOneNoticeComesOnTheMainThread)
{
    library->setProcessJob([this](OneTemplate &package) { job(package); });
    // Atomic because the callbacks may run on another thread than the one reading the values.
    std::atomic<int> notices = 0;
    std::atomic<bool> noticeOnMainThread = false;
    std::atomic<int> starts = 0;
    library->setProcessTargetStart([&] { ++starts; });
    library->setProcessTargetFinish([&](TemplatesManagerInterface *finished) {
        EXPECT_EQ(finished, library.get());
        noticeOnMainThread = MainQueue::isMainThread();
        ++notices;
    });
    // The paths are copied before the pass starts, because the list itself grows to four during
    // it.
    const QStringList listed = [&] {
        QStringList paths;
        for (const OneTemplate::Ptr &package : library->mainList())
            paths.append(package->filePath());
        return paths;
    }();

    library->processStartInThread();
    // From here the pass is surely under way and held at its first package, so both starts below
    // meet a running pass.
    ASSERT_TRUE(job.waitEntered(1));
    EXPECT_TRUE(library->isProcessing());
    library->processStartInThread();
    library->processStartInThreadPool();
    // The main thread adds a package meanwhile and rescans.
    addImage(data + QStringLiteral("/Data/Images/Custom.fld/D.qvximg"), QStringLiteral("D"));
    library->readTemplates();
    // The library now lists four packages, yet the running pass keeps to the three it began with,
    // as the comparison with listed shows.
    ASSERT_EQ(library->mainList().size(), 4);
    job.release();

    ASSERT_TRUE(processEventsUntil([&] { return notices.load() > 0; }, 20));
    EXPECT_TRUE(noticeOnMainThread);
    EXPECT_FALSE(library->isProcessing());
    // The condition is never true, so this processes events for the full half second and gives a
    // surplus notice the chance to arrive before the count is checked.
    processEventsUntil([] { return false; }, 0.5);
    EXPECT_EQ(notices.load(), 1);
    EXPECT_EQ(starts.load(), 1);
    // Same packages in the same order, each once: the refused starts added no visits, and D was
    // not slipped in.
    EXPECT_EQ(job.visited(), listed);
    EXPECT_FALSE(job.ranOnMainThread());

    // Once the notice is in, the next pass runs.
    library->processStartInThread();
    ASSERT_TRUE(processEventsUntil([&] { return notices.load() == 2; }, 20));
    // Three visits from the first pass and four from the second, which includes D: 3 + 4 = 7. The
    // gate is still open, so the second pass does not stop.
    EXPECT_EQ(job.visited().size(), 7);
}

TEST_F(Passes, AStoppedLibraryEndsItsPassWithoutANotice)
{
    library->setProcessJob([this](OneTemplate &package) { job(package); });
    std::atomic<int> notices = 0;
    library->setProcessTargetFinish([&](TemplatesManagerInterface *) { ++notices; });
    library->processStartInThreadPool();
    ASSERT_TRUE(job.waitEntered(1));
    // The main thread is about to block in reset(), so the gate has to be opened from another
    // thread. The pause lets reset() begin while the job is still held.
    std::thread releaser([this] {
        QThread::msleep(100);
        job.release();
    });
    library.reset(); // waits for the package at hand, skips the pauses
    releaser.join();
    // A notice already queued for the main thread would be delivered here, so the zero below is
    // not just a matter of looking too early.
    processEventsUntil([] { return false; }, 0.3);
    EXPECT_EQ(notices.load(), 0);
    // Only the package that was held has been visited; the pass did not go on to the other two.
    EXPECT_EQ(job.visited().size(), 1);
}

TEST_F(Passes, EightThreadsAskingOnePackagesPreviewMakeItOnce)
{
    std::atomic<int> made = 0;
    library->setCreatePreviewJob([&](OneTemplate &package) {
        ++made;
        // Keeps the first job running long enough for the other threads to ask while it is still
        // at work.
        QThread::msleep(200);
        package.makePreviewImageFromDocPath();
    });
    const OneTemplate::Ptr package = library->mainList().first();
    std::vector<std::thread> threads;
    std::atomic<int> answered = 0;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            // An empty answer does not count, so a thread turned away because the preview is being
            // made would show as fewer than eight.
            if (const OneTemplate::Image image = package->previewImageCreate(QString()); image && image->isValid())
                ++answered;
        });
    for (std::thread &thread : threads)
        thread.join();
    // One job serves all eight threads: those that come during it get its result and start none of
    // their own.
    EXPECT_EQ(made.load(), 1);
    EXPECT_EQ(answered.load(), 8);
    EXPECT_FALSE(package->isProcessing());
}

TEST_F(Passes, TheMainThreadNeverWaitsForAJobThatWaitsForIt)
{
    const OneTemplate::Ptr package = library->mainList().first();
    // The job needs the main thread before it can end, as drawing text does.
    std::atomic<bool> jobDone = false;
    // The job stops at the gate first, then needs the main thread for dispatchSync(). If the main
    // thread waited for the job in turn, neither could go on.
    library->setCreatePreviewJob([&](OneTemplate &target) {
        job(target);
        MainQueue::dispatchSync([&] {
            target.addDEPreviewToTemplate(jp2Bytes({12, 12}, Qt::red), QStringLiteral("CDDisc"));
        });
        jobDone = true;
    });
    // Asking from a worker thread starts the job there and leaves the main thread free for the
    // questions below.
    std::thread worker([&] { package->previewImageCreate(QStringLiteral("CDDisc")); });
    ASSERT_TRUE(job.waitEntered(1));

    // While the job runs, the main thread is answered at once.
    EXPECT_FALSE(package->previewImageCreate(QStringLiteral("CDDisc")));
    // The preview is not there yet, so the list is empty; the call neither waits nor starts a
    // second job.
    EXPECT_TRUE(package->dePreviewImagesCreate(QStringList{QStringLiteral("CDDisc")}, false).isEmpty());
    // Starts at -1 because 0 is a possible answer, an empty list; any value from 0 up means the
    // callback has run.
    std::atomic<int> delivered = -1;
    package->dePreviewImagesCreate(QStringList{QStringLiteral("CDDisc")}, false,
                                   [&](const OneTemplate::Images &images) {
                                       EXPECT_TRUE(MainQueue::isMainThread());
                                       delivered = int(images.size());
                                   });
    // With the job still held, the callback must not have been called from inside the request.
    EXPECT_EQ(delivered.load(), -1);
    job.release();
    // Processing events is what lets the block in dispatchSync() run, the job end and the callback
    // arrive.
    EXPECT_TRUE(processEventsUntil([&] { return delivered.load() >= 0; }, 20));
    // Joined only after the events were processed: joining earlier would block the main thread
    // while the worker still needs it.
    worker.join();
    EXPECT_TRUE(jobDone);
    EXPECT_EQ(delivered.load(), 1);
}

// The shared libraries with a preview document whose flag says a preview
// was made before the run.
class FactoryWithRecordingDocument : public LibraryFactory {
public:
    class Document : public PreviewDocumentInterface {
    public:
        // Draws nothing and leaves madeAny alone, so once the flag is cleared it stays false
        // however many previews are asked for.
        void createPreview(const QString &) override { ++made; }
        bool wasCreateAnyPreviewInProcess() const override
        {
            // Notes the thread of the latest reading; the method is const, hence the mutable
            // field.
            readOnMainThread = MainQueue::isMainThread();
            return madeAny;
        }
        void clearCreateAnyPreviewInProcess() override { madeAny = false; }
        std::atomic<bool> madeAny = true;
        std::atomic<int> made = 0;
        mutable std::atomic<bool> readOnMainThread = false;
    };
    // Hands out the same document each time, so the test can inspect the one the libraries used.
    std::shared_ptr<PreviewDocumentInterface> makeDocElementEmpty() override { return document; }
    std::shared_ptr<Document> document = std::make_shared<Document>();
};

TEST_F(Passes, TheSharedImageLibraryRecordsACompletePassOnTheMainThread)
{
    // Both the preferences in memory and their stored copy are dropped, so a mark from an earlier
    // run cannot pass for this one's.
    DocPref::resetForTesting();
    UserDefaults::standardUserDefaults().removeObjectForKey(DocPref::kUserDefaultsKey);
    const auto factory = std::make_shared<FactoryWithRecordingDocument>();
    GlobalFun::setLibraryFactory(factory);
    const auto shared = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::imageManger());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->mainList().size(), 3);
    // Set to false first, so that a true value later can only come from the pass started below.
    DocPref::getDocPref()->setIsProcessCreateImagesPreviewDone(false);

    GlobalFun::createManagersPreview(2, false);
    EXPECT_TRUE(processEventsUntil([&] { return DocPref::getDocPref()->isProcessCreateImagesPreviewDone(); }, 20));
    // One call for each of the three packages.
    EXPECT_EQ(factory->document->made.load(), 3);
    EXPECT_TRUE(factory->document->readOnMainThread);
    // The factory is held globally and would otherwise serve the following tests as well.
    GlobalFun::setLibraryFactory(nullptr);
}

// Uses no private resources, so the libraries read the program's own.
TEST(LibraryFactory, TheAccessorsAnswerWithTheLibrariesOfTheResources)
{
    LibraryFactory::install();
    const auto templates = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::tmplManger());
    const auto images = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::imageManger());
    const auto shapes = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::shapeManger());
    ASSERT_TRUE(templates && images && shapes);
    // Each library is told by a value of its own, so two accessors mixed up would be noticed.
    EXPECT_EQ(templates->tmpl_ext(), QStringLiteral("qvxtmp"));
    EXPECT_EQ(shapes->tmpl_cat_key(), QStringLiteral("ShapeCategories"));
    EXPECT_EQ(images->tmpl_subcat_key(), QStringLiteral("BundleCategories"));
    EXPECT_FALSE(images->mainList().isEmpty());
    // Two calls give the same object: the library is shared and not built anew for each caller.
    EXPECT_EQ(GlobalFun::imageManger(), GlobalFun::imageManger());
    LibraryFactory::uninstall();
    // Without a factory the accessor answers null, so callers have to be ready for that.
    EXPECT_FALSE(GlobalFun::tmplManger());
}

} // namespace

/*
 * Covers two jobs of GlobalFun: swapping placeholder texts for short tokens and back, and making
 * the libraries and starting their preview runs. The fixture installs a factory whose libraries
 * run nothing. GlobalFun hands its callbacks to them, and a test plays out a run by calling those
 * callbacks itself. What happened is then read from the counters in the fakes and from the preview
 * flags of the shared DocPref.
 */
#include "GlobalFun.h"

#include "DocPref.h"
#include "LibraryFactoryInterface.h"
#include "PreviewDocumentInterface.h"
#include "TemplatesManagerInterface.h"
#include "UserDefaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Notes the packages it is asked to render and draws nothing. createPreview leaves madeAny alone,
// so a test decides by hand whether a run made previews, whatever packages went through.
class FakePreviewDocument : public PreviewDocumentInterface {
public:
    void createPreview(const QString &packagePath) override { packages.append(packagePath); }
    bool wasCreateAnyPreviewInProcess() const override { return madeAny; }
    void clearCreateAnyPreviewInProcess() override { madeAny = false; }

    QStringList packages;
    bool madeAny = false;
};

// Records what it is told; a run is "started" by counting it.
class FakeLibrary : public TemplatesManagerInterface {
public:
    void setCreatePreviewTarget(PackageOperation operation) override { createPreview = std::move(operation); }
    void setProcessTarget(PackageOperation operation) override { process = std::move(operation); }
    void setProcessTargetFinish(FinishOperation operation) override { finish = std::move(operation); }
    void setProcessTargetStart(StartOperation operation) override { start = std::move(operation); }
    void processStartInThread() override { ++threadRuns; }
    void processStartInThreadPool() override { ++poolRuns; }

    // The run ends, as the library would tell it.
    void endRun() { finish(this); }

    PackageOperation createPreview;
    PackageOperation process;
    FinishOperation finish;
    StartOperation start;
    int threadRuns = 0;
    int poolRuns = 0;
};

// Gives a new library on each request but the same preview document, so a test can look at the
// document that GlobalFun is using.
class FakeFactory : public LibraryFactoryInterface {
public:
    std::shared_ptr<TemplatesManagerInterface> initWithTmpl() override { return make(); }
    std::shared_ptr<TemplatesManagerInterface> initWithImage() override { return make(); }
    std::shared_ptr<TemplatesManagerInterface> initWithShape() override { return make(); }
    std::shared_ptr<PreviewDocumentInterface> makeDocElementEmpty() override
    {
        ++made;
        return document;
    }

    std::shared_ptr<TemplatesManagerInterface> make()
    {
        ++made;
        return std::make_shared<FakeLibrary>();
    }

    std::shared_ptr<FakePreviewDocument> document = std::make_shared<FakePreviewDocument>();
    // Counts libraries and documents together. It is atomic because one test asks for a library
    // from eight threads.
    std::atomic<int> made = 0;
};

// Valid because FakeFactory makes nothing but FakeLibrary objects. The pointer owns nothing and
// relies on GlobalFun to keep the library alive.
FakeLibrary *fake(const std::shared_ptr<TemplatesManagerInterface> &library)
{
    return static_cast<FakeLibrary *>(library.get());
}

class GlobalFunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DocPref::resetForTesting();
        UserDefaults::standardUserDefaults().removeObjectForKey(DocPref::kUserDefaultsKey);
        // GoogleTest builds a new fixture for each test, so the factory and its counters are new
        // too. The expected counts hold only if libraries made through an earlier factory are gone
        // by now.
        GlobalFun::setLibraryFactory(factory);
    }
    void TearDown() override
    {
        GlobalFun::setLibraryFactory(nullptr);
        DocPref::resetForTesting();
    }

    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
};

TEST_F(GlobalFunTest, PlaceholderTextBecomesItsTokenKeepingTheUsersWords)
{
    const QString fish0 = GlobalFun::getFishText(0);
    // Index 7 gives the same text as index 1, so its token is [@1@].
    const QString fish1 = GlobalFun::getFishText(7);
    ASSERT_TRUE(fish0.startsWith(QStringLiteral("It is a long established")));
    ASSERT_TRUE(fish1.startsWith(QStringLiteral("Suspendisse ut neque dolor.")));

    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {fish0, QStringLiteral("[@0@]")},
        {fish1, QStringLiteral("[@1@]")},
        {fish1 + QStringLiteral("\nMy own words."), QStringLiteral("[@1@]\nMy own words.")},
        // The opening words followed by the user's own: stored as written.
        {QStringLiteral("Suspendisse ut neque dolor. My liner notes."),
         QStringLiteral("Suspendisse ut neque dolor. My liner notes.")},
        {fish0.left(40), fish0.left(40)},
        {QStringLiteral("Track list"), QStringLiteral("Track list")},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.left(60).toStdString());
        // The token replaces a complete placeholder at the start and leaves what follows as it is.
        // The first 40 characters of a placeholder, or its opening words followed by other text,
        // are not enough and are stored unchanged.
        const QString stored = GlobalFun::fishTextToMacroString(c.text);
        EXPECT_EQ(stored, c.stored);
        // Maximum length 0 means no cut, so what was stored has to turn back into exactly the text
        // the user had.
        EXPECT_EQ(GlobalFun::macroToFishTextString(stored, 0), c.text);
    }
}

// The maximum applies to the placeholder and not to the user's words: with 5, "[@1@] and more"
// becomes five characters of the text followed by all of " and more". Zero, a negative number or
// more than the text's length leaves the text whole. An unknown number, an unclosed token or a
// token further along the string is left as it stands.
TEST_F(GlobalFunTest, TokenBecomesThePlaceholderTextCutToTheMaximumLength)
{
    const QString fish0 = GlobalFun::getFishText(0);
    const QString fish1 = GlobalFun::getFishText(1);
    const struct {
        QString stored;
        qint64 maxlen;
        QString text;
    } cases[] = {
        {QStringLiteral("[@0@]"), 10, fish0.left(10)},
        {QStringLiteral("[@0@]"), 0, fish0},
        {QStringLiteral("[@0@]"), -3, fish0},
        {QStringLiteral("[@0@]"), fish0.size() + 1, fish0},
        {QStringLiteral("[@1@] and more"), 5, fish1.left(5) + QStringLiteral(" and more")},
        {QStringLiteral("[@2@]"), 0, QStringLiteral("[@2@]")},
        {QStringLiteral("[@0"), 0, QStringLiteral("[@0")},
        {QStringLiteral("Side A [@0@]"), 0, QStringLiteral("Side A [@0@]")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " " + std::to_string(c.maxlen));
        EXPECT_EQ(GlobalFun::macroToFishTextString(c.stored, c.maxlen), c.text);
    }
}

TEST_F(GlobalFunTest, WithoutAFactoryNothingIsMadeOrStarted)
{
    GlobalFun::setLibraryFactory(nullptr);
    EXPECT_FALSE(GlobalFun::tmplDocElement());
    EXPECT_FALSE(GlobalFun::tmplManger());
    EXPECT_FALSE(GlobalFun::imageManger());
    EXPECT_FALSE(GlobalFun::shapeManger());
    // Neither call may fail for want of a library, even with all three selected and the run
    // forced. The flag must stay false, since no run took place.
    GlobalFun::createManagersPreview(7, true);
    GlobalFun::endProcessCreateImagesPreview();
    EXPECT_FALSE(DocPref::getDocPref()->isProcessCreateImagesPreviewDone());
}

TEST_F(GlobalFunTest, LibrariesAreMadeOnceAndRenderWithThePreviewDocument)
{
    std::vector<std::thread> threads;
    // Given its full size before the threads start, so that each writes to its own element and the
    // vector does not move under them.
    std::vector<std::shared_ptr<TemplatesManagerInterface>> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = GlobalFun::imageManger(); });
    for (auto &thread : threads)
        thread.join();
    for (const auto &library : seen)
        EXPECT_EQ(library, seen.front());
    // Comparing the pointers is not enough: a thread that lost the race could have made a second
    // library and thrown it away. The count would show it.
    EXPECT_EQ(factory->made, 2); // the image library and the preview document

    // The rendering callback is already in place when the library is handed out, and it leads to
    // the one preview document.
    ASSERT_TRUE(fake(seen.front())->createPreview);
    fake(seen.front())->createPreview(QStringLiteral("/lib/a.qvximg"));
    EXPECT_EQ(factory->document->packages, QStringList{QStringLiteral("/lib/a.qvximg")});
}

TEST_F(GlobalFunTest, PreviewRunsStartUntilARunMakesNoPreview)
{
    // The first argument selects libraries by bit, so 0 selects none and makes nothing, even when
    // forced.
    GlobalFun::createManagersPreview(0, true);
    EXPECT_EQ(factory->made, 0);

    // 7 selects all three. The templates go to the thread pool, while images and shapes are each
    // started with processStartInThread.
    GlobalFun::createManagersPreview(7, false);
    const auto templates = fake(GlobalFun::tmplManger());
    const auto images = fake(GlobalFun::imageManger());
    const auto shapes = fake(GlobalFun::shapeManger());
    EXPECT_EQ(templates->poolRuns, 1);
    EXPECT_EQ(templates->threadRuns, 0);
    EXPECT_EQ(images->threadRuns, 1);
    EXPECT_EQ(shapes->threadRuns, 1);
    ASSERT_TRUE(images->process && images->finish);
    images->process(QStringLiteral("/lib/b.qvximg"));
    EXPECT_EQ(factory->document->packages.size(), 1);

    // A run that made previews leaves the library to run again.
    factory->document->madeAny = true;
    images->endRun();
    EXPECT_FALSE(DocPref::getDocPref()->isProcessCreateImagesPreviewDone());
    GlobalFun::createManagersPreview(2, false);
    EXPECT_EQ(images->threadRuns, 2);

    // A run that made none records the library as complete.
    factory->document->madeAny = false;
    images->endRun();
    EXPECT_TRUE(DocPref::getDocPref()->isProcessCreateImagesPreviewDone());
    EXPECT_FALSE(DocPref::getDocPref()->isProcessCreateShapesPreviewDone());
    // Now the library is recorded as complete, so the unforced call is skipped and the count stays
    // at 2. Forcing it starts the third run in spite of the flag. The other two libraries are not
    // selected and keep their single run.
    GlobalFun::createManagersPreview(2, false);
    EXPECT_EQ(images->threadRuns, 2);
    GlobalFun::createManagersPreview(2, true);
    EXPECT_EQ(images->threadRuns, 3);
    EXPECT_EQ(templates->poolRuns, 1);
    EXPECT_EQ(shapes->threadRuns, 1);
}

TEST_F(GlobalFunTest, EachPreviewRunStartsWithoutThePreviewsOfEarlierRuns)
{
    GlobalFun::createManagersPreview(2, true);
    const auto images = fake(GlobalFun::imageManger());
    ASSERT_TRUE(images->start);
    factory->document->madeAny = true; // a preview made on demand before the run
    // The start callback clears the mark left by the earlier preview. Without that, endRun would
    // credit it to this run and the library would not be recorded as complete.
    images->start();
    images->endRun();
    EXPECT_TRUE(DocPref::getDocPref()->isProcessCreateImagesPreviewDone());
}

} // namespace

/*
 * Checks when autosave writes a document, where it writes to and what is offered back after a
 * crash, without waiting for real time. A hand-run clock replaces the timers that documents ask
 * for, so a test starts a countdown through the document, fires it and looks at the document or
 * the disk. The clock has to be in place before a document starts its countdown, which the fixture
 * ensures by holding it as a member.
 */
#include "DocumentFixture.h"

#include "AutosaveTimer.h"
#include "DocPref.h"
#include "DocumentController.h"
#include "PreferenceDlg.h"

#include <QTimer>

namespace {

// A clock the test runs by hand: it remembers the countdowns started and
// fires the running one on request.
struct ManualClock {
    struct Timer : AutosaveTimer {
        explicit Timer(ManualClock *clock) : clock(clock) {}
        // A timer that goes away while running clears the clock's pointer to it, so the clock
        // never fires a destroyed one.
        ~Timer() override { stop(); }
        void start(double s, std::function<void()> a) override
        {
            seconds = s;
            action = std::move(a);
            clock->started.append(s);
            // The clock follows one countdown at a time: the one started last takes the place of
            // any other.
            clock->running = this;
        }
        void stop() override
        {
            // Stopping a timer that has already been replaced must not clear the newer one.
            if (clock->running == this)
                clock->running = nullptr;
        }
        bool isActive() const override { return clock->running == this; }
        ManualClock *clock;
        double seconds = 0;
        std::function<void()> action;
    };

    ManualClock()
    {
        // From here on, each timer made through the factory reports to this clock.
        AutosaveTimer::setFactory([this] { return std::make_unique<Timer>(this); });
    }
    // The factory holds a pointer to this clock, so it is taken out before the clock goes.
    ~ManualClock() { AutosaveTimer::setFactory({}); }
    // Fires the running countdown; false when none runs.
    bool fire()
    {
        if (!running)
            return false;
        // The action is copied before the call: it may start the same timer again, which would
        // overwrite the function while it is still running.
        const auto action = running->action;
        action();
        return true;
    }

    Timer *running = nullptr;
    QList<double> started;
};

class DocumentAutosave : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        DocPref::getDocPref()->setAutoSaveTime(600);
    }
    void TearDown() override
    {
        // The preferences are shared by the whole program; 0 turns autosave off again for the
        // tests that follow.
        DocPref::getDocPref()->setAutoSaveTime(0);
        DocumentTest::TearDown();
    }

    // A saved document in the editor step with a change not yet saved.
    std::unique_ptr<Document> changedDocument(qint64 step)
    {
        auto document = std::make_unique<Document>();
        fill(*document);
        // Saving comes before the change is marked: the document then has a file for autosave to
        // write to, and the mark is not cleared by this save.
        EXPECT_TRUE(document->saveToURL(path(QStringLiteral("Auto.qvxdvd")), nullptr));
        document->setStep(step);
        document->curDocElement()->setDirty(true);
        return document;
    }

    ManualClock clock;
};

TEST_F(DocumentAutosave, SavesOnlyAChangedDocumentInTheEditorWhilePreferencesAreClosed)
{
    const struct {
        const char *name;
        qint64 step;
        bool dirty;
        bool saves;
    } cases[] = {
        {"changed, editor", Document::kStepEditor, true, true},
        {"changed, templates", Document::kStepTemplates, true, false},
        {"changed, print", Document::kStepPrint, true, false},
        {"unchanged, editor", Document::kStepEditor, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto document = changedDocument(c.step);
        document->curDocElement()->setDirty(c.dirty);
        document->applyDocPref();
        ASSERT_TRUE(clock.running);
        // At the chosen interval, not a fixed short one.
        EXPECT_EQ(clock.running->seconds, 600);
        ASSERT_TRUE(clock.fire());
        // A changed document in the editor ends up clean; the changed ones in the other steps stay
        // changed, and the unchanged one has nothing to lose.
        EXPECT_EQ(document->curDocElement()->isDirty(), c.dirty && !c.saves);
        // The countdown starts again.
        EXPECT_TRUE(clock.running);
    }

    // While the preferences are open nothing is saved.
    auto document = changedDocument(Document::kStepEditor);
    document->applyDocPref();
    bool fired = false;
    // The dialog keeps control until it is closed, so the countdown is fired from a call queued
    // beforehand, which runs in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        if (PreferenceDlg::isOpened())
            fired = clock.fire();
        // Without this the dialog would stay open and the test would not go on.
        if (PreferenceDlg *panel = PreferenceDlg::shared())
            panel->close();
    });
    PreferenceDlg::showDialog();
    ASSERT_TRUE(fired);
    EXPECT_TRUE(document->curDocElement()->isDirty());
}

TEST_F(DocumentAutosave, SavesTheChangesIntoThePackage)
{
    auto document = changedDocument(Document::kStepEditor);
    DocElement *content = document->curDocElement();
    // The filled document has two design items; one is removed, so the package must read back with
    // one.
    content->removeDesignItem(content->getDesignItemByIndex(0));
    document->applyDocPref();
    ASSERT_TRUE(clock.fire());
    Document reopened;
    ASSERT_TRUE(reopened.readDocumentAt(document->fileName(), nullptr));
    EXPECT_EQ(reopened.curDocElement()->getDesignItems().size(), 1);
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST_F(DocumentAutosave, AnIntervalChangeReachesTheRunningCountdownAndZeroEndsIt)
{
    DocumentController controller;
    auto *document = controller.newDocument();
    document->applyDocPref();
    ASSERT_TRUE(clock.running);
    EXPECT_EQ(clock.running->seconds, 600);

    // The preferences panel pauses autosave while open and resumes it with
    // the interval chosen meanwhile.
    controller.pauseAutosave();
    EXPECT_FALSE(clock.running);
    // While autosave is paused, asking for a countdown starts none.
    document->startAvtoSave();
    EXPECT_FALSE(clock.running);
    DocPref::getDocPref()->setAutoSaveTime(30);
    controller.resumeAutosave();
    ASSERT_TRUE(clock.running);
    EXPECT_EQ(clock.running->seconds, 30);

    DocPref::getDocPref()->setAutoSaveTime(0);
    // Firing does not clear the running countdown by itself, so a null pointer afterwards means
    // the document ended it on finding the interval at 0.
    ASSERT_TRUE(clock.fire());
    EXPECT_FALSE(clock.running);
}

TEST_F(DocumentAutosave, ClosingStopsTheCountdown)
{
    auto document = changedDocument(Document::kStepEditor);
    document->applyDocPref();
    ASSERT_TRUE(clock.running);
    document->close();
    EXPECT_FALSE(clock.running);
    EXPECT_EQ(document->avtoSaveTimer(), nullptr);
    // A closed document has given up its timer, and a late request does not bring it back.
    document->startAvtoSave();
    EXPECT_FALSE(clock.running);
}

TEST_F(DocumentAutosave, AnUntitledDocumentIsKeptAndOfferedBackAfterACrash)
{
    QString kept;
    {
        DocumentController crashed;
        Document *document = crashed.newDocument();
        fill(*document);
        document->setStep(Document::kStepEditor);
        document->curDocElement()->setDirty(true);
        document->applyDocPref();
        ASSERT_TRUE(clock.fire());
        kept = document->recoveryPath();
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_TRUE(kept.startsWith(Document::recoveryFolder()));
        // Autosave keeps the document in the recovery folder without giving it a file name, so it
        // still counts as untitled.
        EXPECT_TRUE(document->fileName().isEmpty());
        // The run ends without closing its documents.
    }
    ASSERT_TRUE(QFileInfo(kept).isDir());

    DocumentController next;
    // Answer 1 accepts the offer.
    prompts.answer = 1;
    EXPECT_EQ(next.offerRecovery(), 1);
    ASSERT_EQ(next.documents().size(), 1);
    Document *recovered = next.documents().first();
    EXPECT_TRUE(recovered->fileName().isEmpty());
    // The recovered document is marked as changed, since the user has not yet saved it anywhere.
    EXPECT_TRUE(recovered->isDocumentEdited());
    EXPECT_EQ(recovered->curDocElement()->getDesignItems().size(), 2);

    // Saved by the user, it is no longer kept for recovery.
    prompts.savePath = path(QStringLiteral("Recovered"));
    ASSERT_TRUE(recovered->saveDocument());
    // The name was given without an ending; the save adds it.
    EXPECT_EQ(recovered->fileName(), path(QStringLiteral("Recovered.qvxdvd")));
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_EQ(DocumentController().offerRecovery(), 0);
}

} // namespace

namespace {

// Another running copy of the program finds the kept packages of this one:
// they are not left behind by a crash, so it neither offers nor deletes them.
TEST_F(DocumentAutosave, KeptPackagesOfARunningCopyAreLeftAlone)
{
    // This controller lives to the end of the test, so its document is still open while the others
    // look for packages.
    DocumentController running;
    Document *document = running.newDocument();
    fill(*document);
    document->setStep(Document::kStepEditor);
    document->curDocElement()->setDirty(true);
    document->applyDocPref();
    ASSERT_TRUE(clock.fire());
    const QString kept = document->recoveryPath();
    ASSERT_TRUE(QFileInfo(kept).isDir());

    // Whichever answer is prepared, no question may be asked, so neither can lead to an offer or a
    // deletion.
    for (const int answer : {2, 1}) {
        prompts.answer = answer;
        prompts.alerts.clear();
        DocumentController another;
        EXPECT_EQ(another.offerRecovery(), 0);
        EXPECT_TRUE(prompts.alerts.isEmpty());
        EXPECT_TRUE(QFileInfo(kept).isDir());
    }
}

} // namespace

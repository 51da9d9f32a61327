/*
 * Drives a document's window through its three steps and checks what each switch shows, keeps and
 * clears. The tests switch by changeStepTo or by clicking the step buttons, then compare the view
 * standing in the layout's placeView, the checked button, the undo manager and the frame
 * selection. Others resize the window and check the geometry of the step that is shown. Layout and
 * button states follow from events, so the tests call processEvents after a change before they
 * look.
 */
#include "DocumentFixture.h"

#include "AlertSheetInterface.h"
#include "DocumentController.h"
#include "DocumentLayout.h"
#include "ModalAlertInterface.h"
#include "MyScrollView.h"
#include "MyWindow.h"
#include "StepButton.h"
#include "StepPlaceView.h"
#include "StepView.h"
#include "UndoManager.h"
#include "workView.h"

#include <QApplication>

namespace {

// Gives the tests a shown window with content, the one step view in place, and an edit whose
// survival can be checked.
class DocumentSteps : public DocumentTest {
protected:
    // A new document's window made initialised (a disc with a frame, a
    // cover with a frame), shown at 1300 x 800.
    Document *openInitialised(DocumentController &controller)
    {
        Document *document = controller.newDocument();
        DocElement *content = document->curDocElement();
        content->initDocElement(QString());
        fill(*document);
        MyWindow *window = document->documentWindow();
        // The window comes with a minimum size, which could otherwise hold the resize to a larger
        // one.
        window->setMinimumSize(0, 0);
        window->resize(1300, 800);
        window->show();
        QApplication::processEvents();
        return document;
    }

    // Null when the place holds no view or more than one, so comparing the result with a step's
    // view also proves that the previous view was taken out.
    static QWidget *shownStep(const Document &document)
    {
        const QList<QWidget *> views = document.windowLayout()->placeView->subviews();
        return views.size() == 1 ? views.first() : nullptr;
    }

    // Something to undo, and a selected frame on the cover.
    static void editSomething(Document &document)
    {
        DesignItem *item = document.curDocElement()->curDesignItem();
        item->addSelectedFrames(item->getLayersFrames(true));
        // With grouping by event off, the step can be undone as soon as it is registered, as the
        // check below demands. Its action is empty because only its presence matters.
        UndoManager *undo = document.undoManager();
        undo->setGroupsByEvent(false);
        undo->registerUndoWithTarget(&document, [] {});
        // Without something to undo and something selected, a later check that they were cleared
        // would pass for nothing.
        ASSERT_TRUE(undo->canUndo());
        ASSERT_FALSE(item->getSelectedFrames().isEmpty());
    }
};

TEST_F(DocumentSteps, EachSwitchShowsItsViewAndClearsWhatItShould)
{
    // One switch, and whether the undo step and the selection made before it are still there
    // afterwards. The six cases are all the ordered pairs of the three steps.
    struct Case {
        qint64 from, to;
        bool undoKept, selectionKept;
    };
    // Undo goes only between Step 2 and Step 3; the selection only on
    // entering Step 3.
    const Case cases[] = {
        {2, 3, false, false}, {3, 2, false, true}, {2, 1, true, true},
        {1, 2, true, true},   {1, 3, true, false}, {3, 1, true, true},
    };
    DocumentController controller;
    Document *document = openInitialised(controller);
    const DocumentLayout *layout = document->windowLayout();
    // The null in front lets a step's number serve directly as its index.
    QWidget *views[] = {nullptr, layout->step1View, layout->step2View, layout->step3View};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.from).arg(c.to).toStdString());
        // Usually the case before has already ended in this step and the call does nothing. Only
        // the first case (1 to 2) and the fifth (2 to 1) really switch here.
        document->changeStepTo(c.from);
        ASSERT_EQ(document->step(), c.from);
        // Made after the switch above, which could itself clear the undo step or the selection.
        editSomething(*document);
        MyWindow *window = document->documentWindow();
        // One spin is started by hand: leaving Step 1 must bring the count to 0, leaving another
        // step must leave it at 1.
        window->startSpin();
        document->changeStepTo(c.to);
        EXPECT_EQ(document->step(), c.to);
        // Leaving Step 1 ends the busy indicator of its template list.
        EXPECT_EQ(window->spinCount(), c.from == 1 ? 0 : 1);
        // Brings the count back to zero, so that the next case starts level.
        while (window->spinCount() > 0)
            window->stopSpin();
        EXPECT_EQ(shownStep(*document), views[c.to]);
        EXPECT_EQ(views[c.to]->geometry(), layout->placeView->rect());
        EXPECT_TRUE(views[c.to]->isVisible());
        EXPECT_EQ(document->undoManager()->canUndo(), c.undoKept);
        EXPECT_EQ(!document->curDocElement()->curDesignItem()->getSelectedFrames().isEmpty(), c.selectionKept);
        // Checks all three buttons, so exactly the one of the new step may be lit.
        for (qint64 step = 1; step <= 3; ++step)
            EXPECT_EQ(static_cast<QAbstractButton *>(
                          step == 1 ? layout->step1Button : step == 2 ? layout->step2Button : layout->step3Button)
                          ->isChecked(),
                      step == c.to);
    }
}

TEST_F(DocumentSteps, TheCurrentStepAgainOrAnUnknownStepChangesNothing)
{
    DocumentController controller;
    Document *document = openInitialised(controller);
    document->changeStepTo(2);
    editSomething(*document);
    QWidget *shown = shownStep(*document);

    // The current step, the numbers just outside 1 to 3, and a negative one.
    for (const qint64 step : {qint64(2), qint64(0), qint64(4), qint64(-1)}) {
        document->changeStepTo(step);
        EXPECT_EQ(document->step(), 2);
        EXPECT_EQ(shownStep(*document), shown);
        EXPECT_TRUE(document->undoManager()->canUndo());
        EXPECT_FALSE(document->curDocElement()->curDesignItem()->getSelectedFrames().isEmpty());
    }
    // Pressing the lit button is the same: nothing changes.
    document->windowLayout()->step2Button->click();
    EXPECT_TRUE(document->undoManager()->canUndo());
    // A click would by itself switch a checkable button off, so the lit state has to be held or
    // restored.
    EXPECT_TRUE(document->windowLayout()->step2Button->isChecked());
}

TEST_F(DocumentSteps, ButtonsSwitchStepsAndAreEnabledByTheContent)
{
    DocumentController controller;
    Document *fresh = controller.newDocument();
    const DocumentLayout *layout = fresh->windowLayout();
    // A new document starts in Step 1; with no template chosen and nothing
    // made yet, the editor and print steps are not offered.
    EXPECT_EQ(fresh->step(), Document::kStepTemplates);
    EXPECT_EQ(shownStep(*fresh), layout->step1View);
    EXPECT_TRUE(layout->step1Button->isChecked());
    EXPECT_FALSE(layout->step2Button->isEnabled());
    EXPECT_FALSE(layout->step3Button->isEnabled());
    EXPECT_TRUE(fresh->step1Init());

    Document *document = openInitialised(controller);
    EXPECT_EQ(document->step(), Document::kStepTemplates);
    layout = document->windowLayout();
    // The window's next update follows the initialised content.
    document->documentWindow()->update();
    // The buttons are enabled by the window's update, not by the change of content, so that update
    // must have run before they are checked.
    QApplication::processEvents();
    EXPECT_TRUE(layout->step2Button->isEnabled());
    EXPECT_TRUE(layout->step3Button->isEnabled());
    layout->step3Button->click();
    EXPECT_EQ(document->step(), Document::kStepPrint);
    EXPECT_TRUE(layout->step3Button->isChecked());
    EXPECT_FALSE(layout->step1Button->isChecked());
    layout->step2Button->click();
    EXPECT_EQ(document->step(), Document::kStepEditor);
    // The canvas is wired to the content and the document.
    EXPECT_EQ(layout->scrollView->wv()->docElement(), document->curDocElement());
    EXPECT_EQ(layout->scrollView->wv()->controller(), document);
    EXPECT_EQ(layout->step1Button->toolTip(), QStringLiteral("Step 1: Templates"));
}

TEST_F(DocumentSteps, Step1LayoutFollowsTheWindowHeightAndNeverGoesNegative)
{
    DocumentController controller;
    Document *document = controller.newDocument();
    const DocumentLayout *layout = document->windowLayout();
    MyWindow *window = document->documentWindow();
    window->setMinimumSize(0, 0);
    struct Case {
        int height;
        int previewHeight, listY, listHeight;
    };
    // The numbers fit one rule for a window h high: the preview is (h - 92) / 2 - 40, held between
    // 0 and 300, and the list takes h - 132 less the preview, at least 0. For 600 that is 254 - 40
    // = 214 and 468 - 214 = 254; for 800 the preview would be 314, is cut to 300, and leaves 368.
    const Case cases[] = {
        // The preview on top, at most 300 high; the cards below it.
        {800, 300, 10 + 300 + 20, 368},
        {600, 214, 10 + 214 + 20, 254},
        // Low windows: the list and the preview shrink to nothing, never
        // below.
        {172, 0, 30, 40},
        {92, 0, 30, 0},
        {60, 0, 30, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        window->resize(1300, c.height);
        QApplication::processEvents();
        const QRect list = layout->templateListWell->geometry();
        const QRect preview = layout->templatePreviewWell->geometry();
        EXPECT_EQ(preview.y(), DocumentLayout::kStep1Top);
        EXPECT_EQ(preview.height(), c.previewHeight);
        EXPECT_EQ(list.y(), c.listY);
        EXPECT_EQ(list.height(), c.listHeight);
        EXPECT_EQ(list.width(), layout->step1View->width() - 2 * DocumentLayout::kStep1Margin);
        EXPECT_EQ(preview.width(), list.width());
    }
}

TEST_F(DocumentSteps, ResizingOrFullScreenRelaysTheCurrentStepOnly)
{
    DocumentController controller;
    Document *document = openInitialised(controller);
    const DocumentLayout *layout = document->windowLayout();
    MyWindow *window = document->documentWindow();
    // Taken at 800 high while Step 1 is shown, to compare with after a resize in Step 2.
    const QRect step1Wells = layout->templateListWell->geometry();
    document->changeStepTo(Document::kStepEditor);
    window->resize(1300, 600);
    QApplication::processEvents();
    // Step 1 is not shown: its wells keep their layout.
    EXPECT_EQ(layout->templateListWell->geometry(), step1Wells);
    EXPECT_EQ(layout->step2View->geometry(), layout->placeView->rect());
    document->changeStepTo(Document::kStepTemplates);
    // Coming back lays Step 1 out for the height set meanwhile: (600 - 92) / 2 = 254.
    EXPECT_EQ(layout->templateListWell->height(), (600 - 92) / 2);

    window->showFullScreen();
    QApplication::processEvents();
    // The full screen's height depends on the machine, so the expected value is worked out from
    // the window's actual height and preview.
    EXPECT_EQ(layout->templateListWell->height(),
              window->height() - 112 - layout->templatePreviewWell->height() - 20);
    window->showNormal();
}

TEST_F(DocumentSteps, TheWindowInstallsTheAlertsTheModelShows)
{
    DocumentController controller;
    controller.newDocument();
    EXPECT_TRUE(ModalAlertInterface::installed());
    EXPECT_TRUE(AlertSheetInterface::installed());
}

} // namespace

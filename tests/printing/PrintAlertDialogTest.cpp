/*
 * Opens two modal alerts of the disc printing path and checks which window they belong to, what
 * they return and what they store. Each test hands whenShown a callback before the call that opens
 * the alert. The callback inspects the open alert and presses a button, and the value that call
 * then returns is compared with the press. The alerts are shared objects and the notice's
 * preference is global, so each test sets up the state it relies on before its first round.
 */
#include <QCheckBox>
#include "DiscPrintingPrompts.h"
#include "DocPref.h"
#include "EpsonPrinting.h"
#include "PrintAlertDialog.h"
#include "QarAlert.h"
#include "TestSupport.h"

#include "../core_ui/ModalDriver.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Takes the window's picture in both palettes.
void keepBothPalettes(QWidget *window, const QString &name)
{
    // The palette belongs to the whole application, so it is saved here and put back after the
    // loop; otherwise later tests would draw in the dark one.
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        QApplication::processEvents();
        const QImage picture = window->grab().toImage();
        EXPECT_LE(picture.width(), 1366);
        EXPECT_LE(picture.height(), 768);
        TestSupport::keepPicture(picture, QStringLiteral("%1-%2.png").arg(name, dark ? "dark" : "light"));
    }
    QApplication::setPalette(light);
}

} // namespace

// The notice tells its box's state and keeps the preference: ticked, it is
// not to be shown again.
TEST(PrintAlertDialog, TheBoxDecidesWhetherTheNoticeShowsAgain)
{
    ModalGuard guard;
    DocPref::getDocPref()->setShowCDDirectPrintAlert(true);
    QWidget window;
    window.resize(700, 500);
    window.show();
    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick ? "ticked" : "left clear");
        // Filled in by the callback while the dialog is open. If the callback never ran it would
        // stay null and the comparison with the window below would fail.
        QWidget *parentSeen = nullptr;
        whenShown([&] {
            PrintAlertDialog *dialog = PrintAlertDialog::shared();
            ASSERT_TRUE(dialog && dialog->isVisible());
            parentSeen = dialog->parentWidget();
            EXPECT_FALSE(dialog->dontShowBox()->isChecked());
            if (tick)
                keepBothPalettes(dialog, QStringLiteral("disc-notice"));
            dialog->dontShowBox()->setChecked(tick);
            dialog->findChild<QPushButton *>(QStringLiteral("ok"))->click();
        });
        // With the box left clear the call returns 0 and the preference stays true; with the box
        // ticked it returns 1 and the preference turns false.
        EXPECT_EQ(PrintAlertDialog::showDialog(&window), tick ? 1 : 0);
        EXPECT_EQ(parentSeen, &window);
        EXPECT_EQ(DocPref::getDocPref()->showCDDirectPrintAlert(), !tick);
    }
    // The ticked round leaves the preference false, so it is switched on again for whatever runs
    // next.
    DocPref::getDocPref()->setShowCDDirectPrintAlert(true);
}

// The program's own alert that offers paper: a sheet on the printing
// document's window with "OK" and "Cancel".
TEST(DiscPrintingPrompts, TheAlertThatOffersPaperIsASheetOnTheDocumentWindow)
{
    ModalGuard guard;
    DiscPrintingPrompts::reset();
    // A second shown window, so that the parent check below can tell the window passed to
    // offerPaper from another one that happens to be open.
    QWidget first;
    first.show();
    QWidget window;
    window.resize(700, 500);
    window.show();
    for (const int press : {1, 2}) {
        whenShown([&] {
            QarAlert *alert = QarAlert::shared();
            ASSERT_TRUE(alert && alert->isVisible());
            EXPECT_EQ(alert->parentWidget(), &window);
            EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
            EXPECT_EQ(alert->button(1)->text(), "OK");
            EXPECT_EQ(alert->button(2)->text(), "Cancel");
            if (press == 1)
                keepBothPalettes(alert, QStringLiteral("disc-offer-paper"));
            alert->button(press)->click();
        });
        // The return value is the number of the pressed button: 1 for "OK", 2 for "Cancel".
        EXPECT_EQ(DiscPrintingPrompts::current().offerPaper(&window, EpsonPrinting::kMayNotSupportCheck,
                                                            EpsonPrinting::kContinueOnPaper),
                  press);
    }
}

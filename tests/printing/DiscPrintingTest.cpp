#include "DiscPrintingFixture.h"

#include "MySpinView.h"
#include "MyWindow.h"

#include <QComboBox>
#include <QFile>

namespace {

using Outcome = DirectToDiscPrinting::Outcome;

// "テスト" in Shift-JIS.
const char kShiftJisName[] = "\x83\x65\x83\x58\x83\x67";

} // namespace

TEST_F(DiscPrintingFixture, PrintsOnTheDiscThroughTheChosenPrinter)
{
    MyWindow window;
    EXPECT_EQ(run(&window), Outcome::OnDisc);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(QFile::exists(pdfPath));
    EXPECT_EQ(paperPrints, 0);
    const PicStubState &state = stub.state();
    EXPECT_EQ(state.calls[kPrinterSpecifies], 1);
    EXPECT_EQ(state.calls[kSelectPreset], 1);
    EXPECT_EQ(state.calls[kSetToDriver], 2); // in the checks and again to print
    EXPECT_EQ(state.calls[kGetPrintingInfo], 1);
    // The printer chosen in the print options, not the system default.
    EXPECT_STREQ(state.lastPrinterId, "EPSON_XP_970");
    // The library is let go at the end of the command.
    EXPECT_EQ(state.calls[kDisposeInstance], 1);
    // Zero means that showing and hiding the spinner balanced over the command.
    EXPECT_EQ(window.spinCount(), 0);
    EXPECT_TRUE(request.info().isEmpty());
}

TEST_F(DiscPrintingFixture, ShowsItsNoticeOnTheSpinnerWhileTheLibraryIsPrepared)
{
    MyWindow window;
    QString shown;
    // Replaces the fixture's hook to read the caption at the moment the dialog would open.
    // Returning false cancels the print, yet run() below still gives OnDisc, since a cancelled
    // dialog does not count as a failure.
    DiscPrintingPrompts::current().printDialog = [&](QPrinter *, QWidget *) {
        shown = window.spinIndicator()->caption();
        return false;
    };
    // run() sets the window only when it starts, so showing the spinner by hand needs it set here
    // first.
    request.window = &window;
    request.showSpinView();
    request.setInfo(EpsonPrinting::kInitializing);
    EXPECT_EQ(window.spinIndicator()->caption(), "Initializing Direct to Disc printing...");
    window.resize(700, 420);
    // The ticks are given by hand, so the picture does not depend on a timer firing in time.
    for (int tick = 0; tick < MySpinView::kStartTickDelay; ++tick)
        window.spinIndicator()->onTick();
    TestSupport::keepPicture(window.grab().toImage(), QStringLiteral("disc-initializing.png"));
    // Balances the showing above; without it the count at the end would not be back at zero.
    request.hideSpinView();
    EXPECT_EQ(run(&window), Outcome::OnDisc);
    // Hidden before the print dialog.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(window.spinCount(), 0);
}

// Every failure of the road ends in the alert that offers paper, on the
// printing document's window, with the message of its kind.
TEST_F(DiscPrintingFixture, FailuresOfferPaperWithTheirMessage)
{
    // 4294967301, which cut to 32 bits would be 5. The message expected below therefore proves
    // that the code keeps its 64 bits all the way to the alert.
    const qint64 large = (qint64(1) << 32) + 5;
    // A null change keeps the plain tray configuration, and a null path removes the library
    // setting. With callsLibrary false, the road must stop before any counted library function is
    // reached.
    struct Case {
        const char *what;
        std::function<void(PicStubConfig &)> change;
        QString printer;
        QString path;
        QString message;
        bool callsLibrary;
    };
    const QString stubPath = QStringLiteral(PICSTUB_PATH);
    const QString chosen = QStringLiteral("EPSON_XP_970");
    const Case cases[] = {
        {"no library configured", nullptr, chosen, QString(), EpsonPrinting::kMayNotSupportCheck, false},
        {"library without its last function", nullptr, chosen, QStringLiteral(PICSTUB_WITHOUT_MODEL_NAME_PATH),
         EpsonPrinting::kMayNotSupportCheck, false},
        {"printer unknown to the library", [](PicStubConfig &c) { c.codes[kPrinterSpecifies] = 12; }, chosen,
         stubPath, EpsonPrinting::kMayNotSupportCheck, true},
        {"no CD/DVD preset", [](PicStubConfig &c) { c.presetCount = 0; }, chosen, stubPath,
         EpsonPrinting::kMayNotSupportCheck, true},
        {"a printer name Mac Roman cannot hold", nullptr, QString::fromUtf8("プリンタ"), stubPath,
         EpsonPrinting::kMayNotSupportCheck, false},
        {"driver refuses the preset when printing",
         [=](PicStubConfig &c) {
             c.codes[kSetToDriver] = large;
             // The first call, made in the checks, still succeeds and the second, made to print,
             // fails. That puts the failure in the printing step, whose message carries the code.
             c.codeFromCall[kSetToDriver] = 2;
         },
         chosen, stubPath, QStringLiteral("Error code:4294967301"), true},
        {"printing information refused by the library", [](PicStubConfig &c) { c.codes[kGetPrintingInfo] = 77; },
         chosen, stubPath, QStringLiteral("Error code:77"), true},
        {"printable area empty", [](PicStubConfig &c) { c.printableWidth = 0; }, chosen, stubPath,
         QStringLiteral("Error code:9005"), true},
        {"printable area beyond any tray", [](PicStubConfig &c) { c.printableHeight = 1 << 20; }, chosen,
         stubPath, QStringLiteral("Error code:9005"), true},
        {"print job data refused", [](PicStubConfig &c) { c.codes[kGetPrintSessionData] = -3; }, chosen,
         stubPath, QStringLiteral("Error code:-3"), true},
    };
    // A second window that is visible, so that an alert placed on whatever window is showing, and
    // not on the one passed to run(), would be noticed.
    QWidget first;
    first.show();
    QWidget window;
    for (const Case &c : cases) {
        for (const int answer : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + (answer == 1 ? ", OK" : ", Cancel"));
            PicStubConfig config = PicStubHandle::trayConfig();
            if (c.change)
                c.change(config);
            stub.configure(config);
            // Overrides the fixture's setting for this turn. Its destructor removes the entry, so
            // each turn has to set its own path.
            const DiscLibrarySetting path(c.path);
            alerts.clear();
            paperPrints = 0;
            // A file left by an earlier turn would make the check for no PDF below fail wrongly.
            QFile::remove(pdfPath);
            paperAnswer = answer;
            request.printer = c.printer;

            EXPECT_EQ(run(&window), answer == 1 ? Outcome::OnPaper : Outcome::NothingPrinted);
            // Stops the test here if there is no alert, because first() must not be called on an
            // empty list.
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_EQ(alerts.first().window, &window);
            EXPECT_EQ(alerts.first().message, c.message);
            EXPECT_EQ(alerts.first().text, "Would you like to continue printng to Paper?");
            EXPECT_EQ(paperPrints, answer == 1 ? 1 : 0);
            EXPECT_FALSE(QFile::exists(pdfPath));
            EXPECT_EQ(stub.calls() > 0, c.callsLibrary);
            // A road that breaks off half-way must still release the library instance, exactly
            // once.
            EXPECT_EQ(stub.state().calls[kDisposeInstance], c.callsLibrary ? 1 : 0);
        }
    }
}

TEST_F(DiscPrintingFixture, CancellingThePrintDialogPrintsNothingAndSaysNothing)
{
    printAccepted = false;
    EXPECT_EQ(run(), Outcome::OnDisc);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(paperPrints, 0);
    EXPECT_FALSE(QFile::exists(pdfPath));
}

TEST_F(DiscPrintingFixture, WithoutAChosenOrDefaultPrinterTheLibraryIsNotAsked)
{
    EpsonPrinting::setPrinterListSource([] {
        return QList<EpsonPrinting::Printer>{{QStringLiteral("Office_Laser"), false, QString()}};
    });
    request.printer.clear();
    const auto printing = EpsonPrinting::init(&request);
    QString printer;
    int index = -1;
    printing->getCurrentPrinter(&printer, &index);
    EXPECT_TRUE(printer.isEmpty());
    // The empty name is turned down with the binding's own code, before the library is asked; the
    // zero count below also covers init().
    EXPECT_EQ(printing->PrinterSpecifies(printer), EpsonPrinting::kNoPrinterIdentifier);
    EXPECT_EQ(stub.calls(), 0);

    // The system default serves when nothing is chosen.
    EpsonPrinting::setPrinterListSource([] {
        return QList<EpsonPrinting::Printer>{{QStringLiteral("A"), false, QString()},
                                             {QStringLiteral("B"), true, QString()}};
    });
    const auto withDefault = EpsonPrinting::init(&request);
    withDefault->getCurrentPrinter(&printer, &index);
    EXPECT_EQ(printer, "B");
    EXPECT_EQ(index, 1);
}

TEST_F(DiscPrintingFixture, PresetSelectionReadsEveryPresetAndMakesTheFirstCurrent)
{
    PicStubConfig config = PicStubHandle::trayConfig();
    config.presetCount = 3;
    // The size includes the terminating zero: six bytes for three characters, and one more.
    std::memcpy(config.presetNames[0], kShiftJisName, sizeof kShiftJisName);
    std::snprintf(config.presetNames[1], 256, "Second");
    std::memset(config.presetNames[2], 'Z', 256); // fills its field, no terminating zero
    stub.configure(config);
    const auto printing = EpsonPrinting::init(&request);
    EXPECT_EQ(printing->PrinterSpecifies(QStringLiteral("EPSON_XP_970")), 0);
    EXPECT_EQ(printing->SelectPICPresetCD(), 0);
    // All three names are read, but only the first preset, index 0, is set.
    EXPECT_EQ(stub.state().calls[kGetPresetOfIndex], 3);
    EXPECT_EQ(stub.state().calls[kSetPresetOfIndex], 1);
    EXPECT_EQ(stub.state().lastPresetSet, 0);
    EXPECT_EQ(printing->message(), QString::fromUtf8("テスト"));

    // The preset pop-up's entries, the last one bounded to its field.
    const QStringList presets = printing->getPrinterPresets(QStringLiteral("EPSON_XP_970"));
    EXPECT_EQ(presets, (QStringList{QString::fromUtf8("テスト"), "Second", QString(256, QLatin1Char('Z'))}));
    QComboBox popup;
    popup.addItems(presets);
    popup.setCurrentIndex(2);
    // Takes the entry selected in the pop-up, so index 2 becomes both the message and the preset
    // set in the library.
    printing->picPresetPopup(&popup);
    EXPECT_EQ(printing->message(), QString(256, QLatin1Char('Z')));
    EXPECT_EQ(stub.state().lastPresetSet, 2);

    // No preset: code 1 and the caption with one blank, where the road's
    // own alert has two.
    config.presetCount = 0;
    stub.configure(config);
    EXPECT_EQ(printing->SelectPICPresetCD(), 1);
    EXPECT_EQ(printing->message(), EpsonPrinting::kMayNotSupportPreset);
    EXPECT_EQ(QString(EpsonPrinting::kMayNotSupportPreset).replace("or EPSON", "or  EPSON"),
              EpsonPrinting::kMayNotSupportCheck);
    // The preset count is still 0, which alone gave code 1. The library's refusal comes first, so
    // 42 is returned and reported instead.
    config.codes[kSelectPreset] = 42;
    stub.configure(config);
    EXPECT_EQ(printing->SelectPICPresetCD(), 42);
    EXPECT_EQ(printing->message(), "Error code:42");
}

TEST_F(DiscPrintingFixture, PrinterPopupChecksThePrinterOfItsSelection)
{
    const auto printing = EpsonPrinting::init(&request);
    EXPECT_TRUE(printing->checkEpsonPrinterExist());
    EXPECT_EQ(printing->getPrinters(), (QStringList{"Office_Laser", "EPSON_XP_970"}));
    QComboBox popup;
    // The entries keep the order of the printer list, so index 1 is the Epson printer although the
    // other one is the system default.
    popup.addItems(printing->getPrinters());
    popup.setCurrentIndex(1);
    printing->printerPopup(&popup);
    EXPECT_EQ(printing->error(), 0);
    EXPECT_STREQ(stub.state().lastPrinterId, "EPSON_XP_970");
    // The message is the first preset's name, so choosing a printer goes on to select its preset
    // as well.
    EXPECT_EQ(printing->message(), "CD/DVD");
}

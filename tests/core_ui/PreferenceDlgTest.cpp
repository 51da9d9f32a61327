/*
 * Drives the preference panel against the shared DocPref store, with a recorder installed in place
 * of the real open documents. The fixture empties the store, installs the recorder, loads the
 * panel and has initParam copy the stored values into the controls. From there a test works in one
 * of two directions: it changes the store and calls initParam again to see what the controls show,
 * or it operates a control and reads back the store and the recorded calls. The store, the panel
 * and the alert are shared objects, so TearDown has to clear what a test leaves in them.
 */
#include "PreferenceDlg.h"

#include "ColorWell.h"
#include "DocPref.h"
#include "ImageWell.h"
#include "ModalDriver.h"
#include "MyImage.h"
#include "NotificationCenter.h"
#include "OpenDocumentsInterface.h"
#include "QarAlert.h"
#include "QarUtils.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Records what the panel asks of the open documents, and whether the panel
// counted as open at that moment.
struct RecordingDocuments : OpenDocumentsInterface {
    // Kept in order of arrival. Tests that compare the whole list clear it just before the step
    // they measure.
    QStringList calls;
    void refreshWorkViews() override { calls.append("refresh"); }
    void updateBackgroundImages() override { calls.append("backdrop"); }
    void updateBackgroundLayers() override { calls.append("layers"); }
    // The text differs by state, so a pause that came before the panel counted as open would fail
    // the comparison with "pause(open)".
    void pauseAutosave() override { calls.append(PreferenceDlg::isOpened() ? "pause(open)" : "pause"); }
    void resumeAutosave() override
    {
        // The interval is read at the moment of the call. A resume sent before the new choice was
        // stored would therefore record the old number; 120.0 is written as "120".
        calls.append(QStringLiteral("resume %1").arg(DocPref::getDocPref()->autoSaveTime()));
    }
};

std::shared_ptr<MyImage> solidImage(QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return MyImage::initWithTImage(image);
}

QStringList itemTitles(const QComboBox *popup)
{
    QStringList titles;
    for (int index = 0; index < popup->count(); ++index)
        titles.append(popup->itemText(index));
    return titles;
}

// The user choosing the popup item with the tag.
void choose(QComboBox *popup, int tag)
{
    // Items are found by their tag, not by their row or title, so a test need not know the order
    // of the list.
    const int index = popup->findData(tag);
    // A failed ASSERT leaves this helper alone; the calling test carries on with the popup
    // unchanged.
    ASSERT_GE(index, 0) << "no item with tag " << tag;
    popup->setCurrentIndex(index);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // sent by hand. It goes out even if the item was already the current one.
    emit popup->activated(index);
}

// Dismisses the alert the panel put up; false when there was none.
bool dismissAlert(QString *text = nullptr)
{
    QarAlert *alert = QarAlert::shared();
    if (!alert || !alert->isVisible())
        return false;
    // Read before the button is pressed, while the alert is still up.
    if (text)
        *text = alert->text();
    alert->pressFirstButton();
    return true;
}

class PreferenceDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is reset before pref is fetched, and filled before the panel is loaded, so the
        // first initParam already shows the defaults. The trackball option is set separately,
        // which gives it a known start whatever defaultParam does with it.
        DocPref::resetForTesting();
        pref = DocPref::getDocPref();
        pref->defaultParam();
        pref->setTrackBallOption(false);
        // Installed ahead of the panel, so that whatever the panel asks of the documents from its
        // loading on goes to the recorder.
        OpenDocumentsInterface::install(documents);
        panel = PreferenceDlg::loadDialog(PreferenceDlg::kLayoutName);
        // A fatal failure here makes gtest skip the test body, so no test runs with a null panel;
        // TearDown still runs.
        ASSERT_NE(panel, nullptr);
        panel->initParam();
    }
    void TearDown() override
    {
        // The alert is one shared object, and one left up by a failed test would be taken by the
        // next test for its own.
        dismissAlert();
        OpenDocumentsInterface::install(nullptr);
        DocPref::resetForTesting();
    }

    std::shared_ptr<DocPref> pref;
    // gtest builds a new fixture for each test, so the list starts empty.
    std::shared_ptr<RecordingDocuments> documents = std::make_shared<RecordingDocuments>();
    // Not deleted by the fixture; it is the same object that PreferenceDlg::shared() returns.
    PreferenceDlg *panel = nullptr;
};

} // namespace

TEST_F(PreferenceDlgTest, LoadsOnlyItsOwnLayout)
{
    EXPECT_EQ(PreferenceDlg::loadDialog("AboutPanel"), nullptr);
    // The refused name must leave the panel loaded by SetUp in place.
    EXPECT_EQ(PreferenceDlg::shared(), panel);
}

// Setting the controls up posts nothing; each choice stores its unit and
// posts exactly once.
TEST_F(PreferenceDlgTest, ChoosingAUnitStoresItAndPostsOnce)
{
    QObject observer;
    int posted = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, "updateUnitsNotification",
                                                    [&](const Notification &) { ++posted; });
    // The run in SetUp came before there was an observer to count it, so the controls are filled
    // once more.
    panel->initParam();
    EXPECT_EQ(posted, 0);
    // No unit in the list follows itself, so the choices after the first are real changes and
    // cannot be passed over as a repeat.
    for (int unit : {3, 1, 5, 4, 2}) {
        SCOPED_TRACE(unit);
        posted = 0;
        choose(panel->measurementPopup(), unit);
        EXPECT_EQ(pref->units(), unit);
        EXPECT_EQ(posted, 1);
    }
}

// A unit code outside the list measures as points, and the field says so;
// the stored code stays as it was until the user chooses.
TEST_F(PreferenceDlgTest, UnknownUnitShowsPoints)
{
    // 0 and 6 lie just outside the units 1 to 5 chosen in the test above, -1 and 99 further off.
    for (int unit : {0, -1, 6, 99}) {
        SCOPED_TRACE(unit);
        pref->setUnits(unit);
        panel->initParam();
        EXPECT_EQ(panel->measurementPopup()->currentText(), QStringLiteral("Points"));
        EXPECT_EQ(pref->units(), unit);
    }
}

// On every page the labelled fields start in one column, clear of the
// longest label's text.
TEST_F(PreferenceDlgTest, LabelledFieldsLineUpClearOfTheirLabels)
{
    // Positions mean something only after layout, so the panel is shown, the page is brought to
    // the front and the pending events are run before anything is measured.
    panel->show();
    for (int page = 0; page < panel->tab()->count(); ++page) {
        SCOPED_TRACE(page);
        panel->tab()->setCurrentIndex(page);
        QApplication::processEvents();
        QWidget *widget = panel->tab()->widget(page);
        // Collected over all the forms of the page, so two forms on one page must agree on the
        // column as well.
        QList<int> fieldLefts;
        for (const QFormLayout *form : widget->findChildren<QFormLayout *>()) {
            for (int row = 0; row < form->rowCount(); ++row) {
                QLayoutItem *labelItem = form->itemAt(row, QFormLayout::LabelRole);
                QLayoutItem *fieldItem = form->itemAt(row, QFormLayout::FieldRole);
                auto *label = labelItem ? qobject_cast<QLabel *>(labelItem->widget()) : nullptr;
                // Passes over rows with no label text and rows whose field is a layout or missing;
                // they have no label and field pair to compare.
                if (!label || label->text().isEmpty() || !fieldItem || !fieldItem->widget())
                    continue;
                // Measures the text, not the label widget, whose width may differ from that of its
                // text. With a label at x = 20 and text 90 wide, textRight is 110 and the field
                // must start at 118 or beyond.
                const int textRight = label->mapTo(widget, QPoint(0, 0)).x()
                                      + label->fontMetrics().horizontalAdvance(label->text());
                const int fieldLeft = fieldItem->widget()->mapTo(widget, QPoint(0, 0)).x();
                EXPECT_GE(fieldLeft - textRight, 8) << label->text().toStdString();
                fieldLefts.append(fieldLeft);
            }
        }
        for (int left : fieldLefts)
            EXPECT_EQ(left, fieldLefts.first());
    }
    panel->hide();
}

TEST_F(PreferenceDlgTest, AutosaveIntervalsShowTheirItemOthersShowOff)
{
    // An interval must match an item exactly: 30 shows item 1, while 30.5 and 45 fall back to item
    // 0 and not to the nearest item.
    const struct {
        double seconds;
        int index;
    } cases[] = {{0, 0}, {30, 1}, {45, 0}, {60, 2}, {120, 3}, {300, 4}, {600, 5}, {1200, 6}, {30.5, 0}, {-30, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seconds);
        pref->setAutoSaveTime(c.seconds);
        panel->initParam();
        EXPECT_EQ(panel->autoSaveIntervalPopup()->currentIndex(), c.index);
    }
    // The tag of an item is its interval in seconds, so choosing tag 600 stores 600.0.
    choose(panel->autoSaveIntervalPopup(), 600);
    EXPECT_EQ(pref->autoSaveTime(), 600.0);
}

// Check boxes, the rotation step and the colour wells write their
// preference and tell the documents what to redo.
TEST_F(PreferenceDlgTest, ControlsEditTheirPreference)
{
    const struct {
        QCheckBox *box;
        const char *key;
        // The exact calls expected after one click; an empty list means that the documents must be
        // left alone.
        QStringList calls;
    } cases[] = {
        {panel->textFrameDrawBorder(), "textFrameDrawBorder", {"refresh"}},
        {panel->selectedBackgroundLayerMakeInvisibleOtherLayers(), "selectedBackgroundLayerMakeInvisibleOtherLayers",
         {"layers"}},
        {panel->useTrackBallCheckBox(), "trackBallOption", {}},
        {panel->saveImageCheckBox(), "imageToDoc", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        documents->calls.clear();
        // The old value comes from the store, so the test depends on no particular default. The
        // trackball option, for one, starts false from SetUp and must be true after the click.
        const bool before = pref->valueForKey(c.key).toBool();
        EXPECT_EQ(c.box->isChecked(), before);
        // A click toggles the box and emits clicked as a user's press would; setChecked would not
        // emit clicked.
        c.box->click();
        EXPECT_EQ(pref->valueForKey(c.key).toBool(), !before);
        EXPECT_EQ(documents->calls, c.calls);
    }

    panel->rotationStep()->setValue(15);
    EXPECT_EQ(pref->angleDiscrete(), 15.0f);

    documents->calls.clear();
    const QColor orange(255, 128, 0);
    // Sent by hand, so no colour dialog is needed to make the well report a colour.
    emit panel->marginColorWell()->colorChanged(orange);
    // Compared as 8-bit RGB, because QColor's own equality also looks at the colour model and at
    // finer channel values.
    EXPECT_EQ(pref->marginColor().color().rgb(), orange.rgb());
    EXPECT_EQ(panel->marginColor().rgb(), orange.rgb());
    EXPECT_EQ(documents->calls, QStringList({"refresh"}));
}

// The panel is opened three times over a custom backdrop: one "Custom" item
// each time; then a standard image replaces it and the well brings it back.
// Autosave pauses while the panel is open and resumes with the interval
// chosen meanwhile.
TEST_F(PreferenceDlgTest, OneCustomItemAcrossReopeningsAndAutosaveResumesOnClose)
{
    ModalGuard guard;
    pref->setBackgroundImage(solidImage(Qt::red));
    // 9 marks a custom picture: the "Custom" item has both the tag 9 and the row 9, and it is in
    // the list just as long as such a picture is in use.
    pref->setBackgroundImageIndex(9);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        documents->calls.clear();
        // Proves that the callback ran; without it the checks inside could be skipped unnoticed.
        bool shown = false;
        // Set up before showDialog, which comes back after the panel has closed; the callback has
        // to do the closing.
        whenShown([&] {
            shown = panel->isVisible();
            EXPECT_TRUE(PreferenceDlg::isOpened());
            EXPECT_EQ(panel->tab()->currentIndex(), 0);
            EXPECT_EQ(itemTitles(panel->changeBackImagePopup()).count("Custom"), 1);
            EXPECT_EQ(panel->changeBackImagePopup()->currentData().toInt(), 9);
            // Rounds 0, 1 and 2 choose 120, 0 and 120, so a resume that used the interval of the
            // round before would show in the recorded text.
            choose(panel->autoSaveIntervalPopup(), round == 1 ? 0 : 120);
            panel->close();
        });
        PreferenceDlg::showDialog();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(PreferenceDlg::isOpened());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(documents->calls, QStringList({"pause(open)", round == 1 ? "resume 0" : "resume 120"}));
    }

    choose(panel->changeBackImagePopup(), 3);
    EXPECT_EQ(pref->backgroundImageIndex(), 3);
    // Fatal, since the next line dereferences the picture.
    ASSERT_TRUE(pref->backgroundImage());
    EXPECT_NE(pref->backgroundImage()->image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(itemTitles(panel->changeBackImagePopup()).contains("Custom"));
    EXPECT_TRUE(documents->calls.contains("backdrop"));

    const QString folder = TestSupport::makeTempDir();
    const QString path = folder + "/blue.png";
    ASSERT_TRUE(solidImage(Qt::blue)->image().save(path));
    // A file loaded through the well takes the same way as a user's own picture: it is stored, the
    // index returns to 9 and the "Custom" item comes back.
    EXPECT_TRUE(panel->backImageWell()->loadFile(path));
    EXPECT_EQ(pref->backgroundImageIndex(), 9);
    EXPECT_EQ(pref->backgroundImage()->image().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(itemTitles(panel->changeBackImagePopup()).count("Custom"), 1);
    EXPECT_EQ(panel->changeBackImagePopup()->currentIndex(), 9);

    // Tag 0 stands for no backdrop, so both the store and the well must give up their picture.
    choose(panel->changeBackImagePopup(), 0);
    EXPECT_EQ(pref->backgroundImageIndex(), 0);
    EXPECT_FALSE(pref->backgroundImage());
    EXPECT_FALSE(panel->backImageWell()->image());
}

// A backdrop picture that cannot be read (a damaged standard image, or a
// file put into the well) leaves the backdrop as it was, and says so.
TEST_F(PreferenceDlgTest, UnreadableBackdropKeepsTheOldOne)
{
    const QString resources = TestSupport::makeTempDir();
    QFile damaged(resources + "/BACK_05.png");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The name is that of a standard image but the content cannot be decoded, so the file is found
    // and then fails to load.
    damaged.write("not a picture");
    damaged.close();

    // A custom green picture is the old backdrop; its colour tells it apart from anything loaded
    // later.
    pref->setBackgroundImage(solidImage(Qt::green));
    pref->setBackgroundImageIndex(9);
    panel->initParam();

    const QByteArray saved = qgetenv("TESSALY_RESOURCES");
    // Points the resource lookup at the folder with the damaged file for this one choice, so that
    // item 5 meets BACK_05.png.
    qputenv("TESSALY_RESOURCES", QFile::encodeName(resources));
    {
        LogCapture capture;
        choose(panel->changeBackImagePopup(), 5);
        EXPECT_TRUE(capture.contains("BACK_05"));
    }
    qputenv("TESSALY_RESOURCES", saved);
    QString said;
    EXPECT_TRUE(dismissAlert(&said));
    // The log names the file, while the alert names the picture by the title the user sees.
    EXPECT_TRUE(said.contains("Denim")) << said.toStdString();

    // The same file again, now as the user's own picture. The first alert is already dismissed, so
    // the next dismissAlert must find a new one.
    EXPECT_FALSE(panel->backImageWell()->loadFile(resources + "/BACK_05.png"));
    EXPECT_TRUE(dismissAlert());

    EXPECT_EQ(pref->backgroundImageIndex(), 9);
    ASSERT_TRUE(pref->backgroundImage());
    EXPECT_EQ(pref->backgroundImage()->image().pixelColor(0, 0), QColor(Qt::green));
    // choose() had moved the popup to the item with tag 5, so row 9 shows that the panel moved it
    // back after the failure.
    EXPECT_EQ(panel->changeBackImagePopup()->currentIndex(), 9);
    EXPECT_EQ(panel->backImageWell()->image()->image().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_FALSE(documents->calls.contains("backdrop"));
}

TEST_F(PreferenceDlgTest, ResetKeepsTheTrackballOptionAndShowsTheDefaults)
{
    // The preferences are moved away from the values expected below, so a reset that did nothing
    // would fail. The trackball option is set against its value from SetUp and has to survive.
    pref->setTrackBallOption(true);
    pref->setSelectedFrameDrawBorder(false);
    pref->setUnits(4);
    pref->setAutoSaveTime(300);
    pref->setBackgroundImage(solidImage(Qt::red));
    pref->setBackgroundImageIndex(9);
    pref->setUseFontAsFontDialog(true);
    panel->initParam();
    documents->calls.clear();

    // Found by object name, so the name "reset" in the layout is part of what this test relies on.
    QPushButton *reset = panel->findChild<QPushButton *>("reset");
    ASSERT_NE(reset, nullptr);
    reset->click();

    EXPECT_TRUE(pref->trackBallOption());
    EXPECT_TRUE(panel->useTrackBallCheckBox()->isChecked());
    EXPECT_TRUE(pref->selectedFrameDrawBorder());
    EXPECT_TRUE(panel->selectedFrameDrawBorder()->isChecked());
    EXPECT_EQ(panel->measurementPopup()->currentData().toInt(), 2);
    EXPECT_EQ(panel->autoSaveIntervalPopup()->currentIndex(), 0);
    EXPECT_EQ(panel->useFontAsFontDialogPopup()->currentData().toInt(), 0);
    EXPECT_EQ(pref->backgroundImageIndex(), 0);
    EXPECT_EQ(panel->changeBackImagePopup()->currentIndex(), 0);
    EXPECT_FALSE(itemTitles(panel->changeBackImagePopup()).contains("Custom"));
    EXPECT_FALSE(panel->backImageWell()->image());
    // One call of each kind in this order, however many preferences the reset changed.
    EXPECT_EQ(documents->calls, QStringList({"backdrop", "refresh"}));
}

// Every page icon is found, and the dark appearance shows it inverted. The
// appearance is the program's one dark-mode test: a grey window with darker
// text is still light.
TEST_F(PreferenceDlgTest, PageIconsFollowTheAppearance)
{
    const QList<QLabel *> icons = panel->findChildren<QLabel *>();
    QList<QLabel *> tagged;
    // The panel has other labels too; the page icons are those that carry a "tag" property.
    for (QLabel *icon : icons) {
        if (icon->property("tag").isValid())
            tagged.append(icon);
    }
    ASSERT_EQ(tagged.size(), 12);
    // Taken under the palette in force at the start, which must be a light one: the dark case
    // below is recognised by its difference from these images.
    QList<QImage> light;
    for (QLabel *icon : tagged) {
        SCOPED_TRACE(icon->property("tag").toInt());
        ASSERT_FALSE(icon->pixmap().isNull());
        light.append(icon->pixmap().toImage());
    }

    struct Case {
        const char *what;
        QColor window, text;
        bool inverted;
    };
    // In the second case the window, at 100, is darker than mid-grey, yet the text at 0 is darker
    // still, so the result must be light. A test of the window colour alone could get this wrong.
    const Case cases[] = {
        {"dark window, light text", QColor(30, 30, 30), QColor(230, 230, 230), true},
        {"grey window, black text", QColor(100, 100, 100), QColor(0, 0, 0), false},
    };
    const QPalette original = QApplication::palette();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPalette palette = original;
        palette.setColor(QPalette::Window, c.window);
        palette.setColor(QPalette::WindowText, c.text);
        QApplication::setPalette(palette);
        // Lets the change of palette reach the panel, which then redraws its icons.
        QCoreApplication::processEvents();
        ASSERT_EQ(QarUtils::isDarkMode(), c.inverted);
        // One comparison serves both cases: with inverted true an icon must differ from its light
        // image, with false it must equal it.
        for (int index = 0; index < tagged.size(); ++index)
            EXPECT_EQ(tagged.at(index)->pixmap().toImage() != light.at(index), c.inverted) << "icon " << index;
        // Back to the starting palette, so the next case does not begin with inverted icons.
        QApplication::setPalette(original);
        QCoreApplication::processEvents();
    }
}

/*
 * Exercises the centre cell of a drum: the drops it takes, the clicks that select a frame and the
 * popover that sets its opacity. Each test gets a drum from the shared fixture and calls the
 * cell's handlers directly. Results are read from the cell, from the design item or from posted
 * notifications. A recorder for the latter has to be made before the action, as it hears only what
 * is posted afterwards.
 */
#include "DrumFixture.h"

#include "BaseFrame.h"
#include "NotificationCenter.h"
#include "OpacityViewController.h"
#include "PlistValue.h"
#include "SelectedBarabanView.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSlider>
#include <QUrl>

namespace {
// What was posted under a name while it lives.
class Posted : public QObject {
public:
    explicit Posted(const QString &name)
    {
        NotificationCenter::defaultCenter().addObserver(this, name,
                                                        [this](const Notification &note) { objects.append(note.object); });
    }
    // Kept in posting order. std::any_cast needs exactly the type that was posted: a QVariantList
    // for drops, a float for opacity.
    QList<std::any> objects;
};

// Relies on Qt's TIFF image plugin; where that is absent, save writes nothing and the bytes come
// back empty.
QByteArray tiffBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "TIFF");
    return data;
}

QString writeFile(const QString &folder, const QString &name, const QByteArray &data)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The data reaches the disk when the file object closes at the end of the function, before a
    // caller uses the path.
    file.write(data);
    return path;
}
} // namespace

using SelectedBarabanViewTest = DrumFixture;

TEST_F(SelectedBarabanViewTest, dropsPostTheirDataOrTheirImageFiles)
{
    const QString folder = TestSupport::makeTempDir();
    const QString red = writeFile(folder, QStringLiteral("red.png"), TestSupport::pngBytes(QSize(4, 4), Qt::red));
    const QString blue = writeFile(folder, QStringLiteral("blue.png"), TestSupport::pngBytes(QSize(4, 4), Qt::blue));
    const QString text = writeFile(folder, QStringLiteral("notes.png"), "just some words\n");
    const QByteArray tiff = tiffBytes();

    // The posted list is a code followed by the data. The code is the drum's type for files and
    // 100 more for TIFF data, so a TIFF on drum 1 gives 101 and files on drum 2 give 2. An empty
    // list means that nothing may be posted.
    struct Case {
        const char *name;
        qint32 type;
        QByteArray tiff;
        QStringList files;
        bool taken;
        QVariantList posted;
    };
    const Case cases[] = {
        {"TIFF before files", 1, tiff, {red}, true, {101, tiff}},
        {"two files", 0, {}, {red, blue}, true, {0, QStringList{red, blue}}},
        {"a text file named .png", 0, {}, {text}, false, {}},
        {"only the images of a mixed drop", 2, {}, {text, blue}, true, {2, QStringList{blue}}},
        {"TIFF that is no picture", 1, "II*\0garbage", {}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BarabanListView *drum = makeDrum(c.type, 3);
        Posted posted(SelectedBarabanView::kDragNotification);
        QMimeData data;
        // Set only when the case has bytes, because an empty entry would still make the drop offer
        // the TIFF format.
        if (!c.tiff.isEmpty())
            data.setData(QStringLiteral("image/tiff"), c.tiff);
        QList<QUrl> urls;
        for (const QString &file : c.files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        EXPECT_EQ(drum->selectedBorderImage()->performDragOperation(&data), c.taken);
        if (c.posted.isEmpty()) {
            EXPECT_TRUE(posted.objects.isEmpty());
            continue;
        }
        ASSERT_EQ(posted.objects.size(), 1);
        EXPECT_EQ(std::any_cast<QVariantList>(posted.objects.first()), c.posted);
    }
}

TEST_F(SelectedBarabanViewTest, aSwitchedOffDrumIgnoresClicksButTakesDrops)
{
    BarabanListView *drum = makeDrum(0, 3, false);
    SelectedBarabanView *cell = drum->selectedBorderImage();
    cell->mouseDown(1);
    cell->mouseDown(2);
    EXPECT_FALSE(cell->_selected());
    EXPECT_EQ(cell->opacityPopover(), nullptr);
    EXPECT_TRUE(item->getFramesArray().isEmpty());

    Posted posted(SelectedBarabanView::kDragNotification);
    QMimeData data;
    // The picture comes as PNG data here, a further way in besides TIFF data and files.
    data.setData(QStringLiteral("image/png"), TestSupport::pngBytes(QSize(4, 4), Qt::green));
    EXPECT_TRUE(cell->performDragOperation(&data));
    EXPECT_EQ(posted.objects.size(), 1);
}

TEST_F(SelectedBarabanViewTest, clicksSelectTheFrameAndADoubleClickOffersItsOpacity)
{
    BarabanListView *drum = makeDrum(0, 3);
    SelectedBarabanView *cell = drum->selectedBorderImage();
    // The drum is of type 0, so the design needs a background frame of type 0 before a click has
    // something to select.
    const BaseFrame::Ptr frame = item->setFrameBackground(QStringLiteral("/lib/img0.qvximg"), 0);
    frame->setFrameAttribute(QStringLiteral("ImageCategory"), PlistValue(QStringLiteral("Background_Background")));

    cell->mouseDown(1);
    EXPECT_TRUE(cell->_selected());
    ASSERT_EQ(item->getSelectedFrames().size(), 1);
    EXPECT_EQ(item->getSelectedFrames().first()->getImagePath(), QStringLiteral("/lib/img0.qvximg"));
    EXPECT_EQ(cell->opacityPopover(), nullptr);
    // A single click toggles: the second one releases the cell and clears the selection in the
    // design as well.
    cell->mouseDown(1);
    EXPECT_FALSE(cell->_selected());
    EXPECT_FALSE(item->hasSelectedFrames());

    // A double click on the unselected cell selects and opens the popover
    // at the selection's opacity.
    cell->mouseDown(2);
    EXPECT_TRUE(cell->_selected());
    ASSERT_TRUE(item->getSelectedFrame());
    ASSERT_TRUE(cell->opacityPopover());
    EXPECT_TRUE(cell->opacityPopover()->isVisible());
    ASSERT_EQ(item->getSelectedFrames().size(), 1);
    item->getSelectedFrames().first()->setImageOpacity(40);
    // Frames keep opacity in percent and the popover shows a fraction, so 40 has to read 0.4. The
    // right click makes the popover take up the changed value.
    cell->rightMouseDown();
    EXPECT_FLOAT_EQ(cell->opacityPopover()->value(), 0.4f);

    // Each slider action posts one value.
    Posted posted(OpacityViewController::kOpacityNotification);
    QSlider *slider = cell->opacityPopover()->slider();
    // The slider counts in thousandths. It stands at 400 for 0.4, so a page step posts (400 +
    // step) / 1000, and the jump to the minimum posts 0.
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    slider->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_EQ(posted.objects.size(), 2);
    EXPECT_FLOAT_EQ(std::any_cast<float>(posted.objects.at(0)), float(400 + slider->pageStep()) / 1000);
    EXPECT_FLOAT_EQ(std::any_cast<float>(posted.objects.at(1)), 0.0f);
}

TEST_F(SelectedBarabanViewTest, aDragShowsTheHighlightWhileItIsOver)
{
    BarabanListView *drum = makeDrum(0, 3);
    SelectedBarabanView *cell = drum->selectedBorderImage();
    // The highlight is the same _selected state that a click sets; on a cell not selected before,
    // leaving has to bring it back to false.
    cell->draggingEntered();
    EXPECT_TRUE(cell->_selected());
    cell->draggingExited();
    EXPECT_FALSE(cell->_selected());
}

#include "RightToolbarDashedPopup.h"
#include "RightToolbarNSImage.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTextButton.h"
#include "RightToolbarTextField.h"
#include "TestSupport.h"

#include "MyImage.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {
constexpr qint64 kNone = std::numeric_limits<qint64>::max();

// A pop-up whose menu carries the tags 10, 20 and 30, as a window layout
// gives it.
void addTaggedItems(RightToolbarPopupButton &popup)
{
    const std::pair<qint64, const char *> items[] = {{10, "ten"}, {20, "twenty"}, {30, "thirty"}};
    for (const auto &[tag, title] : items)
        RightToolbarPopupButton::setItemTag(popup.menu()->addAction(QString::fromLatin1(title)), tag);
}

TEST(RightToolbarPopup, selectsByTagAndShowsABlankWithoutSelection)
{
    RightToolbarPopupButton popup;
    addTaggedItems(popup);
    popup.setSelectedTag(20);
    EXPECT_EQ(popup.getSelected(), 1);
    EXPECT_EQ(popup.title(), QStringLiteral("twenty"));
    popup.setSelectedTag(25);
    EXPECT_EQ(popup.getSelected(), 1);
    EXPECT_EQ(popup.getSelectedTag(), 20);

    // No selection, one past the end, or before the start: no tag, a blank.
    for (const qint64 index : {kNone, qint64(3), qint64(-1)}) {
        popup.setSelected(index);
        EXPECT_EQ(popup.getSelectedTag(), kNone) << index;
        EXPECT_EQ(popup.title(), QStringLiteral(" ")) << index;
    }
}

TEST(RightToolbarPopup, addedItemsAreTaggedByTheirIndex)
{
    RightToolbarPopupButton popup;
    for (const char *title : {"a", "b", "c"})
        popup.addItemWithTitle(QString::fromLatin1(title));
    for (qint64 index = 0; index < popup.numberOfItems(); ++index) {
        EXPECT_EQ(RightToolbarPopupButton::itemTag(popup.itemArray().at(index)), index);
        popup.setSelected(index);
        EXPECT_EQ(popup.getSelectedTag(), index);
    }
}

// Choosing an item in the opened menu marks it alone, shows its title, gives
// the button its tag, clicks the button once and lets it go back to off.
TEST(RightToolbarPopup, choosingAnItemClicksTheButtonOnce)
{
    QWidget window;
    auto *popup = new RightToolbarPopupButton(&window);
    popup->setGeometry(10, 10, 120, 22);
    addTaggedItems(*popup);
    popup->setSelectedTag(10);
    window.show();
    int clicks = 0;
    QObject::connect(popup, &QPushButton::clicked, [&clicks] { ++clicks; });

    QTest::mousePress(popup, Qt::LeftButton);
    QMenu *menu = popup->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(popup->state(), 1);
    EXPECT_EQ(popup->selectedItem(), menu->actions().at(0));
    QAction *thirty = menu->actions().at(2);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(thirty).center());

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popup->selectedItem(), thirty);
    EXPECT_FALSE(menu->actions().at(0)->isChecked());
    EXPECT_EQ(popup->title(), QStringLiteral("thirty"));
    EXPECT_EQ(popup->tag(), 30);
    EXPECT_EQ(popup->chosenItem(), thirty);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    EXPECT_EQ(popup->state(), 0);
}

TEST(RightToolbarDashedPopup, oneItemPerPatternAndASampleOnlyForAPattern)
{
    RightToolbarDashedPopup popup;
    popup.resize(100, 22);
    ASSERT_EQ(popup.numberOfItems(), popup.dashArray.size());
    popup.updateMenuItems();
    for (qint64 index = 0; index < popup.numberOfItems(); ++index)
        EXPECT_EQ(RightToolbarPopupButton::itemTag(popup.itemArray().at(index)), index);

    // The middle row of the button: a line all along for pattern 0, with
    // gaps for a dashed pattern, and nothing for a number past the table.
    auto litInMiddleRow = [&popup](qint64 pattern) {
        popup.setSelected(pattern);
        const QImage picture = popup.grab().toImage();
        const int y = int(picture.height() / picture.devicePixelRatio() / 2) * int(picture.devicePixelRatio());
        const QColor background = picture.pixelColor(1, 1);
        int lit = 0;
        for (int x = int(15 * picture.devicePixelRatio()); x < int(60 * picture.devicePixelRatio()); ++x)
            lit += picture.pixelColor(x, y) != background;
        return lit;
    };
    const int span = int(45 * popup.devicePixelRatio());
    EXPECT_EQ(litInMiddleRow(0), span);
    const int dashed = litInMiddleRow(1);
    EXPECT_GT(dashed, 0);
    EXPECT_LT(dashed, span);
    EXPECT_EQ(litInMiddleRow(popup.numberOfItems()), 0);
}

TEST(RightToolbarTextField, noCommonValueIsEmptyTextBothWays)
{
    RightToolbarTextField field;
    const QVariant noValues[] = {QVariant::fromValue<qint64>(kNone), QVariant::fromValue<quint64>(quint64(kNone)),
                                 QVariant(double(kNone))};
    for (const QVariant &value : noValues) {
        field.setText(QStringLiteral("12"));
        field.setObjectValue(value);
        EXPECT_TRUE(field.text().isEmpty()) << value.typeName();
        EXPECT_EQ(field.objectValue().toLongLong(), kNone);
    }
    field.setObjectValue(QVariant::fromValue<qint64>(kNone - 1));
    EXPECT_EQ(field.text(), QString::number(kNone - 1));
    EXPECT_EQ(field.objectValue().toString(), QString::number(kNone - 1));
}

// Titles of one, two and twenty characters: a title shorter than three
// characters that does not fit becomes "..", a long one loses characters
// from its end until it fits within the width less 10.
TEST(RightToolbarTextButton, cropsTitlesOfAnyLengthSafely)
{
    const QFontMetricsF metrics(QFont(QStringLiteral("DejaVu Sans"), 11));
    const QString twenty = QStringLiteral("Abcdefghijklmnopqrst");
    struct Case {
        QString title;
        qreal width;
    };
    const Case cases[] = {{QStringLiteral("W"), 4},  {QStringLiteral("Wi"), 4},   {QStringLiteral("W"), 200},
                          {QStringLiteral("Wi"), 200}, {twenty, 60}, {twenty, 30}, {twenty, 400}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " in " + std::to_string(c.width));
        const QString shown = RightToolbarTextButton::croppedTitle(c.title, c.width, metrics);
        if (metrics.horizontalAdvance(c.title) <= c.width - 1) {
            EXPECT_EQ(shown, c.title);
            continue;
        }
        ASSERT_TRUE(shown.endsWith(QStringLiteral("..")));
        const QString kept = shown.chopped(2);
        EXPECT_TRUE(c.title.startsWith(kept));
        if (kept.isEmpty())
            continue;
        // Cropped as little as the rule allows: one more character would not fit.
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width - 10);
        EXPECT_GT(metrics.horizontalAdvance(c.title.left(kept.size() + 1) + QStringLiteral("..")), c.width - 10);
    }
}

QByteArray tiffOf(const QColor &colour)
{
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "TIFF"));
    return data;
}

// Sends a drag onto the well and drops it; whether the drop was taken.
bool dropOn(RightToolbarNSImage &well, QMimeData *mime)
{
    const QPoint centre = well.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&well, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(centre), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(&well, &drop);
    return drop.isAccepted();
}

// A TIFF dropped on the well shows; one that cannot be read, as data or as
// a file, is refused and leaves the picture shown.
TEST(RightToolbarNSImage, showsADroppedTiffOrRefusesIt)
{
    RightToolbarNSImage well;
    well.resize(60, 60);

    QMimeData red;
    red.setData(QString::fromLatin1(RightToolbarNSImage::kTiffType), tiffOf(Qt::red));
    ASSERT_TRUE(dropOn(well, &red));
    ASSERT_TRUE(well.image());
    EXPECT_EQ(well.image()->image().pixelColor(0, 0), QColor(Qt::red));

    QMimeData broken;
    broken.setData(QString::fromLatin1(RightToolbarNSImage::kTiffType), QByteArray("II*\0 not a picture", 18));
    EXPECT_FALSE(dropOn(well, &broken));

    const QString path = TestSupport::makeTempDir() + QStringLiteral("/broken.tif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("II*\0 neither", 12);
    file.close();
    QMimeData brokenFile;
    brokenFile.setUrls({QUrl::fromLocalFile(path)});
    EXPECT_FALSE(dropOn(well, &brokenFile));
    EXPECT_EQ(well.image()->image().pixelColor(0, 0), QColor(Qt::red));
}
} // namespace

/*
 * Follows colour swatches from bytes to clicks. Hand-built data tests the parser, which yields one
 * optional colour for a record, and the program's own swatch files are then read through the cache
 * and checked for size and key colours. The palette views lay such cells out in rows, and a click
 * on one either sets the shared picker and calls its target or posts the text colour. The tests
 * that build views therefore use the picker fixture, while the parser tests do without it.
 */
#include "ColourPickerFixture.h"

#include "ColorPalleteButton.h"
#include "ColorSwatchFile.h"
#include "NotificationCenter.h"
#include "PalleteView.h"
#include "PalleteViewOr.h"
#include "SmallColorBtn.h"
#include "TestSupport.h"

#include <QFile>
#include <QtEndian>

namespace {
// A swatch file: the count, then records of a space and four components.
QByteArray colourPaletteFile(quint16 count, const QList<QList<quint16>> &records)
{
    // The header is a word of 1 and then the count, both big-endian. The count is written as given
    // and not taken from the records, so a test can make the two disagree.
    QByteArray data(4, '\0');
    qToBigEndian<quint16>(1, data.data());
    qToBigEndian<quint16>(count, data.data() + 2);
    for (const QList<quint16> &words : records) {
        // Five words of two bytes make a record of ten. value() gives 0 past the end of a list, so
        // a short list still makes a full record.
        QByteArray record(10, '\0');
        for (int i = 0; i < 5; ++i)
            qToBigEndian<quint16>(words.value(i), record.data() + 2 * i);
        data += record;
    }
    return data;
}
} // namespace

TEST(ColourPaletteTest, SwatchRecordsTable)
{
    // RGB, an unknown space, HSB (a sixth of the way round: yellow), CMYK.
    const QByteArray four = colourPaletteFile(4, {{0, 65535, 32768, 0, 0},
                                                   {5, 1, 2, 3, 4},
                                                   {1, 10923, 65535, 65535, 0},
                                                   {2, 0, 65535, 65535, 32768}});
    const ColorSwatchFile::Cells cells = ColorSwatchFile::parse(four);
    ASSERT_EQ(cells.size(), 4);
    ASSERT_TRUE(cells[0] && cells[2] && cells[3]);
    EXPECT_FALSE(cells[1]) << "an unknown space keeps its place without a colour";
    EXPECT_EQ(cells[0]->colorSpace(), MyColor::ColorSpace::DeviceRGB);
    // 32768 / 65535 is about 0.500008, hence a tolerance and not an exact comparison.
    EXPECT_NEAR(cells[0]->greenComponent(), 0.5, 1e-4);
    EXPECT_EQ(cells[2]->color().rgb(), QColor(Qt::yellow).rgb());
    // Here 65535 means full ink: cyan 0 and black of about 0.5 leave red at (1 - 0) * (1 - 0.5) =
    // 0.5, while magenta 1 takes green down to 0.
    EXPECT_NEAR(cells[3]->redComponent(), 0.5, 1e-3);
    EXPECT_NEAR(cells[3]->greenComponent(), 0.0, 1e-3);
    EXPECT_EQ(cells[3]->alphaComponent(), 1.0f);

    struct Case {
        const char *what;
        QByteArray data;
        qsizetype cells;
    };
    // The header claims five records and two follow. Cutting one byte off leaves the second with
    // nine of its ten bytes, so it no longer counts.
    const QByteArray two = colourPaletteFile(5, {{0, 1, 1, 1, 0}, {1, 1, 1, 1, 0}});
    const Case cases[] = {
        {"empty data", QByteArray(), 0},
        {"a header alone", colourPaletteFile(3, {}), 0},
        {"a count of 0", colourPaletteFile(0, {{0, 1, 1, 1, 0}}), 0},
        {"fewer records than the count", two, 2},
        {"a record cut short", two.left(two.size() - 1), 1},
        {"more records than the count", colourPaletteFile(1, {{0, 1, 1, 1, 0}, {0, 1, 1, 1, 0}}), 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorSwatchFile::parse(c.data).size(), c.cells) << c.what;
}

TEST(ColourPaletteTest, MissingAndEmptyFilesGiveNoCells)
{
    const QString folder = TestSupport::makeTempDir();
    // A missing file gives the same empty list as the file of no bytes below, so a caller gets no
    // separate error for it.
    EXPECT_TRUE(ColorSwatchFile::cached(folder + QStringLiteral("/none.aaaa")).isEmpty());
    QFile empty(folder + QStringLiteral("/empty.aaaa"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_TRUE(ColorSwatchFile::cached(empty.fileName()).isEmpty());
}

TEST(ColourPaletteTest, OurSwatchFilesHoldTheirColours)
{
    const ColorSwatchFile::Cells picker = ColorSwatchFile::cached(PalleteView::swatchPath());
    EXPECT_GE(picker.size(), 64);
    // The parser keeps a record of an unknown space as an empty cell, so this rules such records
    // out of the picker's own file.
    EXPECT_TRUE(std::all_of(picker.begin(), picker.end(), [](const auto &cell) { return cell.has_value(); }));

    const ColorSwatchFile::Cells text = ColorSwatchFile::cached(PalleteViewOr::swatchPath());
    // The exact size makes the indices below valid: row r, column c is cell 16 * r + c, so 240
    // opens the last row and 255 ends it.
    ASSERT_EQ(text.size(), 256);
    // Rows of sixteen: the pure hue of each row differs from the last; the
    // last row runs from white to black.
    EXPECT_NE(text[7]->color().hsvHue(), text[16 + 7]->color().hsvHue());
    EXPECT_EQ(text[240]->color().rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(text[255]->color().rgb(), QColor(Qt::black).rgb());
}

TEST_F(ColourPickerTest, EveryPaletteViewIsFilledRowByRow)
{
    // Cells are 15 wide, so a width of 60 holds four in a row: cell 3 sits at x 45 and cell 4
    // wraps to (0, 15). The text views are 240 wide and hold sixteen, so their cell 16 starts the
    // second row.
    PalleteView narrow(QSize(60, 200));
    // A second view of the same kind is alive beside the first, so it has to get a full set of
    // cells although both draw on one swatch file.
    PalleteView another(QSize(270, 200));
    PalleteViewOr text(QSize(240, 240));
    PalleteViewOr textAgain(QSize(240, 240));
    const qsizetype count = ColorSwatchFile::cached(PalleteView::swatchPath()).size();
    EXPECT_EQ(narrow.cells().size(), count);
    EXPECT_EQ(another.cells().size(), count);
    EXPECT_EQ(text.cells().size(), 256);
    EXPECT_EQ(textAgain.cells().size(), 256);
    ASSERT_GE(narrow.cells().size(), 5);
    EXPECT_EQ(narrow.cells()[3]->geometry(), QRect(45, 0, 15, 15));
    EXPECT_EQ(narrow.cells()[4]->geometry(), QRect(0, 15, 15, 15)) << "the fifth cell starts the second row";
    EXPECT_EQ(textAgain.cells()[16]->geometry().topLeft(), QPoint(0, 15));
}

TEST_F(ColourPickerTest, PaletteCellsHandTheirColourOn)
{
    DK_CPController *cp = picker();
    ColourPickerRecorder target;
    cp->setActionTarget(&target, "takeColor");
    PalleteView palette(QSize(270, 100));
    // value() gives null when there are too few cells, which the assertion below catches before
    // the pointer is used.
    SmallColorBtn *cell = palette.cells().value(2);
    ASSERT_TRUE(cell && cell->mcolor());
    colourPickerMouse(cell, QEvent::MouseButtonPress, QPointF(7, 7));
    EXPECT_EQ(cell->state(), 1);
    colourPickerMouse(cell, QEvent::MouseButtonRelease, QPointF(7, 7));
    EXPECT_EQ(cell->state(), 0);
    // One click, the press and the release together, calls the target once and also leaves the
    // picker itself on the cell's colour.
    ASSERT_EQ(target.colors.size(), 1);
    EXPECT_EQ(target.colors[0].color().rgb(), cell->mcolor()->color().rgb());
    EXPECT_EQ(cp->color().color().rgb(), cell->mcolor()->color().rgb());

    // A text-colour cell posts the text colour instead.
    QObject observer;
    QList<MyColor> posted;
    NotificationCenter::defaultCenter().addObserver(&observer, ColorPalleteButton::kTextColorNotification,
                                                    [&posted](const Notification &note) {
                                                        if (const MyColor *color = note.objectAs<MyColor>())
                                                            posted.append(*color);
                                                    });
    PalleteViewOr text(QSize(240, 240));
    SmallColorBtn *textCell = text.cells().value(20);
    ASSERT_TRUE(textCell);
    colourPickerMouse(textCell, QEvent::MouseButtonPress, QPointF(7, 7));
    colourPickerMouse(textCell, QEvent::MouseButtonRelease, QPointF(7, 7));
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].color().rgb(), textCell->mcolor()->color().rgb());
    // The recorder is still the picker's target here, so its count of 1 is the one from the first
    // click.
    EXPECT_EQ(target.colors.size(), 1) << "the picker's target hears nothing of it";
}

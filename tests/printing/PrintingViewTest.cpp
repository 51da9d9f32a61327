/*
 * Prints label sheets and checks the result by pixels and page sizes. In the PaperPrint tests the
 * page holds the sheet, a PrintingView draws it, and the stored defaults supply offsets, bleeds,
 * marks and unit. Paper prints go through the print dialog, answered by a runner that turns the
 * output into a PDF, which the pdfinfo and pdftoppm programs then read back. Other tests paint
 * straight into an image where a finer scale or the state after painting matters. The view is
 * built on the page, so it has to be replaced with it and released before it.
 */
#include "PrintingFixture.h"

#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "LayerItem.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "PageFormat.h"
#include "PrintingDialogs.h"
#include "PrintingView.h"
#include "TestSupport.h"

#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <cmath>

namespace {
// pdfinfo's page size in points, or an empty size.
QSizeF pdfPageSize(const QString &file)
{
    QByteArray output;
    // A program that fails gives an empty size, so the callers' comparisons fail instead of being
    // skipped.
    if (TestSupport::runProgram(QStringLiteral("pdfinfo"), {file}, &output) != 0)
        return QSizeF();
    // A line such as "Page size: 595 x 842 pts" gives 595 by 842.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(QString::fromUtf8(output));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// The first page of the PDF at 72 pixels an inch.
QImage pdfPicture(const QString &pdf)
{
    // With -singlefile the program adds no page number, so the picture is found at the prefix plus
    // ".png". At 72 pixels an inch one pixel is one point, and positions from the model can be
    // used as pixel positions directly. A failed run gives a null image.
    const QString prefix = pdf + QStringLiteral("-page");
    if (TestSupport::runProgram(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                 QStringLiteral("-singlefile"), pdf, prefix}) != 0)
        return QImage();
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool isWhite(QRgb pixel)
{
    // The thresholds of these colour tests leave room for smoothed edges, so a nearly white pixel
    // still counts as white.
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}
bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 140 && qGreen(pixel) < 140;
}
bool isGrey(QRgb pixel)
{
    // Black counts as grey here as well: all that is asked is that the pixel is not white and its
    // channels lie close together.
    return !isWhite(pixel) && std::abs(qRed(pixel) - qGreen(pixel)) < 12 && std::abs(qGreen(pixel) - qBlue(pixel)) < 12;
}

// Whether some pixel within one pixel of the point passes the test.
bool near(const QImage &picture, QPointF at, bool (*test)(QRgb))
{
    const QPoint centre = at.toPoint();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            // Points beyond the picture's edge are passed over, because QImage has no valid pixel
            // there.
            if (picture.rect().contains(p) && test(picture.pixel(p)))
                return true;
        }
    return false;
}

int count(const QImage &picture, bool (*test)(QRgb), const QRect &area = QRect())
{
    // A null area stands for the whole picture. Any other area is clipped to the picture, and one
    // that lies wholly outside gives a count of 0. The loops include bottom() and right(), which
    // in a QRect are the last row and column.
    const QRect within = area.isNull() ? picture.rect() : area.intersected(picture.rect());
    int found = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            found += test(picture.pixel(x, y)) ? 1 : 0;
    return found;
}

// The middles of the eight crop marks around the bounds.
QList<QPointF> cropMarkMiddles(const QRectF &r)
{
    // Two marks belong to each corner, one along each edge's line, with their middles 10 points
    // away from the corner.
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    return {{x - 10, y}, {x, y - 10}, {x + w, y - 10}, {x + w + 10, y},
            {x + w + 10, y + h}, {x + w, y + h + 10}, {x, y + h + 10}, {x - 10, y + h}};
}
} // namespace

// A catalogue sheet of two discs printed through the printer into a PDF:
// the disc design is a red square over the whole label.
class PaperPrint : public PrintingFixture {
protected:
    // The red square reaches beyond the label, so any red outside the label's shape shows that the
    // design was not clipped. The page must be given the document and the label before the view is
    // made on it.
    void SetUp() override
    {
        PrintingFixture::SetUp();
        folder = TestSupport::makeTempDir();
        const double layer = disc->getSelectedLayer()->getID();
        disc->addFrames({filledRect(QRectF(-20, -20, 400, 400), Qt::red, layer)});
        const LabelElement::ConstPtr catalogue =
            LabelElement::findLabelElementByName(QStringLiteral("Avery Zweckform L6015 (A4)"));
        ASSERT_TRUE(catalogue);
        LabelItem *item = content->addLabelElement(catalogue.get());
        page = std::make_unique<TestablePage>();
        page->QWidget::resize(632, 812);
        page->initDocElement(content.get());
        page->setLabelElement(item->getLabelElement());
        view = std::make_unique<PrintingView>(page.get());
    }
    void TearDown() override
    {
        PrintingDialogs::setRunner(nullptr);
        // The view goes before the base class releases the page it was built on.
        view.reset();
        PrintingFixture::TearDown();
    }

    void setOffsets(double x, double y)
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(PlistValue(x), CustomPageView::kOffsetXKey);
        defaults.setObject(PlistValue(y), CustomPageView::kOffsetYKey);
    }
    void setMarks(bool crop, bool trim)
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(PlistValue(crop), QStringLiteral("CropMarks"));
        defaults.setObject(PlistValue(trim), QStringLiteral("TrimMarks"));
    }
    // Prints through the print dialog, answered by choosing a PDF file;
    // the page at 72 pixels an inch.
    QImage print(const QString &name)
    {
        const QString pdf = QDir(folder).filePath(name + QStringLiteral(".pdf"));
        // The runner holds its own copy of the file name. A dialog of any other kind is rejected,
        // so an unexpected one does not pass for the print dialog.
        PrintingDialogs::setRunner([pdf](QDialog &dialog) {
            auto *printing = qobject_cast<QPrintDialog *>(&dialog);
            if (!printing)
                return int(QDialog::Rejected);
            printing->printer()->setOutputFormat(QPrinter::PdfFormat);
            printing->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        view->update();
        EXPECT_TRUE(view->runPrintOperation(QString(), QString(), nullptr));
        lastPdf = pdf;
        return pdfPicture(pdf);
    }
    // Without bleeds these are the bounds of the label itself, in points on the sheet.
    QRectF bounds(int index) const { return position(index)->getBezierPathWithBleeds(0)->bounds(); }

    QString folder;
    QString lastPdf;
    std::unique_ptr<PrintingView> view;
};

TEST_F(PaperPrint, printsTheSheetOnItsPaperWithDesignsMarksAndOffsets)
{
    setMarks(true, false);
    const QImage plain = print(QStringLiteral("plain"));
    ASSERT_FALSE(plain.isNull());
    TestSupport::keepPicture(plain, QStringLiteral("paper-print-crop-marks.png"));
    const QSizeF paper = pdfPageSize(lastPdf);
    EXPECT_NEAR(paper.width(), 595, 1.5);
    EXPECT_NEAR(paper.height(), 842, 1.5);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const QRectF r = bounds(index);
        // The design inside the label, none outside it.
        EXPECT_TRUE(isRed(plain.pixel(QPointF(r.center().x(), r.y() + 30).toPoint())));
        // This corner lies within the label's bounding square but outside the round disc. The red
        // square covers it, so white here proves that the design is clipped to the label's shape.
        EXPECT_TRUE(isWhite(plain.pixel(QPointF(r.x() + 4, r.y() + 4).toPoint())));
        int grey = 0;
        for (const QPointF &mark : cropMarkMiddles(r))
            grey += near(plain, mark, isGrey) ? 1 : 0;
        EXPECT_EQ(grey, 8);
    }
    EXPECT_EQ(count(plain, isBlue), 0);

    // Offsets move every mark and design 10 points right and 5 up.
    setOffsets(10, -5);
    const QImage moved = print(QStringLiteral("moved"));
    ASSERT_EQ(moved.size(), plain.size());
    int differences = 0;
    // The border of 20 pixels keeps x + 10 and y - 5 inside the picture. Comparing each plain
    // pixel with its moved counterpart checks designs and marks together; the colour tolerance and
    // the 20 pixels allowed absorb differences in smoothing.
    for (int y = 20; y < plain.height() - 20; ++y)
        for (int x = 20; x < plain.width() - 20; ++x) {
            const QRgb a = plain.pixel(x, y), b = moved.pixel(x + 10, y - 5);
            differences += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) > 40 ? 1 : 0;
        }
    EXPECT_LT(differences, 20);
    // Three points inside the old left edge there is no design left after the shift by 10. The
    // same spot of the design is now found at 3 + 10 = 13 points and 5 higher.
    EXPECT_FALSE(isRed(moved.pixel(QPointF(bounds(0).x() + 3, bounds(0).center().y()).toPoint())));
    EXPECT_TRUE(isRed(moved.pixel(QPointF(bounds(0).x() + 13, bounds(0).center().y() - 5).toPoint())));

    // Trim marks only when on; a removed position prints nothing at all.
    setOffsets(0, 0);
    setMarks(true, true);
    position(1)->setPrintingMode(CustomPageView::kRemovedMode);
    const QImage trimmed = print(QStringLiteral("trimmed"));
    EXPECT_GT(count(trimmed, isBlue, bounds(0).toAlignedRect().adjusted(-2, -2, 2, 2)), 50);
    const QRectF removed = bounds(1);
    // Every pixel in the area has to be white. The area reaches 20 points past the label so that
    // it takes in the crop marks too, and it is clipped to the picture just as count does with its
    // own area.
    EXPECT_EQ(count(trimmed, isWhite, removed.toAlignedRect().adjusted(-20, -20, 20, 20)),
              removed.toAlignedRect().adjusted(-20, -20, 20, 20).intersected(trimmed.rect()).width() *
                  removed.toAlignedRect().adjusted(-20, -20, 20, 20).intersected(trimmed.rect()).height());
    // The model is as it was: every position keeps its own bleeds.
    EXPECT_EQ(position(0)->getPrintBleeds(), 0.0f);

    position(0)->setPrintingMode(CustomPageView::kRemovedMode);
    const QImage empty = print(QStringLiteral("empty"));
    EXPECT_EQ(count(empty, isWhite), empty.width() * empty.height());
}

TEST_F(PaperPrint, printingLeavesThePositionsBleedsAsTheyWere)
{
    // The stored bleed of 9 differs from both positions' own values, so a position left with the
    // print's bleed would be noticed.
    UserDefaults::standardUserDefaults().setObject(PlistValue(9.0), QStringLiteral("Printing Bleeds"));
    position(0)->setPrintBleeds(3);
    position(1)->setPrintBleeds(4);
    QImage picture(595, 842, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    view->paint(painter);
    painter.end();
    EXPECT_EQ(position(0)->getPrintBleeds(), 3.0f);
    EXPECT_EQ(position(1)->getPrintBleeds(), 4.0f);
}

TEST_F(PaperPrint, cancelledDialogPrintsNothing)
{
    PrintingDialogs::setRunner([](QDialog &) { return int(QDialog::Rejected); });
    EXPECT_FALSE(view->runPrintOperation(QString(), QString(), nullptr));
}

// The calibration print: outlines only, with edge lines and rulers on the
// first kept position; the metric ruler in centimetres.
TEST_F(PaperPrint, calibrationPrintHasOutlinesAndRulersOnTheFirstKeptPosition)
{
    // Both marks are switched on to show that the outline print ignores them: no blue trim marks
    // and no red design may appear below.
    setMarks(true, true);
    PrintingView::Settings settings = PrintingView::Settings::current();
    settings.outline = true;
    // The unit is stored after the settings were taken, so the centimetre ticks expected below
    // depend on painting reading it from the defaults.
    UserDefaults::standardUserDefaults().setObject(PlistValue(QStringLiteral("cm")), CustomPageView::kMeasureKey);
    constexpr double kScale = 300.0 / 72;
    QImage picture(qRound(595 * kScale), qRound(842 * kScale), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.scale(kScale, kScale);
        view->paint(painter, settings);
    }
    TestSupport::keepPicture(picture, QStringLiteral("calibration-print.png"));
    EXPECT_EQ(count(picture, isRed), 0);
    EXPECT_EQ(count(picture, isBlue), 0);
    const auto dark = [](QRgb pixel) { return qGray(pixel) < 160; };
    const QRectF first = bounds(0), second = bounds(1);
    // Searches 3 pixels up and down, as the outline's exact row depends on rounding at this scale.
    const auto outlineAt = [&](const QPointF &at) {
        for (int dy = -3; dy <= 3; ++dy)
            if (dark(picture.pixel(qRound(at.x() * kScale), qRound(at.y() * kScale) + dy)))
                return true;
        return false;
    };
    for (const QRectF &r : {first, second})
        EXPECT_TRUE(outlineAt(QPointF(r.center().x(), r.y())));
    // The dashed top edge and the ruler's base line beside the left edge on
    // the first position only.
    const auto darkRun = [&](const QRectF &r) {
        int found = 0;
        const int y = qRound(r.y() * kScale);
        for (int x = qRound(r.x() * kScale); x < qRound((r.x() + 60) * kScale); ++x)
            found += dark(picture.pixel(x, y)) ? 1 : 0;
        return found;
    };
    EXPECT_GT(darkRun(first), 100);
    EXPECT_LT(darkRun(second), 20);
    const auto ruler = [&](const QRectF &r) {
        return dark(picture.pixel(qRound((r.x() - 30) * kScale), qRound(r.center().y() * kScale)));
    };
    EXPECT_TRUE(ruler(first));
    EXPECT_FALSE(ruler(second));
    // Only the centimetre ticks (9 points long) reach 7 points above the
    // base line: 118 pixels apart at 300 dpi.
    QList<double> ticks;
    // A centimetre is 28.35 points, or 118 pixels at this scale. The scan covers 45 points to each
    // side of the left edge, so it meets the ticks at -1, 0 and 1 cm, and those at 2 cm (56.7
    // points) lie outside.
    const int row = qRound((first.center().y() - 7) * kScale);
    int runStart = -1;
    for (int x = qRound((first.x() - 45) * kScale); x <= qRound((first.x() + 45) * kScale); ++x) {
        const bool on = dark(picture.pixel(x, row));
        if (on && runStart < 0)
            runStart = x;
        if (!on && runStart >= 0) {
            // The run covers runStart to x - 1, and its middle is taken so that a tick's thickness
            // does not shift the distances.
            ticks.append((runStart + x - 1) / 2.0);
            runStart = -1;
        }
    }
    ASSERT_EQ(ticks.size(), 3);
    EXPECT_NEAR(ticks[1] - ticks[0], 118, 2);
    EXPECT_NEAR(ticks[2] - ticks[1], 118, 2);
}

// Stored settings out of their ranges print at the nearest end; what is no
// number prints as 0.
TEST_F(PaperPrint, storedSettingsAreKeptInTheirRanges)
{
    struct Row {
        double offsetX, offsetY, bleeds;
        QPointF offsets;
        float printedBleeds;
    };
    // In the second row each value is cut to the nearest end: 500 to 72, -1e9 to -72 and the bleed
    // of 100 to 72. In the third, NaN and infinity become 0, and the bleed of -3 is raised to 0.
    const Row rows[] = {
        {10, -5, 9, {10, -5}, 9},
        {500, -1e9, 100, {72, -72}, 72},
        {std::nan(""), INFINITY, -3, {0, 0}, 0},
    };
    for (const Row &row : rows) {
        setOffsets(row.offsetX, row.offsetY);
        UserDefaults::standardUserDefaults().setObject(PlistValue(row.bleeds), QStringLiteral("Printing Bleeds"));
        const PrintingView::Settings settings = PrintingView::Settings::current();
        EXPECT_EQ(settings.offsets, row.offsets);
        EXPECT_EQ(settings.bleeds, row.printedBleeds);
        EXPECT_FALSE(settings.outline);
    }
}

// The sheet prints on its own paper, in its size and its orientation: a
// landscape sheet on a landscape page with the whole width drawn, a paper
// near a standard size keeps its own size. The print preview's printer is
// set up alike.
TEST_F(PaperPrint, theSheetPrintsOnItsOwnPaperInSizeAndOrientation)
{
    struct Row {
        const char *name;
        QString paper;
        QSizeF size;
    };
    // The second size is 2 points short of Letter (612 x 792) each way. The checks allow 1 point,
    // so a paper swapped for the standard one would be caught.
    const Row rows[] = {
        {"landscape", QStringLiteral("Custom"), {842, 595}},
        {"near Letter", QStringLiteral("Custom"), {610, 790}},
        {"A4", QStringLiteral("A4"), {595, 842}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A disc at the right edge of the sheet.
        LabelElement *shown = show(product(QStringLiteral("Wide"), QStringLiteral("CDDisc"),
                                           {{row.size.width() - 140, 300}}));
        const PageFormat::Ptr paper = PageFormat::init();
        paper->setID(row.paper);
        paper->setWidth(float(row.size.width()));
        paper->setHeight(float(row.size.height()));
        shown->setPageFormat(paper.get());
        // show() has put a new page in place of the old one, so the view must be made again on the
        // new page before anything is printed.
        view = std::make_unique<PrintingView>(page.get());

        QPrinter previewed(QPrinter::HighResolution);
        view->setUpPrinter(previewed, QString());
        // The full rectangle includes the margins, so it gives the paper's size rather than the
        // printable area.
        const QSizeF set = previewed.pageLayout().fullRect(QPageLayout::Point).size();
        EXPECT_NEAR(set.width(), row.size.width(), 1);
        EXPECT_NEAR(set.height(), row.size.height(), 1);

        const QImage printed = print(QStringLiteral("paper-%1").arg(row.name));
        const QSizeF size = pdfPageSize(lastPdf);
        EXPECT_NEAR(size.width(), row.size.width(), 1);
        EXPECT_NEAR(size.height(), row.size.height(), 1);
        ASSERT_FALSE(printed.isNull());
        EXPECT_NEAR(printed.width(), row.size.width(), 1.5);
        EXPECT_NEAR(printed.height(), row.size.height(), 1.5);
        // On the landscape sheet the disc's centre is at 842 - 140 = 702, so this looks at 762,
        // well beyond the 595 points of a portrait page. Red there means the drawing was not cut
        // off at the portrait width.
        EXPECT_TRUE(isRed(printed.pixel(QPointF(bounds(0).center().x() + 60, bounds(0).center().y()).toPoint())));
    }
}

// Dashed marks are as long as their patterns say: the pens' ends do not
// reach past the dashes.
TEST(PrintMarks, dashesAndGapsAreAsLongAsTheirPatterns)
{
    constexpr double kScale = 10;
    struct Row {
        const char *name;
        std::function<void(QPainter &)> draw;
        double dash, gap;
    };
    // Each row draws a horizontal line at y = 10, 100 units long, which holds at least ten full
    // patterns. The rectangle of the second row is taller than the picture, and its top edge
    // supplies that line.
    const Row rows[] = {
        {"paper trim marks",
         [](QPainter &painter) {
             QPainterPath line(QPointF(10, 10));
             line.lineTo(110, 10);
             PrintingView::drawTrimMarks(painter, line, Qt::blue);
         },
         2, 3},
        {"calibration edge lines",
         [](QPainter &painter) { PrintingView::drawOutlines(painter, QRectF(10, 10, 100, 100)); }, 6, 3},
        {"screen trim marks",
         [](QPainter &painter) {
             // The screen drawing is given no painter and uses the current graphics context
             // instead, so the scope has to last until the call returns.
             GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
             GraphicsContextScope scope(&context);
             const MyBezierPath::Ptr line = MyBezierPath::bezierPath();
             line->moveToPoint(QPointF(10, 10));
             line->lineToPoint(QPointF(110, 10));
             CustomPageView::drawTrimMarks(*line, MyColor::blueColor());
         },
         4, 6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage picture(qRound(120 * kScale), qRound(20 * kScale), QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&picture);
            painter.scale(kScale, kScale);
            row.draw(painter);
        }
        // The row runs through the middle of the line, and testing for anything but white serves
        // all three pen colours.
        const DashRuns runs = dashRuns(picture, qRound(10 * kScale), [](QRgb pixel) { return !isWhite(pixel); });
        ASSERT_GE(runs.dashes.size(), 5);
        ASSERT_GE(runs.gaps.size(), 5);
        // A tolerance of 1.5 pixels is 0.15 units at this scale, so pen ends that reached past the
        // dashes would be noticed in dashes and gaps alike.
        for (const int dash : runs.dashes)
            EXPECT_NEAR(dash, row.dash * kScale, 1.5);
        for (const int gap : runs.gaps)
            EXPECT_NEAR(gap, row.gap * kScale, 1.5);
    }
}

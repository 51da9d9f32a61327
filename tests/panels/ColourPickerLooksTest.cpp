/*
 * Renders the picker, the colour buttons, the width popover and the text palette in a light and a
 * dark round, checks single pixels of the picker and the buttons, and hands two sheets of pictures
 * per round to TestSupport. The application palette is set first in a round and the picker is then
 * released and made anew, so the widgets are built under the appearance they are pictured in.
 */
#include "ColourPickerFixture.h"

#include "BorderColorPalleteButton.h"
#include "BorderWidthViewController.h"
#include "ColorPalleteButton.h"
#include "PalleteViewOr.h"
#include "QarUtils.h"
#include "TestSupport.h"

#include <QPainter>
#include <QTest>

namespace {
// Pictures side by side on the window colour of the current palette.
QImage colourPickerLooksSheet(const QList<QImage> &pictures)
{
    // The sum starts with the left margin and adds each picture with 10 after it: widths of 100
    // and 50 give 10 + 110 + 60 = 180.
    int width = 10;
    int height = 0;
    for (const QImage &picture : pictures) {
        width += picture.width() + 10;
        height = qMax(height, picture.height());
    }
    QImage sheet(width, height + 20, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill has to come before the drawing.
    sheet.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&sheet);
    int x = 10;
    for (const QImage &picture : pictures) {
        painter.drawImage(x, 10, picture);
        x += picture.width() + 10;
    }
    return sheet;
}
} // namespace

TEST_F(ColourPickerTest, PickerPalettesAndButtonsInBothAppearances)
{
    // This palette also serves as the light look, so the application has to start out light for
    // the first round to pass.
    const QPalette saved = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : saved);
        ASSERT_EQ(QarUtils::isDarkMode(), dark);
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        DK_CPController::releaseColorPicker();
        DK_CPController *cp = picker();
        cp->setColor(MyColor::colorWithDeviceRed(0.2f, 0.6f, 0.9f, 0.7f));
        colourPickerSettle();
        const QImage rgbHalf = cp->window()->grab().toImage();
        cp->showCmyk();
        // The strip slides to the CMYK half over some time; a picture taken at once would catch it
        // on the way.
        QTest::qWait(300);
        const QImage cmykHalf = cp->window()->grab().toImage();
        cp->patternTab();
        const QImage palette = cp->window()->grab().toImage();
        // The picker keeps its own dark ground in either appearance.
        EXPECT_EQ(rgbHalf.pixelColor(3, rgbHalf.height() - 3), QColor(51, 51, 51)) << look.toStdString();
        EXPECT_NE(rgbHalf, cmykHalf);

        QWidget panel;
        panel.setAutoFillBackground(true);
        panel.resize(330, 60);
        auto *text = new ColorPalleteButton(&panel);
        text->setGeometry(10, 10, 60, 40);
        text->SetColor(MyColor::colorWithDeviceRed(0.9f, 0.2f, 0.1f, 1));
        auto *fill = new FillColorPalleteButton(&panel);
        fill->setGeometry(80, 10, 60, 40);
        fill->SetColor(MyColor::colorWithDeviceRed(0.1f, 0.7f, 0.3f, 1));
        auto *border = new BorderColorPalleteButton(&panel);
        border->setGeometry(150, 10, 60, 40);
        border->SetColor(MyColor::blueColor());
        border->set_borderWidth(2);
        // No width is set on this button, so it shows the look of an edge without a border.
        auto *noBorder = new BorderColorPalleteButton(&panel);
        noBorder->setGeometry(220, 10, 60, 40);
        noBorder->SetColor(MyColor::yellowColor());
        panel.show();
        const QImage buttons = panel.grab().toImage();
        // (40, 30) is the middle of the first button. The components become bytes by rounding: 0.9
        // * 255 = 229.5 gives 230, 0.2 gives 51 and 0.1 gives 26.
        EXPECT_EQ(buttons.pixelColor(40, 30), QColor(230, 51, 26)) << "the colour fills the button's middle";
        // The two points lie five pixels inside the left edges at 150 and 220, in the band that
        // shows the border and not the colour.
        EXPECT_EQ(buttons.pixelColor(154 + 1, 30), QColor(Qt::black)) << "a border of some width";
        EXPECT_EQ(buttons.pixelColor(224 + 1, 30), QColor(Qt::lightGray)) << "no border";

        colourPickerMouse(border, QEvent::MouseButtonPress, QPointF(2, 2));
        ASSERT_TRUE(border->borderPopover());
        const QImage popover = border->borderPopover()->grab().toImage();
        border->borderPopover()->hide();
        PalleteViewOr textPalette(QSize(240, 240));
        const QImage textColours = textPalette.grab().toImage();

        EXPECT_TRUE(TestSupport::keepPicture(colourPickerLooksSheet({rgbHalf, cmykHalf, palette}),
                                             QStringLiteral("colour-picker-%1.png").arg(look)));
        EXPECT_TRUE(TestSupport::keepPicture(colourPickerLooksSheet({buttons, popover, textColours}),
                                             QStringLiteral("colour-buttons-%1.png").arg(look)));
    }
    QApplication::setPalette(saved);
}

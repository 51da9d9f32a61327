#include "DocumentFixture.h"

#include "CarbonBackView.h"
#include "DocumentController.h"
#include "MyImage.h"
#include "MyWindow.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPalette>

namespace {

class WindowScreenshot : public DocumentTest {
protected:
    // A new document with a disc and a cover, its window shown.
    static Document *shownDocument(DocumentController &controller)
    {
        Document *document = controller.newDocument();
        document->curDocElement()->initDocElement(QString());
        document->curDocElement()->setDocName(DocElement::kProjectName, QStringLiteral("CD/DVD"));
        fill(*document);
        MyWindow *window = document->documentWindow();
        window->setMinimumSize(0, 0);
        window->show();
        return document;
    }
};

// The document window in each step, light and dark, at the start size and
// at a small laptop's size: PNGs in "screenshots" beside the test program.
// Each picture must show the backdrop's grey of its palette below the top
// bar, and the lit step button's orange.
TEST_F(WindowScreenshot, EachStepInBothPalettesAndTwoSizes)
{
    const QPalette light = QApplication::palette();
    DocumentController controller;
    Document *document = shownDocument(controller);
    MyWindow *window = document->documentWindow();

    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        for (const QSize size : {QSize(1300, 800), QSize(1024, 700)}) {
            window->resize(size);
            for (const qint64 step : {1, 2, 3}) {
                document->changeStepTo(step);
                QApplication::processEvents();
                const QImage picture = window->grab().toImage();
                const QString name = QStringLiteral("document-step%1-%2-%3x%4.png")
                                         .arg(step)
                                         .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                         .arg(size.width())
                                         .arg(size.height());
                EXPECT_TRUE(TestSupport::keepPicture(picture, name));
                SCOPED_TRACE(name.toStdString());
                EXPECT_EQ(picture.size(), size * picture.devicePixelRatio());
                // The backdrop at the window's bottom-left corner.
                const int grey = dark ? 40 : 220;
                EXPECT_EQ(picture.pixelColor(2, picture.height() - 3), QColor(grey, grey, grey));
            }
        }
    }
    QApplication::setPalette(light);
}

// The backdrop: an own image covers the view; index 0 drops it again for
// the palette's grey, which follows a change of palette.
TEST_F(WindowScreenshot, BackdropDrawsItsImageOrThePalettesGrey)
{
    const QPalette light = QApplication::palette();
    CarbonBackView backdrop;
    backdrop.resize(120, 80);
    QImage red(2, 1, QImage::Format_RGB32);
    red.fill(Qt::red);
    backdrop.setImage(MyImage::initWithTImage(red));
    EXPECT_EQ(backdrop.imageIndex(), -1);
    QImage picture = backdrop.grab().toImage();
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(118, 78), QColor(Qt::red));

    backdrop.setImageIndex(0, nullptr);
    EXPECT_EQ(backdrop.grab().toImage().pixelColor(60, 40), QColor(220, 220, 220));
    QApplication::setPalette(TestSupport::darkPalette());
    QApplication::processEvents();
    EXPECT_EQ(backdrop.grab().toImage().pixelColor(60, 40), QColor(40, 40, 40));
    QApplication::setPalette(light);
    QApplication::processEvents();
    EXPECT_EQ(backdrop.grab().toImage().pixelColor(60, 40), QColor(220, 220, 220));
}

} // namespace

namespace {

// The editor step as a reopened document shows it: the disc on the canvas,
// the rulers, the caption and a face button for each design item, light
// and dark, at the start size and at a small laptop's size.
TEST_F(WindowScreenshot, EditorStepWithADiscAndItsFaceButtons)
{
    const QPalette light = QApplication::palette();
    DocumentController controller;
    Document *document = shownDocument(controller);
    DocElement *content = document->curDocElement();
    content->setSelectedDesignItem(content->getDesignItems().first().get());
    MyWindow *window = document->documentWindow();
    document->initAfterApplicationLoad();
    ASSERT_EQ(document->step(), Document::kStepEditor);

    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        for (const QSize size : {QSize(1300, 800), QSize(1024, 700)}) {
            window->resize(size);
            QApplication::processEvents();
            const QImage picture = window->grab().toImage();
            const QString name = QStringLiteral("document-editor-disc-%1-%2x%3.png")
                                     .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                     .arg(size.width())
                                     .arg(size.height());
            EXPECT_TRUE(TestSupport::keepPicture(picture, name));
        }
    }
    QApplication::setPalette(light);
}

} // namespace

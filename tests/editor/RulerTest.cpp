#include "CanvasFixture.h"

#include "DocPref.h"
#include "Measuring.h"
#include "PaintCounter.h"
#include "RulerView.h"
#include "TestSupport.h"
#include "Guide.h"
#include "GuideAttr.h"
#include "GuideValueDialog.h"
#include "Tool.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QTimer>

#include <algorithm>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

const RulerView::Mark *markAt(const QList<RulerView::Mark> &marks, double value)
{
    for (const RulerView::Mark &mark : marks)
        if (mark.major && std::abs(mark.value - value) < 1e-9)
            return &mark;
    return nullptr;
}

TEST(Ruler, CountsMillimetresFromTheRulerOriginAtZoomTwo)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    disc->setUnits(QStringLiteral("mm"));
    disc->setZoom(2, 0);
    disc->applyRulerZerro(QPointF(36, 72), false);
    // The origin in sight, a little inside the top left.
    host.scroll->scrollTo(host.wv->widgetPoint(QPointF(36, 72)) - QPointF(30, 30));
    RulerView *horizontal = host.scroll->horizontalRuler();
    RulerView *vertical = host.scroll->verticalRuler();
    ASSERT_EQ(horizontal->unit(), qint32(Measuring::Millimetres));
    const double scale = host.wv->width() / host.wv->bounds().width();
    EXPECT_NEAR(scale, disc->zoomCoeff(), 0.01);

    struct Case {
        RulerView *ruler;
        double origin;
    };
    for (const Case &c : {Case{horizontal, 36}, Case{vertical, 72}}) {
        const bool across = c.ruler->orientation() == Qt::Horizontal;
        const QPointF zero = host.wv->widgetPoint(across ? QPointF(36, 0) : QPointF(0, 72)) + QPointF(host.wv->pos());
        EXPECT_NEAR(c.ruler->zeroPosition(), across ? zero.x() : zero.y(), 0.01);
        const QList<RulerView::Mark> marks = c.ruler->marks();
        const RulerView::Mark *ten = markAt(marks, 10);
        ASSERT_TRUE(ten) << "a labelled 10 mm mark";
        // 10 mm right of (below) the origin, at the zoom.
        EXPECT_NEAR(ten->pos - c.ruler->zeroPosition(), 10 * 72.0 / 25.4 * scale, 0.01);
        // Labels stand 1, 2 or 5 times a power of ten apart, ticks between.
        EXPECT_TRUE(markAt(marks, 20) || markAt(marks, 50));
        EXPECT_GT(marks.size(), 20);
    }

    // Scrolling moves the zero with the canvas.
    const double before = horizontal->zeroPosition();
    host.scroll->scrollTo(host.scroll->scrollPosition() + QPointF(40, 0));
    EXPECT_NEAR(horizontal->zeroPosition(), before - 40, 0.01);

    // Without units of its own the design item counts in the preferences' unit.
    disc->setUnits(QString());
    DocPref::getDocPref()->setUnits(Measuring::Inches);
    EXPECT_EQ(horizontal->unit(), qint32(Measuring::Inches));
}

// A guide dragged out of the top ruler lands where it is let go on the
// canvas; one let go over the ruler again is gone.
TEST(Ruler, GuidesAreDraggedOutOfTheRulers)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    const std::unique_ptr<Tool> tool = Tool::makeTool(host.content);
    host.wv->setTool(tool.get());
    RulerView *top = host.scroll->horizontalRuler();

    const auto drag = [&](const QPoint &canvasPoint) {
        const QPoint start = top->rect().center();
        const auto send = [](QWidget *to, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                             Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(to, &event);
        };
        send(top, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        const QPoint end = top->mapFromGlobal(host.wv->mapToGlobal(canvasPoint));
        send(top, QEvent::MouseMove, (start + end) / 2, Qt::NoButton, Qt::LeftButton);
        send(top, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        send(top, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    };

    const QPointF design = disc->getDesignElement()->getFrame().center();
    drag(host.wv->widgetPoint(design).toPoint());
    const QList<GuideAttr::Ptr> lines = disc->getGuide()->getGuideLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first()->type(), GuideAttr::kHorizontal);
    EXPECT_NEAR(lines.first()->pos(), design.y(), 1.5 / disc->zoomCoeff());

    // Let go over the ruler: the new guide is removed again.
    drag(host.wv->mapFromGlobal(top->mapToGlobal(top->rect().center())));
    EXPECT_EQ(disc->getGuide()->getGuideLines().size(), 1);
}

// Every change of a guide repaints the ruler that marks it: one dragged out
// of a ruler, dragged on the canvas, moved by "Move Guide to...", undone.
TEST(Ruler, GuideMarksFollowTheirGuides)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    disc->setUnits(QStringLiteral("pt"));
    // Guides are dragged on the canvas with a layer above the background.
    disc->setLayerVisibleByIndex(1, true);
    disc->setSelectedLayerByIndex(1);
    const std::unique_ptr<Tool> tool = Tool::makeTool(host.content);
    host.wv->setTool(tool.get());
    RulerView *top = host.scroll->horizontalRuler();
    RulerView *left = host.scroll->verticalRuler();
    PaintCounter leftPaints(left);
    const auto send = [](QWidget *to, QEvent::Type type, const QPointF &at, Qt::MouseButton button,
                         Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, to->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    };
    const QPointF centre = disc->getDesignElement()->getFrame().center();
    const auto onCanvas = [&](const QPointF &design) { return host.wv->widgetPoint(design); };
    const auto guide = [&] { return disc->getGuide()->getGuideLines().value(0); };

    struct Case {
        const char *name;
        std::function<void()> change;
    };
    const QList<Case> cases = {
        {"dragged out of the top ruler",
         [&] {
             const QPointF start = top->rect().center();
             const QPointF end = top->mapFromGlobal(host.wv->mapToGlobal(onCanvas(centre)));
             send(top, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
             send(top, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
             send(top, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
         }},
        {"dragged on the canvas",
         [&] {
             const QPointF from = onCanvas(QPointF(centre.x() - 40, guide()->pos()));
             const QPointF to = from + QPointF(0, 30);
             send(host.wv, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
             send(host.wv, QEvent::MouseMove, from + QPointF(0, 15), Qt::NoButton, Qt::LeftButton);
             send(host.wv, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
             send(host.wv, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
         }},
        {"moved by Move Guide to",
         [&] {
             QTimer::singleShot(0, [] {
                 GuideValueDialog *dialog = GuideValueDialog::shared();
                 ASSERT_TRUE(dialog);
                 dialog->field()->setValue(50);
                 dialog->pressOK();
             });
             QAction to;
             tool->performCommand(QStringLiteral("moveGuideTo"), &to);
         }},
        {"undone", [&] { host.undo.undo(); }},
    };
    double lastPos = GuideAttr::kNotPlaced;
    for (const Case &c : cases) {
        QApplication::processEvents();
        leftPaints.paints = 0;
        c.change();
        QApplication::processEvents();
        ASSERT_TRUE(guide()) << c.name;
        EXPECT_NE(guide()->pos(), lastPos) << c.name;
        lastPos = guide()->pos();
        EXPECT_GT(leftPaints.paints, 0) << c.name;
    }
    // The mark of a horizontal guide stands on the left ruler only.
    EXPECT_EQ(guide()->type(), GuideAttr::kHorizontal);
}

// Every label is drawn whole on its ruler, clear of the others; a mark too
// close to the ruler's start or end keeps its tick but shows no cut label.
TEST(Ruler, LabelsAreWholeAndApart)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    disc->setUnits(QStringLiteral("mm"));
    disc->setZoom(2, 0);
    for (RulerView *ruler : {host.scroll->horizontalRuler(), host.scroll->verticalRuler()}) {
        const bool across = ruler->orientation() == Qt::Horizontal;
        // The ruler origin 4 pixels from the ruler's start.
        const QPointF zero = host.wv->designPoint(QPointF(4, 4) - QPointF(host.wv->pos()));
        disc->applyRulerZerro(zero, false);
        ASSERT_NEAR(ruler->zeroPosition(), 4, 0.5);
        const QRectF face(QPointF(), QSizeF(ruler->size()));
        const QList<RulerView::Label> labels = ruler->labels();
        ASSERT_GT(labels.size(), 3);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(face.contains(labels[i].rect)) << labels[i].text.toStdString();
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect));
        }
        const QString cut = QStringLiteral("0");
        const QList<RulerView::Mark> marks = ruler->marks();
        const bool marked = std::any_of(marks.begin(), marks.end(), [](const RulerView::Mark &m) {
            return m.major && std::abs(m.pos - 4) < 1;
        });
        EXPECT_TRUE(marked) << "the tick stays";
        if (!across) {
            // On the left ruler the label stands above its mark: no room.
            EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [&](const RulerView::Label &label) {
                return label.text == cut && label.rect.bottom() < 10;
            }));
        }
    }
}

// The scroll view with its canvas, rulers, caption and face buttons, as the
// user sees it, in the light and the dark palette.
TEST(Ruler, ScrollViewPictures)
{
    const QPalette original = QApplication::palette();
    for (bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : original);
        CanvasHost host;
        DesignItem *disc = host.addDisc();
        ASSERT_TRUE(disc);
        host.content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDCover")).get());
        host.content->setSelectedDesignItem(disc);
        host.scroll->resize(820, 640);
        disc->setZoom(1, 3);
        host.wv->setButtons();
        // The backdrop behind the step views.
        QImage picture(host.scroll->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(dark ? QColor(40, 40, 40) : QColor(220, 220, 220));
        {
            QPainter painter(&picture);
            host.scroll->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        const QString name = dark ? QStringLiteral("canvas-dark.png") : QStringLiteral("canvas-light.png");
        EXPECT_TRUE(picture.save(QDir(TestSupport::makeTempDir()).filePath(name)));
        if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES"))
            picture.save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QLatin1Char('/') + name);
        // The ruler's face follows the palette.
        const QColor rulerFace = picture.pixelColor(host.scroll->horizontalRuler()->geometry().center().x(), 2);
        EXPECT_EQ(rulerFace.lightness() < 128, dark);
    }
    QApplication::setPalette(original);
}

} // namespace

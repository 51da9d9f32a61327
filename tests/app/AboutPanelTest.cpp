/*
 * Checks when the panel closes, by sending mouse presses straight to it and letting real time
 * pass, and draws it in two palettes. The waits run the event loop by hand, because nothing timed
 * in the panel can happen unless events are processed.
 */
#include "AboutPanel.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// A press of the left button at the point of the screen, as the panel gets
// it while it holds the mouse.
void pressAt(AboutPanel &panel, const QPoint &global)
{
    const QPointF local = panel.mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&panel, &press);
}

TEST(AboutPanelClosing, AClickOutsideTheFrameAndMarginClosesItOneNearerDoesNot)
{
    AboutPanel panel(nullptr, false);
    panel.move(200, 150);
    panel.show();
    const QRect frame = panel.frameGeometry();
    const int margin = AboutPanel::kOutsideMargin;
    const struct {
        QPoint point;
        bool closes;
    } cases[] = {
        {frame.center(), false},
        {QPoint(frame.right() + margin - 2, frame.center().y()), false},
        {QPoint(frame.center().x(), frame.top() - margin + 2), false},
        {QPoint(frame.right() + margin + 3, frame.center().y()), true},
        {QPoint(frame.left() - margin - 3, frame.top()), true},
        {QPoint(frame.center().x(), frame.bottom() + margin + 3), true},
    };
    // Apart from the centre, the points lie 2 pixels inside the margin or 3 beyond it, so the
    // exact edge is left untested.
    for (const auto &c : cases) {
        EXPECT_EQ(panel.isOutside(c.point), c.closes) << c.point.x() << "," << c.point.y();
        // A closing case hides the panel, so it is shown again before each press.
        panel.show();
        pressAt(panel, c.point);
        EXPECT_EQ(panel.isVisible(), !c.closes) << c.point.x() << "," << c.point.y();
    }
}

TEST(AboutPanelClosing, ItClosesAfterAWhileWithoutInputAndInputPostponesThat)
{
    AboutPanel panel(nullptr, false);
    panel.setIdleMilliseconds(300);
    panel.show();
    QElapsedTimer clock;
    clock.start();
    // A click on the panel at 200 ms starts the wait again.
    while (clock.elapsed() < 200)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // The first wait would end at 300 ms; this press moves the end to about 500, so the panel must
    // still be there at 400.
    pressAt(panel, panel.frameGeometry().center());
    while (clock.elapsed() < 400)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(panel.isVisible());
    // The limit of 5000 ms ends the loop when the panel never closes, and the next check then
    // fails.
    while (panel.isVisible() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(panel.isVisible());
    // 20 ms less than the expected 500 leaves room for a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), 480);
}

TEST(AboutPanelClosing, PicturesInTheLightAndTheDarkPalette)
{
    const QPalette light = QApplication::palette();
    for (const auto &[name, palette] : {std::pair{"light", light}, std::pair{"dark", TestSupport::darkPalette()}}) {
        QApplication::setPalette(palette);
        AboutPanel panel(nullptr, false);
        // grab() draws the panel without it being shown.
        const QImage picture = panel.grab().toImage();
        EXPECT_LE(picture.width(), 1366);
        EXPECT_LE(picture.height(), 768);
        TestSupport::keepPicture(picture, QStringLiteral("about-panel-%1.png").arg(QLatin1String(name)));
    }
    // The palette belongs to the whole application, so later tests would inherit the dark one. A
    // failed EXPECT does not leave the test, so this line is still reached.
    QApplication::setPalette(light);
}

} // namespace

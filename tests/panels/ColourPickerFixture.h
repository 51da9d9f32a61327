#pragma once

#include "DK_CPController.h"
#include "MyColor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

// Receives the colours a picker hands on.
class ColourPickerRecorder : public QObject {
    Q_OBJECT
public:
    QList<MyColor> colors;
    Q_INVOKABLE void takeColor(const MyColor &color) { colors.append(color); }
};

// Sends one mouse event to the widget at the point of its own.
inline void colourPickerMouse(QWidget *widget, QEvent::Type type, const QPointF &point,
                              Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, point, widget->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Runs the turns of the main queue that are due.
inline void colourPickerSettle()
{
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
}

// Each test starts and ends without a picker.
class ColourPickerTest : public ::testing::Test {
protected:
    void SetUp() override { DK_CPController::releaseColorPicker(); }
    void TearDown() override
    {
        DK_CPController::releaseColorPicker();
        colourPickerSettle();
    }
    // The shown picker.
    DK_CPController *picker()
    {
        DK_CPController::showColorPicker();
        return DK_CPController::cPickerController();
    }
};

/*
 * Sets up a small editor without a main window and feeds it mouse gestures, so that tests can
 * check frames, selection and undo steps. ToolDocument plays both the document and its canvas: it
 * hands out its own undo manager and view and ignores scrolling, ruler and cursor requests.
 * ToolTest builds the content, the disc item and the tool on top of it in SetUp(), and TearDown()
 * lets go of the tool before the content. The press, drag and release helpers all go through
 * send(), which maps design points to widget points and remembers between calls whether the left
 * button is down.
 */
#pragma once

#include "BaseFrame.h"
#include "CanvasView.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocElementProtocol.h"
#include "DocPref.h"
#include "MyBezierPath.h"
#include "Tool.h"
#include "UndoManager.h"
#include "workView.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

// A document with an 800 x 600 canvas at zoom 1 (widget and design points
// coincide), its undo manager and the canvas as the design item sees it.
class ToolDocument : public DocElementProtocol, public CanvasView {
public:
    ToolDocument()
    {
        // No event loop runs between the gestures of a test, so undo groups must not depend on
        // one.
        undo.setGroupsByEvent(false);
        view.resize(800, 600);
        view.setBoundsSize(QSizeF(800, 600));
    }

    void deRefreshInfo() override {}
    void deRefreshView() override {}
    void deRefreshControls(qint32) override {}
    workView *deGetView() override { return &view; }
    CanvasView *deGetCanvasView() override { return this; }
    UndoManager *deGetUndoMagager() override { return &undo; }
    ToolTipsBox *deGetToolTipsBox() override { return nullptr; }
    TemplatesManagerInterface *deGetTemplatesManager() override { return nullptr; }
    TemplatesManagerInterface *deGetImagesManager() override { return nullptr; }
    TemplatesManagerInterface *deGetShapesManager() override { return nullptr; }

    bool hasScrollView() const override { return true; }
    QRectF clipBounds() const override { return QRectF(QPointF(), view.size()); }
    QRectF visibleRect() const override { return view.bounds(); }
    QRectF bounds() const override { return view.bounds(); }
    // Resize and scroll requests made through this interface are dropped, so visibleRect() and
    // documentRect() keep following the view alone.
    void setFrameSize(const QSizeF &) override {}
    void setBoundsSize(const QSizeF &) override {}
    void setBoundsOrigin(const QPointF &) override {}
    void scrollPoint(const QPointF &) override {}
    QRectF documentRect() const override { return view.bounds(); }
    void scrollClipViewTo(const QPointF &) override {}
    QPointF scrollerValues() const override { return {}; }
    bool isClipViewFlipped() const override { return true; }
    void reflectScrolledClipView() override {}
    QPointF mouseLocation() const override { return {}; }
    QPointF convertToClipView(const QPointF &point) const override { return point; }
    bool hasRulers() const override { return false; }
    void setRulerOriginOffsets(const QPointF &) override {}
    void redrawRulers() override {}
    void setDocumentCursor(CanvasCursor) override {}
    void setCurrentCursor(CanvasCursor) override {}
    void redraw() override {}

    UndoManager undo;
    workView view;
};

// A disc design item on that canvas, layer 1 selected and shown, the
// document's tool bound to it; mouse events go to the canvas as Qt events.
class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The preferences are reached without a document and so outlive a single test; the values
        // the gestures rely on are set again each time.
        DocPref::getDocPref()->setSnap(0);
        DocPref::getDocPref()->setAngleDiscrete(5);
        content = DocElement::makeDocElement(&document);
        item = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        // A fatal failure here ends SetUp() and skips the test body, so no test runs with a null
        // item. TearDown() still runs and copes with an unset tool.
        ASSERT_TRUE(item);
        content->setSelectedDesignItem(item);
        // Layers 1 and 2 are both shown because tests place frames on either; index 0 is the
        // background layer.
        item->setLayerVisibleByIndex(1, true);
        item->setLayerVisibleByIndex(2, true);
        item->setSelectedLayerByIndex(1);
        tool = Tool::makeTool(content);
        document.view.setDocElement(content.get());
        document.view.setTool(tool.get());
        document.view.show();
        // Comes last, so that canUndo() in a test speaks only of steps taken after the setup.
        document.undo.removeAllActions();
    }
    void TearDown() override
    {
        // History, tool, content, in that order; the document is a member and outlives all three.
        document.undo.removeAllActions();
        tool.reset();
        content.reset();
    }

    // Puts a rectangle on the given layer, whichever layer is selected. Undo registration is not
    // suspended here as it is in select(), so tests that count undo steps clear the history after
    // adding frames.
    BaseFrame::Ptr addFrame(const QRectF &rect, qint64 layer = 1)
    {
        const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
        frame->setLayerID(item->getLayerByIndex(layer)->getID());
        // Keeps the layer ID set above: a frame added for layer 2 stays there while layer 1 is
        // selected.
        item->setAssignLayerIDWhenAddFrame(false);
        item->addFrame(frame);
        return frame;
    }
    // Selects the frames outside the undo history.
    void select(const QList<BaseFrame::Ptr> &frames)
    {
        document.undo.disableUndoRegistration();
        // The old selection goes first, so the given list becomes the whole selection and an empty
        // list just clears it.
        item->unselectSelectedFrames(std::nullopt);
        for (const BaseFrame::Ptr &frame : frames)
            item->addSelectedFrame(frame);
        document.undo.enableUndoRegistration();
    }

    void send(QEvent::Type type, const QPointF &point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF local = document.view.widgetPoint(point);
        // A press or double click puts the button down, a release lifts it, and a move keeps the
        // state it finds. A move without an earlier press is therefore a hover, with no buttons
        // set.
        const bool held = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                          (type == QEvent::MouseMove && m_buttonDown);
        m_buttonDown = held;
        // Qt reports moves with NoButton; the held button shows only in the buttons mask, which on
        // release no longer contains it.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, document.view.mapToGlobal(local), button,
                          held ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(), modifiers);
        QApplication::sendEvent(&document.view, &event);
    }
    void press(const QPointF &point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, point, modifiers);
    }
    void drag(const QPointF &point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseMove, point, modifiers);
    }
    void release(const QPointF &point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonRelease, point, modifiers);
    }
    void click(const QPointF &point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(point, modifiers);
        release(point, modifiers);
    }
    // Follows Qt's own sequence, in which the second press arrives as a double-click event in
    // place of a press.
    void doubleClick(const QPointF &point)
    {
        click(point);
        send(QEvent::MouseButtonDblClick, point);
        release(point);
    }
    // The button went down elsewhere (in a ruler) and is still held.
    void holdButton() { m_buttonDown = true; }
    void dragLine(const QPointF &from, const QPointF &to)
    {
        // Down, then across: a path with a bend in it.
        const QPointF bend(from.x(), to.y());
        press(from);
        // Each leg takes four moves. From (90, 90) to (200, 150) the pointer passes y = 105, 120,
        // 135, 150 at x = 90, then x = 117.5, 145, 172.5, 200 at y = 150, so the release adds no
        // movement.
        for (int i = 1; i <= 4; ++i)
            drag(from + (bend - from) * i / 4);
        for (int i = 1; i <= 4; ++i)
            drag(bend + (to - bend) * i / 4);
        release(to);
    }

    // The selection's rotation knob at a corner: the rotation zone lies just
    // outside it (up and to the left). Null when there is none.
    QPointF rotationKnob(const QPointF &corner) const
    {
        // Needs a selected frame. For corner (100, 100) it tries (99, 99) through (91, 91) and
        // returns the first point reported as rotating.
        for (double off = 1; off < 10; off += 1) {
            qint64 curve = 0;
            bool rotate = false;
            const QPointF at = corner - QPointF(off, off);
            item->getSelectedFrame()->knobFromPoint(at, &curve, &rotate, false, 1);
            if (rotate)
                return at;
        }
        return {};
    }

    static QRectF bounds(const BaseFrame::Ptr &frame) { return frame->getFrameBoundsTranformed(false); }

    // Declared first and so destroyed last, since the content is made with its address.
    ToolDocument document;
    DocElement::Ptr content;
    // Not deleted by the fixture; not to be used once the content is gone.
    DesignItem *item = nullptr;
    std::unique_ptr<Tool> tool;

private:
    bool m_buttonDown = false;
};

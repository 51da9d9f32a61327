#pragma once

#include "BaseFrame.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>

class CanvasView;
class DesignItem;
class DocElement;
class Document;
class MyScrollView;
class QMenu;
class ToolInterface;

// The Step 2 canvas: draws the content's selected design item and hands
// every input event to the document's tool. Its bounds are in design
// coordinates (points, y down); the widget's size is the zoomed size of
// that rectangle. It takes images dragged from the image library and image
// files from the file manager.
class workView : public QWidget {
    Q_OBJECT
public:
    explicit workView(QWidget *parent = nullptr);
    ~workView() override;

    DocElement *docElement() const { return m_docElement; }
    void setDocElement(DocElement *content) { m_docElement = content; }
    Document *controller() const { return m_controller; }
    void setController(Document *document) { m_controller = document; }
    ToolInterface *tool() const { return m_tool; }
    void setTool(ToolInterface *tool) { m_tool = tool; }
    bool printingMode() const { return m_printingMode; }
    void setPrintingMode(bool value) { m_printingMode = value; }
    // The context menu, filled by the tool.
    QMenu *contentMenuOutlet() const { return m_contentMenu; }
    void setContentMenuOutlet(QMenu *menu) { m_contentMenu = menu; }
    // The scroll view around the canvas; null while there is none.
    MyScrollView *scrollView() const { return m_scrollView; }
    void setScrollView(MyScrollView *scrollView) { m_scrollView = scrollView; }
    // The canvas as the design items size, scroll and point at it.
    CanvasView *canvasView() const { return m_canvasView.get(); }

    DesignItem *curDesignItem() const;

    // The canvas's bounds in design coordinates.
    QRectF bounds() const { return m_bounds; }
    void setBoundsSize(const QSizeF &size);
    void setBoundsOrigin(const QPointF &origin);
    // The zoomed size of the canvas.
    void setFrameSize(const QSizeF &size);
    // A point of the widget in design coordinates, and back.
    QPointF designPoint(const QPointF &widgetPoint) const;
    QPointF widgetPoint(const QPointF &designPoint) const;

    // Draws the design item into a painter set up for the widget's pixels,
    // whole; with fillInLater what takes long to make is left out, made on
    // worker threads meanwhile, and the canvas repaints once when it has all
    // arrived (what a paint of the widget does).
    void drawCanvas(QPainter &painter, const QRect &dirty, bool fillInLater = false);

    // The font panel's changes, to the tool.
    void changeFont(const BaseFrame::FontConversion &sender);
    void changeAttributes(const BaseFrame::AttributesConversion &sender);
    // The current design item refits its zoom (anchor code of
    // DesignItem::resize).
    void resize(qint64 anchor);
    using QWidget::resize;
    // The face buttons of the content's design items, in list order, go to
    // the scroll view.
    void setButtons();

    // Runs task once, on a later turn of the event loop, after the canvas's
    // next paint: work the first sight of the canvas need not wait for.
    void afterNextPaint(std::function<void()> task);

    // Redraws still owed to a drop highlight (shared by all canvases).
    static int dropRedrawCounter() { return s_dropRedraws; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Watches the application for the release of a press on the canvas.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void queueDropRedraw();
    // Until the left button's release, the canvas follows it wherever it
    // goes: a window shown during the press (a panel the press opens) may
    // take it, and the tool's gesture ends all the same.
    void watchRelease(bool on);

    QRectF m_bounds;
    QList<std::function<void()>> m_afterPaint;
    DocElement *m_docElement = nullptr;
    Document *m_controller = nullptr;
    ToolInterface *m_tool = nullptr;
    QMenu *m_contentMenu = nullptr;
    MyScrollView *m_scrollView = nullptr;
    std::unique_ptr<CanvasView> m_canvasView;
    bool m_printingMode = false;
    // What the canvas showed last, kept while a list button is held.
    QImage m_shown;
    bool m_watchingRelease = false;

    static inline int s_dropRedraws = 0;
};

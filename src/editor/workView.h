#pragma once

#include <QRectF>
#include <QWidget>

class DesignItem;
class DocElement;
class Document;
class ToolInterface;

// The Step 2 canvas: draws the content's selected design item and hands
// every input event to the document's tool.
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

    DesignItem *curDesignItem() const;

    // The canvas's bounds in design coordinates; the widget's size is the
    // zoomed size of that rectangle.
    QRectF bounds() const { return m_bounds; }
    void setBoundsSize(const QSizeF &size);
    void setBoundsOrigin(const QPointF &origin);
    // A point of the widget in design coordinates, and back.
    QPointF designPoint(const QPointF &widgetPoint) const;
    QPointF widgetPoint(const QPointF &designPoint) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QRectF m_bounds;
    DocElement *m_docElement = nullptr;
    Document *m_controller = nullptr;
    ToolInterface *m_tool = nullptr;
    bool m_printingMode = false;
};

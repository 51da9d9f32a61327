#pragma once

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

private:
    DocElement *m_docElement = nullptr;
    Document *m_controller = nullptr;
    ToolInterface *m_tool = nullptr;
    bool m_printingMode = false;
};

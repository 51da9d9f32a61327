#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class CustomPageView;
class DesignItem;
class QPropertyAnimation;
class QScrollArea;

// One thumbnail of the Step 3 list: a design item drawn on its label shape
// with the shape's title under it. Unselected thumbnails are veiled. A click
// selects the design item, a double click opens its label product, a drag
// puts it onto a position of the page, the context menu removes it.
class DesignItemView : public QWidget {
    Q_OBJECT

public:
    static inline const QString kDoubleClickDINotification = QStringLiteral("doubleClickDINotification");

    explicit DesignItemView(QWidget *parent = nullptr);
    ~DesignItemView() override;

    // The design item shown; the thumbnail holds it weakly, as the document
    // content owns it. Null is ignored.
    void setDesignItem(const std::shared_ptr<DesignItem> &item);
    std::shared_ptr<DesignItem> getDesignItem() const { return _di.lock(); }
    void setDesignItemScale(float scale) { _scale = scale; }
    void setCustomPageView(CustomPageView *page);
    bool editMode() const { return _editMode; }

    // Draws the thumbnail (tests draw it into a picture).
    void drawThumbnail(QPainter &painter);
    // The picture a drag of this thumbnail shows.
    QPixmap dragPicture() const;
    // The design item's preview without bleeds at the zoom; the item's own
    // settings are left as they were.
    static QPixmap previewPicture(DesignItem &item, float zoom);
    // Scrolls the list so that the thumbnail is in view with half its height
    // of margin, never past either end; the scroll bar value it goes to, or
    // -1 when it is in view already.
    int scrollDIFrameToVisible();
    // Asks before removing the design item (undoable).
    void deleteDesingItem();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QScrollArea *scrollArea() const;
    void drawTitle(QPainter &painter, DesignItem &item);

    std::weak_ptr<DesignItem> _di;
    float _scale = 1;
    bool _editMode = false;
    QPoint m_pressPoint;
    QPointer<QPropertyAnimation> m_animation;
    QPointer<CustomPageView> m_customPageView;
};

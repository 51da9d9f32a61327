#pragma once

#include "PrintingServices.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CustomPageView;
class DesignItemView;
class QScrollArea;

// The Step 3 list of design-item thumbnails, one under the other at one
// shared scale so that the label shapes keep their true relative sizes.
// Beside the page it is where the user picks, drags, opens and removes
// design items.
class FormatPreview : public QWidget, public FormatPreviewInterface {
    Q_OBJECT

public:
    // The width of the list's column, thumbnails and margins.
    static constexpr int kListWidth = 200;

    explicit FormatPreview(QWidget *parent = nullptr);

    void setScrollArea(QScrollArea *area);
    QScrollArea *scrollArea() const { return m_scrollArea; }
    void setCustomPageView(CustomPageView *page);
    CustomPageView *getCustomPageView() const { return customPageView; }

    // FormatPreviewInterface
    void setDocElement(DocElement *content) override { _docElement = content; }
    void fillDesignItemsView() override;
    DocElement *docElement() const { return _docElement; }

    void addDesignItemView(DesignItem *item, float scale);
    // Sizes the list to its content.
    void update(bool keepVisible);
    // Scrolls the selected design item's thumbnail into view.
    void scroolToVisibleDIFrame();
    QList<DesignItemView *> thumbnails() const;
    float thumbnailScale() const { return m_scale; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int _width = kListWidth - 20;
    int _height = kListWidth - 20;
    float _offsetY = 5;
    float m_scale = 1;
    DocElement *_docElement = nullptr;
    QPointer<CustomPageView> customPageView;
    QPointer<QScrollArea> m_scrollArea;
    // A rebuild may come from a thumbnail's own menu: the old thumbnails go
    // once the event is over.
    QList<QPointer<DesignItemView>> m_thumbnails;
};

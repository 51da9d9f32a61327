#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QPointF>

class onlyTextClosedButton;
class RulerView;
class workView;

// The scroll view around the canvas: real scroll bars, a ruler along the
// top and the left, the caption (project and label-shape names) at the top
// and the design items' face buttons in a centred row along the bottom.
// Its clip view (the viewport) draws no background, so the backdrop behind
// the window's steps shows around the label; the corner between the scroll
// bars continues the backdrop picture.
class MyScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit MyScrollView(QWidget *parent = nullptr);
    ~MyScrollView() override;

    // The canvas it scrolls.
    workView *wv() const { return m_wv; }
    RulerView *horizontalRuler() const { return m_horizontalRuler; }
    RulerView *verticalRuler() const { return m_verticalRuler; }
    bool rulersVisible() const { return m_rulersVisible; }
    void setRulersVisible(bool visible);

    // The visible area's top left in the canvas's pixels, and its size.
    QPointF scrollPosition() const;
    QSize clipSize() const;
    // Scrolls so that the canvas pixel is the visible area's top left (as
    // far as the canvas reaches).
    void scrollTo(const QPointF &point);
    // The scroll bars follow the canvas's size and the canvas its scroll
    // position; everything redraws.
    void reflectScrolledClipView();
    void setRulerOriginOffsets(const QPointF &offsets);
    void redrawRulers();

    // The face buttons shown (the scroll view owns them); each is placed
    // in the centred row and selects its design item when pressed. Buttons
    // for the same entries as those shown are deleted, the shown ones kept.
    const QList<onlyTextClosedButton *> &btnArray() const { return m_btnArray; }
    void setButtons(const QList<onlyTextClosedButton *> &buttons);
    void buttonPressed(onlyTextClosedButton *button);
    // Nothing to update: the caption is drawn from the content.
    void updateTextFields() {}

    // The caption's texts.
    QString projectCaption() const;
    QString elementCaption() const;

protected:
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ScrollBars {
        bool horizontal = false;
        bool vertical = false;
        bool operator==(const ScrollBars &) const = default;
    };

    void placeButtons();
    void placeRulers();
    void updateScrollRanges();
    void refit();
    ScrollBars shownScrollBars() const;
    ScrollBars neededScrollBars() const;
    bool showScrollBars(ScrollBars bars, bool keepShown);
    void paintCorner(QWidget *corner);

    workView *m_wv = nullptr;
    RulerView *m_horizontalRuler = nullptr;
    RulerView *m_verticalRuler = nullptr;
    QWidget *m_rulerCorner = nullptr;
    bool m_rulersVisible = true;
    QList<onlyTextClosedButton *> m_btnArray;
    QPointF m_rulerOriginOffsets;
    bool m_refitting = false;
};

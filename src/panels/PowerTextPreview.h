#pragma once

#include <QPointer>
#include <QWidget>

class MyBezierPath;
class PowerTextInfo;
class PowerTextPanel;
class QPainter;

// The Power Text panel's sample: the word "SAMPLE" as glyph outlines
// stretched over the view less a margin, warped by the current style's
// effect, then outlined and filled as the style says, on grey.
class PowerTextPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kInset = 10;

    explicit PowerTextPreview(QWidget *parent = nullptr);
    void setPanel(PowerTextPanel *panel) { _panel = panel; update(); }

    // Draws the style's sample into the painter's bounds (top-left origin).
    static void drawPreview(QPainter &painter, const QRectF &bounds, const PowerTextInfo &style);
    // The sample's outline within the bounds; empty when it has no room.
    static std::shared_ptr<MyBezierPath> samplePath(const QRectF &bounds, qint64 effect);

    QSize sizeHint() const override { return QSize(260, 90); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<PowerTextPanel> _panel;
};

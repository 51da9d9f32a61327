#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

// The value bubble of guide and ruler-origin drags: a grey box with a white
// border and white text, shown beside the mouse in its host view. The host
// view's pixels are screen pixels, so the zoom only scales the design's
// drawing, not the bubble.
class ToolTipsBox : public QWidget {
    Q_OBJECT
public:
    explicit ToolTipsBox(QWidget *parent = nullptr);

    QString tips() const { return m_tips; }
    QWidget *hostView() const { return m_view; }
    void setView(QWidget *view);
    void setZoom(float zoom) { m_zoom = zoom > 0 ? zoom : 1; }
    float zoom() const { return m_zoom; }
    void setTips(const QString &tips) { m_tips = tips; }
    // Shows the text beside the mouse.
    void showTT(const QString &text);
    // The value with one decimal in points, two in any other unit.
    void showTTFloat(float value, const QString &unit);
    void hideTT();
    // Hides after the seconds.
    void hideTTtime(double seconds);
    void timerAnimate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont bubbleFont() const;

    QString m_tips;
    QPointer<QWidget> m_view;
    float m_fontSize = 12;
    float m_zoom = 1;
    QTimer m_timer;
};

#pragma once

#include <QStringList>
#include <QWidget>

class QTimer;

// The busy indicator: a ring of spokes turning a step every tenth of a
// second, with a caption underneath. Captions nest: title() with a text
// keeps the one shown, title() with a null text brings it back.
class MySpinView : public QWidget {
    Q_OBJECT
public:
    explicit MySpinView(QWidget *parent = nullptr);

    // Starts the animation unless it is already running.
    void go();
    // Stops the animation, if it runs.
    void stop();
    bool isAnimating() const;

    // A text: the current caption is kept and the text shown. Null: the
    // caption kept last is shown again (nothing when none is kept).
    void title(const QString &text);
    QString caption() const { return m_caption; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void step();

    QTimer *m_timer = nullptr;
    int m_phase = 0;
    QString m_caption;
    QStringList m_captions;
};

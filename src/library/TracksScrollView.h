#pragma once

#include <QTreeView>

// The tracks outline in its scroll view: a flat list on a grey background,
// with the corners beside the scrollers filled in the same grey.
class TracksScrollView : public QTreeView {
    Q_OBJECT
public:
    explicit TracksScrollView(QWidget *parent = nullptr);

    // Device grey 36/255 in the dark appearance, 244/255 in the light one.
    static QColor backgroundGrey();

protected:
    void paintEvent(QPaintEvent *event) override;
};

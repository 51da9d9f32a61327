#pragma once

#include <QWidget>

// The Power Text panel's content: the face under its controls, dark grey in
// the dark appearance.
class PowerTextContentView : public QWidget {
    Q_OBJECT
public:
    explicit PowerTextContentView(QWidget *parent = nullptr);
    // Clears the text selection of every toolbar text field below the view
    // (no text stays selected in an inactive panel).
    void changeSelection(bool keep);

protected:
    void paintEvent(QPaintEvent *event) override;
};

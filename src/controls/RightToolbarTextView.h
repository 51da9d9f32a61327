#pragma once

#include <QTextEdit>

// A toolbar text view: selected text shows white on the selection colour.
class RightToolbarTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit RightToolbarTextView(QWidget *parent = nullptr);
};

#pragma once

#include <QLineEdit>
#include <QVariant>

#include <limits>

// A toolbar text field that shows "no common value" (the largest 64-bit
// integer) as empty text and reads empty text back as that number, so a
// panel shows an attribute on which the selected frames differ as an empty
// field. Selected text shows white on the selection colour.
class RightToolbarTextField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr qint64 kNoValue = std::numeric_limits<qint64>::max();

    explicit RightToolbarTextField(QWidget *parent = nullptr);

    // The value as text; kNoValue shows as empty text.
    void setObjectValue(const QVariant &value);
    // The text, or kNoValue when it is empty.
    QVariant objectValue() const;
    // Selects length characters from start.
    void setSelectedRange(int start, int length);

    static bool isNoValue(const QVariant &value);
};

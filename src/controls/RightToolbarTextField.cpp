/*
 * Translates between values and text: isNoValue compares within the variant's own number type, and
 * a number that was set comes back from objectValue as a string.
 */
#include "RightToolbarTextField.h"

#include "RightToolbarLook.h"

RightToolbarTextField::RightToolbarTextField(QWidget *parent)
    : QLineEdit(parent)
{
    RightToolbarLook::useSelectedTextColors(this);
}

bool RightToolbarTextField::isNoValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Long:
        return value.toLongLong() == kNoValue;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return value.toULongLong() == quint64(kNoValue);
    case QMetaType::Double:
    case QMetaType::Float:
        // The number as a floating-point value rounds up to 2^63.
        return value.toDouble() == double(kNoValue);
    // Other types are never the marker: a string spelling out the same digits is shown as it
    // stands.
    default:
        return false;
    }
}

void RightToolbarTextField::setObjectValue(const QVariant &value)
{
    setText(isNoValue(value) ? QString() : value.toString());
}

QVariant RightToolbarTextField::objectValue() const
{
    // Returned as a 64-bit integer, the type isNoValue recognises, so the result can go straight
    // back into setObjectValue.
    if (text().isEmpty())
        return QVariant::fromValue<qint64>(kNoValue);
    return text();
}

void RightToolbarTextField::setSelectedRange(int start, int length)
{
    setSelection(start, length);
}

#pragma once

#include "PlistValue.h"

#include <QColor>

#include <optional>

// The colour of bars, modules and text as the parameters hold it, and its
// stored form: the colour's property dictionary ("RD", "GR", "BL", "AL").
using BarColor = QColor;

inline QColor barQColor(const BarColor &color)
{
    return color;
}

PlistDictionary barColorProperties(const BarColor &color);
// None when the value is not a colour dictionary.
std::optional<BarColor> barColorFromProperties(const PlistValue &value);

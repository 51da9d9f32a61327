#pragma once

#include "MyBezierPath.h"
#include "MyColor.h"

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QSizeF>

#include <functional>

class QPainter;

// The drawing helpers every part of the library maker shares.
namespace Drawing {
// A one-page PDF of the size in points drawn by draw (origin top left).
QByteArray pdf(const QSizeF &size, const std::function<void(QPainter &)> &draw);
// The path as one of the model's paths.
MyBezierPath::Ptr bezier(const QPainterPath &path);
MyColor color(const QColor &color);
QColor mix(const QColor &a, const QColor &b, double t);
QColor withAlpha(const QColor &color, double alpha);
// A regular star, a heart and a rounded blob, centred on c.
QPainterPath star(const QPointF &c, double outer, double inner, int peaks, double turn = 0);
QPainterPath heart(const QPointF &c, double size);
QPainterPath polygon(const QPointF &c, double radius, int corners, double turn = 0);
// The outline of a text in the family at the size, its left baseline at p.
QPainterPath glyphs(const QString &text, const QString &family, double size, const QPointF &p, bool bold = false);
// A pseudo-random number in [0, 1) from a seed and an index (same on every machine).
double noise(quint32 seed, quint32 index);
} // namespace Drawing

/*
 * Checks the order in which transforms combine, what happens when there is no matrix, and how a
 * transform is put on a painter. Operations added later act on the point earlier, while
 * appendTransform adds one that acts afterwards.
 */
#include "MyAffineTransform.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// The tolerance is needed because a float angle makes the rotations slightly inexact.
void expectNear(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-5);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-5);
}
} // namespace

TEST(MyAffineTransform, NewestOperationActsFirst)
{
    MyAffineTransform t = MyAffineTransform::empty();
    t.translate(10, 0);
    t.scale(2, 2);
    // The scale acts first: 1 becomes 2, then 10 is added. The other order would give 22.
    expectNear(t.transformPoint({1, 0}), {12, 0});

    MyAffineTransform r = MyAffineTransform::empty();
    r.translate(10, 0);
    r.rotate(90);
    expectNear(r.transformPoint({1, 0}), {10, 1}); // counter-clockwise in y-up space
    MyAffineTransform radians = MyAffineTransform::empty();
    radians.rotateRadian(float(M_PI / 2));
    radians.translate(10, 0);
    // The move acts first, giving (11, 0), and the quarter turn then takes it to (0, 11).
    expectNear(radians.transformPoint({1, 0}), {0, 11});

    // An appended transform acts after the one it is appended to.
    MyAffineTransform a = MyAffineTransform::empty();
    a.scale(2, 2);
    MyAffineTransform b = MyAffineTransform::empty();
    b.translate(10, 0);
    a.appendTransform(b);
    expectNear(a.transformPoint({1, 0}), {12, 0});
}

TEST(MyAffineTransform, WithoutAMatrixNothingHappens)
{
    MyAffineTransform none;
    none.translate(5, 5);
    none.appendTransform(MyAffineTransform::empty());
    EXPECT_FALSE(none.hasTransform());
    // Without a matrix the result reads as the identity, and appending such a transform changes
    // nothing.
    EXPECT_EQ(none.transform(), QTransform());
    MyAffineTransform identity = MyAffineTransform::empty();
    identity.appendTransform(none);
    EXPECT_EQ(identity.transform(), QTransform());
}

TEST(MyAffineTransform, SetAndConcatApplyToThePainter)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.translate(5, 0);
    MyAffineTransform t = MyAffineTransform::empty();
    t.scale(2, 2);
    t.concat(painter); // acts before the painter's translation
    expectNear(painter.transform().map(QPointF(1, 1)), {7, 2});
    // Unlike concat, set replaces what the painter had, so the translation by 5 is gone and (1, 1)
    // maps to (2, 2).
    t.set(painter);
    expectNear(painter.transform().map(QPointF(1, 1)), {2, 2});
}

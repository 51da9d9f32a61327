#include "ButtonImages.h"
#include "ListButtonFactory.h"
#include "PlistSerialization.h"
#include "Resources.h"
#include "onlyTextClosedButton.h"
#include "onlyTextEditButton.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
PlistDictionary iconNames()
{
    QFile file(Resources::pathForResource(QStringLiteral("iconnames"), QStringLiteral("xml")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    bool ok = false;
    const PlistValue list = PlistSerialization::propertyListWithData(file.readAll(), nullptr, &ok);
    EXPECT_TRUE(ok && list.isDictionary());
    return list.toDictionary();
}

// Every label type of the shape catalogue has its entry icon, both images at
// 64 x 64 points, sharp at twice the scale, in the light and dark appearance.
TEST(ListButtonImages, everyListedIconExistsAt64Points)
{
    const PlistDictionary icons = iconNames();
    EXPECT_EQ(icons.size(), 40);
    for (auto it = icons.cbegin(); it != icons.cend(); ++it) {
        ASSERT_TRUE(it->isString()) << it.key().toStdString();
        for (const char *suffix : {"_off", "_on"}) {
            const QString name = it->toString() + QString::fromLatin1(suffix);
            for (const bool dark : {false, true}) {
                const QPixmap image = ButtonImages::named(name, dark);
                ASSERT_FALSE(image.isNull()) << name.toStdString();
                EXPECT_EQ(image.deviceIndependentSize(), QSizeF(64, 64)) << name.toStdString();
                EXPECT_EQ(image.devicePixelRatio(), 2) << name.toStdString();
            }
        }
    }
}

// The entries the factories make show images that exist, at the sizes the
// entries ask for, with their titles and tooltips, switched off.
TEST(ListButtonImages, factoryEntriesShowTheirImages)
{
    auto label = ListButtonFactory::creatOnlyTextClosedButton(QStringLiteral("Front"));
    auto design = ListButtonFactory::creatOnlyIconClosedButton(QStringLiteral("CD_DVD_Labels_or_Disk"),
                                                               QStringLiteral("Disc"));
    auto layer = ListButtonFactory::createOnlyTextEditButton(QStringLiteral("Layer1"));
    onlyTextClosedButton labelButton(label.get());
    onlyTextClosedButton designButton(design.get());
    onlyTextEditButton layerButton(layer.get());

    struct Case {
        BaseColoredButton *button;
        ListButtonState *state;
        QString title;
        QString toolTip;
        QSize size;
    };
    const Case cases[] = {
        {&labelButton, label.get(), QStringLiteral("Front"), QStringLiteral("Front"), QSize(100, 22)},
        {&designButton, design.get(), QStringLiteral(" "), QStringLiteral("Disc"), QSize(64, 64)},
        {&layerButton, layer.get(), QStringLiteral("Layer1"), QStringLiteral("Layer1"), QSize(140, 24)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_FALSE(c.button->image().isNull());
        EXPECT_FALSE(c.button->alternateImage().isNull());
        EXPECT_EQ(c.button->text(), c.title);
        EXPECT_EQ(c.button->toolTip(), c.toolTip);
        EXPECT_EQ(c.button->state(), 0);
        EXPECT_EQ(c.button->sizeHint(), c.size);
        // The images are drawn at the entry's size: their own where it has one.
        if (!c.state->frameSize().isEmpty()) {
            EXPECT_EQ(c.button->size(), c.size);
            EXPECT_EQ(c.button->image().deviceIndependentSize(), c.state->frameSize());
        }
    }
}

// The columns in which the entry's picture differs from the entry untitled.
std::pair<int, int> titleColumns(BaseColoredButton &button, ListButtonState &state, const QString &title)
{
    state.setTitle(QString());
    const QImage blank = button.grab().toImage();
    state.setTitle(title);
    const QImage titled = button.grab().toImage();
    int first = titled.width(), last = -1;
    for (int y = 0; y < titled.height(); ++y)
        for (int x = 0; x < titled.width(); ++x)
            if (titled.pixel(x, y) != blank.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// A title longer than its entry is shortened at its end, so that it starts
// where a short one would and stays inside the entry's face.
TEST(ListButtonImages, longTitlesAreShortenedInsideTheEntry)
{
    auto label = ListButtonFactory::creatOnlyTextClosedButton(QStringLiteral("Front"));
    auto layer = ListButtonFactory::createOnlyTextEditButton(QStringLiteral("Layer1"));
    onlyTextClosedButton labelButton(label.get());
    onlyTextEditButton layerButton(layer.get());
    layerButton.resize(layerButton.sizeHint());
    const QString longTitle = QStringLiteral("Photographs and captions of the booklet's inside pages");
    for (const auto &[button, state] : {std::pair<BaseColoredButton *, ListButtonState *>{&labelButton, label.get()},
                                        {&layerButton, layer.get()}}) {
        const auto [first, last] = titleColumns(*button, *state, longTitle);
        ASSERT_LE(first, last);
        // Clear of the title's area, which runs from 2 to 12 short of the right.
        EXPECT_GE(first, 3) << button->width() << " " << last;
        EXPECT_LE(last, button->width() - 12) << button->width() << " " << first;
        // The entry still holds the whole title.
        EXPECT_EQ(button->text(), longTitle);
    }
}

TEST(ListButtonImages, missingImagesAreNull)
{
    EXPECT_TRUE(ButtonImages::named(QStringLiteral("no_such_image")).isNull());
    EXPECT_TRUE(ButtonImages::named(QStringLiteral("../iconnames")).isNull());
    EXPECT_TRUE(ButtonImages::named(QString()).isNull());
}
} // namespace

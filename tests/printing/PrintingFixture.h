#pragma once

#include "../model/DocElementFixture.h"

#include "CustomPageView.h"
#include "LayerItem.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "UserDefaults.h"

#include <QImage>

#include <functional>

// A rectangle frame filled with the colour, without a line, on the layer.
inline BaseFrame::Ptr filledRect(const QRectF &rect, const QColor &colour, double layer)
{
    const auto path = MyBezierPath::bezierPathWithRect(rect);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
    frame->setFillColor1(MyColor::initWithTColor(colour));
    frame->setLine1(0);
    frame->setLayerID(layer);
    return frame;
}

// The lengths of the dashes along a row of the picture (runs of pixels that
// pass the test) and of the gaps between them, leaving out the first and the
// last dash, which a line's ends may cut.
struct DashRuns {
    QList<int> dashes;
    QList<int> gaps;
};
inline DashRuns dashRuns(const QImage &picture, int row, const std::function<bool(QRgb)> &inked)
{
    QList<std::pair<bool, int>> runs;
    for (int x = 0; x < picture.width(); ++x) {
        const bool on = inked(picture.pixel(x, row));
        if (runs.isEmpty() || runs.last().first != on)
            runs.append({on, 0});
        ++runs.last().second;
    }
    while (!runs.isEmpty() && !runs.first().first)
        runs.removeFirst();
    while (!runs.isEmpty() && !runs.last().first)
        runs.removeLast();
    DashRuns found;
    for (qsizetype i = 1; i + 1 < runs.size(); ++i)
        (runs[i].first ? found.dashes : found.gaps).append(runs[i].second);
    return found;
}

// The page with its drop handler in reach: a drop event sent through the
// application object reaches only a widget that is shown as a drop site.
class TestablePage : public CustomPageView {
public:
    using CustomPageView::dropEvent;
};

// A document content with a disc and a booklet design item and three label
// products: a sheet of two discs, a sheet of two booklets and a printer's
// disc tray (one disc), on Letter paper (612 x 792 points). The page shows
// the product asked for at zoom 1, the paper's top left corner 10 pixels in.
class PrintingFixture : public DocElementFixture {
protected:
    void SetUp() override
    {
        DocElementFixture::SetUp();
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        for (const char *key : {"Printing OffsetX", "Printing OffsetY", "Printing Bleeds"})
            defaults.setObject(PlistValue(0.0), QString::fromLatin1(key));
        for (const char *key : {"CropMarks", "TrimMarks", "Printing Measure"})
            defaults.removeObjectForKey(QString::fromLatin1(key));
        disc = addItem(QStringLiteral("CDDisc"));
        booklet = addItem(QStringLiteral("CDBooklet"));
        CustomPageView::setConfirm([this](const QString &message, const QString &) {
            questions.append(message);
            return answer;
        });
    }
    void TearDown() override
    {
        CustomPageView::setConfirm(nullptr);
        page.reset();
        DocElementFixture::TearDown();
    }

    // A label product with the shape centred on each place, on Letter.
    static LabelElement::Ptr product(const QString &id, const QString &shape, const QList<QPointF> &places,
                                     bool tray = false)
    {
        auto sheet = LabelElement::init();
        sheet->setID(id);
        for (const QPointF &place : places)
            sheet->addDesignElementByID(shape, place);
        sheet->setDirectToDisc(tray ? 1 : 0);
        return sheet;
    }
    static LabelElement::Ptr twoDiscs()
    {
        return product(QStringLiteral("Two discs"), QStringLiteral("CDDisc"), {{306, 200}, {306, 580}});
    }
    static LabelElement::Ptr twoBooklets()
    {
        return product(QStringLiteral("Two booklets"), QStringLiteral("CDBooklet"), {{306, 200}, {306, 580}});
    }
    static LabelElement::Ptr discTray()
    {
        return product(QStringLiteral("Disc tray"), QStringLiteral("CDDisc"), {{306, 396}}, true);
    }

    // Shows the product on a new page of 632 x 812 pixels (zoom 1).
    LabelElement *show(const LabelElement::Ptr &sheet)
    {
        LabelItem *item = content->addLabelElement(sheet.get());
        page = std::make_unique<TestablePage>();
        page->QWidget::resize(632, 812);
        page->initDocElement(content.get());
        page->setLabelElement(item->getLabelElement());
        return item->getLabelElement();
    }
    DesignElement *position(int index) const { return page->getDesignElements().at(index).get(); }
    double mode(int index) const { return position(index)->getPrintingMode(); }
    void selectNoDesignItem()
    {
        for (const auto &item : content->getDesignItems())
            item->setSelected(false);
        ASSERT_EQ(content->getSelectedDesignItem(), nullptr);
    }

    DesignItem *disc = nullptr;
    DesignItem *booklet = nullptr;
    std::unique_ptr<TestablePage> page;
    QStringList questions;
    bool answer = true;
};

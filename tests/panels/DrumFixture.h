#pragma once

#include "BarabanClock.h"
#include "BarabanListView.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocElementProtocol.h"
#include "UndoManager.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMap>

#include <gtest/gtest.h>

// A clock whose timers tick only when the test says so.
class FakeDrumClock : public BarabanClock {
public:
    int start(double seconds, Tick tick) override
    {
        const int id = ++next;
        timers.insert(id, {seconds, std::move(tick)});
        intervals.append(seconds);
        return id;
    }
    void stop(int timer) override { timers.remove(timer); }
    // Ticks every running timer once; false when none runs.
    bool tickAll()
    {
        if (timers.isEmpty())
            return false;
        const QList<int> ids = timers.keys();
        for (int id : ids)
            if (timers.contains(id)) {
                Tick tick = timers.value(id).tick;
                tick();
            }
        return true;
    }
    // Ticks until no timer runs (at most limit ticks); the ticks taken.
    int runOut(int limit = 1000)
    {
        int ticks = 0;
        while (ticks < limit && tickAll())
            ++ticks;
        return ticks;
    }

    struct Timer {
        double seconds;
        Tick tick;
    };
    QMap<int, Timer> timers;
    QList<double> intervals;
    int next = 0;
};

// A document that keeps an undo manager and nothing else.
class DrumDocument : public DocElementProtocol {
public:
    void deRefreshInfo() override {}
    void deRefreshView() override {}
    void deRefreshControls(qint32) override {}
    workView *deGetView() override { return nullptr; }
    UndoManager *deGetUndoMagager() override { return &undo; }
    ToolTipsBox *deGetToolTipsBox() override { return nullptr; }
    TemplatesManagerInterface *deGetTemplatesManager() override { return nullptr; }
    TemplatesManagerInterface *deGetImagesManager() override { return nullptr; }
    TemplatesManagerInterface *deGetShapesManager() override { return nullptr; }
    UndoManager undo;
};

// A drum on a fake clock and a seeded random source, with document content
// holding one disc label.
class DrumFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_shared<FakeDrumClock>();
        BarabanClock::install(clock);
        BarabanRandom::install([this] { return quint32(seed = seed * 1103515245u + 12345u) >> 8; });
        content = DocElement::makeDocElement(&document);
        content->initDocElement(QString());
        item = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        content->setSelectedDesignItem(item);
    }
    void TearDown() override
    {
        drums.clear();
        BarabanClock::install(nullptr);
        BarabanRandom::install(nullptr);
        document.undo.removeAllActions();
        content.reset();
    }

    // A drum of the type, 100 x 500, bound to the content, switched on,
    // with count items named "/lib/imgN.qvximg".
    BarabanListView *makeDrum(qint32 type, int count, bool on = true)
    {
        auto drum = std::make_unique<BarabanListView>();
        drum->resize(100, 500);
        drum->show();
        drum->setCurDocElement(content.get());
        drum->setType(type);
        drum->onOffButton()->setChecked(on);
        if (count >= 0)
            drum->setItemsArray(items(count));
        drums.push_back(std::move(drum));
        return drums.back().get();
    }

    static QList<BarabanItem> items(int count)
    {
        QList<BarabanItem> list;
        for (int i = 0; i < count; ++i) {
            QImage image(20, 20, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv((i * 37) % 360, 255, 255));
            list.append({image, QStringLiteral("/lib/img%1.qvximg").arg(i), nullptr});
        }
        return list;
    }

    static void settle() { QCoreApplication::processEvents(); }

    std::shared_ptr<FakeDrumClock> clock;
    quint32 seed = 7;
    DrumDocument document;
    DocElement::Ptr content;
    DesignItem *item = nullptr;
    std::vector<std::unique_ptr<BarabanListView>> drums;
};

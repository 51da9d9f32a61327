#pragma once

#include "BaseFrame.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocElementProtocol.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "UndoManager.h"

#include <gtest/gtest.h>

#include <functional>

// A document that counts what its content asks of it and owns an undo
// manager whose every outermost registration is one step.
class CountingDocument : public DocElementProtocol {
public:
    // Without grouping by event, a test can undo one command at a time though no event loop runs
    // between them.
    CountingDocument() { undo.setGroupsByEvent(false); }

    void deRefreshInfo() override
    {
        ++infos;
        // The hook runs after the count, so it sees its own call included. An empty std::function
        // would throw when called, hence the check.
        if (onInfo)
            onInfo();
    }
    void deRefreshView() override
    {
        ++views;
        if (onView)
            onView();
    }
    // Flags are appended as they come rather than merged, so a test can look for one particular
    // request.
    void deRefreshControls(qint32 flags) override { controls.append(flags); }
    workView *deGetView() override { return nullptr; }
    // Clearing withUndo lets a test run the content without an undo manager.
    UndoManager *deGetUndoMagager() override { return withUndo ? &undo : nullptr; }
    ToolTipsBox *deGetToolTipsBox() override { return nullptr; }
    TemplatesManagerInterface *deGetTemplatesManager() override { return nullptr; }
    TemplatesManagerInterface *deGetImagesManager() override { return nullptr; }
    TemplatesManagerInterface *deGetShapesManager() override { return nullptr; }

    UndoManager undo;
    bool withUndo = true;
    int views = 0;
    int infos = 0;
    QList<qint32> controls;
    std::function<void()> onView;
    std::function<void()> onInfo;
};

// A document content on the program's catalogues, with its document.
class DocElementFixture : public ::testing::Test {
protected:
    void SetUp() override { content = DocElement::makeDocElement(&document); }
    void TearDown() override
    {
        document.undo.removeAllActions();
        content.reset();
    }

    static DesignElement::ConstPtr shape(const QString &sid)
    {
        auto found = DesignElement::findDesignElementByID(sid);
        // ASSERT_TRUE can't be used in a function that returns a value, so an unknown ID is
        // reported and null is still returned.
        EXPECT_TRUE(found) << sid.toStdString();
        return found;
    }

    DesignItem *addItem(const QString &sid) { return content->addDesignElement(shape(sid).get()); }

    // A label product of four disc positions in a row and one cover.
    static LabelElement::Ptr fourDiscSheet()
    {
        auto sheet = LabelElement::init();
        sheet->setID(QStringLiteral("Four discs"));
        // The discs land at x 10, 410, 810 and 1210. They take indexes 0 to 3 and the cover 4,
        // which the printing mode test relies on.
        for (int i = 0; i < 4; ++i)
            sheet->addDesignElementByID(QStringLiteral("CDDisc"), QPointF(10 + 400 * i, 10));
        sheet->addDesignElementByID(QStringLiteral("CDCover"), QPointF(10, 500));
        return sheet;
    }

    // Declared before the content, which holds a pointer to it, and therefore destroyed after it.
    CountingDocument document;
    DocElement::Ptr content;
};

/*
 * Builds the smallest setting in which a canvas works: it makes a content, shows a scroll view,
 * takes the canvas from it and hands that canvas the content. The host is also the content's
 * protocol object, so the content's requests come back here. A redraw becomes an update of the
 * canvas, the other refreshes do nothing, and the managers and the tool tips box are null.
 */
#pragma once

#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocElementProtocol.h"
#include "MyScrollView.h"
#include "UndoManager.h"
#include "workView.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

// A document content shown in a canvas inside its scroll view, as the
// document window wires them, without the rest of the window.
class CanvasHost : public DocElementProtocol {
public:
    CanvasHost()
    {
        content = DocElement::makeDocElement(this);
        scroll = std::make_unique<MyScrollView>();
        scroll->resize(640, 520);
        scroll->show();
        wv = scroll->wv();
        wv->setDocElement(content.get());
    }
    ~CanvasHost() override
    {
        // The canvas was given a bare pointer to the content, so the view is torn down while the
        // content still exists.
        scroll.reset();
        content.reset();
    }

    // A disc label selected in the content.
    DesignItem *addDisc()
    {
        DesignItem *disc =
            content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        if (disc)
            content->setSelectedDesignItem(disc);
        // Whatever adding and selecting the label recorded is dropped, so a test's first undo step
        // is its own.
        undo.removeAllActions();
        return disc;
    }

    void deRefreshInfo() override {}
    void deRefreshView() override
    {
        if (wv)
            wv->update();
    }
    void deRefreshControls(qint32) override {}
    workView *deGetView() override { return wv; }
    CanvasView *deGetCanvasView() override { return wv ? wv->canvasView() : nullptr; }
    UndoManager *deGetUndoMagager() override { return &undo; }
    ToolTipsBox *deGetToolTipsBox() override { return nullptr; }
    TemplatesManagerInterface *deGetTemplatesManager() override { return nullptr; }
    TemplatesManagerInterface *deGetImagesManager() override { return nullptr; }
    TemplatesManagerInterface *deGetShapesManager() override { return nullptr; }

    UndoManager undo;
    DocElement::Ptr content;
    std::unique_ptr<MyScrollView> scroll;
    workView *wv = nullptr;
};

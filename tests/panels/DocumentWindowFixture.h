/*
 * Gives each test a fresh document window and a way to find its widgets by object name. The slide
 * duration, the cleared titles and the chooser factory have to be in place before newDocument()
 * builds the window; TearDown removes the factory and restores the duration, which all tests
 * share.
 */
#pragma once

#include "AnimationView.h"
#include "Document.h"
#include "DocumentChoosersFactory.h"
#include "DocumentController.h"
#include "MyWindow.h"
#include "UserDefaults.h"

#include <QApplication>

#include <gtest/gtest.h>

// A new document's window, 1366 × 740, with its choosers built in; slides
// take no time and the Step 1 choosers' saved titles are forgotten.
class DocumentWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets left for deletion by an earlier test go now, not in the middle of this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AnimationView::setSlideDuration(0);
        for (const char *key : {"Formats", "Category"})
            UserDefaults::standardUserDefaults().removeObjectForKey(QString::fromLatin1(key));
        DocumentChoosersFactory::install();
        document = controller.newDocument();
        window = document->documentWindow();
        window->setMinimumSize(0, 0);
        window->resize(1366, 740);
        window->show();
        settle();
    }
    void TearDown() override
    {
        DocumentChoosersFactory::uninstall();
        AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
    }
    static void settle()
    {
        // Handling one event can post another, so a single pass may not be enough.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    template <typename T> T *find(const char *name) const { return window->findChild<T *>(QString::fromLatin1(name)); }

    DocumentController controller;
    Document *document = nullptr;
    MyWindow *window = nullptr;
};

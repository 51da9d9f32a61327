#pragma once

#include "AnimationView.h"
#include "MenuListButton.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

// A chooser whose list comes from a fixture file.
template <typename Chooser> class FixtureChooser : public Chooser {
public:
    using Chooser::Chooser;
    QString listPath;
    QString resourcePath() const override { return listPath.isNull() ? Chooser::resourcePath() : listPath; }
};

// A window holding an owner button and its chooser; slides take no time and
// the chooser's saved title is forgotten.
template <typename Chooser> struct ChooserWindow {
    explicit ChooserWindow(const QString &fixture = QString(), QSize chooserSize = QSize(240, 200))
    {
        AnimationView::setSlideDuration(0);
        window.resize(500, 400);
        owner = new MenuListButton(&window);
        owner->setGeometry(10, 10, 200, 24);
        chooser = new FixtureChooser<Chooser>(&window);
        if (!fixture.isEmpty())
            chooser->listPath = TestSupport::fixturePath(QStringLiteral("panels/") + fixture);
        chooser->setGeometry(10, 40, chooserSize.width(), chooserSize.height());
        owner->setAnimationView(chooser);
        preview = new QLabel(&window);
        preview->setGeometry(260, 40, 200, 200);
        chooser->setImgView(preview);
        UserDefaults::standardUserDefaults().removeObjectForKey(chooser->userDefaultsKey());
        QObject::connect(owner, &QAbstractButton::clicked, [this] { choices << owner->text(); });
        window.show();
    }
    ~ChooserWindow() { AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds); }

    // Slides the chooser and lets the slide end.
    void slide()
    {
        chooser->animate();
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QWidget window;
    MenuListButton *owner = nullptr;
    FixtureChooser<Chooser> *chooser = nullptr;
    QLabel *preview = nullptr;
    QStringList choices;
};

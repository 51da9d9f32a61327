#include "../model/DocElementFixture.h"

#include "AnimationView.h"
#include "AnimationViewMenus.h"
#include "DesignElement.h"
#include "NotificationCenter.h"
#include "Pasteboard.h"
#include "StepView.h"
#include "StopClickView.h"
#include "ViewClear.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>


namespace {
// A Step 3 view over a content of three design items and three label items.
class StepViewKeys : public DocElementFixture {
protected:
    void SetUp() override
    {
        DocElementFixture::SetUp();
        for (const char *sid : {"CDDisc", "CDCover", "CDBooklet"})
            items.append(addItem(QString::fromLatin1(sid)));
        for (const char *id : {"A", "B", "C"}) {
            auto product = fourDiscSheet();
            product->setID(QString::fromLatin1(id));
            content->addLabelElement(product.get());
        }
        view.setDocElement(content.get());
        NotificationCenter::defaultCenter().addObserver(
            &observer, StepView::kDoubleClickDINotification, [this](const Notification &notification) {
                const auto *item = notification.objectAs<DesignItem *>();
                posted.append(item ? *item : nullptr);
            });
    }

    QList<DesignItem *> items;
    StepView view;
    QObject observer;
    QList<DesignItem *> posted;
};

// The arrow keys step through the design items (up, down) and the label
// items (left, right) and stop at both ends without wrapping round.
TEST_F(StepViewKeys, arrowsStepThroughTheItemsAndStopAtTheEnds)
{
    struct Case {
        Qt::Key key;
        qint64 from;
        qint64 to;
    };
    const Case cases[] = {
        {Qt::Key_Down, 0, 1}, {Qt::Key_Down, 2, 2}, {Qt::Key_Up, 2, 1},  {Qt::Key_Up, 0, 0},
        {Qt::Key_Right, 0, 1}, {Qt::Key_Right, 2, 2}, {Qt::Key_Left, 1, 0}, {Qt::Key_Left, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " from " << c.from);
        const bool designItems = c.key == Qt::Key_Up || c.key == Qt::Key_Down;
        content->setSelectedDesignItem(items.at(designItems ? c.from : 0));
        content->setSelectedLabelItemByIndex(designItems ? 0 : c.from);
        QTest::keyClick(&view, c.key);
        EXPECT_EQ(designItems ? content->getSelectedDesignItemIndex() : content->getSelectedLabelItemIndex(), c.to);
        EXPECT_EQ(designItems ? content->getSelectedLabelItemIndex() : content->getSelectedDesignItemIndex(), 0);
    }
    EXPECT_TRUE(posted.isEmpty());
}

// Return opens the selected design item, or posts no object without one;
// other keys post nothing.
TEST_F(StepViewKeys, returnPostsTheSelectedDesignItem)
{
    content->setSelectedDesignItem(items.at(1));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_A);
    QTest::keyClick(&view, Qt::Key_Enter);
    StepView empty;
    QTest::keyClick(&empty, Qt::Key_Return);
    const QList<DesignItem *> expected = {items.at(1), nullptr};
    EXPECT_EQ(posted, expected);
}

// A design element let go on the view is taken as a move (its source then
// removes it); other drags are refused. A click closes the open choosers.
TEST(StepViewMouse, acceptsDesignElementsAndClosesChoosers)
{
    StepView view;
    view.resize(200, 100);
    for (const bool element : {true, false}) {
        QMimeData data;
        data.setData(element ? Pasteboard::mimeType(DesignElement::getDragType()) : QStringLiteral("text/plain"),
                     QByteArrayLiteral("12.00000000"));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QCoreApplication::sendEvent(&view, &enter);
        EXPECT_EQ(enter.isAccepted(), element);
        EXPECT_EQ(enter.dropAction(), element ? Qt::MoveAction : Qt::CopyAction);
    }

    AnimationView::setSlideDuration(0);
    AnimationView chooser;
    chooser.setOpened(true);
    AnimationViewMenus::addMenu(&chooser);
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_TRUE(chooser.isanimating());
    QCoreApplication::processEvents();
    AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
}

// A click on the overlay reaches no control beneath it: the overlay is what
// a click there lands on, and it ends the click.
TEST(StopClickView, swallowsClicks)
{
    QWidget window;
    window.resize(200, 120);
    auto *button = new QPushButton(QStringLiteral("Print"), &window);
    button->setGeometry(20, 20, 100, 30);
    auto *overlay = new StopClickView(&window);
    overlay->setGeometry(window.rect());
    window.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    const QPoint onButton(60, 35);
    ASSERT_EQ(window.childAt(onButton), overlay);
    QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, onButton);
    QTest::mouseDClick(overlay, Qt::LeftButton, Qt::NoModifier, onButton);
    EXPECT_EQ(clicks, 0);
    overlay->hide();
    EXPECT_EQ(window.childAt(onButton), button);
}

// Clearing deletes the subviews, or hands them to a keeper; switching off
// and on reaches the controls at every depth and leaves plain containers
// and labels alone.
TEST(ViewClear, clearsAndSwitchesSubviews)
{
    QWidget view;
    ViewClear::clearSubviews(&view);
    EXPECT_TRUE(view.findChildren<QWidget *>().isEmpty());

    QPointer<QWidget> first = new QLabel(&view);
    QPointer<QWidget> second = new QPushButton(&view);
    ViewClear::clearSubviews(&view);
    EXPECT_TRUE(view.findChildren<QWidget *>().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull() && second.isNull());

    QWidget keeper;
    auto *kept = new QLabel(&view);
    view.show();
    ViewClear::clearSubviews(&view, &keeper);
    EXPECT_EQ(kept->parentWidget(), &keeper);
    EXPECT_TRUE(kept->isHidden());

    auto *group = new QWidget(&view);
    auto *button = new QPushButton(group);
    auto *inner = new QWidget(group);
    auto *field = new QLineEdit(inner);
    auto *box = new QCheckBox(inner);
    auto *label = new QLabel(inner);
    ViewClear::disableSubviews(&view);
    for (QWidget *control : {static_cast<QWidget *>(button), static_cast<QWidget *>(field),
                             static_cast<QWidget *>(box)})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(group->isEnabled());
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    ViewClear::enableSubviews(&view);
    for (QWidget *control : {static_cast<QWidget *>(button), static_cast<QWidget *>(field),
                             static_cast<QWidget *>(box)})
        EXPECT_TRUE(control->isEnabled());
}
} // namespace

/*
 * Drives a new document's tool palette with synthetic mouse input and checks its link to the
 * document's Tool both ways. A click on a button goes out as a notification and sets the Tool's
 * state, while a state set on the Tool comes back as the checked button. The observer is
 * registered before the first click, since it sees only what is posted after that.
 */
#include "DocumentFixture.h"

#include "DocumentController.h"
#include "MyWindow.h"
#include "NotificationCenter.h"
#include "Tool.h"
#include "ToolPalette.h"
#include "workView.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace {
using ToolPaletteTest = DocumentTest;

TEST_F(ToolPaletteTest, buttonsPostTheirKindAndFollowTheTool)
{
    DocumentController controller;
    Document *document = controller.newDocument();
    ASSERT_TRUE(addDiscOnLayer1(*document));
    ToolPalette *palette = document->toolPalette();
    ASSERT_TRUE(palette);

    // Every kind a user picks has a button with its own icon and tooltip.
    for (qint32 kind = Tool::kSelect; kind <= Tool::kHand; ++kind) {
        SCOPED_TRACE(kind);
        QAbstractButton *button = palette->button(kind);
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->toolTip().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
    }
    // Kinds 0 and 22 lie outside the range walked above, and asking for them gives null.
    EXPECT_EQ(palette->button(0), nullptr);
    EXPECT_EQ(palette->button(22), nullptr);
    EXPECT_EQ(ToolPalette::toolTipOf(Tool::kSelect), QStringLiteral("Select (Esc)"));

    QObject observer;
    QList<std::pair<QString, qint64>> posted;
    for (const QString &name : {Tool::kFrameToolChanged, Tool::kFrameToolChanged2Click})
        NotificationCenter::defaultCenter().addObserver(&observer, name, [&posted](const Notification &note) {
            posted.append({note.name, *note.objectAs<qint64>()});
        });

    // A click picks the kind for this document's Tool.
    palette->button(Tool::kRectangle)->click();
    // value(0) yields a default pair while the list is empty, so a missing notice fails here
    // without reading past the end.
    EXPECT_EQ(posted.value(0), std::make_pair(Tool::kFrameToolChanged, qint64(Tool::kRectangle)));
    Tool *tool = dynamic_cast<Tool *>(document->curDocElement()->getTool());
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->getState(), Tool::kRectangle);
    EXPECT_TRUE(palette->button(Tool::kRectangle)->isChecked());

    // A double click posts the second notice.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so the notice is already in the list on the next line.
    QCoreApplication::sendEvent(palette->button(Tool::kStar), &twice);
    EXPECT_TRUE(posted.contains(std::make_pair(Tool::kFrameToolChanged2Click, qint64(Tool::kStar))));

    // The Tool goes back to selecting after a gesture: the palette follows.
    tool->setState(Tool::kSelect);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The release reaches the canvas after the state has changed, and the event loop runs once
    // before the palette is read, so an update that was queued counts too.
    QCoreApplication::sendEvent(document->deGetView(), &release);
    QCoreApplication::processEvents();
    EXPECT_TRUE(palette->button(Tool::kSelect)->isChecked());
}
} // namespace

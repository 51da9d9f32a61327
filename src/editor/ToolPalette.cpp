/*
 * Builds a two-column grid of checkable buttons from one table and keeps them in an exclusive
 * group whose ids are the tool kinds. A click does not change the Tool directly: it posts a
 * notification, then reads the Tool's state back and checks the matching button, so the Tool
 * decides what shows as pressed. The same read-back runs after key and mouse release events that
 * reach the event filter. Icons are drawn again whenever the widget's palette changes.
 */
#include "ToolPalette.h"

#include "NotificationCenter.h"
#include "QarUtils.h"
#include "Tool.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace ToolPaletteNames {
// The strings stay untranslated here and go through tr() in toolTipOf; key is null for a tool
// without a shortcut.
struct Entry {
    qint32 kind;
    const char *name;
    const char *key;
};
// In the order the column shows them.
constexpr Entry kEntries[] = {
    {Tool::kSelect, "Select", "Esc"},
    {Tool::kHand, "Hand", "hold Space"},
    {Tool::kText, "Text Box", nullptr},
    {Tool::kOvalText, "Circular Text", nullptr},
    {Tool::kVerticalText, "Vertical Text", nullptr},
    {Tool::kPowerText, "Power Text", nullptr},
    {Tool::kRectangle, "Rectangle", nullptr},
    {Tool::kRoundRectangle, "Rounded Rectangle", nullptr},
    {Tool::kOval, "Oval", nullptr},
    {Tool::kStar, "Star", nullptr},
    {Tool::kLine, "Line", nullptr},
    {Tool::kFreehand, "Freehand", nullptr},
    {Tool::kPolygon, "Polygon", nullptr},
    {Tool::kPen, "Pen", nullptr},
    {Tool::kPathInsert, "Add Point", nullptr},
    {Tool::kPathDelete, "Delete Point", nullptr},
    {Tool::kPathConvert, "Convert Point", nullptr},
    {Tool::kPathMove, "Move Point", nullptr},
    {Tool::kCode128, "Code 128 Barcode", nullptr},
    {Tool::kBookNumber, "Book Number Barcode", nullptr},
    {Tool::kQRCode, "QR Code", nullptr},
};

// Passes a double click on a tool button to the palette.
class ToolPaletteButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    std::function<void()> onDoubleClick;

protected:
    // Does not call the base class, which would treat the second press as a new click. A double
    // click thus posts the plain change from its first click, then the double-click change.
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onDoubleClick)
            onDoubleClick();
        event->accept();
    }
};
} // namespace ToolPaletteNames

ToolPalette::ToolPalette(QWidget *parent)
    : QWidget(parent)
{
    using namespace ToolPaletteNames;
    setObjectName(QStringLiteral("toolPalette"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    int row = 0;
    int column = 0;
    for (const Entry &entry : kEntries) {
        auto *button = new ToolPaletteButton(this);
        button->setCheckable(true);
        button->setAutoRaise(true);
        // Keeps the keyboard focus where it was, so a click here does not take key input from the
        // canvas.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(kButtonSide, kButtonSide);
        button->setIconSize(QSize(kButtonSide - 8, kButtonSide - 8));
        button->setToolTip(toolTipOf(entry.kind));
        button->setObjectName(QStringLiteral("tool%1").arg(entry.kind));
        const qint32 kind = entry.kind;
        button->onDoubleClick = [this, kind] { post(kind, true); };
        connect(button, &QToolButton::clicked, this, [this, kind] { post(kind, false); });
        // The kind serves as the group id, which button() and dressButtons() use to get from one
        // to the other.
        m_group->addButton(button, entry.kind);
        grid->addWidget(button, row, column);
        // Two columns: the column stays short enough for a 768-pixel screen.
        if (++column == 2) {
            column = 0;
            ++row;
        }
    }
    // Spare height goes to the empty row below the buttons. The 21 entries end in row 10, so row
    // 11 stretches.
    grid->setRowStretch(row + 1, 1);
    dressButtons();
    if (QAbstractButton *select = button(Tool::kSelect))
        select->setChecked(true);
}

ToolPalette::~ToolPalette() = default;

// kSelect gives "Select (Esc)", kText just "Text Box", and a kind not in the table an empty
// string.
QString ToolPalette::toolTipOf(qint32 kind)
{
    for (const ToolPaletteNames::Entry &entry : ToolPaletteNames::kEntries)
        if (entry.kind == kind)
            return entry.key ? tr("%1 (%2)").arg(tr(entry.name), tr(entry.key)) : tr(entry.name);
    return QString();
}

QAbstractButton *ToolPalette::button(qint32 kind) const
{
    return m_group->button(kind);
}

void ToolPalette::setTool(Tool *tool)
{
    // The pointer is not owned; pass null before the Tool goes away, and syncToTool then does
    // nothing.
    m_tool = tool;
    syncToTool();
}

void ToolPalette::syncToTool()
{
    if (!m_tool)
        return;
    // Checking one button unchecks the others through the exclusive group. setChecked does not
    // emit clicked, so this cannot post a change again.
    if (QAbstractButton *current = button(m_tool->getState()); current && !current->isChecked())
        current->setChecked(true);
}

void ToolPalette::post(qint32 kind, bool doubleClick)
{
    NotificationCenter::defaultCenter().postNotificationName(
        doubleClick ? Tool::kFrameToolChanged2Click : Tool::kFrameToolChanged, qint64(kind), m_docElement);
    // The Tool may refuse the kind (no design item): show what it holds.
    syncToTool();
}

bool ToolPalette::eventFilter(QObject *watched, QEvent *event)
{
    // A gesture on the canvas can take the Tool back to selecting.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::KeyPress:
        // Queued so that the state is read after the watched object has handled the event and the
        // Tool has settled.
        QMetaObject::invokeMethod(this, &ToolPalette::syncToTool, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ToolPalette::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        dressButtons();
}

void ToolPalette::dressButtons()
{
    const bool dark = QarUtils::isDarkMode();
    for (QAbstractButton *one : m_group->buttons())
        one->setIcon(iconOf(m_group->id(one), dark));
}

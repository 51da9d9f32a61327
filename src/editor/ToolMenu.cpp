// The canvas context menu: the guide menu over a guide, the frame menu
// elsewhere, and the submenus the tool fills.
#include "Tool.h"

#include "ArrangeKeys.h"
#include "DesignItem.h"
#include "Guide.h"
#include "LayerItem.h"
#include "ListButtonState.h"
#include "workView.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

namespace {
// Builds the context menu for the point under the pointer, shows it and carries out the chosen
// command. Every command item carries its command name as a property and a number as its data, and
// its trigger leads through itemTriggered to performCommand. Fixed submenus are filled from one
// table keyed by command name, while the opacity and layer menus are generated. Items are enabled
// or disabled in a last pass over the finished menu, so each new item has to be added before that
// pass.
Tool::MenuRunner &menuRunner()
{
    static Tool::MenuRunner runner;
    return runner;
}
} // namespace

void Tool::setMenuRunner(MenuRunner runner)
{
    // An empty runner restores the normal menu display through exec.
    menuRunner() = std::move(runner);
}

void Tool::mouseContentMenu(const QMouseEvent &event)
{
    DesignItem *item = curDesignItem();
    workView *view = canvas();
    if (!item || !view)
        return;
    // The menu lives only for this call. It has to outlast the display below, because the actions
    // that trigger commands belong to it.
    std::unique_ptr<QMenu> menu(buildContentMenu(view->designPoint(event.position())));
    const QPoint global = event.globalPosition().toPoint();
    // The returned action is not needed: the triggered signal has already run the command by the
    // time exec returns.
    QAction *chosen = menuRunner() ? menuRunner()(*menu, global) : menu->exec(global);
    Q_UNUSED(chosen);
}

// The caller owns the returned menu, which has no parent. It is built without being shown, so its
// contents can be examined on their own.
QMenu *Tool::buildContentMenu(const QPointF &point)
{
    auto *menu = new QMenu;
    QFont font = menu->font();
    font.setPointSize(10);
    menu->setFont(font);
    menu->setSeparatorsCollapsible(false);
    // The design item's hit test hands the canvas bounds to the guides, so
    // that the next press does not take the guide for one off the canvas.
    DesignItem *item = curDesignItem();
    if (item && item->underGuide(point) != Guide::kNoHit)
        addGuideItems(menu);
    else
        addFrameItems(menu);
    // Comes last because it walks the items that exist at this moment, submenus included.
    validateMenu(menu);
    return menu;
}

QAction *Tool::addCommand(QMenu *menu, const QString &title, const QString &command, qint64 tag)
{
    QAction *action = menu->addAction(title);
    // The command name is what itemTriggered reads back later. The tag tells apart items that
    // share a command, such as the zoom steps.
    action->setProperty(kCommandProperty, command);
    action->setData(tag);
    action->setEnabled(true);
    action->setShortcutVisibleInContextMenu(true);
    // The tool is the connection's context object, so Qt drops the connection if the tool is
    // destroyed before the menu.
    QObject::connect(action, &QAction::triggered, this, [this, action] { itemTriggered(action); });
    return action;
}

// The command is also set on the submenu's own action, so a submenu can be found by command just
// like a plain item. The fill function adds the entries.
QMenu *Tool::addSubmenu(QMenu *menu, const QString &title, const QString &command, void (Tool::*fill)(QMenu *))
{
    QMenu *sub = menu->addMenu(title);
    sub->setFont(menu->font());
    sub->menuAction()->setProperty(kCommandProperty, command);
    (this->*fill)(sub);
    return sub;
}

void Tool::addGuideItems(QMenu *menu)
{
    addCommand(menu, QStringLiteral("Lock Guide"), QStringLiteral("lockGuide"));
    addCommand(menu, QStringLiteral("Delete Guide"), QStringLiteral("deleteGuide"));
    menu->addSeparator();
    addCommand(menu, QStringLiteral("Move Guide to..."), QStringLiteral("moveGuideTo"));
    addCommand(menu, QStringLiteral("Move Guide by..."), QStringLiteral("moveGuideBy"));
}

void Tool::addFrameItems(QMenu *menu)
{
    // Adds a command and gives it a shortcut, which addCommand has already made visible in context
    // menus.
    const auto keyed = [&](const QString &title, const QString &command, const QKeySequence &keys) {
        addCommand(menu, title, command)->setShortcut(keys);
    };
    addSubmenu(menu, QStringLiteral("Text Type"), QStringLiteral("setFrameTextType"), &Tool::fillTextTypeMenu);
    addCommand(menu, QStringLiteral("Wrap Text by Margin"), QStringLiteral("setFrameTextWrapMargin"));
    addCommand(menu, QStringLiteral("Causes Wrap"), QStringLiteral("setFrameCausesWrap"));
    addCommand(menu, QStringLiteral("Flip Oval Text"), QStringLiteral("setFrameOvalFlipText"));
    // A Power Text frame is edited again in its own panel.
    addCommand(menu, QStringLiteral("Power Text\u2026"), QStringLiteral("showPowerTextInfo"));
    menu->addSeparator();
    addCommand(menu, QStringLiteral("Center Object"), QStringLiteral("centerObject"));
    addCommand(menu, QStringLiteral("Resize Object to Label"), QStringLiteral("resizeObjectToLabel"));
    addCommand(menu, QStringLiteral("Resize Object to Image"), QStringLiteral("resizeImageProportional"));
    menu->addSeparator();
    addSubmenu(menu, QStringLiteral("Zoom"), QStringLiteral("setZoom"), &Tool::fillZoomMenu);
    menu->addSeparator();
    keyed(QStringLiteral("Cut"), QStringLiteral("cut"), QKeySequence::Cut);
    keyed(QStringLiteral("Copy"), QStringLiteral("copy"), QKeySequence::Copy);
    keyed(QStringLiteral("Paste"), QStringLiteral("paste"), QKeySequence::Paste);
    keyed(QStringLiteral("Select All"), QStringLiteral("selectAll"), QKeySequence::SelectAll);
    menu->addSeparator();
    keyed(QStringLiteral("Bring to Front"), QStringLiteral("bringToFront"), ArrangeKeys::bringToFront());
    keyed(QStringLiteral("Bring Forward"), QStringLiteral("bringForward"), ArrangeKeys::bringForward());
    keyed(QStringLiteral("Send to Back"), QStringLiteral("sendToBack"), ArrangeKeys::sendToBack());
    keyed(QStringLiteral("Send Backward"), QStringLiteral("sendBackward"), ArrangeKeys::sendBackward());
    addSubmenu(menu, QStringLiteral("Rotate"), QStringLiteral("setRotate"), &Tool::fillRotateMenu);
    addSubmenu(menu, QStringLiteral("Flip Object"), QStringLiteral("setFlip"), &Tool::flipMenu);
    menu->addSeparator();
    addSubmenu(menu, QStringLiteral("Image Opacity"), QStringLiteral("setImageOpacity"), &Tool::imageOpacityMenu);
    addSubmenu(menu, QStringLiteral("Image Type"), QStringLiteral("setFrameImageType"), &Tool::fillImageTypeMenu);
    menu->addSeparator();
    keyed(QStringLiteral("Lock"), QStringLiteral("lock"), ArrangeKeys::lock());
    addCommand(menu, QStringLiteral("Visible"), QStringLiteral("fvisible"));
    addCommand(menu, QStringLiteral("Pin Object"), QStringLiteral("pinObject"));
    // The layer and combine submenus of the arrangement commands.
    menu->addSeparator();
    addSubmenu(menu, QStringLiteral("Move to Layer"), QStringLiteral("moveToLayer"), &Tool::fillLayerMenu);
    addSubmenu(menu, QStringLiteral("Combine"), QStringLiteral("combineFrames"), &Tool::fillCombineMenu);
}

// ---- submenus

const QList<Tool::MenuEntry> &Tool::submenuEntries(const QString &command)
{
    // Built once, on the first call. An entry with a null title stands for a separator and its tag
    // is not used. In the zoom menu positive tags are percentages and negative ones the fit
    // choices; in the rotate menu tags from 0 up are target angles, while -1 and -2 are quarter
    // turns to the left and right.
    static const QHash<QString, QList<MenuEntry>> entries{
        {QStringLiteral("setFrameTextType"),
         {{"Custom Text", 0}, {"Main Title", 1}, {"Sub Title1", 2}, {"Sub Title2", 3}, {"Title List", 4},
          {"Prologue", 5}, {"History", 6}, {"Basic Text", 7}, {"List Text", 8}}},
        {QStringLiteral("setZoom"),
         {{"25%", 25}, {"50%", 50}, {"75%", 75}, {"Actual Size", 100}, {"150%", 150}, {"200%", 200},
          {nullptr, 0}, {"Fit Page", -3}, {"Fit Width", -2}, {"Fit Height", -1}}},
        {QStringLiteral("setRotate"),
         {{"Rotate To 0°", 0}, {"Rotate To 90°", 90}, {"Rotate To 180°", 180}, {"Rotate To 270°", 270},
          {nullptr, 0}, {"Rotate 90° Left", -1}, {"Rotate 90° Right", -2}}},
        {QStringLiteral("setFlip"), {{"  Flip Horizontal ", 1}, {"  Flip Vertical ", 2}}},
        {QStringLiteral("setFrameImageType"),
         {{"None", 0}, {"Main1 Image", 1}, {"Main2 Image", 2}, {"Banner1 Image", 3}, {"Banner2 Image", 4},
          {"Small1 Image", 5}, {"Small2 Image", 6}, {"List1 Image", 7}, {"List2 Image", 8}, {"Logo1 Image", 9},
          {"Logo2 Image", 10}}},
        {QStringLiteral("combineFrames"), {{"Difference", 0}, {"Intersection", 1}, {"Exclusive", 2}, {"Union", 3}}},
    };
    static const QList<MenuEntry> none;
    const auto found = entries.constFind(command);
    // Both results refer to static data that does not change after it is built, so the returned
    // reference stays valid after the call. A command without a table entry gives the empty list.
    return found == entries.constEnd() ? none : found.value();
}

// Every entry of one submenu gets the same command, so the handler has only the tag to tell them
// apart.
void Tool::fillSubmenu(QMenu *menu, const QString &command)
{
    for (const MenuEntry &entry : submenuEntries(command)) {
        if (!entry.title)
            menu->addSeparator();
        else
            addCommand(menu, QString::fromUtf8(entry.title), command, entry.tag);
    }
}

// This and the similar functions below exist to give addSubmenu a member function with only a menu
// parameter. The name passed on must match a key of the table, or the submenu stays empty.
void Tool::fillTextTypeMenu(QMenu *menu)
{
    fillSubmenu(menu, QStringLiteral("setFrameTextType"));
}

void Tool::fillZoomMenu(QMenu *menu)
{
    fillSubmenu(menu, QStringLiteral("setZoom"));
}

void Tool::fillRotateMenu(QMenu *menu)
{
    fillSubmenu(menu, QStringLiteral("setRotate"));
}

void Tool::flipMenu(QMenu *menu)
{
    fillSubmenu(menu, QStringLiteral("setFlip"));
}

void Tool::imageOpacityMenu(QMenu *menu)
{
    // Gives twenty entries from 5 to 100, with the percentage itself as the tag. The number is
    // padded to three characters, so 5 is preceded by two spaces.
    for (int percent = 5; percent <= 100; percent += 5)
        addCommand(menu, QStringLiteral("%1% ").arg(percent, 3), QStringLiteral("setImageOpacity"), percent);
}

void Tool::fillImageTypeMenu(QMenu *menu)
{
    fillSubmenu(menu, QStringLiteral("setFrameImageType"));
}

void Tool::fillCombineMenu(QMenu *menu)
{
    fillSubmenu(menu, QStringLiteral("combineFrames"));
}

QStringList Tool::layerTitles(const DesignItem &item)
{
    QStringList titles;
    for (const LayerItem::Ptr &layer : item.getLayersArray()) {
        const OnlyTextEditButtonState *button = layer ? layer->getBtn() : nullptr;
        // A layer without a button still adds an empty title. Skipping it would shift the later
        // titles away from their layer indexes.
        titles << (button ? button->title() : QString());
    }
    return titles;
}

void Tool::fillLayerMenu(QMenu *menu)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    const QStringList titles = layerTitles(*item);
    // The tag is the position in the layers array, which is how the command knows its target
    // layer; it holds only while titles and layers stay in step.
    for (qsizetype i = 0; i < titles.size(); ++i)
        addCommand(menu, titles.at(i), QStringLiteral("moveToLayer"), qint64(i));
}

// ---- enabling

void Tool::validateMenu(QMenu *menu) const
{
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // An action with a submenu is not validated itself, only the items inside it are, down to
        // any depth.
        if (QMenu *sub = action->menu())
            validateMenu(sub);
        else
            action->setEnabled(validateMenuItem(action));
    }
}

// Every item made by addCommand arrives here. The action is passed on along with the command name,
// so the command can read its tag and checked state. Setting the check mark back emits toggled but
// not triggered, so this method is not entered again.
void Tool::itemTriggered(QAction *item)
{
    // Qt toggled a checkable item before telling; the command reads the
    // state it showed.
    if (item->isCheckable())
        item->setChecked(!item->isChecked());
    performCommand(item->property(kCommandProperty).toString(), item);
}

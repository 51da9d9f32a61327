/*
 * Fills a drop-down with one 32-pixel row per font family below a separator and slides it open
 * under its owner. The rows sit either directly in this widget or in buttonView(), when there is
 * one; in the second case the open list is cut to the room left in the parent. Opening hides the
 * text area, and it comes back once the closing slide has ended. Pressing a row saves the family
 * and passes it to the current design item.
 */
#include "FontTypeAnimationView.h"

#include "DesignItem.h"
#include "FontMenuButton.h"
#include "UserDefaults.h"

#include <QFontDatabase>

namespace FontTypeChooser {
const QStringList kDefaultFamilies = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("DejaVu Sans")};
} // namespace FontTypeChooser

QStringList FontTypeAnimationView::fontFamilies() const
{
    return m_families.isEmpty() ? QFontDatabase::families() : m_families;
}

void FontTypeAnimationView::awakeFromNib()
{
    m_count = 0;
    initButtons();
}

int FontTypeAnimationView::buttonsCount()
{
    return countOnce(m_count, [this] { return int(fontFamilies().size()); });
}

BaseHiliteButton *FontTypeAnimationView::buttonWithFrame(const QRect &frame)
{
    auto *entry = new FontMenuButton(entryContainer());
    entry->setGeometry(frame);
    return entry;
}

void FontTypeAnimationView::addButtonWithTitle(const QString &title, QPoint point)
{
    // The list runs down from its top, whatever the container's height.
    if (title == kSeparatorTitle) {
        BarcodeTypeAnimationView::addButtonWithTitle(title, point);
        // value(0) is null for an empty container, so nothing is moved then.
        if (QWidget *line = entryContainer()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).value(0))
            line->move(point.x(), 0);
        return;
    }
    BaseHiliteButton *entry = buttonWithFrame(QRect(point, QSize(buttonWidth(), buttonHeight())));
    setupEntry(entry, title, 0, 13);
    entry->setText(title);
}

void FontTypeAnimationView::addButtons()
{
    const bool hidden = isHidden();
    hide();
    const QStringList families = fontFamilies();
    const int n = int(families.size());
    addButtonWithTitle(kSeparatorTitle, QPoint(0, 0));
    // Row k starts at 1 + 32k, leaving the top pixel to the separator: family 0 is at 1, family 3
    // at 97.
    for (int k = 0; k < n; ++k)
        addButtonWithTitle(families.at(k), QPoint(0, 1 + 32 * k));
    const QRect owner = ownerFrame();
    if (buttonView())
        buttonView()->resize(owner.width(), 32 * (n + 1));
    else
        setGeometry(owner.x(), owner.y() + owner.height(), owner.width(), 32 * n);
    setHidden(hidden);
}

void FontTypeAnimationView::initTitle()
{
    QString title = UserDefaults::standardUserDefaults().stringForKey(kFontNameKey);
    if (title.isEmpty()) {
        const QStringList installed = QFontDatabase::families();
        title = FontTypeChooser::kDefaultFamilies.first();
        // The order of the defaults decides; when none is installed the first one stays, so the
        // title is not empty.
        for (const QString &family : FontTypeChooser::kDefaultFamilies)
            if (installed.contains(family)) {
                title = family;
                break;
            }
    }
    selectTitle(title);
}

int FontTypeAnimationView::roomBelowOwner() const
{
    const QRect owner = ownerFrame();
    const int viewHeight = parentWidget() ? parentWidget()->height() : 0;
    // A parent 600 high and an owner ending at 124 leave 600 - 10 - 124 = 466. Without a parent
    // the result is 0.
    return std::max(0, viewHeight - kBottomRoom - (owner.y() + owner.height()));
}

QRect FontTypeAnimationView::openFrame()
{
    const QRect owner = ownerFrame();
    const int listHeight = 32 * buttonsCount();
    if (!buttonView())
        return QRect(owner.x(), owner.y() + owner.height(), owner.width(), listHeight + 1);
    // With 466 pixels of room, 40 families want 1280 and get 466, while 5 families get their full
    // 160.
    return QRect(owner.x(), owner.y() + owner.height(), owner.width(), std::min(listHeight, roomBelowOwner()));
}

void FontTypeAnimationView::animate()
{
    if (isanimating())
        return;
    const bool opening = !opened();
    if (opening) {
        show();
        raise();
        if (m_tvContentsScrollView)
            m_tvContentsScrollView->hide();
    }
    // The callback tidies up after closing only; a list that ended open keeps its frame and leaves
    // the text area hidden.
    slideFrame(opening ? openFrame() : ownerFrame(), slideDuration() * 3 / 2, [this] {
        if (opened())
            return;
        restOnOwner();
        hide();
        if (m_tvContentsScrollView)
            m_tvContentsScrollView->show();
    });
}

void FontTypeAnimationView::resize(const QSizeF &)
{
    if (!opened() || !buttonView())
        return;
    // The argument is ignored: the size follows from the owner and the parent. The call is
    // qualified because this class's resize hides QWidget's.
    QWidget::resize(ownerFrame().width(), roomBelowOwner());
}

void FontTypeAnimationView::buttonPressed(BaseHiliteButton *entry)
{
    if (!entry)
        return;
    // Read before the base class handles the press, so the steps below do not depend on the entry
    // afterwards.
    const QString family = entry->rawTitle();
    BarcodeTypeAnimationView::buttonPressed(entry);
    saveDefaults(family);
    if (DesignItem *item = curDesignItem())
        item->changeFontName(family);
}

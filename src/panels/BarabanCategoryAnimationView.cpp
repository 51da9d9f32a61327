/*
 * Builds one entry button for each name of the drum's type and resizes the drum's container as the
 * list slides. setType has to come first, because the type decides which names subCategoryNames
 * fetches and how far animate widens the container. A filled list is never rebuilt in place:
 * addButtons leaves it alone, so new names come in through removeEntries followed by addButtons,
 * or one at a time through addOneCategoryName.
 */
#include "BarabanCategoryAnimationView.h"

#include "BarabanCategoryMenuButton.h"
#include "GlobalFun.h"
#include "QarUtils.h"
#include "TemplatesManager.h"

namespace BarabanCategoryChooser {
constexpr int kRowStep = 40;
constexpr int kDarkFace = 22;
constexpr int kLightFace = 244;
constexpr float kEntryTextOffset = 10;
constexpr int kEntryFontSize = 14;
} // namespace BarabanCategoryChooser

BarabanCategoryAnimationView::BarabanCategoryAnimationView(QWidget *parent)
    : TemplateCategoryAnimationView(parent)
{
    setInitWhenAwakeFromNib(false);
    setMovement(kMoveRight);
    updateColors();
}

void BarabanCategoryAnimationView::updateColors()
{
    if (!getButton())
        return;
    const int grey = QarUtils::isDarkMode() ? BarabanCategoryChooser::kDarkFace : BarabanCategoryChooser::kLightFace;
    setBackColor(QColor(grey, grey, grey));
    update();
}

void BarabanCategoryAnimationView::setType(qint64 type)
{
    // Stored before the two calls below, since addButtons refuses the unset type -1 and chooses
    // the names by this value.
    m_type = qint32(type);
    addButtons();
    initTitle();
}

void BarabanCategoryAnimationView::setBarabanAminationView(DocElementPanelInterface *drumPanel)
{
    // A panel that is not a widget leaves this null, and animate then slides without resizing
    // anything.
    m_bav = dynamic_cast<QWidget *>(drumPanel);
}

int BarabanCategoryAnimationView::widening() const
{
    // With a list 120 wide, type 1 adds 60 and types 2 and 3 add 120; type 0 and the unset type
    // add nothing.
    switch (m_type) {
    case 1:
        return width() / 2;
    case 2:
    case 3:
        return width();
    default:
        return 0;
    }
}

void BarabanCategoryAnimationView::animate()
{
    // Only a slide that really starts changes the container, so that its
    // width never drifts.
    if (isanimating())
        return;
    if (m_bav) {
        // Read before the base class starts the slide: a list that is open now is about to close
        // and gives back what opening added. With a widening of 60 a container of 200 goes to 260
        // and back to 200.
        const int change = opened() ? -widening() : widening();
        m_bav->resize(m_bav->width() + change, m_bav->height());
    }
    TemplateCategoryAnimationView::animate();
}

std::optional<QStringList> BarabanCategoryAnimationView::subCategoryNames() const
{
    if (m_type == 3) {
        const auto templates = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::tmplManger());
        // No value differs from an empty list: addButtons then builds nothing, leaves the
        // container's height alone and does not wait for a scan.
        if (!templates)
            return std::nullopt;
        // While the template library still reads its folders the layouts
        // are not all known: the list offers "DEFAULT" until then.
        QStringList names = templates->isScanning() ? QStringList()
                                                    : templates->getTemplateTitles(kLayoutCategory, QString());
        names.prepend(kDefaultLayout);
        return names;
    }
    const auto images = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::imageManger());
    if (!images)
        return std::nullopt;
    // Every type other than 0 and 1 ends at the light layer here; type 3 has returned above and
    // addButtons turns away types outside 0 to 3.
    const QString category = m_type == 0   ? GlobalFun::getBackgroundCategoryName()
                             : m_type == 1 ? GlobalFun::getDarkLayerCategoryName()
                                           : GlobalFun::getLightLayerCategoryName();
    return images->getAllSubCategories(category);
}

void BarabanCategoryAnimationView::addButtons()
{
    using namespace BarabanCategoryChooser;
    QWidget *container = entryContainer();
    if (!entries().isEmpty() || m_type < 0 || m_type > 3)
        return;
    const std::optional<QStringList> names = subCategoryNames();
    if (!names)
        return;
    if (m_type == 3 && !m_relistAfterScan) {
        // The layouts are listed again once the template library has read
        // all its folders.
        if (const auto templates = GlobalFun::tmplManger(); templates && templates->isScanning()) {
            // Set before observing, so that another addButtons during the same scan does not
            // register a second observer.
            m_relistAfterScan = true;
            templates->observeScan(this, [this](bool finished) {
                // An unfinished report keeps the flag set, so the list goes on waiting with the
                // entries it has.
                if (!finished)
                    return;
                m_relistAfterScan = false;
                // The old entries have to go first, because addButtons returns at once when the
                // list is not empty.
                removeEntries();
                addButtons();
            });
        }
    }
    // Rows start at 15 and are 40 apart: three names sit at 15, 55 and 95 in a container 135 high.
    for (int k = 0; k < names->size(); ++k)
        addButtonWithTitle(names->at(k), QPoint(buttonOffset(), buttonOffset() + kRowStep * k));
    container->resize(container->width(), buttonOffset() + kRowStep * int(names->size()));
}

BaseHiliteButton *BarabanCategoryAnimationView::buttonWithFrame(const QRect &frame)
{
    auto *entry = new BarabanCategoryMenuButton(entryContainer());
    entry->setGeometry(frame);
    return entry;
}

void BarabanCategoryAnimationView::addButtonWithTitle(const QString &title, QPoint point)
{
    // Only the y of the point counts; an entry starts at the left edge and spans the whole width,
    // and its text is inset instead.
    BaseHiliteButton *entry = buttonWithFrame(QRect(0, point.y(), buttonWidth(), buttonHeight()));
    setupEntry(entry, title, BarabanCategoryChooser::kEntryTextOffset, BarabanCategoryChooser::kEntryFontSize);
}

void BarabanCategoryAnimationView::addOneCategoryName(const QString &name)
{
    const QList<BaseHiliteButton *> present = entries();
    // An unbuilt list stays empty: a single entry put in here would make addButtons skip all the
    // other names.
    if (present.isEmpty())
        return;
    for (const BaseHiliteButton *entry : present)
        if (entry->text().compare(buttonTitle(name), Qt::CaseInsensitive) == 0
            || entry->rawTitle().compare(name, Qt::CaseInsensitive) == 0)
            return;
    QWidget *container = entryContainer();
    // The row number is the count of the container's direct child widgets. With three of them the
    // new entry sits at 15 + 40 * 3 = 135 and the container becomes 175 high, as addButtons would
    // make it for four names.
    const int c = int(container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size());
    const int y = buttonOffset() + BarabanCategoryChooser::kRowStep * c;
    addButtonWithTitle(name, QPoint(buttonOffset(), y));
    container->resize(container->width(), y + BarabanCategoryChooser::kRowStep);
}

/*
 * Runs a chooser from its resource list to the chosen title. resourceList reads the property list,
 * addButtons turns it into entries, and initTitle puts the saved or first title on the owner
 * button and its picture in the preview. A click reaches buttonPressed, which starts the slide and
 * hands the entry's text to the owner; when the chooser has closed, animationDidFinish brings back
 * the preview of the owner's title and clears the highlight. Container, preview and owner may each
 * be absent, so they are checked before use. Subclasses change the list, the keys and the entry
 * buttons through the virtual methods.
 */
#include "TemplateCategoryAnimationView.h"

#include "BaseHiliteButton.h"
#include "ButtonImages.h"
#include "ChooserTitle.h"
#include "DocElement.h"
#include "FlippedButtonedView.h"
#include "PlistSerialization.h"
#include "QarUtils.h"
#include "Resources.h"
#include "SeparatorView.h"
#include "UserDefaults.h"

#include <QEvent>
#include <QFile>
#include <QLabel>

namespace TemplateCategoryNames {
const QString kXmlType = QStringLiteral("xml");
const QString kTypeKey = QStringLiteral("type");
const QString kCategoryKey = QStringLiteral("category");
const QString kListOn = QStringLiteral("Btn_List_On");
const QString kListOff = QStringLiteral("Btn_List_Off");
// Searched in this order by imageNamed; the first folder with a readable picture wins.
const QStringList kImageFolders = {QStringLiteral("Formats/Categories"), QStringLiteral("Formats")};
constexpr float kEntryTextOffset = 26;
constexpr int kEntryFontSize = 14;
constexpr int kSeparatorInset = 20;
} // namespace TemplateCategoryNames

TemplateCategoryAnimationView::TemplateCategoryAnimationView(QWidget *parent)
    : AnimationView(parent)
{
}

QWidget *TemplateCategoryAnimationView::entryContainer()
{
    // The guarded pointer turns null when the container is deleted, and entries then go to the
    // chooser itself.
    return m_buttonView ? m_buttonView.data() : this;
}

QList<BaseHiliteButton *> TemplateCategoryAnimationView::entries()
{
    return entryContainer()->findChildren<BaseHiliteButton *>(Qt::FindDirectChildrenOnly);
}

void TemplateCategoryAnimationView::awakeFromNib()
{
    if (BaseColoredTextButton_Orng_Bk *owner = getButton())
        owner->setHilite(false);
    updateColors();
}

void TemplateCategoryAnimationView::updateColors()
{
    if (BaseColoredTextButton_Orng_Bk *owner = getButton()) {
        owner->setImageNamed(QarUtils::isDarkMode() ? TemplateCategoryNames::kListOn
                                                    : TemplateCategoryNames::kListOff);
        owner->update();
    }
}

void TemplateCategoryAnimationView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        updateColors();
    AnimationView::changeEvent(event);
}

void TemplateCategoryAnimationView::initButtons()
{
    addButtons();
    initTitle();
    if (BaseColoredTextButton_Orng_Bk *owner = getButton())
        owner->setHilite(false);
}

void TemplateCategoryAnimationView::selectTitle(const QString &title)
{
    // Only a null title is ignored; an empty but non-null one clears the owner's text.
    if (title.isNull())
        return;
    if (BaseColoredTextButton_Orng_Bk *owner = getButton()) {
        owner->setText(title);
        owner->update();
    }
}

void TemplateCategoryAnimationView::initTitle()
{
    const QString saved = UserDefaults::standardUserDefaults().stringForKey(userDefaultsKey());
    // changeTitle completes only a null title, so an empty saved value is turned into null here to
    // get the first entry instead of a blank owner.
    const QString title = changeTitle(saved.isEmpty() ? QString() : saved);
    if (BaseColoredTextButton_Orng_Bk *owner = getButton()) {
        owner->setText(title);
        owner->update();
    }
}

QString TemplateCategoryAnimationView::resourcePath() const
{
    return Resources::pathForResource(getFileName(), TemplateCategoryNames::kXmlType);
}

// Reads and parses the file again on each call. No value means that the file, the dictionary or
// the list is missing, while a list without entries comes back as an empty array.
std::optional<PlistArray> TemplateCategoryAnimationView::resourceList() const
{
    const QString path = resourcePath();
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const PlistValue root = PlistSerialization::propertyListWithData(file.readAll(), nullptr, &ok);
    if (!ok || !root.isDictionary())
        return std::nullopt;
    const PlistValue list = root.value(getFileKey());
    if (!list.isArray())
        return std::nullopt;
    return list.toArray();
}

QString TemplateCategoryAnimationView::changeTitle(const QString &title)
{
    QString shown = title;
    // The title stays null when there is no list or its first entry has no name, and the caller
    // must be ready for that.
    if (shown.isNull()) {
        // The list's first entry, as the list shows it.
        const std::optional<PlistArray> list = resourceList();
        if (list && !list->isEmpty()) {
            const PlistValue &first = list->first();
            const QString name = first.isDictionary() ? first.value(TemplateCategoryNames::kCategoryKey).toString()
                                                      : first.toString();
            if (!name.isEmpty())
                shown = ChooserTitle::shown(name);
        }
    }
    // When no image name is found, the preview already on show stays.
    if (m_imgView && !shown.isEmpty()) {
        const QString image = imageForCategory(shown);
        if (!image.isEmpty())
            showPreview(image);
    }
    return shown;
}

QString TemplateCategoryAnimationView::imageForCategory(const QString &title) const
{
    // Titles arrive as shown to the user, while the list holds raw names, so the title is turned
    // back before comparing.
    const QString name = ChooserTitle::raw(title);
    const std::optional<PlistArray> list = resourceList();
    if (!list)
        return QString();
    for (const PlistValue &entry : *list) {
        // The first entry of that name is used and later duplicates are ignored. A list of plain
        // strings never matches, so it gives null.
        if (!entry.isDictionary() || entry.value(TemplateCategoryNames::kCategoryKey).toString() != name)
            continue;
        // An entry maps project formats to image names. The document's project name is the key
        // when it has one, else the default. The inner title hides the parameter, which is no
        // longer needed because name was taken from it above.
        QString project = kDefaultProjectTitle;
        if (DocElement *content = docElement())
            if (const std::optional<QString> title = content->getDocName(DocElement::kProjectName))
                project = *title;
        return entry.value(project).toString();
    }
    return QString();
}

QPixmap TemplateCategoryAnimationView::imageNamed(const QString &name)
{
    if (name.isEmpty())
        return QPixmap();
    // The folder loop is the outer one, so a single-size picture in the first folder is preferred
    // to a double-size one in the second.
    for (const QString &folder : TemplateCategoryNames::kImageFolders) {
        // The double-size picture when there is one, drawn at half its
        // pixel size.
        for (const int scale : {2, 1}) {
            const QString file = scale == 2 ? name + QStringLiteral("@2x") : name;
            const QString path = Resources::pathForResource(file, QStringLiteral("png"), folder);
            QPixmap picture(path);
            if (path.isEmpty() || picture.isNull())
                continue;
            // A file 120 pixels wide with scale 2 then counts as 60 wide, which showPreview relies
            // on for its sizes.
            picture.setDevicePixelRatio(scale);
            return picture;
        }
    }
    return ButtonImages::named(name);
}

bool TemplateCategoryAnimationView::showPreview(const QString &imageName)
{
    const QPixmap picture = imageNamed(imageName);
    if (picture.isNull() || !m_imgView)
        return false;
    // Fitted to the view, at most at twice its own size.
    const QSizeF own = picture.deviceIndependentSize();
    // A picture of 60 by 40 in a view of 100 by 100 may grow to 120 by 80, is cut to 100 by 80,
    // and keeps its proportions at about 100 by 67. A view without a size yet sets no limit, so
    // the result is 120 by 80.
    QSizeF fitted = own * 2;
    if (m_imgView->width() > 0 && m_imgView->height() > 0)
        fitted = fitted.boundedTo(QSizeF(m_imgView->size()));
    const QSizeF size = own.scaled(fitted, Qt::KeepAspectRatio);
    // Scaled to the screen's real pixels and then marked with the same ratio, so the picture stays
    // sharp and keeps its logical size: at ratio 2, a width of 100 is stored as 200 pixels.
    const qreal ratio = m_imgView->devicePixelRatioF();
    QPixmap shown = picture.scaled((size * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    m_imgView->setPixmap(shown);
    return true;
}

void TemplateCategoryAnimationView::removeSubviews(QWidget *view)
{
    if (!view)
        return;
    // The search returns its own list, so taking children out during the loop does not disturb it.
    // Unparenting empties the view at once, which addButtons checks, while deleteLater keeps the
    // child alive until its running event handler is done.
    for (QWidget *child : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}

void TemplateCategoryAnimationView::removeEntries()
{
    if (m_buttonView) {
        removeSubviews(m_buttonView);
        return;
    }
    for (BaseHiliteButton *entry : entries()) {
        entry->hide();
        entry->setParent(nullptr);
        entry->deleteLater();
    }
}

void TemplateCategoryAnimationView::addButtons()
{
    QWidget *container = entryContainer();
    // Any child widget in a container counts as a built list, so a container must start empty.
    // Without a container only entry buttons count, since the chooser may hold other widgets.
    const bool built = m_buttonView ? !container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty()
                                    : !entries().isEmpty();
    if (!built) {
        if (const std::optional<PlistArray> list = resourceList()) {
            const int o = buttonOffset();
            const int h = buttonHeight();
            if (m_buttonView)
                container->resize(width(), int(list->size()) * (h + o));
            // The first element decides how the whole list is read.
            const bool dictionaries = !list->isEmpty() && list->first().isDictionary();
            int k = 0;
            for (const PlistValue &element : *list) {
                QString name;
                if (dictionaries) {
                    name = element.value(TemplateCategoryNames::kTypeKey).toString();
                    if (name.isEmpty())
                        name = element.value(TemplateCategoryNames::kCategoryKey).toString();
                } else {
                    name = element.toString();
                }
                // A nameless element is skipped without advancing k, so it leaves no gap between
                // the rows.
                if (name.isEmpty())
                    continue;
                // With a height of 32 and an offset of 4 the rows start at y 4, 40 and 76; with
                // the default offset 0, at 0, 32 and 64.
                addButtonWithTitle(name, QPoint(o, o + k * (h + o)));
                ++k;
            }
        }
    }
    // Done on later calls too, so a list that is already built still takes its parent's current
    // height.
    if (m_buttonView && container->parentWidget())
        container->resize(container->width(), container->parentWidget()->height());
    if (auto *spaced = qobject_cast<FlippedButtonedView *>(container))
        spaced->rearrangeSubviews();
}

BaseHiliteButton *TemplateCategoryAnimationView::buttonWithFrame(const QRect &frame)
{
    // Only makes and places the button. setupEntry wires it afterwards, so an override just has to
    // return a placed button of its own class.
    auto *entry = new BaseHiliteButton(entryContainer());
    entry->setGeometry(frame);
    return entry;
}

void TemplateCategoryAnimationView::setupEntry(BaseHiliteButton *entry, const QString &title, float textleftOffset,
                                               int pixelSize)
{
    entry->setAnimationSuperView(this);
    entry->setTextleftOffset(textleftOffset);
    // The raw title is kept beside the shown text, so that code handling a click can use the name
    // from the list.
    entry->setRawTitle(title);
    entry->setText(buttonTitle(ChooserTitle::shown(title)));
    QFont font = entry->font();
    font.setPixelSize(pixelSize);
    entry->setFont(font);
    // Guards the handler against an entry that is already gone. The call is virtual, so a
    // subclass's buttonPressed runs.
    const QPointer<BaseHiliteButton> pressed(entry);
    connect(entry, &QAbstractButton::clicked, this, [this, pressed] {
        if (pressed)
            buttonPressed(pressed);
    });
    // A child added to a parent that is already visible stays hidden until it is shown.
    entry->show();
}

void TemplateCategoryAnimationView::addButtonWithTitle(const QString &title, QPoint point)
{
    const QRect frame(0, point.y(), buttonWidth(), buttonHeight());
    // A separator takes a full row, but it skips setupEntry and so has no click action.
    if (title == kSeparatorTitle) {
        auto *line = new SeparatorView(entryContainer());
        line->setGeometry(frame);
        line->setPosition(SeparatorView::kMiddle);
        line->setOffset(TemplateCategoryNames::kSeparatorInset);
        line->show();
        return;
    }
    BaseHiliteButton *entry = buttonWithFrame(frame);
    setupEntry(entry, title, TemplateCategoryNames::kEntryTextOffset, TemplateCategoryNames::kEntryFontSize);
}

void TemplateCategoryAnimationView::buttonPressed(BaseHiliteButton *entry)
{
    if (!entry)
        return;
    // The slide only starts here; the owner gets its new text at once. The choice is not stored,
    // as saveDefaults is a separate step.
    animate();
    if (BaseColoredTextButton_Orng_Bk *owner = getButton()) {
        owner->setText(entry->text());
        owner->update();
    }
    clearHilite();
    // Goes through all entries, because one other than the selected button may still be
    // highlighted.
    for (BaseHiliteButton *other : entries()) {
        other->setHilite(false);
        other->update();
    }
}

void TemplateCategoryAnimationView::saveDefaults(const QString &value)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(value), userDefaultsKey());
    defaults.synchronize();
}

void TemplateCategoryAnimationView::clearHilite()
{
    if (m_selectedButton) {
        m_selectedButton->setHilite(false);
        m_selectedButton->update();
    }
    m_selectedButton = nullptr;
}

void TemplateCategoryAnimationView::animationDidFinish()
{
    // Turns null if the base call leads to this chooser being deleted; no member may be touched
    // after that.
    const QPointer<TemplateCategoryAnimationView> self(this);
    AnimationView::animationDidFinish();
    if (!self)
        return;
    // Moving over entries may have changed the preview, so closing sets it back to the owner's
    // title. The returned title is not needed, as the owner already shows it.
    if (!opened() && !buttonTitle().isEmpty())
        changeTitle(buttonTitle());
    if (!opened())
        clearHilite();
}

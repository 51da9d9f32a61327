/*
 * Connects the preferences panel to the shared DocPref object, with no apply step: a control's
 * signal writes its value at once, and some handlers then have the open documents redraw or
 * update. initParam() goes the other way, filling the controls while blocking the signals that
 * would write the values straight back. showDialog() makes the panel if needed, fills it, selects
 * the first page and runs it; runStarted() and runEnded() bracket that run by pausing and resuming
 * autosave. The file-level s_panel and s_opened carry the state the static functions share.
 */
#include "PreferenceDlg.h"

#include "ColorWell.h"
#include "DialogHost.h"
#include "DocPref.h"
#include "ImageWell.h"
#include "Log.h"
#include "Measuring.h"
#include "MyImage.h"
#include "NotificationCenter.h"
#include "OpenDocumentsInterface.h"
#include "QarAlert.h"
#include "QarUtils.h"
#include "Resources.h"
#include "UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>

#include <cmath>

const QString PreferenceDlg::kLayoutName = QStringLiteral("PrefenceDlg");
const QString PreferenceDlg::kUpdateUnitsNotification = QStringLiteral("updateUnitsNotification");

namespace {

// The panel made last, and whether a run is on. They are separate because the panel stays in
// memory between runs.
PreferenceDlg *s_panel = nullptr;
bool s_opened = false;

const QString kAngleKey = QStringLiteral("angleDiscrete");

// The icons of the pages by the tags of their image views.
QString iconName(int tag)
{
    // Tags count from 1, so tag 11 reads names[10], "Font". Tags 9 and 10 have no icon and give a
    // null string, as do tags outside 1 to 14.
    static const char *const names[] = {"Save", "Zoom", "Slot", "Dice", "Lock", "Rotate", "Units", "Auto-save",
                                        nullptr, nullptr, "Font", "Numbers", "Slot-a", "Smart-tools"};
    if (tag < 1 || tag > int(std::size(names)) || !names[tag - 1])
        return QString();
    return QString::fromLatin1(names[tag - 1]);
}

// Does nothing when no documents interface is installed, so the panel also works without one.
template <class Call>
void tellDocuments(Call call)
{
    if (const auto documents = OpenDocumentsInterface::installed())
        call(*documents);
}

std::shared_ptr<DocPref> prefs()
{
    return DocPref::getDocPref();
}

void selectTag(QComboBox *popup, int tag)
{
    // A tag the popup lacks makes findData() return -1, which leaves no item selected; callers
    // have to pass one that exists.
    const QSignalBlocker blocker(popup);
    popup->setCurrentIndex(popup->findData(tag));
}

} // namespace

PreferenceDlg::PreferenceDlg()
{
    setObjectName(kLayoutName);
    // The window must be built first: connectControls() dereferences the control pointers, which
    // start out null, and walks m_bindings.
    buildWindow();
    connectControls();
    updateImageViews();
}

PreferenceDlg *PreferenceDlg::loadDialog(const QString &layoutName)
{
    // The cast fails when there is no application object or only a non-widget one, and widgets
    // cannot be created then.
    if (layoutName != kLayoutName || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto *panel = new PreferenceDlg;
    // An older panel is deleted only if it is not running, and through deleteLater(), so not while
    // its own code may still be on the call stack.
    if (s_panel && !s_panel->isRunning())
        s_panel->deleteLater();
    s_panel = panel;
    return panel;
}

PreferenceDlg *PreferenceDlg::shared()
{
    return s_panel;
}

bool PreferenceDlg::isOpened()
{
    return s_opened;
}

void PreferenceDlg::showDialog()
{
    if (!s_panel)
        loadDialog(kLayoutName);
    // A call while the panel is up returns here, so the controls and the chosen page are not reset
    // under the user.
    if (!s_panel || s_panel->isRunning())
        return;
    s_opened = true;
    // The panel is reused, so its controls may be out of date; they are filled before it appears.
    s_panel->initParam();
    s_panel->general();
    s_panel->doModal();
}

void PreferenceDlg::doModal()
{
    s_opened = true;
    runFree();
}

void PreferenceDlg::runStarted()
{
    s_opened = true;
    tellDocuments([](OpenDocumentsInterface &documents) { documents.pauseAutosave(); });
}

// However the run ends (the close button, Escape, the window closing), the
// documents get their autosave back, with the interval chosen meanwhile.
void PreferenceDlg::runEnded()
{
    if (QWidget *window = DialogHost::mainWindow(this))
        window->update();
    // The documents resume before s_opened is cleared, so isOpened() still answers true to code
    // called from here.
    tellDocuments([](OpenDocumentsInterface &documents) { documents.resumeAutosave(); });
    s_opened = false;
}

void PreferenceDlg::close()
{
    // Only a running panel has a run to finish; one merely visible is just hidden.
    if (isRunning())
        finishRun(0);
    else
        hide();
}

void PreferenceDlg::reject()
{
    // Dismissal takes the same path as close(), so a running panel ends through finishRun().
    close();
}

void PreferenceDlg::connectControls()
{
    for (const Binding &binding : std::as_const(m_bindings)) {
        // The binding is captured by value, giving the handler its own key and callback. The
        // preference is written before after() runs, so that callback can read the new value.
        connect(binding.box, &QCheckBox::toggled, this, [binding](bool checked) {
            prefs()->setValueForKey(PlistValue(checked), binding.key);
            if (binding.after)
                binding.after();
        });
    }
    connect(m_rotationStep, &QDoubleSpinBox::valueChanged, this,
            [](double value) { prefs()->setValueForKey(PlistValue(value), kAngleKey); });

    // activated() is emitted for the user's choices only, not for setCurrentIndex(), so selecting
    // an item from code never runs these actions. They receive the item's tag, not its row.
    const auto onChoice = [this](QComboBox *popup, void (PreferenceDlg::*action)(int)) {
        connect(popup, &QComboBox::activated, this,
                [this, popup, action](int index) { (this->*action)(popup->itemData(index).toInt()); });
    };
    onChoice(m_changeBackImagePopup, &PreferenceDlg::popup_color);
    onChoice(m_autoSaveIntervalPopup, &PreferenceDlg::popupAutosave_changed);
    onChoice(m_measurementPopup, &PreferenceDlg::popupMeasurement_changed);
    onChoice(m_useFontAsFontDialogPopup, &PreferenceDlg::popup_fontUse);

    connect(m_backImageWell, &ImageWell::imageChanged, this, &PreferenceDlg::back_image_changed);
    connect(m_backImageWell, &ImageWell::loadFailed, this, &PreferenceDlg::backdropRefused);
    connect(m_marginColorWell, &ColorWell::colorChanged, this, &PreferenceDlg::setMarginColor);
    connect(m_foldlineColorWell, &ColorWell::colorChanged, this, &PreferenceDlg::setFoldlineColor);
    connect(m_labelFrameColorWell, &ColorWell::colorChanged, this, &PreferenceDlg::setLabelFrameColor);
}

void PreferenceDlg::initParam()
{
    const auto pref = prefs();
    for (const Binding &binding : std::as_const(m_bindings)) {
        // Without the blocker, setChecked() would emit toggled(), which writes the preference
        // again and runs the binding's callback.
        const QSignalBlocker blocker(binding.box);
        binding.box->setChecked(pref->valueForKey(binding.key).toBool());
    }
    m_marginColorWell->setColor(marginColor());
    m_foldlineColorWell->setColor(foldlineColor());
    m_labelFrameColorWell->setColor(labelFrameColor());
    // Mind the similar names: getBackgroundImageIndex() supplies the picture here, while
    // backgroundImageIndex() below supplies the number.
    m_backImageWell->setImage(pref->getBackgroundImageIndex());

    // The "Custom" item stands for the user's own image, so it is there
    // exactly while that image is the backdrop.
    const qint64 backdrop = pref->backgroundImageIndex();
    if (backdrop == kCustomBackdropTag)
        addCustomBackdropItem();
    else if (m_changeBackImagePopup->count() > kCustomBackdropTag)
        m_changeBackImagePopup->removeItem(kCustomBackdropTag);
    {
        const QSignalBlocker blocker(m_changeBackImagePopup);
        // An index without an item, say -1 or 12, shows the first row; the stored preference is
        // not changed.
        const bool known = backdrop >= 0 && backdrop < m_changeBackImagePopup->count();
        m_changeBackImagePopup->setCurrentIndex(known ? int(backdrop) : 0);
    }

    selectAutosaveItemMenu();
    {
        // The blocker covers the format change as well as setValue(), so a value rounded or
        // clamped by the spin box is not stored as if the user had typed it.
        const QSignalBlocker blocker(m_rotationStep);
        QarUtils::setEditFormat(m_rotationStep, 5, QString());
        m_rotationStep->setValue(pref->angleDiscrete());
    }
    selectFontUseItemMenu();
    selectMeasurementItemMenu();
}

void PreferenceDlg::addCustomBackdropItem()
{
    // The item must land on row 9, the number used as both its tag and its row. With 9 items it is
    // appended there; with 10 it already exists, so repeated calls add no duplicate.
    if (m_changeBackImagePopup->count() <= kCustomBackdropTag) {
        const QSignalBlocker blocker(m_changeBackImagePopup);
        m_changeBackImagePopup->addItem(tr("Custom"), kCustomBackdropTag);
    }
}

void PreferenceDlg::selectPage(int index)
{
    m_tab->setCurrentIndex(index);
    // The toolbar's actions are taken to be in page order, so the same index picks both the page
    // and its button.
    const QList<QAction *> items = m_toolbar->actions();
    if (index >= 0 && index < items.size())
        items.at(index)->setChecked(true);
}

void PreferenceDlg::general()
{
    selectPage(0);
}

void PreferenceDlg::text()
{
    selectPage(1);
}

void PreferenceDlg::advanced()
{
    selectPage(2);
}

QColor PreferenceDlg::marginColor() const
{
    return prefs()->marginColor().color();
}

QColor PreferenceDlg::foldlineColor() const
{
    return prefs()->foldlineColor().color();
}

QColor PreferenceDlg::labelFrameColor() const
{
    return prefs()->labelFrameColor().color();
}

void PreferenceDlg::setMarginColor(const QColor &color)
{
    // A colour that initTColor() cannot convert leaves the preference untouched and causes no
    // redraw. The other two colour setters follow the same pattern.
    if (const auto value = MyColor::initTColor(color)) {
        prefs()->setMarginColor(*value);
        check_refreshView();
    }
}

void PreferenceDlg::setFoldlineColor(const QColor &color)
{
    if (const auto value = MyColor::initTColor(color)) {
        prefs()->setFoldlineColor(*value);
        check_refreshView();
    }
}

void PreferenceDlg::setLabelFrameColor(const QColor &color)
{
    if (const auto value = MyColor::initTColor(color)) {
        prefs()->setLabelFrameColor(*value);
        check_refreshView();
    }
}

// A standard image that cannot be loaded would leave the old picture under
// the new index; the choice is refused instead and the popup goes back.
void PreferenceDlg::popup_color(int tag)
{
    // Tag 9 is turned away too: picking "Custom" while it is already current keeps the user's
    // image.
    if (tag < 0 || tag > 8)
        return;
    const auto pref = prefs();
    // Both the index and the picture are kept, since a refused choice has to restore the two
    // together.
    const qint64 oldIndex = pref->backgroundImageIndex();
    const auto oldImage = pref->backgroundImage();
    // The held picture is dropped before the index changes, so that a null from
    // getBackgroundImage() below means the new image failed to load.
    pref->setBackgroundImage(nullptr);
    pref->setBackgroundImageIndex(tag);
    // Index 0 is the plain backdrop: there is no picture to load.
    const auto image = tag == 0 ? nullptr : pref->getBackgroundImage();
    if (tag != 0 && !image) {
        pref->setBackgroundImageIndex(oldIndex);
        pref->setBackgroundImage(oldImage);
        const QSignalBlocker blocker(m_changeBackImagePopup);
        // "Custom" is removed only after a successful change, so an old index of 9 still finds its
        // item here.
        m_changeBackImagePopup->setCurrentIndex(m_changeBackImagePopup->findData(int(oldIndex)));
        Log::write(QStringLiteral("PreferenceDlg: the backdrop image BACK_0%1 cannot be loaded").arg(tag));
        // The popup has already gone back, so the refused item's title is looked up by tag rather
        // than taken from the current text.
        backdropRefused(m_changeBackImagePopup->itemText(m_changeBackImagePopup->findData(tag)));
        return;
    }
    // For tag 0 the image is null, which empties the well. setImage() emits nothing, so
    // back_image_changed() does not run and turn this choice into a custom one.
    m_backImageWell->setImage(image);
    if (m_changeBackImagePopup->count() > kCustomBackdropTag)
        m_changeBackImagePopup->removeItem(kCustomBackdropTag);
    {
        const QSignalBlocker blocker(m_changeBackImagePopup);
        // Tags 0 to 8 serve directly as row numbers here.
        m_changeBackImagePopup->setCurrentIndex(tag);
    }
    tellDocuments([](OpenDocumentsInterface &documents) { documents.updateBackgroundImages(); });
}

void PreferenceDlg::back_image_changed()
{
    const auto image = m_backImageWell->image();
    if (!image)
        return;
    // The item has to exist before row 9 can be selected below.
    addCustomBackdropItem();
    {
        const QSignalBlocker blocker(m_changeBackImagePopup);
        m_changeBackImagePopup->setCurrentIndex(kCustomBackdropTag);
    }
    const auto pref = prefs();
    // Picture and index are both stored before the documents are told to update their backgrounds.
    pref->setBackgroundImage(image);
    pref->setBackgroundImageIndex(kCustomBackdropTag);
    tellDocuments([](OpenDocumentsInterface &documents) { documents.updateBackgroundImages(); });
}

void PreferenceDlg::backdropRefused(const QString &what)
{
    const QString text = what.isEmpty()
                             ? tr("The image cannot be read. The backdrop stays as it was.")
                             : tr("The image \u201c%1\u201d cannot be read. The backdrop stays as it was.").arg(what);
    // The alert only informs, so its answer is ignored.
    QarAlert::AlertSheetModalRes(this, tr("The backdrop cannot be changed."), text, QarAlert::FirstOK,
                                 [](int) {});
}

// The running autosave timers take the new interval when the panel closes.
void PreferenceDlg::popupAutosave_changed(int tag)
{
    prefs()->setAutoSaveTime(tag);
}

void PreferenceDlg::popupMeasurement_changed(int tag)
{
    // The unit is stored before the notification goes out, so observers that read the preference
    // get the new one.
    prefs()->setUnits(tag);
    NotificationCenter::defaultCenter().postNotificationName(kUpdateUnitsNotification);
}

void PreferenceDlg::popup_fontUse(int tag)
{
    prefs()->setUseFontAsFontDialog(tag != 0);
    check_refreshView();
}

// Intervals other than the popup's own (set elsewhere) show as "Off".
void PreferenceDlg::selectAutosaveItemMenu()
{
    const double seconds = prefs()->autoSaveTime();
    // The checks come before the cast: 90.5 would otherwise be cut to 90 and might match an item,
    // and a huge value would not fit an int. A whole number missing from the list, such as 7 if
    // there is no such item, gives -1, which std::max() below turns into row 0.
    const int index = seconds == std::floor(seconds) && seconds > 0 && seconds <= 1200
                          ? m_autoSaveIntervalPopup->findData(int(seconds))
                          : 0;
    const QSignalBlocker blocker(m_autoSaveIntervalPopup);
    m_autoSaveIntervalPopup->setCurrentIndex(std::max(index, 0));
}

void PreferenceDlg::selectMeasurementItemMenu()
{
    // Any code the list lacks measures as points.
    const int units = prefs()->units();
    // Only the popup falls back to points; the stored code is left alone.
    selectTag(m_measurementPopup, m_measurementPopup->findData(units) >= 0 ? units : int(Measuring::Points));
}

void PreferenceDlg::selectFontUseItemMenu()
{
    selectTag(m_useFontAsFontDialogPopup, prefs()->useFontAsFontDialog() ? 1 : 0);
}

void PreferenceDlg::check_refreshView()
{
    tellDocuments([](OpenDocumentsInterface &documents) { documents.refreshWorkViews(); });
}

void PreferenceDlg::check_hideOtherFrames()
{
    tellDocuments([](OpenDocumentsInterface &documents) { documents.updateBackgroundLayers(); });
}

void PreferenceDlg::clearUserDefaults()
{
    UserDefaults::standardUserDefaults().synchronize();
    prefs()->defaultParam();
    // The controls are refilled only after the defaults are in place. Since initParam() blocks the
    // check boxes' signals, their callbacks do not run, and the documents are told explicitly
    // below.
    initParam();
    tellDocuments([](OpenDocumentsInterface &documents) {
        documents.updateBackgroundImages();
        documents.refreshWorkViews();
    });
}

void PreferenceDlg::updateImageViews()
{
    const bool dark = QarUtils::isDarkMode();
    for (QLabel *icon : std::as_const(m_pageIcons)) {
        // A label without a tag property reads as 0, gets an empty name and is skipped with its
        // content unchanged.
        const QString name = iconName(icon->property("tag").toInt());
        if (name.isEmpty())
            continue;
        const QImage image(Resources::pathForResource(name, QStringLiteral("png"), QStringLiteral("Preferences")));
        if (image.isNull()) {
            Log::write(QStringLiteral("PreferenceDlg: the page icon %1 is missing").arg(name));
            // Clearing the label keeps an icon from an earlier call from staying on screen.
            icon->clear();
            continue;
        }
        // The inversion starts from the file just loaded, not from the pixmap on show, so repeated
        // appearance changes never invert an icon twice.
        icon->setPixmap(QPixmap::fromImage(dark ? ImageFileData::invertedImage(image) : image));
    }
}

void PreferenceDlg::onAppearanceChanged()
{
    updateImageViews();
}

void PreferenceDlg::changeEvent(QEvent *event)
{
    SheetDialog::changeEvent(event);
    // Either palette event may signal a switch between light and dark, so both reload the icons.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        onAppearanceChanged();
}

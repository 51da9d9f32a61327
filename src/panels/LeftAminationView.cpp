/*
 * Drives the image panel: it switches between image sources, loads their pictures when first
 * needed, and edits the style of the selected frames. changeModeValue() swaps the visible
 * controls, while initData() loads the current source and stamps it with _resignActive so that it
 * is not loaded again needlessly. Style changes arrive as notifications or button presses, pass
 * through writeStyle() to become undo steps, and end in frameChanged(). initImageValues() copies
 * the selected frame's state back into the buttons, and closePanel() resets them whenever the
 * panel is at rest and closed.
 */
#include "LeftAminationView.h"

#include "SelectionUndo.h"

#include "ApertureImageView.h"
#include "ApertureReader.h"
#include "BaseFrame.h"
#include "BaseHiliteButton.h"
#include "BorderColorPalleteButton.h"
#include "BorderWidthViewController.h"
#include "ColorPalleteButton.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocPref.h"
#include "GlobalFun.h"
#include "ImageTypeAnimationView.h"
#include "MenuListButton.h"
#include "MyColor.h"
#include "MyImage.h"
#include "NotificationCenter.h"
#include "PhotosImageView.h"
#include "PhotosReader.h"
#include "QarUtils.h"
#include "ScrollNSImageView.h"
#include "TemplatesManager.h"
#include "UndoManager.h"
#include "UserDefaults.h"
#include "iNternetImageView.h"
#include "iPhotoImageView.h"
#include "iPhotoReader.h"
#include "iTunesImageView.h"
#include "iTunesReader.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QToolButton>

#include <optional>

namespace LeftAminationViewParts {
constexpr int kDarkGrey = 50;
const QString kClipartTitle = QStringLiteral("CLIPART");

// The number a notification carries, or none.
std::optional<double> number(const Notification &note)
{
    // The four number types are tried in turn. Any other content gives nullopt, on which the
    // callers change nothing.
    if (const float *value = note.objectAs<float>())
        return *value;
    if (const double *value = note.objectAs<double>())
        return *value;
    if (const qint64 *value = note.objectAs<qint64>())
        return double(*value);
    if (const int *value = note.objectAs<int>())
        return *value;
    return std::nullopt;
}
} // namespace LeftAminationViewParts

LeftAminationView::LeftAminationView(QWidget *parent)
    : AnimationView(parent)
{
    setMovement(kMoveRight);
    setBackColor(QColor());
    setForeColor(QColor());
    buildControls();
}

LeftAminationView::~LeftAminationView()
{
    // The registered handlers capture this, so they must be gone before the object is.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_btAnimationView)
        m_btAnimationView->removeEventFilter(this);
}

void LeftAminationView::awakeFromNib()
{
    // 0 stands for no source, so the changeModeValue() call below counts as a change and runs the
    // whole switch.
    _mode = 0;
    // A marker of 0 means that the source has not been loaded yet.
    _inited_internetView = _inited_imageView = _inited_PhotosImgView = _inited_iPhotoImgView = 0;
    _inited_iApertureImgView = _inited_iITunesImgView = _inited_libraryImageView = 0;
    changeModeValue(kLibrary);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Dropping earlier registrations first keeps a second call from making each handler run twice.
    center.removeObserver(this);
    center.addObserver(this, ColorPalleteButton::kFillColorNotification,
                       [this](const Notification &note) { setFillColor(note); });
    center.addObserver(this, ColorPalleteButton::kBorderColorNotification,
                       [this](const Notification &note) { setFrameBorderColor(note); });
    center.addObserver(this, QStringLiteral("changeBorderWithNotification"),
                       [this](const Notification &note) { setFrameBorderWidth(note); });
    center.addObserver(this, QStringLiteral("changeBackgroundDesignOpacityNotification"),
                       [this](const Notification &note) { setBackgoundOpacity(note); });
    center.addObserver(this, kResignActiveNotification,
                       [this](const Notification &note) { applicationResignActive(note); });
    enableSources();
    m_btAnimationView->awakeFromNib();
    m_btAnimationView->lower();
    // Starting at 1 keeps the stamps that initData() writes apart from 0, the mark of an unloaded
    // source.
    _resignActive = 1;
    // The panel starts closed, so this puts the frame buttons into their disabled, unchecked
    // state.
    closePanel();
}

// Greys out the sources whose application or library is not there. The folder and library buttons
// are left alone, as they depend on no other program.
void LeftAminationView::enableSources()
{
    sourceButton(kAperture)->setEnabled(ApertureReader::isApertureInstalled());
    sourceButton(kIPhoto)->setEnabled(iPhotoReader::isiPhotoInstalled());
    // Both tests must pass: the application being installed is not enough without a photo library
    // to read.
    sourceButton(kPhotos)->setEnabled(PhotosReader::isPhotosInstalled() &&
                                      PhotosReader::sharedInstance().isPhotoLibraryExist());
    sourceButton(kITunes)->setEnabled(iTunesReader::isiTunesInstalled());
    QString why;
    const bool web = iNternetImageView::isAvailable(&why);
    sourceButton(kInternet)->setEnabled(web);
    // The reason is shown as a tooltip only when the web source is off.
    if (!web)
        sourceButton(kInternet)->setToolTip(why);
}

// ---- sources

QString LeftAminationView::sourceCaption(int mode)
{
    switch (mode) {
    case kLibrary:
        return QStringLiteral("from library/category:");
    case kIPhoto:
        return QStringLiteral("from photo album:");
    case kAperture:
        return QStringLiteral("from photo library folder:");
    case kITunes:
        return QStringLiteral("from music artwork:");
    case kInternet:
        return QStringLiteral("from internet:");
    case kPhotos:
        return QStringLiteral("from pictures folder:");
    // kFolder ends up here, and so does mode 0 before a source is set.
    default:
        return QStringLiteral("from your computer:");
    }
}

QString LeftAminationView::sourceTitle() const
{
    return sourceCaption(_mode).toUpper();
}

QString LeftAminationView::typeCaption() const
{
    return lblType->text();
}

QString LeftAminationView::titleCaption() const
{
    return lblTitle->text();
}

QAbstractButton *LeftAminationView::sourceButton(int mode) const
{
    // Modes count from 1 and the list from 0, so mode 3 is at index 2. A mode outside the list
    // gives null, which callers using the result directly must rule out.
    return mode >= 1 && mode <= m_sourceButtons.size() ? m_sourceButtons.at(mode - 1) : nullptr;
}

ScrollNSImageView *LeftAminationView::grid(int mode) const
{
    switch (mode) {
    case kFolder:
        return imageView;
    case kLibrary:
        return libraryImageView;
    case kIPhoto:
        return iPhotoImgView;
    case kAperture:
        return iApertureImgView;
    case kITunes:
        return iITunesImgView;
    case kInternet:
        return internetView;
    case kPhotos:
        return PhotosImgView;
    default:
        return nullptr;
    }
}

QList<QWidget *> LeftAminationView::modeElements(QList<int> *modes) const
{
    // The two lists run in parallel: elements[k] belongs to the source modes[k], so anything added
    // to one needs its partner in the other. A source may own several elements; kLibrary has the
    // category button and its grid.
    QList<QWidget *> elements{m_btImageType, btnBrowse, viewInternet};
    *modes = {kLibrary, kFolder, kInternet};
    // Relies on the source numbers from kFolder to kPhotos having no gaps, since grid() returns
    // null for an unknown number and its result is used unchecked.
    for (int mode = kFolder; mode <= kPhotos; ++mode) {
        elements << grid(mode)->enclosingScrollArea();
        *modes << mode;
    }
    return elements;
}

void LeftAminationView::changeMode(int mode)
{
    // The switch comes first because initData() loads whichever source _mode names.
    changeModeValue(mode);
    initData();
}

void LeftAminationView::changeModeValue(int mode)
{
    // Choosing the current source again starts no fade and saves nothing, but the buttons and
    // captions further down are still refreshed.
    if (mode != _mode) {
        _mode = mode;
        QList<int> modes;
        const QList<QWidget *> elements = modeElements(&modes);
        // The new source's elements appear, then fade in while the others
        // fade out.
        for (int k = 0; k < elements.size(); ++k)
            if (elements[k]->isHidden() && modes[k] == mode)
                elements[k]->show();
        // Stopping a fade midway does not emit finished, so its clean-up is skipped and the
        // elements keep their half-faded effects for the new fade to take over.
        if (m_fade)
            m_fade->stop();
        auto *group = new QParallelAnimationGroup(this);
        for (int k = 0; k < elements.size(); ++k) {
            if (elements[k]->isHidden())
                continue;
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(elements[k]->graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(elements[k]);
                // A newcomer starts invisible and a leaving element fully visible. An effect left
                // by an interrupted fade is reused as it stands.
                effect->setOpacity(modes[k] == mode ? 0 : 1);
                elements[k]->setGraphicsEffect(effect);
            }
            auto *fade = new QPropertyAnimation(effect, QByteArrayLiteral("opacity"), group);
            fade->setDuration(slideDuration());
            // Only the end is given, so the fade starts from the effect's current opacity. An
            // element caught at 0.4 goes on from 0.4 instead of jumping.
            fade->setEndValue(modes[k] == mode ? 1.0 : 0.0);
            group->addAnimation(fade);
        }
        const QPointer<LeftAminationView> self(this);
        connect(group, &QAbstractAnimation::finished, this, [self, elements, modes] {
            if (!self)
                return;
            for (int k = 0; k < elements.size(); ++k) {
                // Compares with the mode at the time the fade ends, not the one it was started
                // for.
                if (!elements[k]->isHidden() && modes[k] != self->_mode)
                    elements[k]->hide();
                // At rest the elements draw without an effect.
                elements[k]->setGraphicsEffect(nullptr);
            }
        });
        m_fade = group;
        group->start(QAbstractAnimation::DeleteWhenStopped);
        // Inside the change branch, so the saved mode is written only when the source differs from
        // the one before.
        UserDefaults::standardUserDefaults().setObject(PlistValue(qint64(mode)), kImportImageModeKey);
    }
    // Done for an unchanged mode too, so a button toggled by a click on the current source is
    // checked again.
    for (QToolButton *button : std::as_const(m_sourceButtons))
        button->setChecked(m_sourceButtons.indexOf(button) + 1 == mode);
    lblType->setText(sourceTitle());
    lblTitle->setText(LeftAminationViewParts::kClipartTitle);
}

qint64 LeftAminationView::loadGeneration(int mode) const
{
    // 0 means not loaded yet; another number is the value _resignActive had when initData() last
    // stamped that source.
    switch (mode) {
    case kFolder:
        return _inited_imageView;
    case kLibrary:
        return _inited_libraryImageView;
    case kIPhoto:
        return _inited_iPhotoImgView;
    case kAperture:
        return _inited_iApertureImgView;
    case kITunes:
        return _inited_iITunesImgView;
    case kInternet:
        return _inited_internetView;
    case kPhotos:
        return _inited_PhotosImgView;
    default:
        return 0;
    }
}

// Loads the current source if its marker says so, then stamps the marker. With _resignActive at 4,
// the first visit to the library loads it and turns its marker from 0 to 4; the next visit finds 4
// and does nothing.
void LeftAminationView::initData()
{
    switch (_mode) {
    case kFolder:
        if (_inited_imageView == 0) {
            // The folder is kept as its path, which is all a bookmark is here.
            const QString path = UserDefaults::standardUserDefaults().stringForKey(kFolderPathKey);
            if (!path.isEmpty())
                setPath(path);
            // Stamped even when no folder was saved, so the setting is read once only. A folder
            // picked later reaches the grid through setPath() in browse().
            _inited_imageView = _resignActive;
        }
        break;
    case kLibrary:
        if (_inited_libraryImageView == 0) {
            loadLibraryImages();
            _inited_libraryImageView = _resignActive;
        }
        break;
    case kIPhoto:
    case kAperture:
    case kITunes: {
        // A reference, so the shared code below reads and stamps the marker of whichever of the
        // three sources is current.
        qint64 &generation = _mode == kIPhoto    ? _inited_iPhotoImgView
                             : _mode == kAperture ? _inited_iApertureImgView
                                                  : _inited_iITunesImgView;
        if (generation == 0) {
            // A disabled source is not loaded but is stamped all the same, so it is not tried
            // again on the next opening.
            if (sourceButton(_mode)->isEnabled())
                grid(_mode)->loadPhotoImages();
            generation = _resignActive;
        }
        break;
    }
    case kInternet:
        // Nothing is loaded here, because the web grid is filled by searchInternet() once there is
        // a text to look for.
        _inited_internetView = _resignActive;
        break;
    case kPhotos:
        // Unlike the other sources, this one can load again: the reader compares the number of the
        // last load with the current one and decides.
        if (PhotosReader::isChangedLibrary(_inited_PhotosImgView, _resignActive)) {
            if (sourceButton(kPhotos)->isEnabled())
                PhotosImgView->loadPhotoImages();
            _inited_PhotosImgView = _resignActive;
        }
        break;
    default:
        break;
    }
}

void LeftAminationView::browse(QObject *sender)
{
    auto *dialog = new QFileDialog(window(), tr("Choose a Folder of Images"));
    // The dialog outlives this method, since open() returns at once, so it has to delete itself
    // when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setWindowModality(Qt::WindowModal);
    // The folder chosen last while it is there, else the pictures folder,
    // else the home folder.
    QString start = _path.isEmpty() ? UserDefaults::standardUserDefaults().stringForKey(kFolderPathKey) : _path;
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = PhotosReader::defaultPhotosPath();
    dialog->setDirectory(start.isEmpty() ? QDir::homePath() : start);
    // A call without a sender also slides the panel once a folder has been accepted; with a sender
    // the panel stays where it is.
    const bool slide = sender == nullptr;
    const QPointer<LeftAminationView> self(this);
    connect(dialog, &QFileDialog::finished, this, [self, dialog, slide](int result) {
        if (!self)
            return;
        const QStringList chosen = dialog->selectedFiles();
        // Cancelling leaves the shown folder and the saved one untouched.
        if (result == QDialog::Accepted && !chosen.isEmpty()) {
            self->setPath(chosen.first());
            UserDefaults &defaults = UserDefaults::standardUserDefaults();
            defaults.setObject(PlistValue(chosen.first()), kFolderPathKey);
            defaults.synchronize();
            if (slide)
                self->AnimationView::animate();
        }
    });
    dialog->open();
}

void LeftAminationView::setPath(const QString &path)
{
    _path = path;
    // A null path only clears the stored one; the grid keeps the pictures it has.
    if (!path.isNull())
        imageView->loadAllItemsListPath(path);
}

void LeftAminationView::loadLibraryImages()
{
    // The category chosen last; the library opens on it.
    QString category = UserDefaults::standardUserDefaults().stringForKey(kLibraryCategoryKey);
    // Because setCategory() saves what it is given, the default becomes the saved category after
    // this first load.
    if (category.isEmpty())
        category = kDefaultCategory;
    m_btImageType->setText(category);
    setCategory(category);
}

void LeftAminationView::setCategory(const QString &category)
{
    // The panel keeps a raw pointer to the manager, so the static shared pointer is what holds the
    // object alive after this call. It is reached only while no manager has been set.
    if (!templImageManager()) {
        static std::shared_ptr<TemplatesManagerInterface> shared;
        shared = GlobalFun::imageManger();
        AnimationView::setTemplImageManager(shared.get());
    }
    auto *library = dynamic_cast<TemplatesManager *>(templImageManager());
    // With a manager of another type the grid is loaded with an empty list, which leaves it
    // without pictures rather than with those of the previous category.
    libraryImageView->loadAllItemsTmplListArray(library ? library->filteredByCategory(category)
                                                        : TemplatesManager::Packages());
    m_btImageType->setText(category);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(category), kLibraryCategoryKey);
    defaults.synchronize();
}

void LeftAminationView::searchInternet(const QString &text)
{
    // A search is ignored while another source is showing, so it neither loads the hidden grid nor
    // changes the saved text.
    if (_mode != kInternet)
        return;
    // An empty text does not overwrite the last saved search, but it is still passed to the grid.
    if (!text.isEmpty()) {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(PlistValue(text), kInternetImagesKey);
        defaults.synchronize();
    }
    internetView->loadPhotoImages(text);
}

void LeftAminationView::setImage(const QImage &image, const QString &path)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    item->addSelectedNewImageFrame(path, QPointF(0, 0), 0, MyImage::initWithTImage(image));
}

// ---- life cycle

void LeftAminationView::animate()
{
    // opened() being true here means that the panel is about to close, and an open category list
    // is closed along with it.
    if (_mode != kFolder && opened() && m_btAnimationView && m_btAnimationView->opened())
        m_btAnimationView->animate();
    AnimationView::animate();
}

void LeftAminationView::animationDidStart()
{
    // Still false at the start of an opening slide, so the pictures and button states are prepared
    // before the panel is fully in view. A closing slide skips this.
    if (!opened()) {
        initData();
        initImageValues();
    }
}

void LeftAminationView::animationDidFinish()
{
    // The base class call may lead to this panel being deleted, so its members are touched only
    // after the check.
    const QPointer<LeftAminationView> self(this);
    AnimationView::animationDidFinish();
    if (self)
        closePanel();
}

void LeftAminationView::closePanel()
{
    // Runs after opening slides as well, where the buttons must keep what initImageValues() gave
    // them.
    if (opened())
        return;
    // No frame can be edited from a closed panel; initImageValues() enables the fitting buttons
    // again on the next opening.
    for (QAbstractButton *button : frameButtons())
        button->setEnabled(false);
    for (QToolButton *button : {m_btnDelete, m_btnVisible, m_btnPin, m_btnFill})
        button->setChecked(false);
    m_btnColor->SetColor(MyColor::whiteColor());
    m_btnBorderColor->SetColor(MyColor::whiteColor());
    rearangeButtons(frameButtons());
}

QList<QAbstractButton *> LeftAminationView::frameButtons() const
{
    // The one list of frame buttons, used for disabling them and for arranging them, so a new
    // button belongs here. Its order is the order handed to rearangeButtons().
    return {m_btnVisible, m_btnPin, m_btnDelete, m_btnBorderColor, m_btnFill, m_btnColor};
}

void LeftAminationView::initImageValues()
{
    DesignItem *item = curDesignItem();
    BaseFrame *selection = item ? item->getSelectedFrame() : nullptr;
    // Only a single selected frame that yields an image frame is shown in the buttons. With no
    // selection, or with two or more frames, this is null and the buttons below are disabled.
    BaseFrame *frame = selection && item->getCountSelectedFrames() < 2 ? selection->get1ImageFrame() : nullptr;
    // Brackets the updates of the controls. Nothing returns before the matching setIniting(false),
    // and an early return added in between would leave the flag on.
    setIniting(true);
    const bool one = frame != nullptr;
    m_btnColor->setEnabled(one);
    m_btnBorderColor->setEnabled(one);
    m_btnFill->setEnabled(one);
    m_btnVisible->setEnabled(one);
    // Pinning needs an image with a type other than 0, and deleting needs a frame that is not part
    // of the template. The && also keeps a null frame from being used.
    m_btnPin->setEnabled(one && frame->getImageType() != 0);
    m_btnDelete->setEnabled(one && !frame->isTemplate1());
    m_btnDelete->setChecked(false);
    lblTitle->setText(LeftAminationViewParts::kClipartTitle);
    lblType->setText(sourceTitle());
    if (frame) {
        m_btnPin->setChecked(frame->isFramePinned1());
        m_btnFill->setChecked(frame->getFill1() != 0);
        m_btnVisible->setChecked(frame->isVisible1());
        // A frame without a stored colour gives a null pointer and is shown as opaque white.
        m_btnColor->SetColor(frame->getFrameFillColor1() ? *frame->getFrameFillColor1()
                                                         : MyColor::colorWithDeviceRed(1, 1, 1, 1));
        // Narrows the setting made above: a frame whose fill is 0 has the colour button disabled
        // although the frame itself can be edited.
        m_btnColor->setEnabled(frame->getFill1() != 0);
        m_btnBorderColor->SetColor(frame->getLineColor1() ? *frame->getLineColor1()
                                                          : MyColor::colorWithDeviceRed(1, 1, 1, 1));
        m_btnBorderColor->setEnabled(true);
        m_btnBorderColor->set_borderWidth(frame->getLineWidth1());
        // The caption names the source until a frame with a typed image is selected, and then that
        // image's type.
        if (frame->getImageType() != 0)
            lblType->setText(frame->getImageTypeName(true));
    }
    setIniting(false);
    rearangeButtons(frameButtons());
}

// ---- frame editing

bool LeftAminationView::hasSelection() const
{
    // Callers use getSelectedFrame() without a check of their own after this returns true, so both
    // conditions must stay.
    const DesignItem *item = curDesignItem();
    return item && item->hasSelectedFrames() && item->getSelectedFrame();
}

bool LeftAminationView::postedHere(const Notification &note) const
{
    // A note without a value, or a panel without a selection, is turned down before the windows
    // are compared.
    if (!note.object.has_value() || !hasSelection())
        return false;
    // Every document's panel hears the notification: only the one in the
    // window of the control that posted it acts.
    const QWidget *own = window();
    // With no sender to trace, the note goes to the panel in the active window.
    if (!note.sender)
        return QApplication::activeWindow() == own;
    if (note.sender == own)
        return true;
    // The search covers every depth below the window, so a control nested in other widgets is
    // found. The sender is only compared by address and never used.
    const QList<QObject *> children = own->findChildren<QObject *>();
    for (const QObject *child : children)
        if (child == note.sender)
            return true;
    return false;
}

void LeftAminationView::frameChanged()
{
    // Without a document nothing is refreshed or marked. Otherwise the view is redrawn, the item's
    // preview is marked as out of date and the document as changed, so callers run this after
    // their change is written.
    if (DocElement *content = docElement()) {
        content->refreshWorkView();
        if (DesignItem *item = curDesignItem())
            item->setPreviewImageDirty(true, 0);
        content->setDirty(true);
    }
}

// Writes a style change through the selection as one undo step that puts
// every selected frame's style (and image opacity) back.
void LeftAminationView::writeStyle(const QString &actionKey, const std::function<void(BaseFrame &)> &change)
{
    DesignItem *item = curDesignItem();
    if (!item || !item->getSelectedFrame())
        return;
    SelectionUndo::write(
        *item, actionKey,
        [&actionKey, &change](BaseFrame &frame) -> std::function<void()> {
            // Holds the opacity of the frame and of everything nested in it, gathered before the
            // undo function is built. A group at 100 with two pictures at 100 and 40 gives three
            // entries, so each gets its own value back. The shared pointers keep the frames alive
            // for as long as the undo step exists.
            QList<std::pair<BaseFrame::Ptr, float>> images;
            // Named as a std::function so that it can call itself. It holds references to locals,
            // which is fine because it runs only before this function returns.
            std::function<void(BaseFrame &)> collect = [&images, &collect](BaseFrame &f) {
                images.append({f.shared_from_this(), f.getImageOpacity1()});
                for (const BaseFrame::Ptr &sub : f.subFrames())
                    collect(*sub);
            };
            collect(frame);
            // The undo function runs long after these locals are gone, so it keeps copies.
            // styleUndo() is called right here, while the frame still has to be recorded, and only
            // its result is stored.
            return [images, style = frame.styleUndo(actionKey, change)] {
                for (const auto &[f, opacity] : images)
                    f->setImageOpacity1(opacity);
                // styleUndo() may hand back an empty function, and calling that would throw.
                if (style)
                    style();
            };
        },
        change);
}

void LeftAminationView::buttonPressedFill()
{
    if (!hasSelection())
        return;
    BaseFrame *selection = curDesignItem()->getSelectedFrame();
    const qint64 fill = selection->getFill();
    // A mixed selection is first made uniform by turning the fill on: 0 and mixed give 1, anything
    // else gives 0. Two presses on a mixed selection therefore end with the fill off everywhere.
    const qint64 value = fill == 0 || fill == BaseFrame::kMixedInteger ? 1 : 0;
    writeStyle(QStringLiteral("Set Fill"), [value](BaseFrame &frame) { frame.setFill(value); });
    m_btnColor->setEnabled(value == 1);
    initImageValues();
    frameChanged();
}

void LeftAminationView::setFillColor(const Notification &note)
{
    const MyColor *color = note.objectAs<MyColor>();
    // A note of another type, or one meant for another document's window, is ignored before
    // anything is raised or changed.
    if (!color || !postedHere(note))
        return;
    // The control that posted the note may have the focus, so the document window is brought back
    // to the front.
    window()->raise();
    window()->activateWindow();
    // Copied so that the change holds its own colour and does not refer to the note.
    const MyColor fill = *color;
    writeStyle(QStringLiteral("Set Fill Color"), [fill](BaseFrame &frame) { frame.setFrameFillColor(fill); });
    frameChanged();
}

void LeftAminationView::setFrameBorderColor(const Notification &note)
{
    const MyColor *color = note.objectAs<MyColor>();
    // Same conditions as for the fill colour: the value must be a colour and must come from this
    // window.
    if (!color || !postedHere(note))
        return;
    window()->raise();
    window()->activateWindow();
    const MyColor line = *color;
    writeStyle(QStringLiteral("Set Line Color"), [line](BaseFrame &frame) { frame.setLineColor(line); });
    frameChanged();
}

void LeftAminationView::setFrameBorderWidth(const Notification &note)
{
    const std::optional<double> width = LeftAminationViewParts::number(note);
    if (!width || !postedHere(note))
        return;
    const float lineWidth = float(*width);
    writeStyle(QStringLiteral("Set Line Width"), [lineWidth](BaseFrame &frame) {
        // The width also switches the line: 2.5 turns it on at 2.5, and 0 turns it off.
        frame.setLine(lineWidth > 0 ? 1 : 0);
        frame.setLineWidth(lineWidth);
    });
    frameChanged();
    // The button gets the new width directly, because initImageValues() sets it only for a single
    // selected image frame.
    m_btnBorderColor->set_borderWidth(float(*width));
    initImageValues();
}

void LeftAminationView::setBackgoundOpacity(const Notification &note)
{
    const std::optional<double> value = LeftAminationViewParts::number(note);
    if (!value || !postedHere(note))
        return;
    DesignItem *item = curDesignItem();
    // Not null here, since postedHere() has already required a selection.
    BaseFrame *selection = item->getSelectedFrame();
    // The drums' slider gives a fraction of 1; frames keep a percentage.
    const float opacity = float(*value * 100.0);
    DocElement *content = docElement();
    UndoManager *undo = content ? content->undoManager() : nullptr;
    // The group joins the change of the selection and its copies on other design items into one
    // undo step. Begin and end depend on the same pointer and nothing returns between them, so
    // they stay paired.
    if (undo)
        undo->beginUndoGrouping();
    writeStyle(QStringLiteral("Set Image Opacity"), [opacity](BaseFrame &frame) {
        // The image, the plain fill and the gradient fill get the same value, so the frame fades
        // evenly whatever it shows.
        frame.setImageOpacity(opacity);
        frame.setFillOpacity(opacity);
        frame.setFillOpacityGradient(opacity);
    });
    const std::shared_ptr<DocPref> pref = DocPref::getDocPref();
    // A pinned selection keeps the change to itself even when the preference asks for it to be
    // applied to the other design items.
    if (content && pref && pref->applyBackgroundOpacityToAllDI() && !selection->isFramePinned1())
        content->replicateBackgoundOpacityToAllDI(item->getSelectedFrameBackgroundType(), opacity);
    if (undo)
        undo->endUndoGrouping();
    frameChanged();
}

void LeftAminationView::applicationResignActive(const Notification &note)
{
    // Becomes the number that initData() stamps from now on. Sources loaded earlier keep their
    // older stamp, and for kPhotos the difference is what the reader judges. A note without a
    // number leaves the count as it was.
    if (const std::optional<double> count = LeftAminationViewParts::number(note))
        _resignActive = qint64(*count);
}

void LeftAminationView::pinImage()
{
    // The button has already toggled when this runs, so its checked state is the wanted one.
    if (hasSelection())
        curDesignItem()->getSelectedFrame()->setFramePinned(m_btnPin->isChecked());
}

void LeftAminationView::deleteImage()
{
    if (DesignItem *item = curDesignItem())
        item->deleteSelectedFrames();
    // The deleted frame was what the buttons described, so they are read again; with nothing
    // selected they end up disabled.
    initImageValues();
}

void LeftAminationView::hideImage()
{
    if (DesignItem *item = curDesignItem())
        item->setSelectedFramesToVisible(false);
}

QAbstractButton *LeftAminationView::btnFill() const
{
    return m_btnFill;
}

QAbstractButton *LeftAminationView::btnPin() const
{
    return m_btnPin;
}

QAbstractButton *LeftAminationView::btnDelete() const
{
    return m_btnDelete;
}

QAbstractButton *LeftAminationView::btnVisible() const
{
    return m_btnVisible;
}

// ---- drawing

void LeftAminationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int grey = QarUtils::isDarkMode() ? LeftAminationViewParts::kDarkGrey : 255;
    // Paints the whole background in an opaque grey of 50 in dark mode and white otherwise,
    // without calling the base class, so the base class's own painting does not appear.
    painter.fillRect(rect(), QColor(grey, grey, grey));
}

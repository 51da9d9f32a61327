/*
 * Keeps the program's preferences in one shared object, read from the user defaults or filled with
 * built-in values. The stored form is a dictionary with short keys: getProperties writes it, and
 * readProperties lays it over the values set by emptyParam. A change reported through changed()
 * marks the shared object dirty and starts a delayed save on the main thread, so a run of changes
 * ends in one write. g_lock guards the shared pointer, not the fields of the object.
 */
#include "DocPref.h"

#include "AppVersion.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "Log.h"
#include "MainQueue.h"
#include "MyImage.h"
#include "QarUtils.h"
#include "Resources.h"
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <mutex>

const QString DocPref::kUserDefaultsKey = QStringLiteral("DocPref");

namespace {

const QString kDefaultLabelElement = QStringLiteral("Avery 5824 CD/DVD Labels");
const QString kClassName = QStringLiteral("DocPref");
// The custom backdrop: this index, and its image stored under "BK".
constexpr qint64 kCustomBackgroundIndex = 9;

// Statics of one file are initialised in the order they are written, so kClassName must stay above
// this.
const PropertiesRegistration registration(kClassName, [](const PlistValue &p, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(DocPref::initWithProperties(p, filter));
});

std::mutex g_lock;
std::shared_ptr<DocPref> g_pref;
// A change of the singleton not yet saved.
std::atomic<bool> g_dirty = false;
// The delayed save; lives on the main thread.
QPointer<QTimer> g_saveTimer;

void saveIfDirty()
{
    // A save made while the timer was running has already cleared the flag, and then nothing is
    // written.
    if (g_dirty.load())
        DocPref::saveDocPref();
}

void scheduleSave()
{
    if (!QCoreApplication::instance())
        return;
    // A QTimer may be started only from the thread it lives in, so a call from another thread is
    // posted to the main thread and enters this function again there.
    if (!MainQueue::isMainThread()) {
        MainQueue::dispatchAsync(scheduleSave);
        return;
    }
    if (!g_saveTimer) {
        g_saveTimer = new QTimer(QCoreApplication::instance());
        g_saveTimer->setSingleShot(true);
        g_saveTimer->setInterval(DocPref::kSaveDelay);
        QObject::connect(g_saveTimer, &QTimer::timeout, saveIfDirty);
    }
    // Starting a running timer begins its delay anew, so the save comes kSaveDelay after the last
    // change of a run.
    g_saveTimer->start();
}

void cancelSave()
{
    // On another thread the timer is left to run out; its timeout checks the dirty flag before it
    // writes.
    if (g_saveTimer && MainQueue::isMainThread())
        g_saveTimer->stop();
}

} // namespace

DocPref::DocPref()
{
    emptyParam();
    // emptyParam leaves the label null, so the default name has to be set after it.
    m_defaultLabelElement = kDefaultLabelElement;
}

DocPref::~DocPref() = default;

namespace {
// The stored preferences, or the defaults when there are none.
std::shared_ptr<DocPref> readStored()
{
    const PlistValue stored = UserDefaults::standardUserDefaults().objectForKey(DocPref::kUserDefaultsKey);
    std::shared_ptr<DocPref> pref = stored.isDictionary() ? DocPref::initWithProperties(stored) : nullptr;
    return pref ? pref : std::make_shared<DocPref>();
}
} // namespace

std::shared_ptr<DocPref> DocPref::getDocPref()
{
    // The lock covers both the check and the read, so two threads asking for the first time cannot
    // each make an object.
    std::lock_guard guard(g_lock);
    if (!g_pref)
        g_pref = readStored();
    return g_pref;
}

std::shared_ptr<DocPref> DocPref::initDocPref()
{
    auto pref = readStored();
    std::lock_guard guard(g_lock);
    // Holders of the earlier object keep it alive, but changed() compares against g_pref, so their
    // later changes no longer start a save.
    g_pref = pref;
    return pref;
}

bool DocPref::saveDocPref()
{
    const auto pref = getDocPref();
    // Cleared before the properties are collected, so that a change arriving during the write sets
    // the flag again and is saved in its turn.
    g_dirty = false;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(PlistValue(pref->getProperties()), kUserDefaultsKey);
    if (defaults.synchronize())
        return true;
    // Tried again with the next change or at the end of the run.
    g_dirty = true;
    return false;
}

bool DocPref::saveNow()
{
    cancelSave();
    return saveDocPref();
}

void DocPref::resetForTesting()
{
    // Unsaved changes are dropped with the object; the next getDocPref reads the stored
    // preferences afresh.
    cancelSave();
    g_dirty = false;
    std::lock_guard guard(g_lock);
    g_pref.reset();
}

void DocPref::changed()
{
    {
        std::lock_guard guard(g_lock);
        // Only the shared object leads to a save. One built by initWithProperties for other uses
        // can be changed without touching the user defaults.
        if (g_pref.get() != this)
            return;
    }
    g_dirty = true;
    scheduleSave();
}

void DocPref::setDefaultLabelElement(const QString &value)
{
    set(m_defaultLabelElement, value);
}

void DocPref::setIsProcessCreateTemplatesPreviewDone(bool value)
{
    m_isProcessCreateTemplatesPreviewDone = value;
    changed();
}

void DocPref::setIsProcessCreateShapesPreviewDone(bool value)
{
    m_isProcessCreateShapesPreviewDone = value;
    changed();
}

void DocPref::setIsProcessCreateImagesPreviewDone(bool value)
{
    m_isProcessCreateImagesPreviewDone = value;
    changed();
}

void DocPref::setBackgroundImage(const std::shared_ptr<MyImage> &image)
{
    // The index is left alone here, and getProperties stores the image only while the index is the
    // custom one, 9.
    m_backgroundImage = image ? image->copyWithZone() : nullptr;
    changed();
}

void DocPref::defaultParam()
{
    emptyParam();
    m_defaultLabelElement = kDefaultLabelElement;
    changed();
}

// Must not call changed(), directly or through a setter: getDocPref builds the object with g_lock
// held, and a std::mutex cannot be locked again by the same thread. The same holds for
// readProperties.
void DocPref::emptyParam()
{
    const bool trackBall = m_trackBallOption;
    m_defaultLabelElement = QString();
    m_imageToDoc = true;
    m_newlayerWithSelectedFrame = true;
    m_snap = 15;
    m_units = 2;
    m_selectedLayerMakeVisible = true;
    m_layerOperationMakeForAllDI = true;
    m_isProcessCreateTemplatesPreviewDone = false;
    m_isProcessCreateShapesPreviewDone = false;
    m_isProcessCreateImagesPreviewDone = false;
    m_makeFrameChangesByTypeinAllDI = true;
    m_autoSaveTime = 0;
    m_saveScaleAndPreviewClipInDI = false;
    m_drawFoldLinesAndMarginOnTop = true;
    m_backgroundImageIndex = 0;
    m_backgroundImage.reset();
    m_selectedFrameDrawBorder = true;
    m_textFrameDrawBorder = false;
    m_graphicsFrameDrawBorder = false;
    m_fillFrameColor = MyColor::colorWithDeviceRed(0.5f, 0.5f, 1, 1);
    m_fillFrame = true;
    m_marginColor = MyColor::colorWithDeviceRed(1, 0, 0, 1);
    m_foldlineColor = MyColor::blackColor();
    m_labelFrameColor = MyColor::blackColor();
    m_applyBackgroundToAllDI = true;
    m_applyBackgroundOpacityToAllDI = true;
    m_angleDiscrete = 5;
    m_selectedBackgroundLayerMakeInvisibleOtherLayers = false;
    m_copyPasteOffset_X = 5;
    m_copyPasteOffset_Y = 5;
    m_applyNewSelectedLayerToAllDI = false;
    m_useStyledTextBox = false;
    m_autoOpenLeftPanel = true;
    m_showLayoutOrderNumber = true;
    m_useFontAsFontDialog = false;
    m_showCDDirectPrintAlert = true;
    m_imageNameEditing = false;
    m_trackBallOption = trackBall;
}

// The colours with their stored keys.
const QList<std::pair<QString, MyColor DocPref::*>> &DocPref::colorFields()
{
    // Writing and reading both walk this table, so a colour added here is stored and loaded with
    // no further code. Changing a key cuts off the values already stored under it.
    static const QList<std::pair<QString, MyColor DocPref::*>> list = {
        {QStringLiteral("FC"), &DocPref::m_fillFrameColor},
        {QStringLiteral("MC"), &DocPref::m_marginColor},
        {QStringLiteral("LC"), &DocPref::m_foldlineColor},
        {QStringLiteral("DC"), &DocPref::m_labelFrameColor},
    };
    return list;
}

QString DocPref::propertiesClassName() const
{
    return kClassName;
}

PlistDictionary DocPref::getProperties() const
{
    PlistDictionary dict;
    // readProperties uses this number to tell older storage formats and to notice that the program
    // has been updated.
    dict.insert(QStringLiteral("00"), PlistValue::integer(AppVersion::number()));
    // A null label is left out, while one that is empty but not null is stored.
    if (!m_defaultLabelElement.isNull())
        dict.insert(QStringLiteral("LE"), m_defaultLabelElement);
    writeFields(dict);
    for (const auto &[key, member] : colorFields()) {
        if ((this->*member).hasColor())
            dict.insert(key, (this->*member).getProperties());
    }
    // Only the custom backdrop is stored with the preferences; those of index 0 to 8 are found
    // again by name among the resources.
    if (m_backgroundImageIndex == kCustomBackgroundIndex && m_backgroundImage) {
        const QByteArray tiff = ImageFileData::getTiffLzwData(m_backgroundImage->image());
        if (!tiff.isEmpty())
            dict.insert(QStringLiteral("BK"), KeyedArchiver::archivedDataWithRootObject(ArchiveObject(PlistValue(tiff))));
    }
    return dict;
}

std::shared_ptr<DocPref> DocPref::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    auto pref = std::make_shared<DocPref>();
    // Clears the default label set by the constructor, so that the label comes from "LE" alone.
    pref->emptyParam();
    pref->readProperties(properties.toDictionary());
    return pref;
}

void DocPref::readProperties(const PlistDictionary &dict)
{
    const qint64 running = AppVersion::number();
    const PlistValue storedVersion = dict.value(QStringLiteral("00"));
    // A missing or zero version counts as the running one, so such a dictionary is read in the
    // current format and keeps its preview flags.
    const qint64 version =
        storedVersion.isNumber() && storedVersion.toInteger() != 0 ? storedVersion.toInteger() : running;

    PlistRead::string(dict, QStringLiteral("LE"), m_defaultLabelElement);
    readFields(dict);
    // The library previews are made again after every update of the program.
    if (version != running) {
        m_isProcessCreateTemplatesPreviewDone = false;
        m_isProcessCreateShapesPreviewDone = false;
        m_isProcessCreateImagesPreviewDone = false;
    }

    for (const auto &[key, member] : colorFields()) {
        if (!dict.contains(key))
            continue;
        if (version < AppVersion::kColorDictionaryVersion) {
            Log::write(QStringLiteral("DocPref: colour \"%1\" of version %2 is an old platform archive; "
                                      "the default is kept")
                           .arg(key)
                           .arg(version));
            continue;
        }
        // A colour that cannot be read keeps the default given by emptyParam.
        if (auto loaded = MyColor::initWithProperties(dict.value(key)))
            this->*member = *loaded;
    }

    if (m_backgroundImageIndex == kCustomBackgroundIndex) {
        m_backgroundImage.reset();
        QByteArray archive;
        if (PlistRead::data(dict, QStringLiteral("BK"), archive)) {
            if (version < AppVersion::kKeyedArchiveVersion) {
                Log::write(QStringLiteral("DocPref: backdrop image of version %1 is an old platform archive; "
                                          "no backdrop image")
                               .arg(version));
            } else {
                const QByteArray tiff = KeyedUnarchiver::unarchiveObjectWithData(archive).value().toData();
                auto image = tiff.isEmpty() ? nullptr : MyImage::initWithData(tiff);
                if (image && image->isValid())
                    m_backgroundImage = image;
                else
                    Log::write(QStringLiteral("DocPref: the stored backdrop image cannot be read"));
            }
        }
        // The custom index is kept only with an image behind it. Missing data, an old archive and
        // an unreadable image all leave the pointer null, and the index falls back to 0.
        if (!m_backgroundImage)
            m_backgroundImageIndex = 0;
    }
}

std::shared_ptr<MyImage> DocPref::getBackgroundImage()
{
    // Loads a built-in backdrop on first use: index 3 looks for BACK_03, trying the types in order
    // until one gives a valid image. The image found is kept and returned by later calls for as
    // long as the member holds it; when none is found, the next call searches again.
    if (!m_backgroundImage && m_backgroundImageIndex >= 0 && m_backgroundImageIndex <= 8) {
        const QString name = QStringLiteral("BACK_0%1").arg(m_backgroundImageIndex);
        for (const char *type : {"png", "jpg", "jpeg", "tiff", "tif", "bmp"}) {
            const QString path = Resources::pathForResource(name, QLatin1String(type));
            if (path.isNull())
                continue;
            auto image = MyImage::initWithContentsOfFile(path);
            if (image && image->isValid()) {
                m_backgroundImage = image;
                break;
            }
        }
    }
    return m_backgroundImage;
}

std::shared_ptr<MyImage> DocPref::getBackgroundImageIndex()
{
    // Index 0 gives no image here, although getBackgroundImage would look for BACK_00 with the
    // same index.
    if (m_backgroundImageIndex == 0)
        return nullptr;
    if (!m_backgroundImage && m_backgroundImageIndex > 8)
        return nullptr;
    return getBackgroundImage();
}

float DocPref::getBackgroundColorIndex() const
{
    // The grey level applies to index 0 alone, as a fraction of full brightness: about 0.16 in
    // dark mode (40 of 255) and 0.86 otherwise (220 of 255). Any other index gives 0.
    if (m_backgroundImageIndex != 0)
        return 0;
    return (QarUtils::isDarkMode() ? 40.0f : 220.0f) / 255.0f;
}

/*
 * Turns a frame into a property list dictionary with short keys and builds it again from one.
 * Writing leaves out many values that equal the reader's defaults, and adds the text keys for text
 * frame types only. Reading starts from a fresh init() frame, so a missing key leaves the default,
 * and it descends into the sub-frames down to a fixed depth. The version stored with the frame
 * decides how archives, paths and old wrap margins are taken. Writer and reader must change
 * together, and framesInList follows the reader's descent to count frames without building them.
 */
#include "BaseFrame.h"

#include "AppVersion.h"
#include "FrameContentHooks.h"
#include "GlyphInfo.h"
#include "TBarInfo.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "Log.h"
#include "StoredColor.h"

namespace {
const QString kBezierPathClass = QStringLiteral("MyBezierPath");

// The last version that stored a wrap margin of 1 meaning 0.
constexpr qint64 kLastOldWrapMarginVersion = 19999;

namespace BaseFrameKey {
// These strings are the stored format, shared by the writer and the reader. If one changes, values
// saved under the former key are no longer found and their fields stay at the default.
const QString version = QStringLiteral("00");
const QString id = QStringLiteral("ID");
const QString linkId = QStringLiteral("LD");
const QString subFrames = QStringLiteral("OS");
const QString frameType = QStringLiteral("OT");
const QString textType = QStringLiteral("OX");
const QString imageType = QStringLiteral("OI");
const QString pinned = QStringLiteral("OY");
const QString objName = QStringLiteral("ON");
const QString attributes = QStringLiteral("PR");
const QString layerId = QStringLiteral("OL");
const QString resizable = QStringLiteral("OR");
const QString locked = QStringLiteral("OK");
const QString visible = QStringLiteral("OV");
const QString deletable = QStringLiteral("OD");
const QString isTemplate = QStringLiteral("OP");
const QString path = QStringLiteral("GB");
const QString fixAspect = QStringLiteral("GR");
const QString angle = QStringLiteral("GA");
const QString angleDiscrete = QStringLiteral("GD");
const QString isAngleDiscrete = QStringLiteral("GI");
// Indexed from 0, so shape[0] is S1; the index is the one getShapeParameter1 and
// setShapeParameter1 take.
const QString shape[7] = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"),
                          QStringLiteral("S5"), QStringLiteral("S6"), QStringLiteral("S7")};
const QString flipH = QStringLiteral("GH");
const QString flipV = QStringLiteral("GV");
const QString fill = QStringLiteral("FF");
const QString fillType = QStringLiteral("FT");
const QString gradient = QStringLiteral("FG");
const QString fillAngle = QStringLiteral("FA");
const QString fillCenterX = QStringLiteral("FX");
const QString fillCenterY = QStringLiteral("FY");
const QString fillColor = QStringLiteral("FC");
const QString line = QStringLiteral("LL");
const QString lineWidth = QStringLiteral("LW");
const QString linePattern = QStringLiteral("LP");
const QString lineColor = QStringLiteral("LC");
const QString shadow = QStringLiteral("SS");
const QString shadowDistance = QStringLiteral("SD");
const QString shadowAngle = QStringLiteral("SA");
const QString shadowBlur = QStringLiteral("SB");
const QString shadowColor = QStringLiteral("SC");
const QString imageScale = QStringLiteral("IS");
const QString imageId = QStringLiteral("IM");
const QString imageMask = QStringLiteral("IK");
const QString imageOpacity = QStringLiteral("IO");
const QString imageTile = QStringLiteral("IT");
const QString barInfo = QStringLiteral("BR");
const QString glyphInfo = QStringLiteral("GY");
const QString overFill = QStringLiteral("TO");
const QString wrapMargin = QStringLiteral("TM");
const QString wrap = QStringLiteral("TW");
const QString runaround = QStringLiteral("TR");
const QString wrapExtra = QStringLiteral("TE");
const QString glyphLocation = QStringLiteral("T0");
const QString glyphLength = QStringLiteral("T1");
const QString powerScaleX = QStringLiteral("PS");
const QString powerScaleY = QStringLiteral("PSY");
const QString textAngle = QStringLiteral("TA");
const QString textFlip = QStringLiteral("TF");
const QString linkedFrames = QStringLiteral("TL");
const QString text = QStringLiteral("TT");
} // namespace BaseFrameKey

// Which shape parameters a frame type stores.
bool storesShapeParameter(qint32 frameType, int index)
{
    // Indexes 0 to 2 go with RoundRectangle and 3 to 6 with Bezier: a round rectangle stores S1 to
    // S3, a Bezier frame S4 to S7, and other types none. Writer and reader both ask here, so they
    // agree on the keys.
    return index < 3 ? frameType == BaseFrame::RoundRectangle : frameType == BaseFrame::Bezier;
}

// Registered while static objects are set up, under the class name that the sub-frame arrays are
// also written with. The filter is handed on, but initWithProperties does not use it.
const PropertiesRegistration baseFrameRegistration(BaseFrame::kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(BaseFrame::initWithProperties(properties, filter));
});

PlistValue real(float value)
{
    // Widening a float to double is exact, so narrowing it again gives the same float: 0.1f is
    // held as about 0.10000000149 and comes back as 0.1f.
    return PlistValue::real(double(value));
}

void readColor(const PlistDictionary &dict, const QString &key, qint64 version, std::optional<MyColor> &field)
{
    StoredColor::read(dict, key, version, BaseFrame::kClassName, field);
}
} // namespace

QString BaseFrame::propertiesClassName() const
{
    return BaseFrame::kClassName;
}

PlistDictionary BaseFrame::getProperties() const
{
    PlistDictionary dict;
    writeProperties(dict);
    // The reader makes the same test, so the text keys are neither written nor read for other
    // frame types.
    if (isTextFrameType())
        writeTextProperties(dict);
    return dict;
}

// A value is written whenever it differs from what the reader gives a frame
// without that key; flags and values whose reader default is not false or 0
// are therefore written always.
void BaseFrame::writeProperties(PlistDictionary &dict) const
{
    // This is the version of the running program, not the one the frame was read with. Values
    // converted while reading, such as an old wrap margin, are therefore not converted a second
    // time after saving.
    dict.insert(BaseFrameKey::version, PlistValue::integer(AppVersion::number()));
    dict.insert(BaseFrameKey::id, PlistValue::real(m_ID));
    if (m_linkID != 0)
        dict.insert(BaseFrameKey::linkId, PlistValue::real(m_linkID));
    if (!m_sub_frames.isEmpty())
        dict.insert(BaseFrameKey::subFrames, Properties::arrayToProperties(m_sub_frames, BaseFrame::kClassName));
    dict.insert(BaseFrameKey::frameType, PlistValue::integer(m_frameType));
    if (m_textType != 0)
        dict.insert(BaseFrameKey::textType, PlistValue::integer(m_textType));
    if (m_imageType != 0)
        dict.insert(BaseFrameKey::imageType, PlistValue::integer(m_imageType));
    if (m_framePinned)
        dict.insert(BaseFrameKey::pinned, true);
    // Only a null name is left out; a name that is empty but not null is still written.
    if (!m_objName.isNull())
        dict.insert(BaseFrameKey::objName, m_objName);
    // The reader gives every frame an empty attribute dictionary, so an
    // empty one needs no archive.
    if (m_attributes && !m_attributes->isEmpty())
        dict.insert(BaseFrameKey::attributes, KeyedArchiver::archivedDataWithRootObject(ArchiveObject(*m_attributes)));
    if (m_layerID != 0)
        dict.insert(BaseFrameKey::layerId, PlistValue::real(m_layerID));
    dict.insert(BaseFrameKey::resizable, m_isResizable);
    if (m_isLocked)
        dict.insert(BaseFrameKey::locked, true);
    // The reader's default is visible, so only the hidden state needs a key.
    if (!m_isVisible)
        dict.insert(BaseFrameKey::visible, false);
    // The value under this key is m_isDeleted, and the reader puts it back into the same field.
    dict.insert(BaseFrameKey::deletable, m_isDeleted);
    if (m_isTemplate)
        dict.insert(BaseFrameKey::isTemplate, true);
    if (m_framePath)
        dict.insert(BaseFrameKey::path, m_framePath->getProperties());
    if (m_fixAspectRatio)
        dict.insert(BaseFrameKey::fixAspect, true);
    if (m_angle != 0)
        dict.insert(BaseFrameKey::angle, real(m_angle));
    dict.insert(BaseFrameKey::angleDiscrete, real(m_angleDiscrete));
    dict.insert(BaseFrameKey::isAngleDiscrete, m_isAngleDiscrete);
    for (int i = 0; i < 7; ++i) {
        if (storesShapeParameter(m_frameType, i))
            dict.insert(BaseFrameKey::shape[i], real(getShapeParameter1(i)));
    }
    dict.insert(BaseFrameKey::flipH, real(m_flipH));
    dict.insert(BaseFrameKey::flipV, real(m_flipV));

    dict.insert(BaseFrameKey::fill, PlistValue::integer(m_fill));
    // Only the kind of fill in use is stored. With a type other than 0 the plain colour is not
    // written, and with type 0 the gradient, its angle and its centre are not.
    if (m_fillType != 0) {
        dict.insert(BaseFrameKey::fillType, PlistValue::integer(m_fillType));
        if (!m_fillGradient.isEmpty())
            dict.insert(BaseFrameKey::gradient, Properties::arrayToProperties(m_fillGradient, GradientColor::kClassName));
        if (m_fillAngle != 0)
            dict.insert(BaseFrameKey::fillAngle, real(m_fillAngle));
        if (m_fillCenterX != 0)
            dict.insert(BaseFrameKey::fillCenterX, real(m_fillCenterX));
        if (m_fillCenterY != 0)
            dict.insert(BaseFrameKey::fillCenterY, real(m_fillCenterY));
    } else if (m_fillColor) {
        dict.insert(BaseFrameKey::fillColor, m_fillColor->getProperties());
    }

    dict.insert(BaseFrameKey::line, PlistValue::integer(m_line));
    // The numbers compared here and further down must equal the defaults of a frame from init(). A
    // shadow distance of 10, for example, is not written; if init() gave 12 instead, a frame saved
    // with 10 would come back with 12.
    if (m_lineWidth != 1.0f)
        dict.insert(BaseFrameKey::lineWidth, real(m_lineWidth));
    if (m_linePattern != 0)
        dict.insert(BaseFrameKey::linePattern, PlistValue::integer(m_linePattern));
    if (m_lineColor)
        dict.insert(BaseFrameKey::lineColor, m_lineColor->getProperties());

    if (m_shadow != 0)
        dict.insert(BaseFrameKey::shadow, PlistValue::integer(m_shadow));
    if (m_shadowDistance != 10.0f)
        dict.insert(BaseFrameKey::shadowDistance, real(m_shadowDistance));
    if (m_shadowAngle != 125.0f)
        dict.insert(BaseFrameKey::shadowAngle, real(m_shadowAngle));
    if (m_shadowBlur != 10.0f)
        dict.insert(BaseFrameKey::shadowBlur, real(m_shadowBlur));
    if (m_shadowColor)
        dict.insert(BaseFrameKey::shadowColor, m_shadowColor->getProperties());

    dict.insert(BaseFrameKey::imageScale, PlistValue::integer(m_imageScaleMode));
    if (m_imageID != 0)
        dict.insert(BaseFrameKey::imageId, PlistValue::real(m_imageID));
    if (m_imageMaskID != 0)
        dict.insert(BaseFrameKey::imageMask, PlistValue::real(m_imageMaskID));
    if (m_imageOpacity != 100.0f)
        dict.insert(BaseFrameKey::imageOpacity, real(m_imageOpacity));
    if (m_imageTile != 0.5f)
        dict.insert(BaseFrameKey::imageTile, real(m_imageTile));

    // The dictionary kept from reading is written only while there are no parsed parameters, so
    // parameters set later replace it.
    if (m_bi)
        dict.insert(BaseFrameKey::barInfo, m_bi->getProperties());
    else if (m_biStored)
        dict.insert(BaseFrameKey::barInfo, *m_biStored);
    if (m_gi)
        dict.insert(BaseFrameKey::glyphInfo, m_gi->getProperties());

    if (m_textOverFill)
        dict.insert(BaseFrameKey::overFill, true);
    // The default is 1, so a margin of 0 has to be written, or it would be read back as 1.
    if (m_textWrapMargin != 1)
        dict.insert(BaseFrameKey::wrapMargin, PlistValue::integer(m_textWrapMargin));
    if (m_textWrap != 0)
        dict.insert(BaseFrameKey::wrap, PlistValue::integer(m_textWrap));
    if (m_textRunaroundMode != 0)
        dict.insert(BaseFrameKey::runaround, PlistValue::integer(m_textRunaroundMode));
    if (m_textWrapExtraSpace != 0)
        dict.insert(BaseFrameKey::wrapExtra, real(m_textWrapExtraSpace));
    // The range is unsigned and the list stores signed numbers. The reader casts back, so a value
    // beyond the signed range returns unchanged.
    if (m_glyphRange.location != 0)
        dict.insert(BaseFrameKey::glyphLocation, PlistValue::integer(qint64(m_glyphRange.location)));
    if (m_glyphRange.length != 0)
        dict.insert(BaseFrameKey::glyphLength, PlistValue::integer(qint64(m_glyphRange.length)));
    // Each factor is left out on its own when it is 0. The reader starts both at 0, and
    // recalkPowerTextScale takes an x of 0 as not yet worked out.
    if (m_powerTextScale.x() != 0)
        dict.insert(BaseFrameKey::powerScaleX, real(float(m_powerTextScale.x())));
    if (m_powerTextScale.y() != 0)
        dict.insert(BaseFrameKey::powerScaleY, real(float(m_powerTextScale.y())));
    if (m_frameType == OvalText) {
        if (m_textAngle != 0)
            dict.insert(BaseFrameKey::textAngle, real(m_textAngle));
        if (m_textFlip != 0)
            dict.insert(BaseFrameKey::textFlip, PlistValue::integer(m_textFlip));
    }
}

// The text of a chain is stored once, on its first frame. A frame whose
// stored text could not be read writes back the archive it was read with,
// which loses nothing.
void BaseFrame::writeTextProperties(PlistDictionary &dict) const
{
    // The live text is written when there is a text view and either no archive was kept or the
    // storage holds text. An empty storage beside a kept archive must not replace it, so that
    // case, like a frame without a view, goes on to the stored links and archive below.
    if (m_textView && (m_textArchive.isEmpty() || getTextStorageLength() > 0)) {
        writeLiveText(dict);
        return;
    }
    if (m_textLinkedFramesID && !m_textLinkedFramesID->isEmpty()) {
        PlistArray ids;
        for (double id : *m_textLinkedFramesID)
            ids.append(PlistValue::real(id));
        dict.insert(BaseFrameKey::linkedFrames, ids);
    }
    if (!m_textArchive.isEmpty())
        dict.insert(BaseFrameKey::text, m_textArchive);
}

namespace {
// Takes the frame the dictionary makes and its sub-frames, as readProperties
// reads them, from left; false once left is used up.
bool takeFrames(const PlistDictionary &dict, int depth, qint64 &left)
{
    // Each frame takes one from left before its sub-frames are looked at. The frame that finds 0
    // makes it -1, and the false then travels up through all levels, so left never falls below -1.
    if (--left < 0)
        return false;
    const PlistArray *subs = PlistRead::array(dict, BaseFrameKey::subFrames);
    // The same limit as in readProperties, which drops sub-frames at this depth. With a limit of
    // 3, frames at depths 0, 1 and 2 count and deeper ones do not. If the two tests differed, the
    // count would not match what is read.
    if (!subs || depth + 1 >= BaseFrame::kMaxNestingDepth)
        return true;
    for (const PlistValue &element : *subs) {
        // Entries that are not dictionaries make no frame in the reader either, so they cost
        // nothing.
        if (element.isDictionary() && !takeFrames(element.toDictionary(), depth + 1, left))
            return false;
    }
    return true;
}
} // namespace

qint64 BaseFrame::framesInList(const PlistValue &frames, qint64 most)
{
    qint64 left = most;
    for (const PlistValue &element : Properties::distinctEntries(frames).toArray()) {
        if (element.isDictionary() && !takeFrames(element.toDictionary(), 0, left))
            break;
    }
    // Gives the number of frames, or most + 1 when there are more than most. With most 2 and three
    // frames, left goes 1, 0, -1 and the result is 3. A caller can thus tell a full list from one
    // that is too long, and the walk stops at the first frame too many.
    return most - left;
}

BaseFrame::Ptr BaseFrame::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    // Anything but a dictionary gives null; a dictionary gives a frame even if it is empty, with
    // the defaults for whatever it lacks.
    if (!properties.isDictionary())
        return nullptr;
    return readProperties(properties.toDictionary(), 0);
}

BaseFrame::Ptr BaseFrame::readProperties(const PlistDictionary &dict, int depth)
{
    Ptr frame = init();
    BaseFrame &f = *frame;
    // Stays 0 when the key is missing, so such a frame is treated as one from the oldest version
    // in the tests below.
    qint64 version = 0;
    PlistRead::number(dict, BaseFrameKey::version, version);

    PlistRead::number(dict, BaseFrameKey::id, f.m_ID);
    PlistRead::number(dict, BaseFrameKey::linkId, f.m_linkID);
    if (const PlistArray *subs = PlistRead::array(dict, BaseFrameKey::subFrames)) {
        // The limit bounds the recursion, so a deeply nested list cannot use up the stack. The
        // frame at the last permitted depth keeps its own values and loses only its sub-frames.
        if (depth + 1 >= kMaxNestingDepth) {
            Log::write(QStringLiteral("BaseFrame: sub-frames nested deeper than %1 levels were dropped (%2 frames)")
                           .arg(kMaxNestingDepth)
                           .arg(subs->size()));
        } else {
            for (const PlistValue &element : *subs) {
                if (element.isDictionary())
                    f.addSubFrame(readProperties(element.toDictionary(), depth + 1));
            }
        }
    }
    // Must be read before the shape parameters, the Power Text factors, the oval text values and
    // the text, since each of those is read or skipped by frame type.
    PlistRead::number(dict, BaseFrameKey::frameType, f.m_frameType);
    PlistRead::number(dict, BaseFrameKey::textType, f.m_textType);
    PlistRead::number(dict, BaseFrameKey::imageType, f.m_imageType);
    PlistRead::number(dict, BaseFrameKey::pinned, f.m_framePinned);
    PlistRead::string(dict, BaseFrameKey::objName, f.m_objName);

    // Set before the archive is tried, so a missing, old or unreadable one leaves an empty
    // dictionary and not an unset value.
    f.m_attributes = PlistDictionary();
    QByteArray archive;
    if (PlistRead::data(dict, BaseFrameKey::attributes, archive)) {
        if (version >= AppVersion::kKeyedArchiveVersion) {
            const PlistValue attributes = KeyedUnarchiver::unarchiveObjectWithData(archive).toPlist();
            if (attributes.isDictionary())
                f.m_attributes = attributes.toDictionary();
        } else {
            Log::write(QStringLiteral("BaseFrame: the attributes saved by version %1 are in the old archive form "
                                      "and were not read")
                           .arg(version));
        }
    }

    PlistRead::number(dict, BaseFrameKey::layerId, f.m_layerID);
    PlistRead::number(dict, BaseFrameKey::resizable, f.m_isResizable);
    PlistRead::number(dict, BaseFrameKey::locked, f.m_isLocked);
    PlistRead::number(dict, BaseFrameKey::visible, f.m_isVisible);
    PlistRead::number(dict, BaseFrameKey::deletable, f.m_isDeleted);
    PlistRead::number(dict, BaseFrameKey::isTemplate, f.m_isTemplate);

    // In the current form, a path that cannot be read leaves the one from init() in place. An
    // older version gets an empty path in any case, and the log entry is written only if there was
    // a path to lose.
    if (version >= AppVersion::kKeyedArchiveVersion) {
        if (auto path = MyBezierPath::initWithProperties(dict.value(BaseFrameKey::path)))
            f.m_framePath = path;
    } else {
        f.m_framePath = MyBezierPath::init();
        if (dict.contains(BaseFrameKey::path))
            Log::write(QStringLiteral("BaseFrame: the path saved by version %1 is in the old archive form and was "
                                      "not read; the frame has an empty path")
                           .arg(version));
    }

    PlistRead::number(dict, BaseFrameKey::fixAspect, f.m_fixAspectRatio);
    PlistRead::number(dict, BaseFrameKey::angle, f.m_angle);
    PlistRead::number(dict, BaseFrameKey::angleDiscrete, f.m_angleDiscrete);
    PlistRead::number(dict, BaseFrameKey::isAngleDiscrete, f.m_isAngleDiscrete);
    for (int i = 0; i < 7; ++i) {
        float value = 0;
        // The type is tested first, so a key that does not belong to the frame's type is ignored.
        // A missing key leaves the parameter at its default, because the setter is not called.
        if (storesShapeParameter(f.m_frameType, i) && PlistRead::number(dict, BaseFrameKey::shape[i], value))
            f.setShapeParameter1(i, value);
    }
    PlistRead::number(dict, BaseFrameKey::flipH, f.m_flipH);
    PlistRead::number(dict, BaseFrameKey::flipV, f.m_flipV);

    PlistRead::number(dict, BaseFrameKey::fill, f.m_fill);
    PlistRead::number(dict, BaseFrameKey::fillType, f.m_fillType);
    // Follows the writer's choice by fill type, so this relies on the type having been read on the
    // line before. The values of the other kind keep their defaults.
    if (f.m_fillType != 0) {
        f.m_fillGradient = Properties::propertyArrayToValues<GradientColor>(dict.value(BaseFrameKey::gradient), GradientColor::kClassName);
        PlistRead::number(dict, BaseFrameKey::fillAngle, f.m_fillAngle);
        PlistRead::number(dict, BaseFrameKey::fillCenterX, f.m_fillCenterX);
        PlistRead::number(dict, BaseFrameKey::fillCenterY, f.m_fillCenterY);
    } else {
        readColor(dict, BaseFrameKey::fillColor, version, f.m_fillColor);
    }

    PlistRead::number(dict, BaseFrameKey::line, f.m_line);
    PlistRead::number(dict, BaseFrameKey::lineWidth, f.m_lineWidth);
    PlistRead::number(dict, BaseFrameKey::linePattern, f.m_linePattern);
    readColor(dict, BaseFrameKey::lineColor, version, f.m_lineColor);

    PlistRead::number(dict, BaseFrameKey::shadow, f.m_shadow);
    PlistRead::number(dict, BaseFrameKey::shadowDistance, f.m_shadowDistance);
    PlistRead::number(dict, BaseFrameKey::shadowAngle, f.m_shadowAngle);
    PlistRead::number(dict, BaseFrameKey::shadowBlur, f.m_shadowBlur);
    readColor(dict, BaseFrameKey::shadowColor, version, f.m_shadowColor);

    PlistRead::number(dict, BaseFrameKey::imageScale, f.m_imageScaleMode);
    PlistRead::number(dict, BaseFrameKey::imageId, f.m_imageID);
    PlistRead::number(dict, BaseFrameKey::imageMask, f.m_imageMaskID);
    PlistRead::number(dict, BaseFrameKey::imageOpacity, f.m_imageOpacity);
    PlistRead::number(dict, BaseFrameKey::imageTile, f.m_imageTile);

    if (const PlistDictionary *barInfo = PlistRead::dictionary(dict, BaseFrameKey::barInfo)) {
        f.m_bi = TBarInfo::initWithProperties(*barInfo);
        if (!f.m_bi) {
            // Kept as read and written back, so that nothing is lost.
            f.m_biStored = *barInfo;
            Log::write(QStringLiteral("BaseFrame: the barcode parameters could not be read and are kept as stored"));
        }
    }
    if (const PlistDictionary *glyphInfo = PlistRead::dictionary(dict, BaseFrameKey::glyphInfo))
        f.m_gi = GlyphInfo::initWithProperties(*glyphInfo);

    PlistRead::number(dict, BaseFrameKey::overFill, f.m_textOverFill);
    // The rule applies only to a margin that was really stored: version 19999 with a stored 1
    // gives 0, version 20000 with a stored 1 keeps 1, and a missing key keeps the default of 1
    // whatever the version.
    if (PlistRead::number(dict, BaseFrameKey::wrapMargin, f.m_textWrapMargin) && version <= kLastOldWrapMarginVersion
        && f.m_textWrapMargin == 1)
        f.m_textWrapMargin = 0;
    PlistRead::number(dict, BaseFrameKey::wrap, f.m_textWrap);
    PlistRead::number(dict, BaseFrameKey::runaround, f.m_textRunaroundMode);
    PlistRead::number(dict, BaseFrameKey::wrapExtra, f.m_textWrapExtraSpace);
    // Read into signed variables, matching the writer, and cast only when the key was found, so a
    // missing key leaves that half of the range alone.
    qint64 location = 0, length = 0;
    if (PlistRead::number(dict, BaseFrameKey::glyphLocation, location))
        f.m_glyphRange.location = quint64(location);
    if (PlistRead::number(dict, BaseFrameKey::glyphLength, length))
        f.m_glyphRange.length = quint64(length);
    if (f.m_frameType == PowerText) {
        // A missing factor becomes 0 here, which makes recalkPowerTextScale work the factors out
        // from the frame and its text when they are first needed.
        float x = 0, y = 0;
        PlistRead::number(dict, BaseFrameKey::powerScaleX, x);
        PlistRead::number(dict, BaseFrameKey::powerScaleY, y);
        f.m_powerTextScale = QPointF(x, y);
    }
    if (f.m_frameType == OvalText) {
        PlistRead::number(dict, BaseFrameKey::textAngle, f.m_textAngle);
        PlistRead::number(dict, BaseFrameKey::textFlip, f.m_textFlip);
    }
    // Comes after the other stored values, so the frame's type, path and wrap settings are in
    // place when the text is read.
    if (f.isTextFrameType())
        f.readTextProperties(dict, version);

    // Set after the stored value was read, so a frame fresh from a dictionary has this flag off
    // whatever its key says.
    f.m_fixAspectRatio = false;
    return frame;
}

void BaseFrame::readTextProperties(const PlistDictionary &dict, qint64 version)
{
    if (const PlistArray *ids = PlistRead::array(dict, BaseFrameKey::linkedFrames)) {
        QList<double> list;
        for (const PlistValue &id : *ids) {
            // Entries that are not numbers are skipped and the others keep their order. An array
            // without numbers still sets an empty list, which the writer treats like none.
            if (id.isNumber())
                list.append(id.toReal());
        }
        m_textLinkedFramesID = list;
    }
    QByteArray archive;
    // The archive is fetched here only to learn whether a text was stored, so that an old frame
    // without text logs nothing. readLiveText gets the dictionary and the version and is called in
    // either case.
    if (PlistRead::data(dict, BaseFrameKey::text, archive) && version < AppVersion::kKeyedArchiveVersion) {
        Log::write(QStringLiteral("BaseFrame: the text saved by version %1 is in the old archive form and was not "
                                  "read; the frame has no text")
                       .arg(version));
    }
    readLiveText(dict, version);
    // Cleared last, so that filling in the stored text does not leave the frame marked as changed.
    m_isContentChanged = false;
}

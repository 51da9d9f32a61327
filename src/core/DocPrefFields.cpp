/*
 * Reads and writes the boolean and numeric preferences through one table that pairs a property
 * name and a stored key with a pointer to the field. The by-name calls search the table on the
 * name, while writing and reading the dictionary walk all of it and use the key. An entry with a
 * null key can be reached by name but is neither written to the dictionary nor read from it. Field
 * converts between the typed member and PlistValue, so a new preference of an existing type needs
 * only a new table row here.
 */
#include "DocPref.h"

#include <variant>

// The boolean and numeric preferences: property name, stored key (null when
// not stored) and the field. Binding by name and the stored dictionary both
// go through this one list.
struct DocPref::Field {
    using Member = std::variant<bool DocPref::*, std::atomic<bool> DocPref::*, qint64 DocPref::*, int DocPref::*,
                                double DocPref::*, float DocPref::*>;
    QString name;
    QString key;
    // A pointer to member, not a value: the one shared table serves every DocPref object, and
    // get() and set() are told which object to use.
    Member member;

    PlistValue get(const DocPref &pref) const
    {
        return std::visit(
            [&pref](auto m) -> PlistValue {
                using T = std::remove_cvref_t<decltype(pref.*m)>;
                // The order of the tests matters. An atomic has to be read through load(), and
                // bool must be caught before the integral test, which it would also pass, turning
                // a flag into an integer value.
                if constexpr (std::is_same_v<T, std::atomic<bool>>)
                    return PlistValue((pref.*m).load());
                else if constexpr (std::is_same_v<T, bool>)
                    return PlistValue(pref.*m);
                else if constexpr (std::is_integral_v<T>)
                    return PlistValue::integer(pref.*m);
                else
                    return PlistValue::real(double(pref.*m));
            },
            member);
    }

    // Takes a number; anything else leaves the field.
    bool set(DocPref &pref, const PlistValue &value) const
    {
        // The false result lets setValueForKey() report the refusal and skip the save;
        // readFields() ignores it and so keeps the field's earlier value.
        if (!value.isNumber())
            return false;
        // Numbers are narrowed to the type of the field. An offset of 0.1 put into a float field
        // therefore comes back from get() as about 0.1000000015, not as the double that was passed
        // in.
        std::visit(
            [&pref, &value](auto m) {
                using T = std::remove_cvref_t<decltype(pref.*m)>;
                if constexpr (std::is_same_v<T, std::atomic<bool>>)
                    (pref.*m).store(value.toBool());
                else if constexpr (std::is_same_v<T, bool>)
                    pref.*m = value.toBool();
                else if constexpr (std::is_integral_v<T>)
                    pref.*m = T(value.toInteger());
                else
                    pref.*m = T(value.toReal());
            },
            member);
        return true;
    }
};

// Built on the first call and constant afterwards. Names must stay unique, since a search stops at
// the first match, and changing a key leaves values already stored under the old one unread.
const QList<DocPref::Field> &DocPref::fields()
{
    // QString() marks a preference that is not stored. An empty literal would not do, because the
    // tests use isNull() and "" is empty but not null.
    static const QList<Field> list = {
        {"imageToDoc", "ID", &DocPref::m_imageToDoc},
        {"newlayerWithSelectedFrame", "LF", &DocPref::m_newlayerWithSelectedFrame},
        {"snap", "SN", &DocPref::m_snap},
        {"units", "UN", &DocPref::m_units},
        {"selectedLayerMakeVisible", "LI", &DocPref::m_selectedLayerMakeVisible},
        {"layerOperationMakeForAllDI", "LS", &DocPref::m_layerOperationMakeForAllDI},
        {"isProcessCreateTemplatesPreviewDone", "PT", &DocPref::m_isProcessCreateTemplatesPreviewDone},
        {"isProcessCreateShapesPreviewDone", "PS", &DocPref::m_isProcessCreateShapesPreviewDone},
        {"isProcessCreateImagesPreviewDone", "PI", &DocPref::m_isProcessCreateImagesPreviewDone},
        {"makeFrameChangesByTypeinAllDI", "TC", &DocPref::m_makeFrameChangesByTypeinAllDI},
        {"autoSaveTime", "AS", &DocPref::m_autoSaveTime},
        {"saveScaleAndPreviewClipInDI", "SD", &DocPref::m_saveScaleAndPreviewClipInDI},
        {"drawFoldLinesAndMarginOnTop", "DF", &DocPref::m_drawFoldLinesAndMarginOnTop},
        {"backgroundImageIndex", "BI", &DocPref::m_backgroundImageIndex},
        {"selectedFrameDrawBorder", "FB", &DocPref::m_selectedFrameDrawBorder},
        {"textFrameDrawBorder", "TB", &DocPref::m_textFrameDrawBorder},
        {"graphicsFrameDrawBorder", QString(), &DocPref::m_graphicsFrameDrawBorder},
        {"isFillFrame", QString(), &DocPref::m_fillFrame},
        {"trackBallOption", "ZM", &DocPref::m_trackBallOption},
        {"applyBackgroundToAllDI", "AB", &DocPref::m_applyBackgroundToAllDI},
        {"applyBackgroundOpacityToAllDI", "BO", &DocPref::m_applyBackgroundOpacityToAllDI},
        {"angleDiscrete", "AD", &DocPref::m_angleDiscrete},
        {"selectedBackgroundLayerMakeInvisibleOtherLayers", "SB",
         &DocPref::m_selectedBackgroundLayerMakeInvisibleOtherLayers},
        {"copyPasteOffset_X", "CX", &DocPref::m_copyPasteOffset_X},
        {"copyPasteOffset_Y", "CY", &DocPref::m_copyPasteOffset_Y},
        {"applyNewSelectedLayerToAllDI", "SL", &DocPref::m_applyNewSelectedLayerToAllDI},
        {"useStyledTextBox", "ST", &DocPref::m_useStyledTextBox},
        {"autoOpenLeftPanel", "AL", &DocPref::m_autoOpenLeftPanel},
        {"showLayoutOrderNumber", "ON", &DocPref::m_showLayoutOrderNumber},
        {"useFontAsFontDialog", "FT", &DocPref::m_useFontAsFontDialog},
        {"showCDDirectPrintAlert", "PA", &DocPref::m_showCDDirectPrintAlert},
        {"isNameEditing", QString(), &DocPref::m_imageNameEditing},
    };
    return list;
}

// Writes the field directly instead of going through its setter, so it has to schedule the save
// itself. False means an unknown name or a value that is not a number.
bool DocPref::setValueForKey(const PlistValue &value, const QString &key)
{
    for (const Field &field : fields()) {
        if (field.name != key)
            continue;
        // Null is handled before set(), which would refuse it; here it counts as accepted,
        // although the field stays as it was and no save is scheduled.
        if (value.isNull()) {
            setNilValueForKey(key);
            return true;
        }
        if (!field.set(*this, value))
            return false;
        // A preference that is not stored gives nothing to save, so its change does not start the
        // delayed save.
        if (!field.key.isNull())
            changed();
        return true;
    }
    return false;
}

PlistValue DocPref::valueForKey(const QString &key) const
{
    for (const Field &field : fields()) {
        if (field.name == key)
            return field.get(*this);
    }
    // A null value tells the caller that the name is unknown; a known name gives a boolean or a
    // number.
    return PlistValue();
}

// Covers only the preferences in the table; strings, colours and the image have no entry in it.
void DocPref::writeFields(PlistDictionary &dict) const
{
    for (const Field &field : fields()) {
        if (!field.key.isNull())
            dict.insert(field.key, field.get(*this));
    }
}

// Assigns the fields without calling changed(), so loading preferences does not schedule writing
// them back. With a number under "UN" and a string under "SN", units is replaced and snap keeps
// its value.
void DocPref::readFields(const PlistDictionary &dict)
{
    for (const Field &field : fields()) {
        if (!field.key.isNull())
            field.set(*this, dict.value(field.key));
    }
}

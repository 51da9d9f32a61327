/*
 * Holds the geometry, texts, fold lines and display state of one printable shape. New shapes start
 * from initValues and are then filled from the catalogue by name, from another shape, or from a
 * stored property dictionary. getProperties and initWithProperties form the storage round trip and
 * must agree on keys and on what an absent key means. The owner, kept as a back pointer, answers
 * the questions about the design item, product and document around the shape.
 */
#include "DesignElement.h"

#include "AppVersion.h"
#include "DesignElementOwner.h"
#include "DocPref.h"
#include "Measuring.h"
#include "Log.h"
#include "QarUtils.h"

#include <algorithm>
#include <cmath>

namespace {
// Marks the disc shape: initWithCD stores it as the identifier and isCDDisk tests for it, so both
// must use the same text.
const QString kDiscName = QStringLiteral("CDDisc");

namespace Key {
// These keys are the stored format, shared by the writer and the reader. Changing one makes values
// saved under the old key unreadable, and two fields must not share a key within the dictionary.
const QString version = QStringLiteral("00");
const QString sid = QStringLiteral("sid");
const QString title = QStringLiteral("TL");
const QString category = QStringLiteral("CA");
const QString icon = QStringLiteral("IC");
const QString media = QStringLiteral("MD");
const QString leftMargin = QStringLiteral("LM");
const QString topMargin = QStringLiteral("TM");
const QString width = QStringLiteral("W");
const QString height = QStringLiteral("H");
const QString innerDiameter = QStringLiteral("ID");
const QString outerDiameter = QStringLiteral("OD");
const QString cornerRadius = QStringLiteral("CR");
const QString verticalAttr = QStringLiteral("VA");
const QString foldLines = QStringLiteral("FL");
const QString rightIndent = QStringLiteral("RI");
const QString rightHeightIndent = QStringLiteral("RHI");
const QString skewHeight = QStringLiteral("SH");
const QString skewLength = QStringLiteral("SL");
const QString leftIndent = QStringLiteral("LI");
const QString leftHeightIndent = QStringLiteral("LHI");
const QString ptype = QStringLiteral("PT");
const QString printingMode = QStringLiteral("PM");
const QString innerMargin = QStringLiteral("IM");
const QString outerMargin = QStringLiteral("OM");
const QString wrapMargin = QStringLiteral("WM");
} // namespace Key

// Constructing this constant during static initialisation registers the reader for the class name,
// so that stored shapes can be rebuilt by name without a direct call to initWithProperties.
const PropertiesRegistration designElementRegistration(DesignElement::kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(DesignElement::initWithProperties(properties, filter));
});

// Zero is left out to keep the dictionary small; the reader starts from a shape whose lengths are
// all 0, so an absent key comes back as the same value.
void insertFloat(PlistDictionary &dict, const QString &key, float value)
{
    if (value != 0)
        dict.insert(key, PlistValue::real(double(value)));
}

// Only null is left out. An empty text is still written, which keeps "not set" and "set to
// nothing" apart in the stored data.
void insertText(PlistDictionary &dict, const QString &key, const QString &value)
{
    if (!value.isNull())
        dict.insert(key, PlistValue(value));
}

// A length within the shape's bounds; one that is no number stays as it is.
float bounded(float value, bool isSize)
{
    if (std::isnan(value))
        return value;
    // A size of -5 becomes 0, while a margin or indent may be negative down to -kMaxSide. Infinite
    // values end at the nearer bound.
    return std::clamp(value, isSize ? 0.0f : -DesignElement::kMaxSide, DesignElement::kMaxSide);
}

// Copies the line objects and not just their shared pointers, so that changing a fold line of one
// shape does not change the other's. The list must hold no null entries, since every line is
// dereferenced.
QList<FoldLine::Ptr> copyFoldLines(const QList<FoldLine::Ptr> &lines)
{
    QList<FoldLine::Ptr> copies;
    copies.reserve(lines.size());
    for (const auto &line : lines)
        copies.append(line->copyWithZone());
    return copies;
}
} // namespace

DesignElement::DesignElement()
{
    initValues();
}

DesignElement::~DesignElement() = default;

DesignElement::Ptr DesignElement::init()
{
    return std::make_shared<DesignElement>();
}

// These defaults are also the meaning of absent keys: getProperties omits zero lengths, a zero
// type, the default printing mode and a false wrap margin, and initWithProperties relies on a new
// shape holding exactly those values. Changing a default here changes how stored shapes are read.
void DesignElement::initValues()
{
    m_sid = m_title = m_category = m_icon = m_media = m_description = QString();
    m_leftMargin = m_topMargin = m_width = m_height = 0;
    m_innerDiameter = m_outerDiameter = m_cornerRadius = 0;
    m_VerticalAttr = 0;
    m_foldLines.clear();
    m_rightIndent = m_rightHeightIndent = m_skewHeight = m_skewLength = m_leftIndent = m_leftHeightIndent = 0;
    m_ptype = 0;
    m_innerMargin = m_outerMargin = 0;
    m_wrapMargin = false;
    m_printingMode = kDefaultPrinting;
    m_previewMode = 0;
    m_columns = m_rows = 0;
    m_vspace = m_hspace = 0;
    m_isHidden = 0;
    m_isActive = 0;
    m_activeColor = MyColor::darkGrayColor();
    m_inactiveColor = MyColor::whiteColor();
    m_nonPrintColor = MyColor();
    m_activeBorderColor = MyColor();
    m_gradientColor = true;
    m_docZoom = 1;
    m_drawShadow = m_drawFoldLines = m_drawMargin = false;
    m_drawFoldLinesOnTop = m_drawMarginOnTop = false;
    m_printing = false;
    m_printBleeds = 0;
    m_previewVertical = false;
    m_previewOnlyImage.reset();
    m_parent = nullptr;
}

DesignElement::Ptr DesignElement::initWithCD()
{
    auto shape = init();
    // At 72 points to the inch, 120 mm is about 340.2 points and the 37 mm hole below about 104.9.
    // Width and height equal the outer diameter, so the bounds are the square around the disc.
    const float diameter = Measuring::S2Points(QStringLiteral("120 mm"));
    shape->m_width = shape->m_height = shape->m_outerDiameter = diameter;
    shape->m_innerDiameter = Measuring::S2Points(QStringLiteral("37 mm"));
    shape->m_ptype = 1;
    shape->m_sid = kDiscName;
    shape->m_category = QStringLiteral("CD/DVD/Blu-Ray");
    // The question mark is a placeholder that getTitle2 fills with the category.
    shape->m_title = QStringLiteral("? Label or Disc");
    shape->m_icon = QStringLiteral("CD_DVD_Labels_or_Disk");
    return shape;
}

// Never returns null. For an unknown name the shape keeps its defaults and its identifier stays
// null, so a caller that must know whether the name was found should use the result of
// initPredefinedParameters.
DesignElement::Ptr DesignElement::initWithsid(const QString &sid)
{
    auto shape = init();
    shape->initPredefinedParameters(sid);
    return shape;
}

// Takes the descriptive and geometric fields, the ones a catalogue shape defines. Printing mode,
// grid counts and spacing, colours, preview state and owner stay as they are in this shape. A new
// predefined field has to be added here, or both catalogue lookups and copies lose it.
void DesignElement::takePredefined(const DesignElement &from)
{
    m_sid = from.m_sid;
    m_leftMargin = from.m_leftMargin;
    m_topMargin = from.m_topMargin;
    m_width = from.m_width;
    m_height = from.m_height;
    m_innerDiameter = from.m_innerDiameter;
    m_outerDiameter = from.m_outerDiameter;
    m_cornerRadius = from.m_cornerRadius;
    m_VerticalAttr = from.m_VerticalAttr;
    m_ptype = from.m_ptype;
    m_description = from.m_description;
    m_title = from.m_title;
    m_category = from.m_category;
    m_icon = from.m_icon;
    m_media = from.m_media;
    m_rightIndent = from.m_rightIndent;
    m_rightHeightIndent = from.m_rightHeightIndent;
    m_skewHeight = from.m_skewHeight;
    m_skewLength = from.m_skewLength;
    m_leftIndent = from.m_leftIndent;
    m_leftHeightIndent = from.m_leftHeightIndent;
    m_innerMargin = from.m_innerMargin;
    m_outerMargin = from.m_outerMargin;
    m_wrapMargin = from.m_wrapMargin;
    // The source may be a catalogue shape shared by others, so its fold lines are copied rather
    // than shared.
    m_foldLines = copyFoldLines(from.m_foldLines);
}

// When no shape matches, this one is left unchanged, the miss is logged and the result is false.
bool DesignElement::initPredefinedParameters(const QString &sid)
{
    bool found = false;
    // Every match is taken, so the last shape of that name wins.
    for (const auto &shape : getDesignElements()) {
        if (shape->m_sid == sid) {
            takePredefined(*shape);
            found = true;
        }
    }
    if (!found)
        Log::write(QStringLiteral("----initPredefinedParameters - NOT FOUND for: %1 \n").arg(sid));
    return found;
}

DesignElement::Ptr DesignElement::copyWithZone() const
{
    auto copy = init();
    copy->takePredefined(*this);
    // The grid counts and spacing are not part of takePredefined and are carried over separately.
    // Colours and preview state are not copied and start from the defaults.
    copy->m_columns = m_columns;
    copy->m_rows = m_rows;
    copy->m_vspace = m_vspace;
    copy->m_hspace = m_hspace;
    // The copy belongs to whoever takes it; that owner sets itself.
    copy->m_parent = nullptr;
    return copy;
}

// The number is the identifier's position in designElements, or -1 when it is not listed.
// Reordering that list therefore changes the numbers; getSID is the way back.
qint64 DesignElement::getNID() const
{
    return designElements().indexOf(m_sid);
}

QString DesignElement::getSID(qint64 nid)
{
    // The bound is kLabelTypeCount and not the list's size, so the list must hold at least that
    // many names. A number outside the range, including the -1 from getNID, gives an empty text.
    if (nid < 0 || nid >= kLabelTypeCount)
        return QString(QLatin1String(""));
    return designElements().at(nid);
}

bool DesignElement::isCDDisk() const
{
    return m_sid == kDiscName;
}

// For the disc shape getTitle2 gives "CD/DVD/Blu-Ray Label or Disc", and removing "/Blu-Ray"
// leaves "CD/DVD Label or Disc".
QString DesignElement::getTitle() const
{
    return QarUtils::replaceString(getTitle2(), QStringLiteral("/Blu-Ray"), QString(QLatin1String("")));
}

QString DesignElement::getTitle2() const
{
    return QarUtils::replaceString(m_title, QStringLiteral("?"), m_category);
}

// Removes the placeholder together with its space instead of filling it, so "? Label or Disc"
// becomes "Label or Disc".
QString DesignElement::getMenuTitle() const
{
    return QarUtils::replaceString(m_title, QStringLiteral("? "), QString(QLatin1String("")));
}

// Lengths are compared exactly, without a tolerance. Texts, indents, fold lines and inner and
// outer margins are not looked at, so two shapes that differ only there count as equal. A null
// shape is never equal.
bool DesignElement::compare(const DesignElement *other) const
{
    return other && m_sid == other->m_sid && m_leftMargin == other->m_leftMargin
           && m_topMargin == other->m_topMargin && m_width == other->m_width && m_height == other->m_height
           && m_innerDiameter == other->m_innerDiameter && m_outerDiameter == other->m_outerDiameter
           && m_cornerRadius == other->m_cornerRadius;
}

// Grades a match from 0 to 6: 0 for another identifier or null, 1 for the same identifier, and one
// more for each of the five equal measures. Same identifier, width and height with all else
// different gives 3. Unlike compare, it ignores the left and top margins.
qint64 DesignElement::compareLevel(const DesignElement *other) const
{
    if (!other || m_sid != other->m_sid)
        return 0;
    return 1 + qint64(m_width == other->m_width) + qint64(m_height == other->m_height)
           + qint64(m_innerDiameter == other->m_innerDiameter) + qint64(m_outerDiameter == other->m_outerDiameter)
           + qint64(m_cornerRadius == other->m_cornerRadius);
}

PrintedDesignItem *DesignElement::getParentDesignItem() const
{
    return m_parent ? m_parent->ownerDesignItem() : nullptr;
}

// An owner that is not a label product gives null, which is how getParentPrintingDesignItem tells
// the two kinds of owner apart.
DesignElementOwner *DesignElement::getParentLabelElement() const
{
    return m_parent && m_parent->isLabelProduct() ? m_parent : nullptr;
}

ShapeDocument *DesignElement::getParentDocElement() const
{
    return m_parent ? m_parent->ownerDocument() : nullptr;
}

// Without a document the answer is null even if the owner has a design item. Otherwise the owner's
// own item comes first; a shape owned by a catalogue product has the document look up the item for
// that product and this shape.
PrintedDesignItem *DesignElement::getParentPrintingDesignItem() const
{
    ShapeDocument *document = getParentDocElement();
    if (!document)
        return nullptr;
    if (PrintedDesignItem *own = getParentDesignItem())
        return own;
    DesignElementOwner *product = getParentLabelElement();
    return product ? document->getDesignItemByPrintingMode(product, this) : nullptr;
}

// The image is shared with the caller, not copied. The preview mode is left alone here, whereas
// resetPreview clears all three preview fields together.
void DesignElement::setPreviewOnlyImage(const std::shared_ptr<PreviewImage> &image, bool isVertical)
{
    m_previewOnlyImage = image;
    m_previewVertical = isVertical;
}

void DesignElement::resetPreview()
{
    m_previewMode = 0;
    m_previewOnlyImage.reset();
    m_previewVertical = false;
}

// The first colour is the inactive one. The active border colour is not among those set and keeps
// its value.
void DesignElement::setColors(const MyColor &color, const MyColor &active, const MyColor &nonPrint, bool gradient)
{
    m_inactiveColor = color;
    m_activeColor = active;
    m_nonPrintColor = nonPrint;
    m_gradientColor = gradient;
}

// The preference is asked on each call and not kept in the shape, so a changed colour shows at the
// next drawing that asks for it. The margin and label frame colours below work the same way.
MyColor DesignElement::getFoldlineColor()
{
    return DocPref::getDocPref()->foldlineColor();
}

MyColor DesignElement::getMarginColor()
{
    return DocPref::getDocPref()->marginColor();
}

MyColor DesignElement::getLabelFrameColor()
{
    return DocPref::getDocPref()->labelFrameColor();
}

QString DesignElement::getDragType()
{
    return QStringLiteral("DesignedElementDragType");
}

// The version and identifier are always written; the other entries appear only when they differ
// from the defaults of a new shape. Grid counts, spacing, colours, preview state and owner are not
// stored.
PlistDictionary DesignElement::getProperties() const
{
    PlistDictionary dict;
    dict.insert(Key::version, PlistValue::integer(AppVersion::number()));
    // A null identifier is written as an empty text, so the key is present in every stored shape.
    dict.insert(Key::sid, PlistValue(m_sid.isNull() ? QString(QLatin1String("")) : m_sid));
    insertText(dict, Key::title, m_title);
    insertText(dict, Key::category, m_category);
    insertText(dict, Key::icon, m_icon);
    insertText(dict, Key::media, m_media);
    insertFloat(dict, Key::leftMargin, m_leftMargin);
    insertFloat(dict, Key::topMargin, m_topMargin);
    insertFloat(dict, Key::width, m_width);
    insertFloat(dict, Key::height, m_height);
    insertFloat(dict, Key::innerDiameter, m_innerDiameter);
    insertFloat(dict, Key::outerDiameter, m_outerDiameter);
    insertFloat(dict, Key::cornerRadius, m_cornerRadius);
    if (m_VerticalAttr != 0)
        dict.insert(Key::verticalAttr, PlistValue::integer(m_VerticalAttr));
    if (!m_foldLines.isEmpty())
        dict.insert(Key::foldLines, Properties::arrayToProperties(m_foldLines, FoldLine::kClassName));
    insertFloat(dict, Key::rightIndent, m_rightIndent);
    insertFloat(dict, Key::rightHeightIndent, m_rightHeightIndent);
    insertFloat(dict, Key::skewHeight, m_skewHeight);
    insertFloat(dict, Key::skewLength, m_skewLength);
    insertFloat(dict, Key::leftIndent, m_leftIndent);
    insertFloat(dict, Key::leftHeightIndent, m_leftHeightIndent);
    if (m_ptype != 0)
        dict.insert(Key::ptype, PlistValue::integer(m_ptype));
    // Compared with the default and not with 0, so a mode of 0 is written whenever 0 is not the
    // default.
    if (m_printingMode != kDefaultPrinting)
        dict.insert(Key::printingMode, PlistValue::real(m_printingMode));
    insertFloat(dict, Key::innerMargin, m_innerMargin);
    insertFloat(dict, Key::outerMargin, m_outerMargin);
    if (m_wrapMargin)
        dict.insert(Key::wrapMargin, PlistValue(true));
    return dict;
}

QString DesignElement::propertiesClassName() const
{
    return DesignElement::kClassName;
}

// The single table of length fields, pairing each key with its member and its kind. Reading and
// bounding both go through it, so a new length added here gets both; getProperties writes its
// lengths one by one and needs its own line.
template <typename Visit>
void DesignElement::forEachLength(Visit &&visit)
{
    // Sizes run from 0 to the longest length, the others from minus it to it.
    visit(Key::leftMargin, &DesignElement::m_leftMargin, false);
    visit(Key::topMargin, &DesignElement::m_topMargin, false);
    visit(Key::width, &DesignElement::m_width, true);
    visit(Key::height, &DesignElement::m_height, true);
    visit(Key::innerDiameter, &DesignElement::m_innerDiameter, true);
    visit(Key::outerDiameter, &DesignElement::m_outerDiameter, true);
    visit(Key::cornerRadius, &DesignElement::m_cornerRadius, true);
    visit(Key::rightIndent, &DesignElement::m_rightIndent, false);
    visit(Key::rightHeightIndent, &DesignElement::m_rightHeightIndent, false);
    visit(Key::skewHeight, &DesignElement::m_skewHeight, false);
    visit(Key::skewLength, &DesignElement::m_skewLength, false);
    visit(Key::leftIndent, &DesignElement::m_leftIndent, false);
    visit(Key::leftHeightIndent, &DesignElement::m_leftHeightIndent, false);
    visit(Key::innerMargin, &DesignElement::m_innerMargin, false);
    visit(Key::outerMargin, &DesignElement::m_outerMargin, false);
}

// Forces the lengths of an existing shape into the same bounds that reading applies. Fold lines
// and the grid spacing are not in the table and are not touched.
void DesignElement::boundLengths()
{
    forEachLength([this](const QString &, float DesignElement::*field, bool isSize) {
        this->*field = bounded(this->*field, isSize);
    });
}

// Returns null unless the value is a dictionary. Missing keys are no error: the fields keep what
// initValues gave them. The second parameter is accepted for the registered reader's signature and
// not used.
DesignElement::Ptr DesignElement::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto shape = init();
    PlistRead::string(dict, Key::sid, shape->m_sid);
    PlistRead::string(dict, Key::title, shape->m_title);
    PlistRead::string(dict, Key::category, shape->m_category);
    PlistRead::string(dict, Key::icon, shape->m_icon);
    PlistRead::string(dict, Key::media, shape->m_media);
    // A stored length that is no number leaves the field as it was.
    forEachLength([&](const QString &key, float DesignElement::*field, bool isSize) {
        // Starts from the current value and reads into a local, so the field changes only after
        // the number has passed the checks. A stored width of -5 then arrives as 0.
        float value = (*shape).*field;
        if (PlistRead::number(dict, key, value) && !std::isnan(value))
            (*shape).*field = bounded(value, isSize);
    });
    PlistRead::number(dict, Key::verticalAttr, shape->m_VerticalAttr);
    shape->m_foldLines = Properties::propertyArrayToObjects<FoldLine>(dict.value(Key::foldLines), FoldLine::kClassName);
    PlistRead::number(dict, Key::ptype, shape->m_ptype);
    PlistRead::number(dict, Key::printingMode, shape->m_printingMode);
    PlistRead::number(dict, Key::wrapMargin, shape->m_wrapMargin);
    return shape;
}

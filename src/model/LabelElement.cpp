/*
 * Holds one label product as page data plus an ordered list of positions, and covers its copying,
 * selection, drawing, comparison and storage. Positions are shared pointers that carry a raw
 * pointer back to the product, so code that fills the list must set that link, and the destructor
 * clears it. Identifier, printing state and bleeds set here are pushed down to the positions. List
 * order matters: it is the drawing order, hit tests go through it backwards, and compare matches
 * positions pair by pair. A stored product comes back through the registered loader, which reads
 * the dictionary that getProperties writes.
 */
#include "LabelElement.h"

#include "AppVersion.h"
#include "LabelItem.h"
#include "GraphicsContext.h"
#include "MyBezierPath.h"
#include "MyColor.h"

#include <algorithm>

namespace {
const QString kPaperClass = QStringLiteral("PageFormat");
const QString kCanonTray = QStringLiteral("Canon (CD Tray)");

namespace LabelElementKey {
const QString version = QStringLiteral("00");
const QString manufacturer = QStringLiteral("MF");
const QString sid = QStringLiteral("sid");
const QString pageFormat = QStringLiteral("PF");
const QString directToDisc = QStringLiteral("DD");
const QString models = QStringLiteral("MD");
const QString positions = QStringLiteral("ME");
const QString type = QStringLiteral("TP");
} // namespace LabelElementKey

// Built during static initialisation. The lambda wraps initWithProperties so that the result is
// handed back as a pointer to the Properties base.
const PropertiesRegistration labelElementRegistration(LabelElement::kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(LabelElement::initWithProperties(properties, filter));
});

// A copy of the position whose page offsets are 0.
DesignElement::Ptr copyAtOrigin(const DesignElement &shape)
{
    auto copy = shape.copyWithZone();
    copy->setLeftMargin(0);
    copy->setTopMargin(0);
    return copy;
}
} // namespace

LabelElement::LabelElement() = default;

LabelElement::~LabelElement()
{
    // Positions that outlive the product must not point back at it.
    for (const auto &shape : m_designElements) {
        // A position may since have been added to another product, which makes that product its
        // parent; such a link must stay.
        if (shape->getParent() == this)
            shape->setParent(nullptr);
    }
}

ShapeDocument *LabelElement::ownerDocument()
{
    return m_parent ? m_parent->getParent() : nullptr;
}

LabelElement::Ptr LabelElement::init()
{
    auto product = initEmpty();
    product->m_pageFormat = PageFormat::getLetter();
    return product;
}

LabelElement::Ptr LabelElement::initEmpty()
{
    return std::make_shared<LabelElement>();
}

LabelElement::Ptr LabelElement::initA4()
{
    auto product = initEmpty();
    product->m_sid = QStringLiteral("A4 Plain");
    product->m_pageFormat = PageFormat::getA4();
    return product;
}

LabelElement::Ptr LabelElement::initLetter()
{
    auto product = initEmpty();
    product->m_sid = QStringLiteral("Letter Plain");
    product->m_pageFormat = PageFormat::getLetter();
    return product;
}

LabelElement::Ptr LabelElement::copyWithZone() const
{
    // init supplies Letter paper, so a source without a paper size yields a copy on Letter rather
    // than one without paper.
    auto copy = init();
    copy->m_manufacturer = m_manufacturer;
    copy->m_sid = m_sid;
    if (m_pageFormat)
        copy->m_pageFormat = m_pageFormat->copyWithZone();
    copy->m_directToDisc = m_directToDisc;
    copy->m_models = m_models;
    for (const auto &shape : m_designElements) {
        auto position = shape->copyWithZone();
        position->setParent(copy.get());
        copy->m_designElements.append(position);
    }
    // The parent is a raw pointer that is not owned here. The copy points at the source's label
    // item until setParent is called on it.
    copy->m_parent = m_parent;
    return copy;
}

void LabelElement::setID(const QString &sid)
{
    m_sid = sid;
    // Each position carries the product identifier as its media, so the two must change together.
    // addDesignElement does the same for positions added later.
    for (const auto &shape : m_designElements)
        shape->setMedia(sid);
}

bool LabelElement::isCanonTray() const
{
    return m_manufacturer == kCanonTray && m_directToDisc == 1;
}

qint64 LabelElement::getNID() const
{
    const qint64 nid = getLabelElementNIDByName(m_sid);
    // The plain sheets' indexes -1 and -2 and kNotFound all come out as -1, so this result does
    // not tell a plain sheet from an unknown product. Use getLabelElementNIDByName where that
    // matters.
    return nid < 0 || nid == kNotFound ? -1 : nid;
}

void LabelElement::setPageFormat(const PageFormat *format)
{
    if (format == m_pageFormat.get())
        return;
    // The format is copied, so later changes to the caller's object do not reach this product, and
    // setPageWidth or setPageHeight here do not reach the caller's.
    m_pageFormat = format ? format->copyWithZone() : nullptr;
}

void LabelElement::setPageFormatString(const QString &sid)
{
    m_pageFormat = PageFormat::getByID(sid);
}

void LabelElement::setPageWidth(float width)
{
    if (m_pageFormat)
        m_pageFormat->setWidth(width);
}

void LabelElement::setPageHeight(float height)
{
    if (m_pageFormat)
        m_pageFormat->setHeight(height);
}

QList<DesignElement::ConstPtr> LabelElement::getDesignElements() const
{
    // Each call builds a new list in order to make the pointers const, so fetch it once before a
    // loop.
    return QList<DesignElement::ConstPtr>(m_designElements.cbegin(), m_designElements.cend());
}

DesignElement::Ptr LabelElement::addDesignElement(const DesignElement::Ptr &shape)
{
    if (!shape)
        return nullptr;
    // Only owner and media are set here. Printing state and bleeds reach a position through the
    // product's setters, which go over the positions in the list at that time.
    shape->setParent(this);
    shape->setMedia(m_sid);
    m_designElements.append(shape);
    return shape;
}

DesignElement::Ptr LabelElement::insertDesignElement(qint64 index, const DesignElement::Ptr &shape)
{
    if (!addDesignElement(shape))
        return nullptr;
    // The position was just appended, so it sits at size - 1 and is moved back from there. With
    // three positions and index 1, it is appended at 3 and moved to 1; the old positions 1 and 2
    // shift up. An index of 3 already is the end, so nothing moves.
    if (index >= 0 && index < m_designElements.size() - 1)
        m_designElements.move(m_designElements.size() - 1, index);
    return shape;
}

qint64 LabelElement::removeDesignElement(const DesignElement *shape)
{
    for (qint64 index = 0; index < m_designElements.size(); ++index) {
        // Positions are matched by address, so an equal copy is not removed. The list drops its
        // shared pointer here; a caller who still needs the position must hold one of its own.
        if (m_designElements.at(index).get() == shape) {
            m_designElements.removeAt(index);
            return index;
        }
    }
    return -1;
}

DesignElement::Ptr LabelElement::addDesignElementCenter(const DesignElement &shape)
{
    // The argument stays untouched: a copy is placed and added, and the returned pointer is that
    // copy.
    auto copy = shape.copyWithZone();
    const QRectF page = getPageFrame();
    const float pageWidth = float(page.width());
    const float pageHeight = float(page.height());
    const float width = copy->getWidth();
    const float height = copy->getHeight();
    if (width > pageWidth) {
        // The label is too wide for the page, so it is turned upright and its width and height
        // swap roles in the offsets. On a 600 by 800 page, a 700 by 200 label gets left (600 -
        // 200) / 2 = 200 and top (800 - 700) / 2 = 50.
        copy->setLeftMargin((pageWidth - height) * 0.5f);
        copy->setTopMargin((pageHeight - width) * 0.5f);
        copy->setVertical(true);
    } else {
        copy->setLeftMargin((pageWidth - width) * 0.5f);
        copy->setTopMargin((pageHeight - height) * 0.5f);
    }
    return addDesignElement(copy);
}

DesignElement::Ptr LabelElement::addDesignElementByID(const QString &sid, const QPointF &pos)
{
    auto shape = DesignElement::initWithsid(sid);
    // The point is the centre of the new label, while the margins give its top left corner. For a
    // 200 by 100 label at (300, 400), left becomes 200 and top 350.
    shape->setLeftMargin(float(pos.x()) - shape->getWidth() / 2);
    shape->setTopMargin(float(pos.y()) - shape->getHeight() / 2);
    return addDesignElement(shape);
}

bool LabelElement::hasDesignElement(const QString &sid) const
{
    return std::any_of(m_designElements.cbegin(), m_designElements.cend(),
                       [&sid](const DesignElement::Ptr &shape) { return shape->getID() == sid; });
}

void LabelElement::setParent2DesignElements()
{
    for (const auto &shape : m_designElements)
        shape->setParent(this);
}

void LabelElement::setPrinting(bool printing)
{
    m_printing = printing;
    for (const auto &shape : m_designElements)
        shape->setPrinting(printing);
}

void LabelElement::setPrintBleeds(float bleeds)
{
    m_printBleeds = bleeds;
    for (const auto &shape : m_designElements)
        shape->setPrintBleeds(bleeds);
}

void LabelElement::assignPrintingModeDesignElements(double mode, bool onlySelected)
{
    for (const auto &shape : m_designElements) {
        if (!onlySelected || shape->isSelected())
            shape->setPrintingMode(mode);
    }
}

void LabelElement::assignPreviewModeDesignElements(qint32 mode, bool onlySelected)
{
    for (const auto &shape : m_designElements) {
        if (!onlySelected || shape->isSelected())
            shape->setPreviewMode(mode);
    }
}

void LabelElement::setDrawMargingAndFoldLinesOnTop(bool onTop)
{
    for (const auto &shape : m_designElements) {
        // Fold lines and margins are switched on whatever the argument is; onTop only chooses
        // whether they lie on top.
        shape->setDrawFoldLines(true);
        shape->setDrawMargin(true);
        shape->setDrawFoldLinesOnTop(onTop);
        shape->setDrawMarginOnTop(onTop);
    }
}

QRectF LabelElement::getPageFrame() const
{
    if (!m_pageFormat)
        return QRectF();
    QRectF frame = m_pageFormat->getFrame();
    if (isCanonTray() && !m_designElements.isEmpty()) {
        const DesignElement &first = *m_designElements.first();
        // For a disc tray the width follows from the first position: the space to the left of the
        // disc is repeated on its right. A left offset of 50 and an outer diameter of 340 give 2 *
        // 50 + 340 = 440. The height stays that of the paper size.
        frame.setWidth(2 * double(first.getLeftMargin()) + double(first.getOuterDiameter()));
    }
    return frame;
}

float LabelElement::getScaleByRect(const QRectF &rect) const
{
    const QRectF page = getPageFrame();
    // Without a paper size the frame is empty, and the divisions below would divide by zero.
    if (page.width() <= 0 || page.height() <= 0)
        return 0;
    // The smaller ratio lets the whole page fit without distortion. A 600 by 800 page in a 300 by
    // 300 rectangle gives min(0.5, 0.375) = 0.375.
    return float(std::min(rect.width() / page.width(), rect.height() / page.height()));
}

void LabelElement::drawPage() const
{
    if (!GraphicsContext::currentContext())
        return;
    const auto path = MyBezierPath::bezierPathWithRect(getPageFrame());
    MyColor::whiteColor().setFill();
    path->fill();
    // The outline is stroked after the fill, because the line straddles the edge and a later fill
    // would cover its inner half.
    path->setLineWidth(1);
    MyColor::blackColor().setStroke();
    path->stroke();
}

void LabelElement::drawRect(const QRectF &) const
{
    if (!GraphicsContext::currentContext())
        return;
    // The page must be drawn first, as its white fill would cover the labels. The rectangle
    // argument is not used, so the whole page is drawn each time.
    drawPage();
    for (const auto &shape : m_designElements) {
        // Starts from the position's own options and overrides four of them, so its zoom, shadow,
        // fold-line and margin settings have no effect here.
        DesignElement::DrawOptions options = shape->currentDrawOptions();
        options.zoom = 1;
        options.shadow = false;
        options.foldLines = true;
        options.margins = false;
        shape->draw(options);
    }
}

bool LabelElement::selectDesignElement(qint64 index)
{
    if (!isPositionIndex(index))
        return false;
    // Other positions are not unselected, so call unselectDesignElements first when just one
    // should be selected.
    m_designElements.at(index)->select();
    return true;
}

void LabelElement::unselectDesignElements()
{
    for (const auto &shape : m_designElements)
        shape->unselect();
}

qint64 LabelElement::getSelectedDesignElementsCount() const
{
    return std::count_if(m_designElements.cbegin(), m_designElements.cend(),
                         [](const DesignElement::Ptr &shape) { return shape->isSelected(); });
}

QList<DesignElement::Ptr> LabelElement::getSelectedDesignElements() const
{
    return getSelectedDesignElements(false, true);
}

QList<DesignElement::Ptr> LabelElement::getSelectedDesignElements(bool copy, bool selected) const
{
    QList<DesignElement::Ptr> result;
    for (const auto &shape : m_designElements) {
        if (selected && !shape->isSelected())
            continue;
        // Without copy the result shares the live positions, and changes to them reach the
        // product. With copy the caller gets separate shapes with page offsets of 0.
        result.append(copy ? copyAtOrigin(*shape) : shape);
    }
    return result;
}

QList<qint64> LabelElement::getSelectedIndexDesignElements() const
{
    QList<qint64> indexes;
    for (qint64 i = 0; i < m_designElements.size(); ++i) {
        if (m_designElements.at(i)->isSelected())
            indexes.append(i);
    }
    return indexes;
}

DesignElement::Ptr LabelElement::get1SelectedDesignElement() const
{
    // With several positions selected, the first in list order is returned.
    for (const auto &shape : m_designElements) {
        if (shape->isSelected())
            return shape;
    }
    return nullptr;
}

qint64 LabelElement::getDesignElementByPoint(const QPointF &point) const
{
    // Later positions are drawn over earlier ones, so going backwards finds the topmost label
    // under the point. The outline is requested with bleeds of 0.
    for (qint64 i = m_designElements.size() - 1; i >= 0; --i) {
        const auto outline = m_designElements.at(i)->getBezierPathWithBleeds(0);
        if (outline && outline->containsPoint(point))
            return i;
    }
    return kNotFound;
}

qint64 LabelElement::selectDesignElementByPoint(const QPointF &point)
{
    const qint64 index = getDesignElementByPoint(point);
    // On a miss the index is kNotFound, the largest qint64, which isPositionIndex rejects, so
    // nothing is selected. Positions selected before stay selected.
    selectDesignElement(index);
    return index;
}

QList<DesignElement::Ptr> LabelElement::getDesignElementsByType(bool copy) const
{
    QList<DesignElement::Ptr> result;
    QStringList seen;
    for (const auto &shape : m_designElements) {
        // The first position of each identifier stands for its type: a list of A, B, A gives the
        // first A and B.
        if (seen.contains(shape->getID()))
            continue;
        seen.append(shape->getID());
        result.append(copy ? copyAtOrigin(*shape) : shape);
    }
    return result;
}

qint64 LabelElement::getIndexDesignElementByType(const DesignElement *shape) const
{
    if (!shape)
        return kNotFound;
    // Counts just the earlier positions with the same identifier. In a list of A, B, A the last A
    // gets 1, although its index in the whole list is 2. A shape that is not itself in the list
    // gives kNotFound, even when its identifier occurs there.
    qint64 index = 0;
    for (const auto &position : m_designElements) {
        if (position.get() == shape)
            return index;
        if (position->getID() == shape->getID())
            ++index;
    }
    return kNotFound;
}

qint64 LabelElement::getIndexDesignElement(const DesignElement *shape) const
{
    for (qint64 i = 0; i < m_designElements.size(); ++i) {
        if (m_designElements.at(i).get() == shape && shape)
            return i;
    }
    return kNotFound;
}

DesignElement::Ptr LabelElement::getDesignElementByIndex(qint64 index, bool copyItem) const
{
    if (!isPositionIndex(index))
        return nullptr;
    const auto &shape = m_designElements.at(index);
    return copyItem ? copyAtOrigin(*shape) : shape;
}

bool LabelElement::compare(const LabelElement *other) const
{
    // Models, type bits and the hidden flag take no part in the comparison, so products that
    // differ only in those count as equal.
    if (!other || m_sid != other->m_sid || m_manufacturer != other->m_manufacturer
        || m_directToDisc != other->m_directToDisc)
        return false;
    if (bool(m_pageFormat) != bool(other->m_pageFormat))
        return false;
    // After the test above, either both products have a paper size or neither has, so the other
    // pointer is not null here.
    if (m_pageFormat && !m_pageFormat->compare(other->m_pageFormat.get()))
        return false;
    if (m_designElements.size() != other->m_designElements.size())
        return false;
    for (qint64 i = 0; i < m_designElements.size(); ++i) {
        // Positions are compared at the same index, so the same labels in another order make the
        // products differ.
        if (!m_designElements.at(i)->compare(other->m_designElements.at(i).get()))
            return false;
    }
    return true;
}

int LabelElement::caseInsensitiveCompare(const LabelElement &other) const
{
    return m_sid.compare(other.m_sid, Qt::CaseInsensitive);
}

PlistDictionary LabelElement::getProperties() const
{
    PlistDictionary dict;
    dict.insert(LabelElementKey::version, PlistValue::integer(AppVersion::number()));
    dict.insert(LabelElementKey::manufacturer, PlistValue(m_manufacturer.isNull() ? QString(QLatin1String("")) : m_manufacturer));
    dict.insert(LabelElementKey::sid, PlistValue(m_sid.isNull() ? QString(QLatin1String("")) : m_sid));
    // Paper, models and positions are written only when present. On reading, a missing entry
    // leaves the paper null or the list empty.
    if (m_pageFormat)
        dict.insert(LabelElementKey::pageFormat, PlistValue(m_pageFormat->getProperties()));
    dict.insert(LabelElementKey::directToDisc, PlistValue::integer(m_directToDisc));
    if (!m_models.isEmpty()) {
        PlistArray models;
        for (const QString &model : m_models)
            models.append(PlistValue(model));
        dict.insert(LabelElementKey::models, PlistValue(models));
    }
    if (!m_designElements.isEmpty())
        dict.insert(LabelElementKey::positions, PlistValue(Properties::arrayToProperties(m_designElements, DesignElement::kClassName)));
    dict.insert(LabelElementKey::type, PlistValue::integer(m_type));
    return dict;
}

QString LabelElement::propertiesClassName() const
{
    return LabelElement::kClassName;
}

LabelElement::Ptr LabelElement::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    // initEmpty is used rather than init, so that a dictionary without a readable paper size gives
    // a null one instead of Letter.
    auto product = initEmpty();
    PlistRead::string(dict, LabelElementKey::manufacturer, product->m_manufacturer);
    PlistRead::string(dict, LabelElementKey::sid, product->m_sid);
    if (const PlistDictionary *paper = PlistRead::dictionary(dict, LabelElementKey::pageFormat)) {
        // An object of another class becomes null in the cast, and the paper then stays unset.
        if (auto format = std::dynamic_pointer_cast<PageFormat>(Properties::loadProperties(*paper, kPaperClass)))
            product->m_pageFormat = format;
    }
    PlistRead::number(dict, LabelElementKey::directToDisc, product->m_directToDisc);
    if (const PlistArray *models = PlistRead::array(dict, LabelElementKey::models)) {
        for (const PlistValue &model : *models) {
            if (model.isString())
                product->m_models.append(model.toString());
        }
    }
    if (const PlistArray *positions = PlistRead::array(dict, LabelElementKey::positions))
        product->m_designElements =
            Properties::propertyArrayToObjects<DesignElement>(PlistValue(*positions), DesignElement::kClassName);
    PlistRead::number(dict, LabelElementKey::type, product->m_type);
    // The list was filled directly and not through addDesignElement, so the owner links must be
    // set here, after the positions are loaded.
    product->setParent2DesignElements();
    return product;
}

// Reading one label product from the catalogue XML.
#include "LabelElement.h"

#include "CatalogueXml.h"
#include "Log.h"

#include <QDomElement>

namespace {
// More labels than any real sheet carries: a catalogue asking for more is
// damaged, and is not allowed to fill the memory.
constexpr qint64 kMaxPerSheet = 4096;

bool isAnyOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

// The first shape child naming the shape's type, as the shape reader sees it.
QString shapeID(const QDomElement &element)
{
    for (const QDomElement &child : CatalogueXml::childElements(element)) {
        if (isAnyOf(child.tagName(), {"ID", "LabelType", "Type"}))
            return child.text();
    }
    return QString();
}
} // namespace

void LabelElement::fromXMLNode(const QDomElement &element)
{
    // Every child is read in order, so a later child overrides an earlier
    // one and a paper width only changes a paper size given before it.
    for (const QDomElement &child : CatalogueXml::childElements(element)) {
        const QString name = child.tagName();
        const QString text = child.text();
        if (isAnyOf(name, {"Manufacturer", "Company"})) {
            m_manufacturer = text;
        } else if (isAnyOf(name, {"ID", "Title"})) {
            m_sid = text;
        } else if (isAnyOf(name, {"PageFormat", "PageSize", "PaperSize"})) {
            m_pageFormat = PageFormat::getByID(text);
        } else if (isAnyOf(name, {"PageWidth", "PaperWidth"})) {
            setPageWidth(CatalogueXml::length(child));
        } else if (isAnyOf(name, {"PageHeight", "PaperHeight"})) {
            setPageHeight(CatalogueXml::length(child));
        } else if (isAnyOf(name, {"DirectToDisc", "Tray"})) {
            m_directToDisc = CatalogueXml::leadingInteger(text);
        } else if (name == QLatin1String("Hidden")) {
            m_isHidden = CatalogueXml::leadingInteger(text);
        } else if (name == QLatin1String("Models")) {
            m_models.clear();
            for (const QDomElement &model : CatalogueXml::childElements(child))
                m_models.append(model.firstChildElement(QStringLiteral("Description")).text());
        } else if (name == QLatin1String("Info")) {
            m_models = QStringList{text};
        } else if (name == QLatin1String("Labels")) {
            readPositions(child);
        }
    }
}

void LabelElement::readPositions(const QDomElement &labels)
{
    for (const auto &shape : m_designElements)
        shape->setParent(nullptr);
    m_designElements.clear();
    for (const QDomElement &element : CatalogueXml::childElements(labels)) {
        auto shape = DesignElement::init();
        if (!shape->fromXMLNode(element, true, m_directToDisc))
            Log::write(QStringLiteral("----NOT FOUND DE Def: %1  in Label Media: %2\n").arg(shapeID(element), m_sid));
        addDesignElement(shape);

        // A sheet of equal labels: rows × columns copies in row order, the
        // first of them being the position itself.
        const qint64 rows = shape->getRows();
        const qint64 columns = shape->getColumns();
        if (rows <= 0 || columns <= 0)
            continue;
        if (rows > kMaxPerSheet || columns > kMaxPerSheet || rows * columns > kMaxPerSheet) {
            Log::write(QStringLiteral("----Label Media %1: %2 x %3 labels are more than a sheet holds; "
                                      "the first is kept alone\n")
                           .arg(m_sid)
                           .arg(rows)
                           .arg(columns));
            continue;
        }
        const float left = shape->getLeftMargin();
        const float top = shape->getTopMargin();
        const float stepX = shape->getRotatedWidth() + shape->getHSpace();
        const float stepY = shape->getRotatedHeight() + shape->getVSpace();
        for (qint64 row = 0; row < rows; ++row) {
            for (qint64 column = 0; column < columns; ++column) {
                if (row == 0 && column == 0)
                    continue;
                auto copy = shape->copyWithZone();
                copy->setLeftMargin(left + float(column) * stepX);
                copy->setTopMargin(top + float(row) * stepY);
                copy->setParent(this);
                m_designElements.append(copy);
            }
        }
    }
}

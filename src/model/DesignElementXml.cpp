// Reading one label shape from the catalogue XML.
#include "DesignElement.h"

#include "CatalogueXml.h"

#include <QDomElement>

namespace {
// Margins that a disc or hole size given in the catalogue brings with it.
constexpr float kCatalogueMargin = 5;

// All three tags carry the shape's number, which selects the predefined parameters and is also
// kept in m_sid.
bool isNameChild(const QString &name)
{
    return name == QLatin1String("ID") || name == QLatin1String("LabelType") || name == QLatin1String("Type");
}

// Compares whole names, case included.
bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}
} // namespace

// Returns the address of the member a tag fills, or null for other tags. Two tags may share a
// member, as X and LeftMargin do, and then the later child wins. Width, Height and the diameters
// are left out because reading them has further effects.
float *DesignElement::lengthField(const QString &name)
{
    // Lengths stored as they are read.
    static const struct {
        const char *name;
        float DesignElement::*field;
    } fields[] = {
        {"LeftMargin", &DesignElement::m_leftMargin},
        {"X", &DesignElement::m_leftMargin},
        {"TopMargin", &DesignElement::m_topMargin},
        {"Y", &DesignElement::m_topMargin},
        {"CornerRadius", &DesignElement::m_cornerRadius},
        {"RightIndent", &DesignElement::m_rightIndent},
        {"RightHeightIndent", &DesignElement::m_rightHeightIndent},
        {"SkewHeight", &DesignElement::m_skewHeight},
        {"SkewLength", &DesignElement::m_skewLength},
        {"LeftIndent", &DesignElement::m_leftIndent},
        {"LeftHeightIndent", &DesignElement::m_leftHeightIndent},
        {"HSpace", &DesignElement::m_hspace},
        {"VSpace", &DesignElement::m_vspace},
    };
    for (const auto &entry : fields) {
        if (name == QLatin1String(entry.name))
            return &(this->*entry.field);
    }
    return nullptr;
}

// Reads in two passes, so that the element's own values override the predefined ones wherever the
// number stands among the children. An unknown number can make the result false, but the remaining
// children are still read.
bool DesignElement::fromXMLNode(const QDomElement &element, bool defParam, qint64 directToDisc)
{
    if (element.isNull())
        return false;
    bool result = true;
    bool portrait = false;
    const QList<QDomElement> children = CatalogueXml::childElements(element);
    if (defParam) {
        for (const QDomElement &child : children) {
            if (isNameChild(child.tagName())) {
                result = initPredefinedParameters(child.text());
                // Remembers which way the predefined shape stands before the element's own sizes
                // replace it.
                portrait = m_height > m_width;
                break;
            }
        }
    }

    bool sizeSeen = false;
    bool hasFolds = false;
    for (const QDomElement &child : children) {
        const QString name = child.tagName();
        const QString text = child.text();
        if (float *field = lengthField(name)) {
            *field = CatalogueXml::length(child);
        } else if (isNameChild(name)) {
            m_sid = text;
        } else if (name == QLatin1String("Width")) {
            // Written straight to the member: setWidth() would also change the outer diameter and
            // the fold lines.
            m_width = CatalogueXml::length(child);
            sizeSeen = true;
        } else if (name == QLatin1String("Height")) {
            m_height = CatalogueXml::length(child);
            sizeSeen = true;
        } else if (isOneOf(name, {"OuterDiameter", "Diameter"})) {
            const float diameter = CatalogueXml::length(child);
            // The order of the tags matters. After a Width or Height the diameter is only stored;
            // before them it also sets both sides. Diameter 120 followed by Width 80 therefore
            // gives a shape 80 wide and 120 high.
            if (sizeSeen) {
                m_outerDiameter = diameter;
                m_outerMargin = kCatalogueMargin;
            } else {
                setOuterDiameter(diameter);
            }
        } else if (isOneOf(name, {"InnerDiameterSmall", "InnerDiameter", "HoleDiameter", "Hole"})) {
            m_innerDiameter = CatalogueXml::length(child);
            m_innerMargin = kCatalogueMargin;
        } else if (isOneOf(name, {"IsVertical", "IsHorizontal"})) {
            // Both tags only permit turning, while Vertical also turns the shape. A value other
            // than 1 clears nothing, so bits already set remain.
            if (CatalogueXml::leadingInteger(text) == 1)
                m_VerticalAttr |= kMayTurn;
        } else if (name == QLatin1String("Vertical")) {
            if (CatalogueXml::leadingInteger(text) == 1)
                m_VerticalAttr |= kMayTurn | kTurned;
        } else if (name == QLatin1String("Description")) {
            m_description = text;
        } else if (name == QLatin1String("Hidden")) {
            m_isHidden = CatalogueXml::leadingInteger(text);
        } else if (name == QLatin1String("Title")) {
            m_title = text;
        } else if (name == QLatin1String("Category")) {
            m_category = text;
        } else if (name == QLatin1String("Icon")) {
            // An empty tag stores a null string, replacing any icon set before.
            m_icon = text.isEmpty() ? QString() : text;
        } else if (name == QLatin1String("Media")) {
            m_media = text.isEmpty() ? QString() : text;
        } else if (name == QLatin1String("PType")) {
            m_ptype = CatalogueXml::leadingInteger(text);
        } else if (isOneOf(name, {"Columns", "Cols"})) {
            m_columns = CatalogueXml::leadingInteger(text);
        } else if (name == QLatin1String("Rows")) {
            m_rows = CatalogueXml::leadingInteger(text);
        } else if (isOneOf(name, {"FoldLines", "Folds"})) {
            // The element's list replaces earlier fold lines instead of adding to them, so an
            // empty list removes them all.
            m_foldLines.clear();
            for (const QDomElement &lineElement : CatalogueXml::childElements(child)) {
                auto line = FoldLine::init();
                line->fromXMLNode(lineElement);
                m_foldLines.append(line);
            }
            hasFolds = true;
        }
    }

    // Here the margins give the disc's centre and are turned into its top left corner: X = 60 with
    // a diameter of 120 becomes 0. This waits until the loop is done because the diameter may
    // follow the margins.
    if (directToDisc == 1) {
        m_leftMargin -= m_outerDiameter / 2;
        m_topMargin -= m_outerDiameter / 2;
    }
    // A shape standing the other way than its predefined one is stored in the predefined direction
    // and marked as turned. A predefined 100 by 60 given as 60 by 100 ends as 100 by 60, turned.
    if (defParam && portrait != (m_width < m_height)) {
        setVertical(true);
        swapWH();
        // Only fold lines read from this element follow its direction; predefined ones already fit
        // the swapped sides.
        if (hasFolds)
            swapFoldLines();
    }
    // A catalogue's shape keeps to the bounds a document's shape is read
    // within, so that it reads back the same once saved.
    boundLengths();
    return result;
}

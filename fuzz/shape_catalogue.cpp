// Feeds arbitrary bytes to the label-shape, paper-size and label-product
// catalogue readers: every shape read gives its outline, with and without
// bleeds, and comes back whole from its property dictionary; every product
// gives its page frame and reads back from its dictionary.
#include "CatalogueXml.h"
#include "DesignElement.h"
#include "FuzzInput.h"
#include "LabelElement.h"
#include "MyBezierPath.h"
#include "PageFormat.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>

namespace {
bool finite(const DesignElement &shape)
{
    for (float value : {shape.getLeftMargin(), shape.getTopMargin(), shape.getWidth(), shape.getHeight(),
                        shape.getInnerDiameter(), shape.getOuterDiameter(), shape.getCornerRadius()}) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDomDocument document;
    if (!CatalogueXml::parse(fuzzInput(data, size), document))
        return 0;
    for (const QDomElement &element : CatalogueXml::childElements(document.documentElement())) {
        if (element.tagName() == QLatin1String("PageFormat")) {
            PageFormat format;
            format.fromXMLNode(element);
            (void)format.getSizeByString(3);
            continue;
        }
        if (element.tagName() == QLatin1String("LabelElement")) {
            auto product = LabelElement::init();
            product->fromXMLNode(element);
            (void)product->getPageFrame();
            const auto back = LabelElement::initWithProperties(product->getProperties());
            if (!back || back->count() != product->count())
                __builtin_trap();
            continue;
        }
        auto shape = DesignElement::init();
        shape->fromXMLNode(element, false, 1);
        (void)shape->getBezierPathWithBleeds(0)->bounds();
        (void)shape->getBezierPathWithBleeds(9)->bounds();
        (void)shape->getInnerFrameT();
        for (const auto &line : shape->getFoldLines())
            (void)line->getFoldRect(shape->getWidth(), shape->getHeight(), true);
        const auto back = DesignElement::initWithProperties(shape->getProperties());
        if (!back || (finite(*shape) && !shape->compare(back.get())))
            __builtin_trap();
    }
    return 0;
}

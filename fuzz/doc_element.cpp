#include "FuzzInput.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "LabelItem.h"

// A document from outside, as its package's "docz" entry holds it once
// inflated: read it, walk its lists and write it back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    const DocElement::Ptr content = DocElement::loadDocElementFromData(bytes);
    if (!content)
        return 0;
    content->activateDocElement();
    content->getLabelItemBySelectedDesignItem();
    content->getDesignItemByTypeIndex(QStringLiteral("CDDisc"), 3);
    content->isHasSimpleTextTemplateFrames();
    content->applyTemplateParameters();
    content->resetTemplateParameters();
    content->designItemsOrderChanged();
    const PlistDictionary written = content->getDocumentProperties();
    DocElement::makeDocElementEmpty()->loadProperties(written.value(DocElement::kClassName));
    return 0;
}

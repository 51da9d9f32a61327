#pragma once

class DesignElement;
class PrintedDesignItem;
class ShapeDocument;

// The owner of a label shape: a design item (its own shape) or a label
// product (one of its positions). Owners implement it; a shape keeps a
// plain pointer back to its owner.
class DesignElementOwner {
public:
    virtual ~DesignElementOwner() = default;
    // The design item when the owner is one.
    virtual PrintedDesignItem *ownerDesignItem() { return nullptr; }
    // True for a label product.
    virtual bool isLabelProduct() const { return false; }
    // The document content the owner belongs to: a design item's parent, or
    // the label item's parent for a label product. Null when a link is
    // missing.
    virtual ShapeDocument *ownerDocument() = 0;
};

// What a label shape needs of the document content: the design item a
// label position prints. The document content implements it.
class ShapeDocument {
public:
    virtual ~ShapeDocument() = default;
    virtual PrintedDesignItem *getDesignItemByPrintingMode(DesignElementOwner *labelProduct,
                                                           const DesignElement *shape) = 0;
};

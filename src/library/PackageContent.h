#pragma once

#include "PlistValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class DesignItem;
class DocElement;
class OneTemplate;

// The document content stored in a template or shape package, as the preview
// maker and the maintenance tools read and write it.
class PackageContent {
public:
    PackageContent() = delete;

    // The content dictionary (under "DocElement") of the package's document
    // data; none when there is no data or it holds no such dictionary.
    static std::optional<PlistValue> dictionaryOf(const OneTemplate &package);
    // A fresh window-less content loaded from the dictionary; with names,
    // only the design items of those names and the cover, and in them only
    // the layers 0 and 1.
    static std::shared_ptr<DocElement> load(const PlistValue &dictionary,
                                            const std::optional<QStringList> &names = std::nullopt);
    // The design item that stands for the whole template: the cover, else
    // the selected one, else the first; null without design items.
    static DesignItem *mainDesignItem(const DocElement &content);
    // The package's document data as it is stored: the binary property list
    // of the content's top dictionary, gzip-compressed; null when it could
    // not be made.
    static QByteArray compressedDocumentData(const DocElement &content);
};

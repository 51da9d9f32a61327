#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One package of the media library as the image store and the image
// placement read it: where its document entry is, its kind, data and
// categories and the name of the file its image was made from. The media
// library implements it.
class OneTemplateInterface {
public:
    virtual ~OneTemplateInterface() = default;

    // The path of the package's document entry "doc", else of "docz"; null
    // when it has neither.
    virtual QString getDocPath() const = 0;
    // The package's category and sub-category, none when not set.
    virtual std::optional<QString> sel_category() const = 0;
    virtual std::optional<QString> sel_subCategory() const = 0;
    // The first of its category (sub-category) names, none when it has none.
    virtual std::optional<QString> getFirstCategoryName() const = 0;
    virtual std::optional<QString> getFirstSubCategoryName() const = 0;
    // The file name the package's image was made from; its extension tells
    // the image format.
    virtual QString originalFileName() const = 0;
    // The package's kind: "image", "shape", ...; empty when unknown.
    virtual QString type() const { return QString(); }
    // The package's document data (the "doc" entry, else "docz" inflated);
    // for a "shape" package the frames copy data. Empty when unreadable.
    virtual QByteArray getDocData() const { return QByteArray(); }
    // Whether the package holds a document entry.
    virtual bool isCorrectTemplate() const { return !getDocPath().isEmpty(); }
};

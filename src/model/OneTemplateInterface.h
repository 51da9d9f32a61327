#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One package of the media library as the model reads it: where its
// document entry is and what it holds, its categories and the name of the
// file its image was made from. The media library implements it.
class OneTemplateInterface {
public:
    virtual ~OneTemplateInterface() = default;

    // The path of the package's document entry "doc", else of "docz"; null
    // when it has neither.
    virtual QString getDocPath() const = 0;
    // The package's document data: the "doc" entry, else the "docz" entry
    // inflated; empty when it has neither or they cannot be read.
    virtual QByteArray getDocData() const = 0;
    // The package's category and sub-category, none when not set.
    virtual std::optional<QString> sel_category() const = 0;
    virtual std::optional<QString> sel_subCategory() const = 0;
    // The first of its category (sub-category) names, none when it has none.
    virtual std::optional<QString> getFirstCategoryName() const = 0;
    virtual std::optional<QString> getFirstSubCategoryName() const = 0;
    // The file name the package's image was made from; its extension tells
    // the image format.
    virtual QString originalFileName() const = 0;
};

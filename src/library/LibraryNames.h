#pragma once

#include <QString>

// Names the asset libraries, their choosers, the drums and the document give
// a meaning of their own, and the keys of the resources that list them.
namespace LibraryNames {
// The first entry of every sub-category list a library builds.
inline const QString kAll = QStringLiteral("ALL");
// In any letter case, as a category or sub-category filter: no restriction.
inline const QString kAllFilter = QStringLiteral("all");
// The sub-category and the folder name of the user's own packages.
inline const QString kCustom = QStringLiteral("CUSTOM");
// The prefix of the categories of background images.
inline const QString kBackgroundPrefix = QStringLiteral("Background_");
// Appended by the category sheet to the category names it offers.
inline const QString kLayout = QStringLiteral("Layout");
// The category of the templates the user saves from a document.
inline const QString kMyCoverDesign = QStringLiteral("My Cover Design");

// The category lists: resource "categories" of type "xml".
inline const QString kCategoriesResource = QStringLiteral("categories");
inline const QString kXmlType = QStringLiteral("xml");
inline const QString kTemplateCategories = QStringLiteral("TemplateCategories");
inline const QString kShapeCategories = QStringLiteral("ShapeCategories");
inline const QString kImageCategories = QStringLiteral("ImageCategories");
inline const QString kBundleCategories = QStringLiteral("BundleCategories");
inline const QString kBarcodeTypes = QStringLiteral("BarcodeTypes");
inline const QString kTextTypes = QStringLiteral("TextTypes");

// The format categories: resource "formatcategories", one entry per Step 1
// category with its name under "category".
inline const QString kFormatCategoriesResource = QStringLiteral("formatcategories");
inline const QString kFormatCategories = QStringLiteral("FormatCategories");
inline const QString kCategory = QStringLiteral("category");

// The project formats: resource "formattypes"; the project filter reads the
// type name and the label-shape identifiers of each entry.
inline const QString kFormatTypesResource = QStringLiteral("formattypes");
inline const QString kFormatTypes = QStringLiteral("FormatTypes");
inline const QString kType = QStringLiteral("type");
inline const QString kDesignElements = QStringLiteral("designElements");
} // namespace LibraryNames

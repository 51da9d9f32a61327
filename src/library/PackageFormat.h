#pragma once

#include <QString>

// The entries of an asset package and the keys of its "info.xml".
namespace PackageFormat {
// Entries (compared exactly).
inline const QString kDoc = QStringLiteral("doc");
inline const QString kDocz = QStringLiteral("docz");
inline const QString kPreview = QStringLiteral("preview");
inline const QString kInfo = QStringLiteral("info.xml");
inline const QString kDesignElements = QStringLiteral("DE");

// Keys of "info.xml".
inline const QString kCategories = QStringLiteral("Categories");
inline const QString kSubCategories = QStringLiteral("SubCategories");
inline const QString kDE = QStringLiteral("DE");
inline const QString kTitles = QStringLiteral("Titles");
inline const QString kFileName = QStringLiteral("FileName");
inline const QString kType = QStringLiteral("Type");
// The only language the program writes and reads titles in.
inline const QString kEnglish = QStringLiteral("English");

// Folders that group packages end in this extension.
inline const QString kFolderExtension = QStringLiteral("fld");
// The user's own packages of a kind: <data folder>/Data/<kind>/Custom.fld.
inline const QString kUserFolder = QStringLiteral("Custom.fld");
} // namespace PackageFormat

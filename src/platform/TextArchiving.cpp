/*
 * Turns attributed strings into keyed archives and back by wrapping them in the text coding
 * classes and leaving the byte format to KeyedArchiver and KeyedUnarchiver. The two data
 * operations go through the two object operations, so both levels share one conversion.
 */
#include "TextArchiving.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "TextArchivingColor.h"
#include "TextArchivingColorSpace.h"
#include "TextArchivingFont.h"
#include "TextArchivingParagraphStyle.h"
#include "TextArchivingString.h"

namespace {
// Ties each stored class name to the function that rebuilds it. Mutable and immutable names share
// a decoder, so either reads into the same type.
const KeyedCodingRegistration registrations[] = {
    {QStringLiteral("NSAttributedString"), &TextArchivingString::decode},
    {QStringLiteral("NSMutableAttributedString"), &TextArchivingString::decode},
    {QStringLiteral("NSFont"), &TextArchivingFont::decode},
    {QStringLiteral("NSColor"), &TextArchivingColor::decode},
    {QStringLiteral("NSColorSpace"), &TextArchivingColorSpace::decode},
    {QStringLiteral("NSParagraphStyle"), &TextArchivingParagraphStyle::decode},
    {QStringLiteral("NSMutableParagraphStyle"), &TextArchivingParagraphStyle::decode},
    {QStringLiteral("NSTextTab"), &TextArchivingTab::decode},
};
} // namespace

ArchiveObject TextArchiving::archiveObject(const AttributedString &text)
{
    return ArchiveObject(std::make_shared<TextArchivingString>(text));
}

std::shared_ptr<AttributedString> TextArchiving::attributedString(const ArchiveObject &object)
{
    // The cast gives null for an object of another class, and that null becomes the result.
    const auto coded = object.as<TextArchivingString>();
    return coded ? std::make_shared<AttributedString>(coded->text()) : nullptr;
}

QByteArray TextArchiving::archivedData(const AttributedString &text)
{
    return KeyedArchiver::archivedDataWithRootObject(archiveObject(text));
}

std::shared_ptr<AttributedString> TextArchiving::attributedStringWithData(const QByteArray &data)
{
    return attributedString(KeyedUnarchiver::unarchiveObjectWithData(data));
}

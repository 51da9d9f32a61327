#pragma once

#include "PlistSerialization.h"

// Encodes property lists through libplist, after checking that the value can
// be written faithfully in the chosen format.
class PlistWriter {
public:
    // Empty and a logged reason when the value cannot be written.
    static QByteArray write(const PlistValue &plist, PlistSerialization::Format format);
};

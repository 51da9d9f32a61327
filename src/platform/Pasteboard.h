#pragma once

#include <QImage>
#include <QList>

#include <optional>

// The general pasteboard, on the application's clipboard.
class Pasteboard {
public:
    Pasteboard() = delete;

    // The pictures the clipboard offers, in order (an empty list when it
    // offers none); nothing when there is no clipboard to read. Picture data
    // is decoded within the codecs' pixel limit.
    static std::optional<QList<QImage>> readImages();
};

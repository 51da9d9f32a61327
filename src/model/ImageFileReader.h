#pragma once

#include <QString>

#include <memory>
#include <optional>

class MyImage;

// Reads the pixels behind an image path: a file inside the folders images
// may come from, a library image packed in an image package of the media
// library (its document entry, gzip-compressed or plain), or a music-library
// album-artwork file.
class ImageFileReader {
public:
    ImageFileReader() = delete;

    struct Result {
        std::shared_ptr<MyImage> image;
        // The library categories of a packed image.
        std::optional<QString> category;
        std::optional<QString> subCategory;
    };

    // A result without a valid image when nothing could be read.
    static Result read(const QString &path);
};

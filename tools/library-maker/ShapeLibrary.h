#pragma once

#include <QString>

// The shapes: vector frames ready to paste, in the shape categories.
namespace ShapeLibrary {
// Writes every shape package below the shapes folder; with a sheets folder,
// a contact sheet of them pasted onto a disc. The number written.
int write(const QString &shapesFolder, const QString &sheetsFolder);
} // namespace ShapeLibrary

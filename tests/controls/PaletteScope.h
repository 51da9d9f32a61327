#pragma once

#include "TestSupport.h"

#include <QApplication>
#include <QPalette>

// Sets the application's palette, light or dark, while it lives.
class PaletteScope {
public:
    explicit PaletteScope(bool dark)
        : m_saved(QApplication::palette())
    {
        if (dark)
            QApplication::setPalette(TestSupport::darkPalette());
    }
    ~PaletteScope() { QApplication::setPalette(m_saved); }
    PaletteScope(const PaletteScope &) = delete;
    PaletteScope &operator=(const PaletteScope &) = delete;

private:
    QPalette m_saved;
};

#pragma once

#include "Properties.h"

#include <QSize>
#include <QSizeF>

#include <functional>
#include <optional>

// The zoom state of a document window: the zoom, the zoom mode and the ones
// before the last change, and the screen coefficient that makes zoom 1 show
// a label at its physical size.
class ZoomFactor : public Properties {
public:
    static constexpr float kMinZoom = 0.25f;
    static constexpr float kMaxZoom = 8.0f;
    // Zoom modes.
    static constexpr qint64 kFree = 0;
    static constexpr qint64 kFitHeight = 1;
    static constexpr qint64 kFitWidth = 2;
    static constexpr qint64 kFitLabel = 3;
    static constexpr qint64 kFitSelection = 4;

    // A display's size in pixels and in millimetres.
    struct Display {
        QSize pixels;
        QSizeF millimetres;
    };
    // Gives the main display, or nothing when there is none.
    using DisplayProvider = std::function<std::optional<Display>()>;

    ZoomFactor() { initCoeff(); }

    // The coefficient comes from the main display; tests and headless runs
    // hand in their own. A null provider restores the platform's.
    static void setDisplayProvider(DisplayProvider provider);
    // The mean resolution of the display in dots per inch divided by 72;
    // 1 when the display's sizes give no resolution.
    static float coefficientFor(const Display &display);
    void initCoeff();

    float zoom() const { return m_zoom; }
    qint64 mode() const { return m_mode; }
    float prevZoom() const { return m_prevZoom; }
    qint64 prevMode() const { return m_prevMode; }
    float coeff() const { return m_zoomCoeff; }
    // The canvas scale: the free zoom times the coefficient, a fit zoom as
    // it stands.
    float zoomCoeff() const { return scale(m_zoom, m_mode); }
    float prevZoomCoeff() const { return scale(m_prevZoom, m_prevMode); }

    void setZoom(float zoom);
    void setFitZoom(float zoom);
    void incrZoom(float step);
    void setMode(qint64 mode);
    void setZoomFactor(const ZoomFactor &other) { *this = other; }

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // Values are taken as stored, except that a zoom below kMinZoom is
    // raised to it and one that is not a positive number keeps the default;
    // the coefficient is the current display's.
    static std::shared_ptr<ZoomFactor> initWithProperties(const PlistValue &properties,
                                                          PlistDictionary *filter = nullptr);

private:
    float scale(float zoom, qint64 mode) const { return mode == kFree ? zoom * m_zoomCoeff : zoom; }

    float m_zoom = 1.0f;
    qint64 m_mode = kFree;
    float m_prevZoom = 1.0f;
    qint64 m_prevMode = kFree;
    float m_zoomCoeff = 1.0f;
};

/*
 * Keeps a zoom and its mode together with the previous pair, and works out how many screen pixels
 * make one point. Changes pass through setFitZoom and setMode, each of which saves the old value
 * before limiting the new one. The coefficient is measured from the display when an object is
 * built and is left out of the stored properties, so a document opened on another screen gets that
 * screen's value.
 */
#include "ZoomFactor.h"

#include "AppVersion.h"

#include <QGuiApplication>
#include <QMutex>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
const QString kZoomFactorClass = QStringLiteral("ZoomFactor");

namespace ZoomFactorKey {
const QString version = QStringLiteral("00");
const QString zoom = QStringLiteral("ZO");
const QString mode = QStringLiteral("ZM");
const QString prevZoom = QStringLiteral("PZ");
const QString prevMode = QStringLiteral("PM");
} // namespace ZoomFactorKey

const PropertiesRegistration zoomFactorRegistration(kZoomFactorClass, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(ZoomFactor::initWithProperties(properties, filter));
});

std::optional<ZoomFactor::Display> platformDisplay()
{
    // The primary screen exists only under a GUI application. With a plain core application, or
    // none at all, the coefficient falls back to 1.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return ZoomFactor::Display{screen->size(), screen->physicalSize()};
}

QMutex providerLock;
ZoomFactor::DisplayProvider provider;

float clampZoom(float zoom, float current)
{
    // NaN is caught first because std::clamp would pass it through, all comparisons with it being
    // false. Infinity is simply limited to 8.
    return std::isnan(zoom) ? current : std::clamp(zoom, ZoomFactor::kMinZoom, ZoomFactor::kMaxZoom);
}

// A stored zoom is taken as it stands, but one that would collapse or blow
// up the canvas is not a zoom, and one below the least is raised to it: the
// canvas divides its sizes by the zoom.
void readZoom(const PlistDictionary &dict, const QString &key, float &zoom)
{
    float value = 0;
    // Only the lower limit applies here: 0.1 becomes 0.25, while 20 stays 20. A rejected value
    // leaves the caller's zoom untouched.
    if (PlistRead::number(dict, key, value) && std::isfinite(value) && value > 0)
        zoom = std::max(value, ZoomFactor::kMinZoom);
}
} // namespace

void ZoomFactor::setDisplayProvider(DisplayProvider displayProvider)
{
    QMutexLocker lock(&providerLock);
    provider = std::move(displayProvider);
}

float ZoomFactor::coefficientFor(const Display &display)
{
    // A side without a physical size (a projector, a virtual display) gives
    // no resolution; the other side alone stands for the display.
    double sum = 0;
    int sides = 0;
    const auto addSide = [&](double pixels, double millimetres) {
        if (pixels > 0 && millimetres > 0 && std::isfinite(millimetres)) {
            // For 1920 pixels across 480 mm this gives 1920 / 480 * 25.4 = 101.6 dots per inch. If
            // the other side agrees, the coefficient is 101.6 / 72, about 1.41.
            sum += pixels / millimetres * 25.4;
            ++sides;
        }
    };
    addSide(display.pixels.width(), display.millimetres.width());
    addSide(display.pixels.height(), display.millimetres.height());
    const double coefficient = sides ? sum / sides / 72 : 0;
    return coefficient > 0 && std::isfinite(coefficient) ? float(coefficient) : 1.0f;
}

void ZoomFactor::initCoeff()
{
    DisplayProvider current;
    {
        QMutexLocker lock(&providerLock);
        // The provider is copied under the lock and called after it is released, so a provider
        // that itself calls setDisplayProvider does not deadlock.
        current = provider;
    }
    const std::optional<Display> display = current ? current() : platformDisplay();
    m_zoomCoeff = display ? coefficientFor(*display) : 1.0f;
}

void ZoomFactor::setZoom(float zoom)
{
    // Both calls are needed: together they move the old zoom and the old mode into the previous
    // pair, so prevZoomCoeff combines values that belong together.
    setFitZoom(zoom);
    setMode(kFree);
}

void ZoomFactor::setFitZoom(float zoom)
{
    // Saved even when the zoom does not change, so setting the same value twice loses the earlier
    // one. The mode is left alone.
    m_prevZoom = m_zoom;
    m_zoom = clampZoom(zoom, m_zoom);
}

void ZoomFactor::incrZoom(float step)
{
    setZoom(m_zoom + step);
}

void ZoomFactor::setMode(qint64 mode)
{
    m_prevMode = m_mode;
    // A mode outside 0 to 4 becomes kFree, where the coefficient applies.
    m_mode = mode >= kFree && mode <= kFitSelection ? mode : kFree;
}

PlistDictionary ZoomFactor::getProperties() const
{
    PlistDictionary dict;
    dict.insert(ZoomFactorKey::version, PlistValue::integer(AppVersion::number()));
    dict.insert(ZoomFactorKey::zoom, PlistValue::real(m_zoom));
    dict.insert(ZoomFactorKey::mode, PlistValue::integer(m_mode));
    dict.insert(ZoomFactorKey::prevZoom, PlistValue::real(m_prevZoom));
    dict.insert(ZoomFactorKey::prevMode, PlistValue::integer(m_prevMode));
    return dict;
}

QString ZoomFactor::propertiesClassName() const
{
    return kZoomFactorClass;
}

std::shared_ptr<ZoomFactor> ZoomFactor::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    // The constructor measures the current display, so the coefficient is already set before the
    // stored values are read.
    auto zoom = std::make_shared<ZoomFactor>();
    readZoom(dict, ZoomFactorKey::zoom, zoom->m_zoom);
    PlistRead::number(dict, ZoomFactorKey::mode, zoom->m_mode);
    readZoom(dict, ZoomFactorKey::prevZoom, zoom->m_prevZoom);
    PlistRead::number(dict, ZoomFactorKey::prevMode, zoom->m_prevMode);
    return zoom;
}

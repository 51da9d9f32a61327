/*
 * Decides from the Qt platform name alone where that suffices, and on xcb asks the X server afresh
 * at each call, so a compositor started or stopped meanwhile shows in the next answer.
 */
#include "DesktopCompositor.h"

#include <QGuiApplication>

#if defined(TESSALY_HAVE_XCB)
#include <QByteArray>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

#if defined(TESSALY_HAVE_XCB)
// A compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH).
bool x11CompositorRunning()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S0");
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    // Both requests wait for the server's reply; a failed one gives null, which counts as no
    // compositor.
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool running = owner && owner->owner != XCB_NONE;
    // xcb replies are malloc'ed and belong to the caller; free accepts the null owner of a failed
    // request.
    std::free(owner);
    std::free(atom);
    return running;
}
#endif

} // namespace

bool DesktopCompositor::isRunning()
{
    if (!qGuiApp)
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
#if defined(TESSALY_HAVE_XCB)
    if (platform == QLatin1String("xcb"))
        return x11CompositorRunning();
#endif
    return false;
}

#pragma once

// Whether the desktop blends see-through windows with what lies beneath
// them. Without a compositing manager an X11 window's transparent pixels
// show black, so see-through windows fall back to a shaped, opaque form.
class DesktopCompositor {
public:
    DesktopCompositor() = delete;

    // True on Wayland, and on X11 while a compositing manager runs; false on
    // every other platform (offscreen, framebuffer, VNC).
    static bool isRunning();
};

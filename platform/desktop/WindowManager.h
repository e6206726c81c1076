#pragma once

class QWidget;

// Keeps Qt's idea of where a shown top-level window is the window system's,
// whatever a window manager does with it (taking it into a frame, moving
// the frame, being replaced by another), and maps the window again when a
// window manager that was starting as it was shown left it unmapped. Call
// it once the window exists; it lasts as long as the window.
void FollowWindowManager(QWidget& window);

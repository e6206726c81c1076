#pragma once

// Which of Qt's platforms the clock runs on.

// Whether the clock runs only on an X server: where it talks to X11 itself
// to keep its window above the others and to place it, Qt's Wayland
// platform allows neither, so in a Wayland session it runs through the
// session's X server (XWayland).
bool RunsOnXServer();

// Has Qt open the X server of a Wayland session rather than the session
// itself, where the clock runs only on an X server, the session has one and
// no platform was chosen explicitly. Call it before the application object
// is made.
void ChooseWindowSystem();

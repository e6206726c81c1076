#pragma once

#include <chrono>

class QWidget;

// Where a top-level window shows among the desktop's workspaces and its
// lists of windows, as its window manager is asked to keep it. On X11
// through the window manager hints of the EWMH: set on the window before it
// is first mapped, asked of the window manager once it manages the window.
// Elsewhere nothing is done. A window that does not exist yet is left alone:
// call these once it does (from its first show on).

// On every workspace, or on one: the current one.
void ShowOnAllWorkspaces(QWidget& window, bool all);

// In the task bar, the pager and the window switcher, or left out of them.
void ShowInTaskLists(QWidget& window, bool shown);

// Takes back the window's request for attention (AskForAttention) at once.
void TakeBackAttention(QWidget& window);

// Hides the window and waits, up to `wait`, until its window manager has let
// it go: windows withdrawn one at a time, rather than all at once as a
// program ends, leave a window manager that slips there (openbox 3.6) alone.
void Withdraw(QWidget& window, std::chrono::milliseconds wait);

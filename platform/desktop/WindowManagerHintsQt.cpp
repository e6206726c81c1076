#include "platform/desktop/WindowManagerHints.h"

// Qt has no word for workspaces or task lists: the window shows where the
// window system puts it.
void ShowOnAllWorkspaces(QWidget&, bool)
{
}

void ShowInTaskLists(QWidget&, bool)
{
}

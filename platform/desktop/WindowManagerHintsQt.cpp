#include "platform/desktop/WindowManagerHints.h"

#include <QWidget>

// Qt has no word for workspaces or task lists: the window shows where the
// window system puts it.
void ShowOnAllWorkspaces(QWidget&, bool)
{
}

void ShowInTaskLists(QWidget&, bool)
{
}

// Qt's call for attention ends by itself when the window is activated.
void TakeBackAttention(QWidget&)
{
}

void Withdraw(QWidget& window, std::chrono::milliseconds)
{
    window.hide();
}

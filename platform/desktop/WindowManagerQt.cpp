#include "platform/desktop/WindowManager.h"

// Qt follows what the window system tells it of the window.
void FollowWindowManager(QWidget&)
{
}

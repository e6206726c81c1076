#include "platform/desktop/WindowSystem.h"

// Qt's own choice of platform: the session's window system itself.
bool RunsOnXServer()
{
    return false;
}

void ChooseWindowSystem()
{
}

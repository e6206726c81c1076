/*
 * Steers Qt to its xcb platform through the environment, leaving a platform already named in
 * QT_QPA_PLATFORM alone.
 */
#include "platform/desktop/WindowSystem.h"

#include <QByteArray>
#include <QtGlobal>

bool RunsOnXServer()
{
    return true;
}

void ChooseWindowSystem()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

#include "platform/desktop/DisplayLost.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

QtMessageHandler PreviousHandler = nullptr;
QByteArray DisplayLostMessage;
std::function<void()> LastStep;

void EndOnBrokenConnection(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt's only word of it: the warning it gives right before its exit.
    if (text.startsWith(QLatin1String("The X11 connection broke"))) {
        if (LastStep)
            LastStep();
        std::fputs(DisplayLostMessage.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (PreviousHandler)
        PreviousHandler(type, context, text);
}

} // namespace

void EndWhenDisplayLost(const QString& message, std::function<void()> last)
{
    DisplayLostMessage = message.toLocal8Bit() + '\n';
    LastStep = std::move(last);
    PreviousHandler = qInstallMessageHandler(EndOnBrokenConnection);
}

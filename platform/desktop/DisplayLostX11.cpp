#include "platform/desktop/DisplayLost.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler PreviousHandler = nullptr;
QByteArray DisplayLostMessage;

void EndOnBrokenConnection(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt's only word of it: the warning it gives right before its exit.
    if (text.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fputs(DisplayLostMessage.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (PreviousHandler)
        PreviousHandler(type, context, text);
}

} // namespace

void EndWhenDisplayLost(const QString& message)
{
    DisplayLostMessage = message.toLocal8Bit() + '\n';
    PreviousHandler = qInstallMessageHandler(EndOnBrokenConnection);
}

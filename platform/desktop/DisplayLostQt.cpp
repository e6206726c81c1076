#include "platform/desktop/DisplayLost.h"

#include <QtGlobal>
#include <utility>

namespace {

QtMessageHandler PreviousHandler = nullptr;
std::function<void()> LastStep;

void RunLastOnBrokenConnection(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt's platforms warn "The ... connection broke" right before they end
    // the program; what is still waiting to be saved goes to the disk first.
    if (LastStep && text.contains(QLatin1String("connection broke"))) {
        auto last = std::exchange(LastStep, nullptr);
        last();
    }
    if (PreviousHandler)
        PreviousHandler(type, context, text);
}

} // namespace

// Qt ends the program itself, in its own words.
void EndWhenDisplayLost(const QString&, std::function<void()> last)
{
    LastStep = std::move(last);
    PreviousHandler = qInstallMessageHandler(RunLastOnBrokenConnection);
}

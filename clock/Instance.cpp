/*
 * Settles whether a start of the program becomes the clock or passes its request to the one
 * running, and carries out such requests. HandOver gives an exit code when this start is to end, 0
 * only if the request was taken, and nothing when it owns the lock. CarryOut turns the request's
 * text into actions on the global windows.
 */
#include "clock/Instance.h"

#include "clock/FMain.h"
#include "clock/FurtherClocks.h"
#include "clock/Settings.h"
#include "options/FOptions.h"
#include "platform/core/Registry.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/Autostart.h"
#include "platform/desktop/Forms.h"
#include "platform/desktop/SingleInstance.h"

#include "ProductInfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimeZone>
#include <QTimer>
#include <cstdio>

QString ClockLockFileName()
{
    return TSettingsStore::Registry(Setting::Key, Setting::Section).LockFileName();
}

// Needs the application object, without which Qt cannot tell the program's path.
TAutostart ClockAutostart()
{
    return TAutostart(QStringLiteral(MIRELLE_APP_ID), QStringLiteral("Mirelle"),
        QStringLiteral("A clock whose digits float above the other windows, with alarms"),
        QCoreApplication::applicationFilePath());
}

namespace {

// A line on standard error, in the user's language.
void Say(const QString& line)
{
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

} // namespace

std::optional<int> HandOver(TSingleInstance& instance, const QString& request)
{
    switch (instance.Start(request, AnswerWait)) {
    case TSingleInstance::HandedOver:
        return 0;
    case TSingleInstance::NoAnswer:
        Say(QCoreApplication::translate("Instance", "dovrin: the running clock did not answer within %1 seconds\n")
                .arg(AnswerWait.count()));
        return 1;
    case TSingleInstance::Unreachable:
        // Both names go into one arg call, which fills the markers in a single pass: a "%2" within
        // the lock's path stays as it is.
        Say(QCoreApplication::translate("Instance",
            "dovrin: a clock holds the lock %1, but nothing answers at %2; it may run in another session or "
            "with another XDG_RUNTIME_DIR\n")
                .arg(instance.LockFileName(), instance.ServerName()));
        return 1;
    case TSingleInstance::NoLock:
        // Run without it, a second clock could overwrite what this one saves.
        Say(QCoreApplication::translate("Instance",
            "dovrin: cannot make the lock %1 (is the disk full or read-only?); the clock does not start "
            "without it\n")
                .arg(instance.LockFileName()));
        return 1;
    case TSingleInstance::Owner:
        break;
    }
    return std::nullopt;
}

void CarryOut(const QString& request)
{
    if (!DovrinForm || !OptionsDlg)
        return;
    // Handled before the look for an open dialog, which would end the request early. An id that
    // gives no valid zone adds nothing.
    if (request.startsWith(Request::AddClock)) {
        const QTimeZone zone(request.sliced(Request::AddClock.size()).toUtf8());
        if (zone.isValid() && FurtherClocks)
            BringForward(FurtherClocks->Add(zone));
        return;
    }
    // The clock comes first and an open dialog after it, so that the dialog ends up in front.
    BringForward(*DovrinForm);
    if (QWidget* open = QApplication::activeModalWidget()) {
        BringForward(*open);
        // Over the options dialog itself a new alarm is opened, as its
        // Insert key does.
        if (open == OptionsDlg && request == Request::NewAlarm)
            OptionsDlg->sbNewClick();
        return;
    }
    // Queued before ShowModal, so the editor opens from the event loop once the options dialog is
    // up. With OptionsDlg as its context the call is dropped if the dialog is destroyed first.
    if (request == Request::NewAlarm)
        QTimer::singleShot(0, OptionsDlg, [] { Guard([] { OptionsDlg->sbNewClick(); }); });
    if (request == Request::Options || request == Request::NewAlarm)
        ShowModal(*OptionsDlg);
}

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

TAutostart ClockAutostart()
{
    return TAutostart(QStringLiteral(MIRELLE_APP_ID), QStringLiteral("Mirelle"),
        QStringLiteral("A clock whose digits float above the other windows, with alarms"),
        QCoreApplication::applicationFilePath());
}

std::optional<int> HandOver(TSingleInstance& instance, const QString& request)
{
    switch (instance.Start(request, AnswerWait)) {
    case TSingleInstance::HandedOver:
        return 0;
    case TSingleInstance::NoAnswer:
        std::fputs(QCoreApplication::translate("Instance", "dovrin: the running clock did not answer within %1 seconds\n")
                       .arg(AnswerWait.count())
                       .toLocal8Bit()
                       .constData(),
            stderr);
        return 1;
    case TSingleInstance::Owner:
    case TSingleInstance::NoLock:
        break;
    }
    return std::nullopt;
}

void CarryOut(const QString& request)
{
    if (!DovrinForm || !OptionsDlg)
        return;
    if (request.startsWith(Request::AddClock)) {
        const QTimeZone zone(request.sliced(Request::AddClock.size()).toUtf8());
        if (zone.isValid() && FurtherClocks)
            BringForward(FurtherClocks->Add(zone));
        return;
    }
    BringForward(*DovrinForm);
    if (QWidget* open = QApplication::activeModalWidget()) {
        BringForward(*open);
        // Over the options dialog itself a new alarm is opened, as its
        // Insert key does.
        if (open == OptionsDlg && request == Request::NewAlarm)
            OptionsDlg->sbNewClick();
        return;
    }
    if (request == Request::NewAlarm)
        QTimer::singleShot(0, OptionsDlg, [] { Guard([] { OptionsDlg->sbNewClick(); }); });
    if (request == Request::Options || request == Request::NewAlarm)
        ShowModal(*OptionsDlg);
}

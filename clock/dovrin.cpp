#include "about/FAbout.h"
#include "clock/CommandLine.h"
#include "clock/FMain.h"
#include "clock/FurtherClocks.h"
#include "clock/Instance.h"
#include "options/FOptions.h"
#include "platform/core/Translations.h"
#include "platform/desktop/Accessibility.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/DisplayLost.h"
#include "platform/desktop/Signals.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/WindowSystem.h"

#include "ProductInfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QSessionManager>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

// The texts in the user's language: the catalogues beside the program in a
// build, or where it is installed.
void InstallProgramTranslations()
{
    const QDir program(QCoreApplication::applicationDirPath());
    InstallTranslations(QStringLiteral("mirelle"), MessageLanguages(),
        {program.filePath(QStringLiteral("translations")),
            program.filePath(QStringLiteral(MIRELLE_TRANSLATIONS_FROM_PROGRAM))});
}

}

int main(int argc, char** argv)
{
    // Help, the version and a wrong option need no display: they are
    // answered before the window system is opened. So is a start while a
    // clock runs on the same settings: it hands its request over and ends.
    // The clock holds the lock until its last save is written.
    std::unique_ptr<TSingleInstance> instance;
    QString request;
    {
        const QCoreApplication core(argc, argv);
        InstallProgramTranslations();
        const TCommandLine line = ReadCommandLine(QCoreApplication::arguments());
        if (line.ExitCode)
            return *line.ExitCode;
        request = line.Request;
        instance = std::make_unique<TSingleInstance>(ClockLockFileName());
        if (const std::optional<int> code = HandOver(*instance, request))
            return *code;
    }

    ChooseWindowSystem();

    // The window class and the desktop file name are the application id, so
    // task bars and docks match the clock to its menu entry and icon.
    QApplication::setApplicationName(QStringLiteral(MIRELLE_APP_ID));
    QApplication::setDesktopFileName(QStringLiteral(MIRELLE_APP_ID));
    QApplication app(argc, argv);
    InstallProgramTranslations();
    // Nothing is shown automatically: the clock window is shown once, below.
    QApplication::setQuitOnLastWindowClosed(false);
    Application().Title = QStringLiteral("Mirelle");
    // Screen readers name the program by its title, not by its id.
    SetAccessibleApplicationName(Application().Title);
    // Every window of the program carries its icon.
    QApplication::setWindowIcon(ProgramIcon());

    TAlarmBook alarms;
    DovrinForm = new TDovrinForm(alarms);
    OptionsDlg = new TOptionsDlg(alarms, DovrinForm);
    TFurtherClocks furtherClocks(alarms);
    FurtherClocks = &furtherClocks;

    // Ending the session loses nothing. Asked to end by a signal (a
    // shutdown, the end of the user's session, its terminal closed), the
    // clock closes as its window would: saved first. A close that the save
    // refused still ends the program, with an error status. A signal while
    // a box of the first show runs its own loop, before the program's loop
    // has begun, ends the program too, without that loop.
    std::optional<int> ended;
    OnTerminationSignal(DovrinForm, [&ended] {
        ended = DovrinForm->close() ? 0 : 1;
        QCoreApplication::exit(*ended);
    });
    // The session manager's call to save before a logout: saved, and the
    // logout goes on.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, DovrinForm,
        [](QSessionManager&) {
            Guard([] { DovrinForm->SaveSettings(); });
            FurtherClocks->SaveAll();
        });
    // When the display goes away, a change still waiting for its save (a
    // notice answered, a drag, OK in the options a moment before) is saved
    // on the way out, in every clock.
    EndWhenDisplayLost(QCoreApplication::translate("dovrin", "dovrin: the connection to the display was lost"), [] {
        try {
            DovrinForm->SavePending();
        } catch (...) {
            // No box without a display: the file stays as it was.
        }
        FurtherClocks->SavePending();
    });

    DovrinForm->show();
    // Beside the main clock, which new ones keep clear of.
    furtherClocks.Restore();
    instance->OnRequest = [](const QString& asked) { Guard([&] { CarryOut(asked); }); };
    instance->Listen();
    if (request != Request::Show)
        QTimer::singleShot(0, instance.get(), [&] { instance->OnRequest(request); });
    const int code = ended ? *ended : app.exec();

    FurtherClocks = nullptr;
    delete DovrinForm;
    DovrinForm = nullptr;
    OptionsDlg = nullptr;
    // Notices still open were asked to release themselves; the loop has
    // ended, so do it here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    instance.reset();
    return code;
}

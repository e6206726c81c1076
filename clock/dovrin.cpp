#include "about/FAbout.h"
#include "clock/FMain.h"
#include "options/FOptions.h"
#include "platform/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // A Wayland client can neither place itself nor stay on top: run through
    // XWayland when it is there, unless a platform was chosen explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    // Nothing is shown automatically: the clock window is shown once, below.
    QApplication::setQuitOnLastWindowClosed(false);
    Application().Title = QStringLiteral("Mirelle");
    // Every window of the program carries its icon.
    QApplication::setWindowIcon(ProgramIcon());

    DovrinForm = new TDovrinForm;
    OptionsDlg = new TOptionsDlg(DovrinForm);
    DovrinForm->show();
    const int code = app.exec();

    delete DovrinForm;
    DovrinForm = nullptr;
    OptionsDlg = nullptr;
    // Notices still open were asked to release themselves; the loop has
    // ended, so do it here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

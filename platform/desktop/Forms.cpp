/*
 * Runs dialogs modally, raises windows and asks for the user's attention through an event filter
 * that is a child of the window and so ends with it.
 */
#include "platform/desktop/Forms.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace {

// Asking before the window manager has taken the window in is lost: the
// window is asked for once the window system shows it.
class TAttention : public QObject {
public:
    explicit TAttention(QWidget& window) : QObject(&window), FWindow(window)
    {
        setObjectName(QStringLiteral("TAttention"));
        window.installEventFilter(this);
        // Expose events go to the native window's handle, not to the widget, so both are watched.
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool ask = event->type() == QEvent::WindowDeactivate
            || (event->type() == QEvent::Expose && FWindow.windowHandle()->isExposed());
        if (ask && FWindow.isVisible())
            QApplication::alert(&FWindow);
        // The events are only observed and go on to their receiver.
        return false;
    }

private:
    QWidget& FWindow;
};

} // namespace

void AskForAttention(QWidget& window)
{
    static const QString name = QStringLiteral("TAttention");
    // A repeated request finds the filter by its object name and adds no second one.
    if (!window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        new TAttention(window);
}

int ShowModal(QDialog& dialog)
{
    dialog.setResult(mrNone);
    // With a parent only the windows above the dialog are blocked, without one the whole
    // application.
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec();
}

void BringForward(QWidget& window)
{
    window.raise();
    window.activateWindow();
}

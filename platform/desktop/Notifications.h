#pragma once

#include <QObject>
#include <QString>
#include <vector>

// One notification in the desktop's list, through the desktop's notification
// service (org.freedesktop.Notifications on the session bus), under the
// program's name and icon. Where no service answers nothing shows and
// nothing is said: the program's own windows tell the user all the same.
// Nothing waits for the service: the clock goes on ticking while it answers.
class TDesktopNotification : public QObject {
    Q_OBJECT

public:
    // An action offered on the notification: what it is called there, and
    // the key it is reported by.
    struct TAction {
        QString Key;
        QString Label;
    };

    explicit TDesktopNotification(QObject* parent = nullptr);
    // Freed, it leaves the desktop's list too, even if it is still on its way.
    ~TDesktopNotification() override;

    // Sends it, once: the summary, the body shown as plain text, and the
    // actions. It stays until it is answered or closed, and makes no sound
    // of its own: the window that goes with it plays one.
    void Show(const QString& summary, const QString& body, const std::vector<TAction>& actions);
    // Takes it off the desktop.
    void Close();

signals:
    // The user chose one of its actions; the service closes it by itself.
    void ActionInvoked(const QString& key);

private slots:
    void OnActionInvoked(uint id, const QString& key);
    void OnClosed(uint id, uint reason);

private:
    // The service's number for it once the service has taken it; 0 before,
    // and once it has left the desktop.
    uint FId = 0;
    bool FClosed = false;
};

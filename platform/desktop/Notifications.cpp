#include "platform/desktop/Notifications.h"

#include "platform/desktop/Application.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage Method(const QString& name)
{
    return QDBusMessage::createMethodCall(Service, Path, Service, name);
}

void CloseNotification(uint id)
{
    QDBusMessage close = Method(QStringLiteral("CloseNotification"));
    close << id;
    QDBusConnection::sessionBus().send(close);
}

// Calls the service and hands its answer on; an error (no service on the
// bus, one that refuses) ends there. The watcher belongs to the application,
// so an answer that comes after the notification was freed still arrives.
template <class Answer>
void Ask(const QDBusMessage& call, Answer answer)
{
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [answer = std::move(answer)](QDBusPendingCallWatcher* answered) {
            answered->deleteLater();
            if (!answered->isError())
                answer(answered->reply());
        });
}

} // namespace

TDesktopNotification::TDesktopNotification(QObject* parent)
    : QObject(parent)
{
}

TDesktopNotification::~TDesktopNotification()
{
    Close();
}

void TDesktopNotification::Show(const QString& summary, const QString& body, const std::vector<TAction>& actions)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(Service, Path, Service, QStringLiteral("ActionInvoked"), this, SLOT(OnActionInvoked(uint, QString)));
    bus.connect(Service, Path, Service, QStringLiteral("NotificationClosed"), this, SLOT(OnClosed(uint, uint)));
    QStringList offered;
    for (const TAction& action : actions)
        offered << action.Key << action.Label;
    // The icon theme names a program's icon as its desktop file.
    const QString program = QGuiApplication::desktopFileName();
    const QVariantMap hints{
        {QStringLiteral("suppress-sound"), true},
        {QStringLiteral("desktop-entry"), program},
    };
    // A service that reads markup in the body is given the text escaped, so
    // it shows as written.
    Ask(Method(QStringLiteral("GetCapabilities")),
        [self = QPointer(this), summary, body, offered, program, hints](const QDBusMessage& capabilities) {
            if (!self || self->FClosed)
                return;
            const bool markup = capabilities.arguments().value(0).toStringList().contains(QStringLiteral("body-markup"));
            QDBusMessage notify = Method(QStringLiteral("Notify"));
            notify << Application().Title << uint(0) << program << summary << (markup ? body.toHtmlEscaped() : body)
                   << offered << hints << int(0); // never expires
            Ask(notify, [self](const QDBusMessage& shown) {
                const uint id = shown.arguments().value(0).toUInt();
                if (self && !self->FClosed)
                    self->FId = id;
                else if (id)
                    CloseNotification(id);
            });
        });
}

void TDesktopNotification::Close()
{
    FClosed = true;
    if (FId)
        CloseNotification(FId);
    FId = 0;
}

void TDesktopNotification::OnActionInvoked(uint id, const QString& key)
{
    if (id && id == FId)
        emit ActionInvoked(key);
}

void TDesktopNotification::OnClosed(uint id, uint)
{
    if (id && id == FId)
        FId = 0;
}

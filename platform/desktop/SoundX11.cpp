#include "platform/desktop/Sound.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QThread>
#include <canberra.h>
#include <type_traits>

namespace {

// The sound library and what it brings with it are loaded with the first
// play: a program that never plays a sound maps none of their pages.
struct TCanberra {
    decltype(&ca_context_create) ContextCreate = nullptr;
    decltype(&ca_context_destroy) ContextDestroy = nullptr;
    decltype(&ca_context_change_props) ContextChangeProps = nullptr;
    decltype(&ca_context_open) ContextOpen = nullptr;
    decltype(&ca_context_cancel) ContextCancel = nullptr;
    decltype(&ca_context_play_full) ContextPlayFull = nullptr;
    decltype(&ca_proplist_create) ProplistCreate = nullptr;
    decltype(&ca_proplist_sets) ProplistSets = nullptr;
    decltype(&ca_proplist_destroy) ProplistDestroy = nullptr;

    // Empty where it loaded, else why not.
    QString Load()
    {
        QLibrary library(QStringLiteral("canberra"), 0);
        const auto resolve = [&library](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            return function != nullptr;
        };
        if (resolve(ContextCreate, "ca_context_create") && resolve(ContextDestroy, "ca_context_destroy")
            && resolve(ContextChangeProps, "ca_context_change_props") && resolve(ContextOpen, "ca_context_open")
            && resolve(ContextCancel, "ca_context_cancel") && resolve(ContextPlayFull, "ca_context_play_full")
            && resolve(ProplistCreate, "ca_proplist_create") && resolve(ProplistSets, "ca_proplist_sets")
            && resolve(ProplistDestroy, "ca_proplist_destroy"))
            return QString();
        ContextCreate = nullptr;
        // Said in the user's language: the loader's own reason is English.
        return QCoreApplication::translate("Sound", "the sound library libcanberra cannot be loaded");
    }
    bool Loaded() const { return ContextCreate != nullptr; }
};

// Why the sound library failed, in the user's language: the library's own
// texts are English.
QString Reason(int result)
{
    switch (result) {
    case CA_ERROR_NOTSUPPORTED:
        return QCoreApplication::translate("Sound", "the sound system does not support this");
    case CA_ERROR_OOM:
        return QCoreApplication::translate("Sound", "out of memory");
    case CA_ERROR_NODRIVER:
    case CA_ERROR_NOTAVAILABLE:
        return QCoreApplication::translate("Sound", "no sound server or device is available");
    case CA_ERROR_CORRUPT:
        return QCoreApplication::translate("Sound", "the sound file is damaged");
    case CA_ERROR_TOOBIG:
        return QCoreApplication::translate("Sound", "the sound is too large");
    case CA_ERROR_NOTFOUND:
        return QCoreApplication::translate("Sound", "the sound was not found");
    case CA_ERROR_CANCELED:
        return QCoreApplication::translate("Sound", "the sound was cancelled");
    case CA_ERROR_ACCESS:
        return QCoreApplication::translate("Sound", "access to the sound device was refused");
    case CA_ERROR_IO:
        return QCoreApplication::translate("Sound", "the sound could not be read");
    case CA_ERROR_DISABLED:
        return QCoreApplication::translate("Sound", "sounds are turned off on this desktop");
    case CA_ERROR_DISCONNECTED:
        return QCoreApplication::translate("Sound", "the connection to the sound server was lost");
    default:
        return QCoreApplication::translate("Sound", "the sound library failed (error %1)").arg(result);
    }
}

} // namespace

// The player's side on its own thread: it alone calls the sound library,
// so a server that is slow to answer holds up nothing but this thread.
class TSoundWorker : public QObject {
    Q_OBJECT

public:
    explicit TSoundWorker(const QString& application) : FApplication(application.toUtf8()) {}

    ~TSoundWorker() override
    {
        if (FContext)
            FCa.ContextDestroy(FContext);
    }

    void Play(quint32 play, const QStringList& events)
    {
        if (!Open()) {
            emit Ended(play, CA_ERROR_NOTAVAILABLE, FReason);
            return;
        }
        // A new play replaces the one before.
        FCa.ContextCancel(FContext, FCurrent);
        FCurrent = play;
        int result = CA_ERROR_NOTFOUND;
        for (const QString& event : events) {
            ca_proplist* properties = nullptr;
            FCa.ProplistCreate(&properties);
            FCa.ProplistSets(properties, CA_PROP_EVENT_ID, event.toUtf8().constData());
            result = FCa.ContextPlayFull(FContext, play, properties, &TSoundWorker::PlayEnded, this);
            FCa.ProplistDestroy(properties);
            // The theme not having this one is the only reason to try the next.
            if (result != CA_ERROR_NOTFOUND)
                break;
        }
        if (result == CA_ERROR_NOTFOUND)
            emit Ended(play, result, QCoreApplication::translate("Sound", "the sound theme has none of %1").arg(events.join(", ")));
        else if (result != CA_SUCCESS)
            emit Ended(play, result, Reason(result));
    }

    void Stop(quint32 play)
    {
        if (FContext)
            FCa.ContextCancel(FContext, play);
    }

signals:
    // From any thread: how play number `play` ended.
    void Ended(quint32 play, int result, const QString& reason);

private:
    QByteArray FApplication;
    TCanberra FCa;
    ca_context* FContext = nullptr;
    quint32 FCurrent = 0;
    QString FReason;

    // Connects to the sound server on the first play, and again after a
    // failed attempt.
    bool Open()
    {
        if (FContext)
            return true;
        if (!FCa.Loaded()) {
            FReason = FCa.Load();
            if (!FCa.Loaded())
                return false;
        }
        ca_context* context = nullptr;
        int result = FCa.ContextCreate(&context);
        if (result == CA_SUCCESS)
            result = FCa.ContextChangeProps(context, CA_PROP_APPLICATION_NAME, FApplication.constData(), nullptr);
        if (result == CA_SUCCESS)
            result = FCa.ContextOpen(context);
        if (result != CA_SUCCESS) {
            if (context)
                FCa.ContextDestroy(context);
            FReason = Reason(result);
            return false;
        }
        FContext = context;
        return true;
    }

    static void PlayEnded(ca_context*, uint32_t play, int result, void* data)
    {
        auto* worker = static_cast<TSoundWorker*>(data);
        emit worker->Ended(play, result, Reason(result));
    }
};

TEventSound::TEventSound(QObject* parent)
    : QObject(parent)
    , FThread(new QThread(this))
    , FWorker(new TSoundWorker(QCoreApplication::applicationName()))
{
    FWorker->moveToThread(FThread);
    // Queued always: a report must not reach a player that is going.
    connect(FWorker, &TSoundWorker::Ended, this, &TEventSound::Ended, Qt::QueuedConnection);
}

TEventSound::~TEventSound()
{
    FWorker->disconnect(this);
    Stop();
    FThread->quit();
    FThread->wait();
    delete FWorker;
}

void TEventSound::Play(const QStringList& events)
{
    // A player that never plays costs no thread.
    if (!FThread->isRunning())
        FThread->start();
    const quint32 play = ++FPlay;
    FPlaying = true;
    QMetaObject::invokeMethod(FWorker, [worker = FWorker, play, events] { worker->Play(play, events); });
}

void TEventSound::Stop()
{
    if (!FPlaying)
        return;
    FPlaying = false;
    QMetaObject::invokeMethod(FWorker, [worker = FWorker, play = FPlay] { worker->Stop(play); });
}

void TEventSound::Ended(quint32 play, int result, const QString& reason)
{
    if (play != FPlay || !FPlaying)
        return;
    FPlaying = false;
    if (result == CA_SUCCESS)
        emit Finished();
    else
        emit Failed(reason);
}

#include "SoundX11.moc"

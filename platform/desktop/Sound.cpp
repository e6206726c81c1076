#include "platform/desktop/Sound.h"

#include <QCoreApplication>
#include <QThread>
#include <canberra.h>

// The player's side on its own thread: it alone calls the sound library,
// so a server that is slow to answer holds up nothing but this thread.
class TSoundWorker : public QObject {
    Q_OBJECT

public:
    explicit TSoundWorker(const QString& application) : FApplication(application.toUtf8()) {}

    ~TSoundWorker() override
    {
        if (FContext)
            ca_context_destroy(FContext);
    }

    void Play(quint32 play, const QStringList& events)
    {
        if (!Open()) {
            emit Ended(play, CA_ERROR_NOTAVAILABLE, FReason);
            return;
        }
        // A new play replaces the one before.
        ca_context_cancel(FContext, FCurrent);
        FCurrent = play;
        int result = CA_ERROR_NOTFOUND;
        for (const QString& event : events) {
            ca_proplist* properties = nullptr;
            ca_proplist_create(&properties);
            ca_proplist_sets(properties, CA_PROP_EVENT_ID, event.toUtf8().constData());
            result = ca_context_play_full(FContext, play, properties, &TSoundWorker::PlayEnded, this);
            ca_proplist_destroy(properties);
            // The theme not having this one is the only reason to try the next.
            if (result != CA_ERROR_NOTFOUND)
                break;
        }
        if (result == CA_ERROR_NOTFOUND)
            emit Ended(play, result, QStringLiteral("the sound theme has none of %1").arg(events.join(", ")));
        else if (result != CA_SUCCESS)
            emit Ended(play, result, QString::fromUtf8(ca_strerror(result)));
    }

    void Stop(quint32 play)
    {
        if (FContext)
            ca_context_cancel(FContext, play);
    }

signals:
    // From any thread: how play number `play` ended.
    void Ended(quint32 play, int result, const QString& reason);

private:
    QByteArray FApplication;
    ca_context* FContext = nullptr;
    quint32 FCurrent = 0;
    QString FReason;

    // Connects to the sound server on the first play, and again after a
    // failed attempt.
    bool Open()
    {
        if (FContext)
            return true;
        ca_context* context = nullptr;
        int result = ca_context_create(&context);
        if (result == CA_SUCCESS)
            result = ca_context_change_props(context, CA_PROP_APPLICATION_NAME, FApplication.constData(), nullptr);
        if (result == CA_SUCCESS)
            result = ca_context_open(context);
        if (result != CA_SUCCESS) {
            if (context)
                ca_context_destroy(context);
            FReason = QString::fromUtf8(ca_strerror(result));
            return false;
        }
        FContext = context;
        return true;
    }

    static void PlayEnded(ca_context*, uint32_t play, int result, void* worker)
    {
        emit static_cast<TSoundWorker*>(worker)->Ended(play, result, QString::fromUtf8(ca_strerror(result)));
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

#include "Sound.moc"

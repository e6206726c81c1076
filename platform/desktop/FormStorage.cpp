#include "platform/desktop/FormStorage.h"

#include "platform/core/Conversions.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

namespace {

// The store is open for one restore or save and closed after it, also when
// it fails.
class TOpenStore {
public:
    explicit TOpenStore(std::optional<TSettingsStore>& store) : FStore(store) {}
    ~TOpenStore() { FStore.reset(); }
    TOpenStore(const TOpenStore&) = delete;
    TOpenStore& operator=(const TOpenStore&) = delete;

private:
    std::optional<TSettingsStore>& FStore;
};

QString PositionText(int a, int b, int c, int d)
{
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

} // namespace

TFormStorage::TFormStorage(QWidget* form) : QObject(form), FForm(form)
{
    form->installEventFilter(this);
    // A program that ends without its window having been closed still saves.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        Guard([this] {
            if (!FSaved)
                Save(true);
        });
    });
}

TFormStorage::~TFormStorage() = default;

QString TFormStorage::ScreenSuffix()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
}

int TFormStorage::PixelsPerInch()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
}

TSettingsStore& TFormStorage::Store()
{
    if (!FStore)
        FStore = UseRegistry ? TSettingsStore::Registry(IniFileName, IniSection)
                             : TSettingsStore::IniFile(IniFileName, IniSection);
    return *FStore;
}

std::optional<QByteArray>& TFormStorage::KnownFile()
{
    static QHash<QString, std::optional<QByteArray>> known;
    return known[Store().LockFileName()];
}

QString TFormStorage::ReadString(const QString& name, const QString& def)
{
    const QString value = Store().ReadString(name, def);
    FRead.insert(name);
    return value;
}

int TFormStorage::ReadInteger(const QString& name, int def)
{
    int value = 0;
    const bool number = TryStrToInt(Store().ReadString(name, QString()), value);
    if (number || !Store().Contains(name))
        FRead.insert(name);
    return number ? value : def;
}

void TFormStorage::WriteString(const QString& name, const QString& value)
{
    Store().WriteString(name, value);
}

void TFormStorage::WriteInteger(const QString& name, int value)
{
    Store().WriteInteger(name, value);
}

void TFormStorage::DeleteValue(const QString& name)
{
    Store().DeleteValue(name);
}

QStringList TFormStorage::ValueNames()
{
    return Store().ValueNames();
}

std::optional<QByteArray> TFormStorage::ReadLine(const QString& name)
{
    return Store().ReadLine(name);
}

void TFormStorage::WriteLine(const QString& name, const QByteArray& line)
{
    Store().WriteLine(name, line);
}

void TFormStorage::RestoreFormPlacement()
{
    // A restore that fails part-way still counts: what it read is known, and
    // the save keeps the rest.
    FRestored = true;
    TOpenStore open(FStore);
    KnownFile() = Store().FileContent();
    if (Options & fpPosition)
        RestorePosition();
    if (OnRestorePlacement)
        OnRestorePlacement();
}

void TFormStorage::RestorePosition()
{
    QString text = ReadString(QStringLiteral("NormPos") + ScreenSuffix(), QString());
    if (text.isEmpty())
        text = ReadString(QStringLiteral("NormPos"), QString());
    if (text.isEmpty())
        return;
    // A position from another pixels-per-inch setting would land elsewhere.
    if (ReadInteger(QStringLiteral("PixelsPerInch"), PixelsPerInch()) != PixelsPerInch())
        return;
    // Numbers apart by commas, spaces or both.
    const QStringList numbers = text.replace(u' ', u',').split(u',', Qt::SkipEmptyParts);
    // Left and top only: the size stays the form's own. A number that does
    // not read keeps the current one.
    QPoint at = FForm->pos();
    int value = 0;
    if (TryStrToInt(numbers.value(0), value))
        at.setX(value);
    if (TryStrToInt(numbers.value(1), value))
        at.setY(value);
    FForm->move(at);
}

void TFormStorage::SaveFormPlacement()
{
    Save(false);
}

void TFormStorage::Save(bool visible)
{
    if (!FRestored)
        return;
    TOpenStore open(FStore);
    if (Options & fpPosition) {
        const QString screen = ScreenSuffix();
        const Qt::WindowStates state = FForm->windowState();
        const int showCmd = state.testFlag(Qt::WindowMinimized) ? 2 : state.testFlag(Qt::WindowMaximized) ? 3 : 1;
        // The place the window system has, not the one Qt last heard of;
        // but a window no longer shown may be on its way out of a window
        // manager's frame, which shrinks meanwhile: the save after a close
        // keeps what the close query found.
        QRect normal;
        if (state & (Qt::WindowMinimized | Qt::WindowMaximized))
            normal = FForm->normalGeometry();
        else if (FForm->isVisible())
            normal = *(FShownPlace = WindowFrameGeometry(*FForm).value_or(FForm->frameGeometry()));
        else
            normal = FShownPlace.value_or(FForm->frameGeometry());
        // A window that was never minimised or maximised has no such positions.
        const QString minMax = PositionText(-1, -1, -1, -1);
        const QString norm = PositionText(normal.left(), normal.top(), normal.left() + normal.width(),
                                          normal.top() + normal.height());
        WriteInteger(QStringLiteral("Flags"), 0);
        WriteInteger(QStringLiteral("ShowCmd"), showCmd);
        WriteInteger(QStringLiteral("PixelsPerInch"), PixelsPerInch());
        WriteString(QStringLiteral("MinMaxPos") + screen, minMax);
        WriteString(QStringLiteral("MinMaxPos"), minMax);
        WriteString(QStringLiteral("NormPos") + screen, norm);
        WriteString(QStringLiteral("NormPos"), norm);
        WriteInteger(QStringLiteral("Visible"), visible ? 1 : 0);
    }
    if (OnSavePlacement)
        OnSavePlacement();
    Store().KeepChangedFile(KnownFile());
    Store().Flush();
    KnownFile() = Store().FileContent();
    FSaved = true;
}

void TFormStorage::EraseSection()
{
    FRestored = false;
    TOpenStore open(FStore);
    for (const QString& name : Store().ValueNames())
        Store().DeleteValue(name);
    Store().KeepChangedFile(KnownFile());
    Store().Flush();
    KnownFile() = Store().FileContent();
}

bool TFormStorage::eventFilter(QObject* watched, QEvent* event)
{
    // The form answers the close here and now, so that only an allowed
    // close of a shown form awaits its hide, which saves once more: a
    // refused close leaves nothing behind for a later hide, such as the one
    // of the form's destruction, when its own values are gone.
    if (watched == FForm && event->type() == QEvent::Close) {
        static_cast<QObject*>(FForm)->event(event);
        FClosing = event->isAccepted() && FForm->isVisible();
        return true;
    }
    if (watched == FForm && event->type() == QEvent::Hide && !event->spontaneous() && FClosing) {
        FClosing = false;
        Guard([this] { Save(false); });
    }
    return QObject::eventFilter(watched, event);
}

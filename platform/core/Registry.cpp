#include "platform/core/Registry.h"

#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <cstdio>
#include <utility>

namespace {

void Prepare(QSettings& settings, const QString& section)
{
    // Only this one file: no organisation-wide or system-wide values mixed in.
    settings.setFallbacksEnabled(false);
    // A sync writes a new file and renames it over the old one.
    settings.setAtomicSyncRequired(true);
    settings.beginGroup(section);
}

} // namespace

TSettingsStore::TSettingsStore(std::unique_ptr<QSettings> settings, QString key, bool isFile)
    : FSettings(std::move(settings)), FKey(std::move(key)), FIsFile(isFile)
{
}

TSettingsStore::TSettingsStore(TSettingsStore&&) noexcept = default;
TSettingsStore& TSettingsStore::operator=(TSettingsStore&&) noexcept = default;
TSettingsStore::~TSettingsStore() = default;

TSettingsStore TSettingsStore::Registry(const QString& key, const QString& section)
{
    QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, parts.value(0),
                                                parts.mid(1).join(QLatin1Char('/')));
    Prepare(*settings, section);
#ifdef Q_OS_WIN
    const bool isFile = false;
#else
    const bool isFile = true;
#endif
    return TSettingsStore(std::move(settings), key, isFile);
}

TSettingsStore TSettingsStore::IniFile(const QString& fileName, const QString& section)
{
    auto settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    Prepare(*settings, section);
    return TSettingsStore(std::move(settings), fileName, true);
}

QString TSettingsStore::ReadString(const QString& name, const QString& def) const
{
    if (!FSettings->contains(name))
        return def;
    // Lists, @Variant(...) and @ByteArray(...) read back as other types.
    const QVariant value = FSettings->value(name);
    if (value.typeId() != QMetaType::QString)
        throw ERegistryException(QCoreApplication::translate("Registry", "Invalid data type for '%1'").arg(name));
    return value.toString();
}

int TSettingsStore::ReadInteger(const QString& name, int def) const
{
    int value = 0;
    return TryStrToInt(ReadString(name, QString()), value) ? value : def;
}

void TSettingsStore::WriteString(const QString& name, const QString& value)
{
    FPending.append({name, value});
}

void TSettingsStore::WriteInteger(const QString& name, int value)
{
    WriteString(name, QString::number(value));
}

void TSettingsStore::DeleteValue(const QString& name)
{
    FPending.append({name, std::nullopt});
}

QStringList TSettingsStore::ValueNames() const
{
    return FSettings->childKeys();
}

QStringList TSettingsStore::SectionNames() const
{
    const QString section = FSettings->group();
    FSettings->endGroup();
    const QStringList names = FSettings->childGroups();
    FSettings->beginGroup(section);
    return names;
}

QString TSettingsStore::LockFileName() const
{
    // Not <file>.lock: QSettings takes that one itself while it writes.
    if (FIsFile) {
        const QFileInfo file(FSettings->fileName());
        return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".lock");
    }
    return QDir::tempPath() + QLatin1Char('/') + QString(FKey).replace(QLatin1Char('\\'), QLatin1Char('-'))
        + QStringLiteral(".lock");
}

std::optional<QByteArray> TSettingsStore::FileContent() const
{
    if (!FIsFile)
        return std::nullopt;
    QFile file(FSettings->fileName());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void TSettingsStore::KeepChangedFile(const std::optional<QByteArray>& known) const
{
    const std::optional<QByteArray> now = FileContent();
    if (!now || now == known)
        return;
    const QString fileName = FSettings->fileName();
    const QString backup = fileName + QStringLiteral(".bak");
    QSaveFile file(backup);
    if (!file.open(QIODevice::WriteOnly) || file.write(*now) != now->size() || !file.commit())
        return;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::fputs(QCoreApplication::translate("Registry", "%1: %2 was changed by another program; kept as %3\n")
                   .arg(program, fileName, backup)
                   .toLocal8Bit()
                   .constData(),
        stderr);
    std::fflush(stderr);
}

void TSettingsStore::Flush()
{
    if (FPending.isEmpty())
        return;
    const auto failed = [this] {
        return ERegistryException(
            QCoreApplication::translate("Registry", "Failed to set data for '%1'").arg(FPending.first().first));
    };
    if (FIsFile) {
        const QString fileName = FSettings->fileName();
        if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
            throw ERegistryException(QCoreApplication::translate("Registry", "Failed to create key %1").arg(FKey));
        // Once a file failed to parse, the status keeps saying so and would
        // hide a failed write: make sure the file can be replaced at all.
        if (FSettings->status() == QSettings::FormatError) {
            QSaveFile probe(fileName);
            if (!probe.open(QIODevice::WriteOnly))
                throw failed();
            probe.cancelWriting();
        }
    }
    // QSettings quotes and escapes a string (commas, line breaks, a leading
    // "@") so that it reads back as the same text.
    for (const auto& [name, value] : std::as_const(FPending)) {
        if (value)
            FSettings->setValue(name, *value);
        else
            FSettings->remove(name);
    }
    FSettings->sync();
    if (FSettings->status() == QSettings::AccessError)
        throw failed();
    FPending.clear();
}

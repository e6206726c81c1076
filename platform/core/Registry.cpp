#include "platform/core/Registry.h"

#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

void Prepare(QSettings& settings, const QString& section)
{
    // Only this one file: no organisation-wide or system-wide values mixed in.
    settings.setFallbacksEnabled(false);
    // A sync writes a new file and renames it over the old one.
    settings.setAtomicSyncRequired(true);
    settings.beginGroup(section);
}

// A key or section name as QSettings writes it: a character it does not keep
// as it is becomes %XX or %UXXXX.
QString UnescapedName(const QByteArray& name)
{
    QString result;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == '%') {
            const bool wide = name.mid(i + 1, 1) == "U";
            const qsizetype from = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            bool ok = false;
            const uint code = name.mid(from, digits).toUInt(&ok, 16);
            if (ok && from + digits <= name.size()) {
                result += QChar(static_cast<char16_t>(code));
                i = from + digits - 1;
                continue;
            }
        }
        result += QLatin1Char(name[i]);
    }
    return result;
}

// A value of the file as QSettings reads it: its name, where its text is
// (after the "=", to where QSettings ends it: the end of the line, unless a
// quote is still open or a backslash continues it), whether it is whole on
// its line, and whether a ";" outside quotes cuts it short there.
struct TValueLine {
    QString Name;
    qsizetype Start = 0;
    qsizetype End = 0;
    bool OwnLine = true;
    bool CutShort = false;
};

// Whether the file's syntax ends the value before its line does: a ";"
// outside quotes starts a comment.
bool CutShort(const QByteArray& value)
{
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\')
            ++i;
        else if (value[i] == '"')
            quoted = !quoted;
        else if (value[i] == ';' && !quoted)
            return true;
    }
    return false;
}

// The values of `section`, in file order. A line ends as QSettings ends it:
// at a line feed or a carriage return outside quotes and not after a
// backslash; one that starts with ";" is a comment.
std::vector<TValueLine> ValueLines(const QByteArray& content, const QString& section)
{
    std::vector<TValueLine> values;
    bool inSection = false;
    qsizetype i = 0;
    while (i < content.size()) {
        const qsizetype lineStart = i;
        qsizetype equals = -1;
        bool quoted = false;
        bool continued = false;
        qsizetype at = i;
        while (at < content.size() && (content[at] == ' ' || content[at] == '\t'))
            ++at;
        const bool comment = at < content.size() && content[at] == ';';
        for (; at < content.size(); ++at) {
            const char c = content[at];
            if (c == '\\') {
                continued |= content.mid(at + 1, 1) == "\n" || content.mid(at + 1, 1) == "\r";
                ++at;
            } else if (c == '"' && !comment) {
                quoted = !quoted;
            } else if (!quoted && (c == '\n' || c == '\r')) {
                break;
            } else if (!quoted && c == '=' && equals < 0) {
                equals = at;
            }
        }
        const QByteArray line = content.mid(lineStart, at - lineStart).trimmed();
        if (line.startsWith('[') && !comment) {
            const qsizetype close = line.indexOf(']');
            inSection = close > 0 && UnescapedName(line.mid(1, close - 1)) == section;
        } else if (equals >= 0 && inSection && !comment) {
            TValueLine value;
            value.Name = UnescapedName(content.mid(lineStart, equals - lineStart).trimmed());
            value.Start = equals + 1;
            value.End = at;
            const QByteArray text = content.mid(value.Start, value.End - value.Start);
            value.OwnLine = !quoted && !continued && !text.contains('\n') && !text.contains('\r');
            value.CutShort = CutShort(text);
            if (!value.Name.isEmpty())
                values.push_back(value);
        }
        i = at + 1;
    }
    return values;
}

} // namespace

TSettingsStore::TSettingsStore(std::unique_ptr<QSettings> settings, QString key, const QString& section, bool isFile)
    : FSettings(std::move(settings)), FKey(std::move(key)), FIsFile(isFile)
{
    if (const std::optional<QByteArray> content = FileContent())
        for (const TValueLine& value : ValueLines(*content, section))
            FLines.insert(value.Name, {content->mid(value.Start, value.End - value.Start).trimmed(), value.OwnLine,
                value.CutShort});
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
    return TSettingsStore(std::move(settings), key, section, isFile);
}

TSettingsStore TSettingsStore::IniFile(const QString& fileName, const QString& section)
{
    auto settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    Prepare(*settings, section);
    return TSettingsStore(std::move(settings), fileName, section, true);
}

QString TSettingsStore::ReadString(const QString& name, const QString& def) const
{
    if (!FSettings->contains(name))
        return def;
    // Lists, @Variant(...) and @ByteArray(...) read back as other types;
    // written by hand, they are text all the same.
    const QVariant value = FSettings->value(name);
    const auto line = FLines.constFind(name);
    const bool hasLine = line != FLines.cend();
    if (value.typeId() == QMetaType::QString && !(hasLine && line->CutShort))
        return value.toString();
    if (hasLine)
        return QString::fromUtf8(line->Text);
    throw ERegistryException(QCoreApplication::translate("Registry", "Invalid data type for '%1'").arg(name));
}

bool TSettingsStore::Contains(const QString& name) const
{
    return FSettings->contains(name);
}

std::optional<QByteArray> TSettingsStore::ReadLine(const QString& name) const
{
    // A line that runs on into the next ones would take in whatever
    // follows it where it is written back.
    const auto found = FLines.constFind(name);
    if (found == FLines.cend() || !found->OwnLine)
        return std::nullopt;
    return found->Text;
}

void TSettingsStore::WriteLine(const QString& name, const QByteArray& line)
{
    // QSettings writes the text; the line itself goes in once it has.
    FPending.append({name, QString::fromUtf8(line)});
    if (FIsFile)
        FPendingLines.insert(name, line);
}

int TSettingsStore::ReadInteger(const QString& name, int def) const
{
    int value = 0;
    return TryStrToInt(ReadString(name, QString()), value) ? value : def;
}

void TSettingsStore::WriteString(const QString& name, const QString& value)
{
    FPending.append({name, value});
    FPendingLines.remove(name);
}

void TSettingsStore::WriteInteger(const QString& name, int value)
{
    WriteString(name, QString::number(value));
}

void TSettingsStore::DeleteValue(const QString& name)
{
    FPending.append({name, std::nullopt});
    FPendingLines.remove(name);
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
        if (!MakePrivatePath(QFileInfo(fileName).absolutePath()))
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
    if (!FPendingLines.isEmpty())
        PutBackLines();
    FPending.clear();
}

void TSettingsStore::PutBackLines()
{
    // A second whole replacement: the file in between holds the same texts,
    // only not the lines' own bytes.
    const QString fileName = FSettings->fileName();
    QFile written(fileName);
    if (!written.open(QIODevice::ReadOnly))
        return;
    QByteArray content = written.readAll();
    written.close();
    // From the end, so that the places further up stay where they are.
    const std::vector<TValueLine> values = ValueLines(content, FSettings->group());
    for (auto value = values.rbegin(); value != values.rend(); ++value)
        if (const auto kept = FPendingLines.constFind(value->Name); kept != FPendingLines.cend())
            content.replace(value->Start, value->End - value->Start, *kept);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw ERegistryException(
            QCoreApplication::translate("Registry", "Failed to set data for '%1'").arg(FPendingLines.begin().key()));
    FPendingLines.clear();
}

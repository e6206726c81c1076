#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

// One sub-key of a registry key as a store of named text values, on QSettings.
// On Windows the key lives under HKEY_CURRENT_USER; elsewhere it is the file
// $XDG_CONFIG_HOME/<organisation>/<application>.conf, one section per sub-key.
// Every value is written as text; reading a value of any other type fails.
// Writes are held until Flush, which replaces the whole file at once; a store
// dropped without Flush writes nothing.
class TSettingsStore {
public:
    // key as "Software\<organisation>\<application>"
    static TSettingsStore Registry(const QString& key, const QString& section);
    static TSettingsStore IniFile(const QString& fileName, const QString& section);

    TSettingsStore(TSettingsStore&&) noexcept;
    TSettingsStore& operator=(TSettingsStore&&) noexcept;
    ~TSettingsStore();

    // The default when the value is missing. A value that the file's syntax
    // would make a list (an unquoted comma), bytes or another type
    // ("@ByteArray(...)", "@Variant(...)"), or would cut short (an unquoted
    // ";"), reads as the text its line holds. ERegistryException
    // "Invalid data type for '<name>'" for a registry value that is not text.
    QString ReadString(const QString& name, const QString& def) const;
    // The default also when the text is not a whole number.
    int ReadInteger(const QString& name, int def) const;
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    bool Contains(const QString& name) const;
    // The value's line in the file as it is, after its "=" and without the
    // blanks around it, bytes that are not UTF-8 included; nothing where the
    // file has no such line (or there is no file), or where the value runs
    // on beyond its line.
    std::optional<QByteArray> ReadLine(const QString& name) const;
    // Puts back such a line as it was: the value reads as it did.
    void WriteLine(const QString& name, const QByteArray& line);
    // Held until Flush, as writes are; a missing value is no error.
    void DeleteValue(const QString& name);

    QStringList ValueNames() const;
    // The names of every sub-key of the key, this one's too.
    QStringList SectionNames() const;

    // The file that marks the store as taken by one program: beside the
    // store's file, named as it is with ".lock" for its suffix; for a
    // registry key in the user's temporary folder.
    QString LockFileName() const;
    // The store's file as the disk holds it now; nothing where there is no
    // file (yet, or at all: the registry).
    std::optional<QByteArray> FileContent() const;
    // Before a Flush: when the file is no longer what `known` holds (what
    // this program last read or wrote), another program changed it; it is
    // kept as <file>.bak beside it, and standard error says so in a line.
    void KeepChangedFile(const std::optional<QByteArray>& known) const;

    // Writes what is held to the disk: the old file or the new one, never a
    // torn one. ERegistryException "Failed to create key <key>" when the
    // folder cannot be made, "Failed to set data for '<name>'" (the first
    // value held) when the file cannot be written.
    void Flush();

private:
    TSettingsStore(std::unique_ptr<QSettings> settings, QString key, const QString& section, bool isFile);

    std::unique_ptr<QSettings> FSettings;
    QString FKey;
    bool FIsFile;
    // The section's values as the file held them when the store was opened:
    // the text of each, whether it is whole on its one line, and whether the
    // file's syntax cuts it short at a ";".
    struct TLine {
        QByteArray Text;
        bool OwnLine = true;
        bool CutShort = false;
    };
    QHash<QString, TLine> FLines;
    // In order; a value of nullopt deletes the name.
    QList<QPair<QString, std::optional<QString>>> FPending;
    // Lines that go into the file as they are, once QSettings has written it.
    QHash<QString, QByteArray> FPendingLines;

    void PutBackLines();
};

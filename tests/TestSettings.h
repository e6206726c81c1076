#pragma once

// Settings files for tests: a private folder in place of the user's
// configuration folder, raw access to the file, and a folder that refuses
// writes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <utility>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Bytes that look like nothing, the same every run.
inline QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

inline QByteArray ReadRaw(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteRaw(const QString& fileName, const QByteArray& bytes)
{
    QDir().mkpath(fileName.section(QLatin1Char('/'), 0, -2));
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The user's settings live in a temporary folder while the object lives:
// <folder>/Brask/Dovrin.conf.
class TSettingsFolder {
public:
    TSettingsFolder() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.path()); }
    ~TSettingsFolder()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    TSettingsFolder(const TSettingsFolder&) = delete;
    TSettingsFolder& operator=(const TSettingsFolder&) = delete;

    QString Path() const { return FDir.path(); }
    QString Folder() const { return FDir.path() + QStringLiteral("/Brask"); }
    QString File() const { return Folder() + QStringLiteral("/Dovrin.conf"); }

    // What the disk holds, through a copy under a new name: QSettings keeps
    // the files it has read in memory, so reading the file itself again
    // could show what is held rather than what was written.
    QSettings* Disk()
    {
        const QString copy = FDir.path() + QStringLiteral("/copy-") + QUuid::createUuid().toString(QUuid::Id128);
        QFile::copy(File(), copy);
        FDisk = std::make_unique<QSettings>(copy, QSettings::IniFormat);
        FDisk->beginGroup(QStringLiteral("Options"));
        return FDisk.get();
    }

private:
    QTemporaryDir FDir;
    std::unique_ptr<QSettings> FDisk;
};

// Makes a folder refuse new files while the object lives, also for root: the
// calling thread gives up its right to override file permissions meanwhile.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(QString path) : FPath(std::move(path))
    {
        QFile::setPermissions(FPath, QFile::ReadOwner | QFile::ExeOwner);
        SetOverride(false);
    }
    ~TReadOnlyFolder()
    {
        SetOverride(true);
        QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

private:
    QString FPath;

    static void SetOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) != 0)
            return;
        const unsigned bit = 1u << CAP_DAC_OVERRIDE;
        if (on)
            data[0].effective |= data[0].permitted & bit;
        else
            data[0].effective &= ~bit;
        syscall(SYS_capset, &header, data);
    }
};

// Readable failure messages for the values these tests compare (texts:
// TestFormats.h).
#include "TestFormats.h"

#include <QPoint>
#include <ostream>

inline void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}

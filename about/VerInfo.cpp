/*
 * Loads one file's version block into memory at construction and answers later questions from that
 * buffer. FixedInfo finds the fixed part inside it, FileVersionNumber takes the two 32-bit halves
 * from there, and VersionNumberToString splits them into four numbers.
 */
#include "about/VerInfo.h"

#include <QCoreApplication>

TVersionInfo::TVersionInfo(const QString& path)
    : FPath(path)
{
    ReadVersionData();
}

TVersionInfo::~TVersionInfo() = default;

void TVersionInfo::ReadVersionData()
{
    FLoaded = false;
    FDataSize = FileVersionInfoSize(FPath, &FHandleValue);
    // Size 0 means there is no block to read; FLoaded stays false, so FixedInfo gives null.
    if (FDataSize == 0)
        return;
    FData = std::make_unique<unsigned char[]>(FDataSize);
    FLoaded = FileVersionInfo(FPath, FHandleValue, FDataSize, FData.get());
}

const TFixedFileInfo* TVersionInfo::FixedInfo() const
{
    const void* value = nullptr;
    quint32 length = 0;
    if (!FLoaded || !QueryVersionValue(FData.get(), FDataSize, QStringLiteral("\\"), &value, &length))
        return nullptr;
    // Points into FData, so it must not outlive this object.
    return static_cast<const TFixedFileInfo*>(value);
}

TVersionNumber TVersionInfo::FileVersionNumber() const
{
    const TFixedFileInfo* info = FixedInfo();
    if (!info)
        throw EVersionInfoError(QCoreApplication::translate("VerInfo", "%1 has no version information").arg(FPath));
    return {info->dwFileVersionMS, info->dwFileVersionLS};
}

QString VersionNumberToString(const TVersionNumber& number)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(number.MostSignificant >> 16)
        .arg(number.MostSignificant & 0xFFFF)
        .arg(number.LeastSignificant >> 16)
        .arg(number.LeastSignificant & 0xFFFF);
}

#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/VersionInfo.h"

#include <QString>
#include <QtGlobal>
#include <memory>

MIRELLE_EXCEPTION(EVersionInfoError, Exception);

// A file version as two halves: the high 16 bits of MostSignificant are
// the first number, its low 16 bits the second; LeastSignificant holds the
// third and fourth.
struct TVersionNumber {
    quint32 MostSignificant = 0;
    quint32 LeastSignificant = 0;
};

// Reads the version block of one file at construction.
class TVersionInfo {
public:
    explicit TVersionInfo(const QString& path);
    ~TVersionInfo();
    TVersionInfo(const TVersionInfo&) = delete;
    TVersionInfo& operator=(const TVersionInfo&) = delete;

    bool Loaded() const { return FLoaded; }

    // The fixed file information inside the block, or nothing.
    const TFixedFileInfo* FixedInfo() const;
    // Fails with EVersionInfoError when the file has no fixed file information.
    TVersionNumber FileVersionNumber() const;

private:
    void ReadVersionData();

    QString FPath;
    bool FLoaded = false;
    quint32 FDataSize = 0;
    std::unique_ptr<unsigned char[]> FData;
    quint32 FHandleValue = 0;
};

// "1.2.3.4": the four numbers, each unsigned.
QString VersionNumberToString(const TVersionNumber& number);

// Random files through the version block reader: as an ELF image in memory,
// as a program file read by path, and as a version block on its own. No
// input may crash it, read past a buffer or give a value outside its block.
#include "platform/core/VersionInfo.h"

#include <QTemporaryFile>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Queries a copy of the bytes in a buffer of exactly their size, so a read
// past its end is caught.
void Query(const char* bytes, std::size_t size)
{
    auto copy = std::make_unique<unsigned char[]>(size);
    if (size)
        std::memcpy(copy.get(), bytes, size);
    const void* value = nullptr;
    quint32 length = 0;
    if (!QueryVersionValue(copy.get(), static_cast<quint32>(size), QStringLiteral("\\"), &value, &length))
        return;
    const auto* at = static_cast<const unsigned char*>(value);
    Check(at >= copy.get() && length >= sizeof(TFixedFileInfo) && at + length <= copy.get() + size);
    TFixedFileInfo info;
    std::memcpy(&info, at, sizeof info);
    Check(info.dwSignature == FixedFileInfoSignature);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    const QByteArray block = VersionBlockOfImage(bytes, size);
    Check(static_cast<std::size_t>(block.size()) <= size && block.size() <= 0xFFFF);
    Query(block.constData(), static_cast<std::size_t>(block.size()));
    Query(bytes, size);

    static QTemporaryFile file;
    static const bool opened = file.open();
    Check(opened);
    file.resize(0);
    file.seek(0);
    file.write(bytes, static_cast<qint64>(size));
    file.flush();
    // The three calls as the About box's reader makes them.
    quint32 handle = 0;
    const quint32 blockSize = FileVersionInfoSize(file.fileName(), &handle);
    Check(blockSize == static_cast<quint32>(block.size()));
    if (blockSize == 0)
        return 0;
    auto copy = std::make_unique<unsigned char[]>(blockSize);
    Check(FileVersionInfo(file.fileName(), handle, blockSize, copy.get()));
    Check(std::memcmp(copy.get(), block.constData(), blockSize) == 0);
    Query(reinterpret_cast<const char*>(copy.get()), blockSize);
    return 0;
}

#include "platform/core/VersionInfo.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>
#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>
#endif

// The block is little-endian, as Win32 writes it, and is read in place.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr std::size_t HeaderSize = 6; // length, value length, type
constexpr std::size_t ValueOffset = 40; // header, key "VS_VERSION_INFO" with its terminator, padding

quint16 WordAt(const unsigned char* bytes, std::size_t at)
{
    return static_cast<quint16>(bytes[at] | bytes[at + 1] << 8);
}

// The length the block claims for itself, when it is at least a header and
// fits into the bytes there are; 0 otherwise.
std::size_t BlockLength(const unsigned char* bytes, std::size_t size)
{
    if (size < HeaderSize)
        return 0;
    const std::size_t length = WordAt(bytes, 0);
    return length >= HeaderSize && length <= size ? length : 0;
}

}

bool QueryVersionValue(const void* block, quint32 blockSize, const QString& subBlock, const void** value,
                       quint32* length)
{
    *value = nullptr;
    *length = 0;
    if (!block || subBlock != QLatin1String("\\"))
        return false;
    const auto* bytes = static_cast<const unsigned char*>(block);
    const std::size_t blockLength = BlockLength(bytes, blockSize);
    const std::size_t valueLength = blockLength ? WordAt(bytes, 2) : 0;
    if (valueLength < sizeof(TFixedFileInfo) || ValueOffset + valueLength > blockLength || WordAt(bytes, 4) != 0)
        return false;
    static constexpr char16_t Key[] = u"VS_VERSION_INFO";
    for (std::size_t i = 0; i < std::size(Key); ++i)
        if (WordAt(bytes, HeaderSize + 2 * i) != Key[i])
            return false;
    const unsigned char* fixed = bytes + ValueOffset;
    if (reinterpret_cast<std::uintptr_t>(fixed) % alignof(TFixedFileInfo) != 0)
        return false;
    quint32 signature = 0;
    std::memcpy(&signature, fixed, sizeof signature);
    if (signature != FixedFileInfoSignature)
        return false;
    *value = fixed;
    *length = static_cast<quint32>(valueLength);
    return true;
}

#ifdef Q_OS_WIN

quint32 FileVersionInfoSize(const QString& path, quint32* handle)
{
    DWORD value = 0;
    const DWORD size = GetFileVersionInfoSizeW(reinterpret_cast<const wchar_t*>(path.utf16()), &value);
    *handle = value;
    return size;
}

bool FileVersionInfo(const QString& path, quint32 handle, quint32 size, void* data)
{
    return GetFileVersionInfoW(reinterpret_cast<const wchar_t*>(path.utf16()), handle, size, data) != 0;
}

#else

namespace {

// The version block of an opened ELF file: the section's bytes up to the
// length the block claims, or nothing.
QByteArray SectionBlock(Elf* elf)
{
    std::size_t names = 0;
    if (!elf || elf_kind(elf) != ELF_K_ELF || elf_getshdrstrndx(elf, &names) != 0)
        return {};
    for (Elf_Scn* section = elf_nextscn(elf, nullptr); section; section = elf_nextscn(elf, section)) {
        GElf_Shdr header;
        if (!gelf_getshdr(section, &header))
            continue;
        const char* name = elf_strptr(elf, names, header.sh_name);
        if (!name || std::strcmp(name, VersionSectionName) != 0)
            continue;
        if (header.sh_type != SHT_PROGBITS)
            return {};
        const Elf_Data* data = elf_rawdata(section, nullptr);
        if (!data || !data->d_buf)
            return {};
        const auto* bytes = static_cast<const unsigned char*>(data->d_buf);
        const std::size_t length = BlockLength(bytes, data->d_size);
        return QByteArray(static_cast<const char*>(data->d_buf), static_cast<qsizetype>(length));
    }
    return {};
}

bool ElfReady()
{
    static const bool ready = elf_version(EV_CURRENT) != EV_NONE;
    return ready;
}

QByteArray FileBlock(const QString& path)
{
    if (!ElfReady())
        return {};
    const int file = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    Elf* elf = elf_begin(file, ELF_C_READ, nullptr);
    QByteArray block = SectionBlock(elf);
    elf_end(elf);
    close(file);
    return block;
}

}

quint32 FileVersionInfoSize(const QString& path, quint32* handle)
{
    *handle = 0;
    return static_cast<quint32>(FileBlock(path).size());
}

bool FileVersionInfo(const QString& path, quint32, quint32 size, void* data)
{
    // The file may have changed since its size was asked: a block that no
    // longer fits is no block.
    const QByteArray block = FileBlock(path);
    if (block.isEmpty() || static_cast<quint32>(block.size()) > size)
        return false;
    std::memcpy(data, block.constData(), static_cast<std::size_t>(block.size()));
    std::memset(static_cast<char*>(data) + block.size(), 0, size - static_cast<std::size_t>(block.size()));
    return true;
}

QByteArray VersionBlockOfImage(const char* image, std::size_t size)
{
    if (!ElfReady())
        return {};
    // libelf may convert the image in place: give it a copy of its own.
    QByteArray copy(image, static_cast<qsizetype>(size));
    Elf* elf = elf_memory(copy.data(), static_cast<std::size_t>(copy.size()));
    QByteArray block = SectionBlock(elf);
    elf_end(elf);
    return block;
}

#endif

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>

// The fixed file information of a version block: thirteen little-endian
// double words, laid out as Win32 lays out VS_FIXEDFILEINFO.
struct TFixedFileInfo {
    quint32 dwSignature;
    quint32 dwStrucVersion;
    quint32 dwFileVersionMS;
    quint32 dwFileVersionLS;
    quint32 dwProductVersionMS;
    quint32 dwProductVersionLS;
    quint32 dwFileFlagsMask;
    quint32 dwFileFlags;
    quint32 dwFileOS;
    quint32 dwFileType;
    quint32 dwFileSubtype;
    quint32 dwFileDateMS;
    quint32 dwFileDateLS;
};
static_assert(sizeof(TFixedFileInfo) == 52);

constexpr quint32 FixedFileInfoSignature = 0xFEEF04BD;
constexpr quint32 FixedFileInfoStrucVersion = 0x00010000;
constexpr quint32 FileOsNtWindows32 = 0x00040004;
constexpr quint32 FileTypeApp = 1;

// Where a Linux program file carries its version block.
constexpr char VersionSectionName[] = ".vs_version_info";

// A version block as Win32 lays it out (VS_VERSIONINFO): the root entry
// "VS_VERSION_INFO" (length, value length, type, key, padding to a double
// word) whose value is the fixed file information, with no children.
constexpr std::size_t VersionBlockSize = 92;
using TVersionBlock = std::array<unsigned char, VersionBlockSize>;

constexpr TVersionBlock MakeVersionBlock(const TFixedFileInfo& info)
{
    TVersionBlock block{};
    std::size_t at = 0;
    const auto word = [&](unsigned value) {
        block[at++] = static_cast<unsigned char>(value & 0xFF);
        block[at++] = static_cast<unsigned char>(value >> 8 & 0xFF);
    };
    const auto dword = [&](quint32 value) {
        word(value & 0xFFFF);
        word(value >> 16);
    };
    word(VersionBlockSize);
    word(sizeof(TFixedFileInfo));
    word(0); // binary value
    for (const char c : "VS_VERSION_INFO")
        word(static_cast<unsigned char>(c));
    at = (at + 3) / 4 * 4;
    for (const quint32 value : {info.dwSignature, info.dwStrucVersion, info.dwFileVersionMS, info.dwFileVersionLS,
             info.dwProductVersionMS, info.dwProductVersionLS, info.dwFileFlagsMask, info.dwFileFlags, info.dwFileOS,
             info.dwFileType, info.dwFileSubtype, info.dwFileDateMS, info.dwFileDateLS})
        dword(value);
    return block;
}

// The three Win32 version calls, on the version block of a program file:
// its size (0 when the file has none), a copy of it into the caller's
// buffer, and the query of a value inside a copy. On Windows the first two
// are the system's; on Linux the block is the ELF section VersionSectionName.
// Every length and offset is checked: a damaged block is no version data.
quint32 FileVersionInfoSize(const QString& path, quint32* handle);
bool FileVersionInfo(const QString& path, quint32 handle, quint32 size, void* data);

// Only the root block "\" is answered: the fixed file information, when the
// block holds a whole one with its signature at a double-word boundary.
// Unlike Win32 it takes the block's size, so it never reads past the buffer.
bool QueryVersionValue(const void* block, quint32 blockSize, const QString& subBlock, const void** value,
                       quint32* length);

#ifndef Q_OS_WIN
// The version block in the ELF image of a file held in memory, or nothing.
QByteArray VersionBlockOfImage(const char* image, std::size_t size);
#endif

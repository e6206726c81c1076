/*
 * Checks how version data is packed into a block, found in an ELF file, queried and printed. Most
 * tests build a version block in memory, wrap it in a hand-made ELF file, write that to a
 * temporary folder and read it back through TVersionInfo or the Win32-style functions. Damage is
 * made either in the bytes of the block or in the section header that points to it, so both layers
 * of the reader are exercised. The last test reads a real program instead, whose expected numbers
 * come from build macros.
 */
#include "about/VerInfo.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <elf.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Packs two 16-bit numbers into one word, the first in the upper half: Version(1, 6) is
// 0x00010006. A low number above 65535 would spill into the upper half.
constexpr quint32 Version(unsigned high, unsigned low)
{
    return high << 16 | low;
}

// Only the four version words vary between tests. The other fields stay fixed, so the
// byte-for-byte layout test can spell them out.
TFixedFileInfo FixedInfo(quint32 fileMS, quint32 fileLS, quint32 productMS, quint32 productLS)
{
    return {FixedFileInfoSignature, FixedFileInfoStrucVersion, fileMS, fileLS, productMS, productLS, 0x3F, 0,
        FileOsNtWindows32, FileTypeApp, 0, 0, 0};
}

QByteArray Block(const TFixedFileInfo& info)
{
    const TVersionBlock block = MakeVersionBlock(info);
    // This constructor copies the bytes, so the result outlives the local block.
    return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
}

// Overwrites two bytes in place, low byte first, as the block stores its words: 200 becomes C8 00.
// Both positions must already lie inside the array.
void PutWord(QByteArray& bytes, int at, quint16 value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// What a section of a crafted ELF file holds, and how its header may lie.
struct TSection {
    // Left implicit so that a braced list of data, or of data and a name, turns into a section.
    // Without a name it is the section the reader looks for.
    TSection(QByteArray data, QByteArray name = VersionSectionName)
        : Name(std::move(name))
        , Data(std::move(data))
    {
    }

    QByteArray Name;
    QByteArray Data;
    quint32 Type = SHT_PROGBITS;
    // An empty optional means the header tells the truth; a set one goes into the header alone and
    // leaves the data as it is.
    std::optional<quint64> Size;   // in place of the data's size
    std::optional<quint64> Offset; // in place of the data's place
    std::optional<quint32> NameAt; // in place of the name's place in the name table
};

// A little-endian 64-bit ELF file: header, the name table, each section's
// data, then the section headers.
QByteArray ElfFile(const std::vector<TSection>& sections)
{
    // The table starts with a zero byte, so offset 0 is the empty name and ".shstrtab" sits at
    // offset 1. With its closing zero it ends at 11, which is where the name of the first section
    // goes.
    QByteArray names(1, '\0');
    names += ".shstrtab";
    names += '\0';
    std::vector<quint32> nameAt;
    for (const TSection& section : sections) {
        nameAt.push_back(static_cast<quint32>(names.size()));
        names += section.Name;
        names += '\0';
    }
    // Reserves room for the header, which is filled in last because the offset of the section
    // headers is known only once the data is in place.
    QByteArray file(sizeof(Elf64_Ehdr), '\0');
    const quint64 namesOffset = static_cast<quint64>(file.size());
    file += names;
    std::vector<quint64> dataAt;
    for (const TSection& section : sections) {
        // Starts the data on a multiple of 8, so a block is misaligned only where a test shifts
        // it. With a lone ".text" section the names end at 64 + 17 = 81, and the data starts at
        // 88.
        while (file.size() % 8)
            file += '\0';
        dataAt.push_back(static_cast<quint64>(file.size()));
        file += section.Data;
    }
    while (file.size() % 8)
        file += '\0';

    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof(Elf64_Ehdr);
    header.e_shoff = static_cast<Elf64_Off>(file.size());
    header.e_shentsize = sizeof(Elf64_Shdr);
    // The two extra entries are the empty header at index 0 and the name table at index 1, which
    // is why e_shstrndx is 1.
    header.e_shnum = static_cast<Elf64_Half>(sections.size() + 2);
    header.e_shstrndx = 1;
    std::memcpy(file.data(), &header, sizeof header);

    const auto append = [&file](const Elf64_Shdr& section) {
        // Copies the structure as it lies in memory, so the host must be little-endian for the
        // bytes to agree with ELFDATA2LSB.
        file.append(reinterpret_cast<const char*>(&section), sizeof section);
    };
    // ELF reserves index 0 for an empty header; leaving it out would shift the name table away
    // from index 1.
    append(Elf64_Shdr{});
    Elf64_Shdr table{};
    table.sh_name = 1;
    table.sh_type = SHT_STRTAB;
    table.sh_offset = namesOffset;
    table.sh_size = static_cast<Elf64_Xword>(names.size());
    table.sh_addralign = 1;
    append(table);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const TSection& section = sections[i];
        Elf64_Shdr entry{};
        // The three value_or calls are where a lie replaces the true name offset, place or size.
        entry.sh_name = section.NameAt.value_or(nameAt[i]);
        entry.sh_type = section.Type;
        entry.sh_flags = SHF_ALLOC;
        entry.sh_offset = section.Offset.value_or(dataAt[i]);
        entry.sh_size = section.Size.value_or(static_cast<quint64>(section.Data.size()));
        entry.sh_addralign = 4;
        append(entry);
    }
    return file;
}

// Builds a section with honest data and the default name, then lets the callback falsify its
// header fields. This keeps each damaged case on one line of the table.
template <class Lie>
TSection Lying(const QByteArray& data, Lie lie)
{
    TSection section(data);
    lie(section);
    return section;
}

class VersionFiles : public testing::Test {
protected:
    // Each call takes a new file name, so files of one test never overwrite each other. The QFile
    // closes on return, so the bytes are written out before the caller opens the path.
    QString Write(const QByteArray& bytes)
    {
        const QString path = FFolder.filePath(QStringLiteral("file%1").arg(++FCount));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Gives "none" where there is no fixed info, because asking for the number would then raise an
    // error.
    static QString VersionOf(const QString& path)
    {
        const TVersionInfo info(path);
        return info.FixedInfo() ? VersionNumberToString(info.FileVersionNumber()) : QStringLiteral("none");
    }

    QTemporaryDir FFolder;
    int FCount = 0;
};

}

TEST(VersionNumber, PrintsEachOfTheFourNumbersUnsigned)
{
    // The 65535 cases matter most: a half read as a signed 16-bit number would print as -1.
    const struct {
        TVersionNumber Number;
        const char* Text;
    } cases[] = {
        {{Version(1, 1), Version(1, 6)}, "1.1.1.6"},
        {{Version(65535, 65535), Version(65535, 65535)}, "65535.65535.65535.65535"},
        {{Version(65535, 0), Version(0, 65535)}, "65535.0.0.65535"},
        {{0, 0}, "0.0.0.0"},
        {{Version(2, 10), Version(300, 4000)}, "2.10.300.4000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionNumberToString(c.Number), c.Text) << c.Text;
}

TEST(VersionBlock, IsLaidOutAsWin32LaysOutItsRootBlock)
{
    // Eight different numbers make a swapped half or field visible. The expected bytes open with
    // the length 0x5C = 92 and the value length 0x34 = 52. Then come a zero type word, the key in
    // UTF-16 and two bytes of padding, which put the value at 40, and 40 + 52 = 92.
    const QByteArray block = Block(FixedInfo(Version(1, 2), Version(3, 4), Version(5, 6), Version(7, 8)));
    const QByteArray expected = QByteArray::fromHex(
        "5c003400000056005300 5f00560045005200 530049004f004e00 5f0049004e004600 4f0000000000"
        "bd04effe 00000100 02000100 04000300 06000500 08000700 3f000000 00000000 04000400 01000000"
        "00000000 00000000 00000000");
    EXPECT_EQ(block.toHex(), expected.toHex());
}

TEST_F(VersionFiles, TheFileVersionIsReadAndTheProductVersionPlaysNoPart)
{
    // The ".text" section comes first, so the reader has to go by name rather than take the first
    // section. The product version differs in all four numbers, so mixing the two up would show.
    const QString path =
        Write(ElfFile({{QByteArray(24, 'x'), ".text"}, {Block(FixedInfo(Version(1, 1), Version(1, 6),
                                                                                     Version(9, 8), Version(7, 6)))}}));
    const TVersionInfo info(path);
    EXPECT_TRUE(info.Loaded());
    ASSERT_NE(info.FixedInfo(), nullptr);
    EXPECT_EQ(info.FixedInfo()->dwProductVersionMS, Version(9, 8));
    EXPECT_EQ(info.FileVersionNumber().MostSignificant, Version(1, 1));
    EXPECT_EQ(info.FileVersionNumber().LeastSignificant, Version(1, 6));
    EXPECT_EQ(VersionNumberToString(info.FileVersionNumber()), "1.1.1.6");

    // Starts at 7 to prove that the call itself sets the handle to zero.
    quint32 handle = 7;
    EXPECT_EQ(FileVersionInfoSize(path, &handle), VersionBlockSize);
    EXPECT_EQ(handle, 0u);
}

TEST_F(VersionFiles, ABlockInALargerSectionIsReadUpToItsOwnLength)
{
    QByteArray data = Block(FixedInfo(Version(2, 0), Version(0, 1), 0, 0));
    // The section grows to 92 + 36 = 128 bytes, but the size reported must be that of the block.
    data += QByteArray(36, '\xAA');
    quint32 handle = 0;
    EXPECT_EQ(FileVersionInfoSize(Write(ElfFile({{data}})), &handle), VersionBlockSize);
    EXPECT_EQ(VersionOf(Write(ElfFile({{data}}))), "2.0.0.1");
}

TEST_F(VersionFiles, EveryKindOfDamageIsNoVersionData)
{
    const QByteArray good = Block(FixedInfo(Version(1, 1), Version(1, 6), Version(1, 1), Version(1, 6)));
    // Works on a fresh copy each time, so damage from one case does not leak into the next.
    const auto changed = [&good](int at, quint16 value) {
        QByteArray block = good;
        PutWord(block, at, value);
        return block;
    };
    QByteArray unpadded = good;
    // Takes out the two padding bytes after the key and adds two at the end. The length stays 92,
    // but the value now starts at 38 instead of 40.
    unpadded.remove(38, 2);
    unpadded.append(2, '\0');
    QByteArray signature = good;
    // Byte 40 is the lowest byte of the signature, BD in a good block.
    signature[40] = '\xBC';

    // Most cases break one rule and leave the rest intact. A length of 200 exceeds the 92 bytes of
    // the section, while 80 is too short for a value that ends at 92. In the wrapping case the
    // size is 2^64 - 9, so offset plus size comes out 9 below the offset, and a plain comparison
    // of that sum with the file size would accept it.
    const struct {
        const char* Name;
        QByteArray File;
    } cases[] = {
        {"no version section", ElfFile({{QByteArray(16, 'x'), ".text"}})},
        {"no sections at all", ElfFile({})},
        {"not an ELF file", QByteArray("VS_VERSION_INFO is not enough")},
        {"an empty file", QByteArray()},
        {"a cut header", ElfFile({{good}}).left(40)},
        {"a cut block", ElfFile({{good.left(60)}})},
        {"a section of three bytes", ElfFile({{good.left(3)}})},
        {"a block of length 0", ElfFile({{changed(0, 0)}})},
        {"a block that claims more than its section", ElfFile({{changed(0, 200)}})},
        {"a value that runs past its block", ElfFile({{changed(0, 80)}})},
        {"a value too short", ElfFile({{changed(2, 20)}})},
        {"no value", ElfFile({{changed(2, 0)}})},
        {"a text value", ElfFile({{changed(4, 1)}})},
        {"another key", ElfFile({{changed(6, 'W')}})},
        {"the value not at a double word", ElfFile({{unpadded}})},
        {"the block one word into its section", ElfFile({{QByteArray(2, '\0') + good}})},
        {"a wrong signature", ElfFile({{signature}})},
        {"a section past the end of the file", ElfFile({Lying(good, [](TSection& s) { s.Size = 1u << 20; })})},
        {"a section beyond the file", ElfFile({Lying(good, [](TSection& s) { s.Offset = 1u << 30; })})},
        {"a section whose end wraps around", ElfFile({Lying(good, [](TSection& s) { s.Size = ~quint64(0) - 8; })})},
        {"a section without bytes in the file", ElfFile({Lying(good, [](TSection& s) { s.Type = SHT_NOBITS; })})},
        {"a name outside the name table", ElfFile({Lying(good, [](TSection& s) { s.NameAt = 1u << 20; })})},
    };
    for (const auto& c : cases) {
        const QString path = Write(c.File);
        const TVersionInfo info(path);
        EXPECT_EQ(info.FixedInfo(), nullptr) << c.Name;
        // The error text is the same for all kinds of damage and names the path.
        EXPECT_EQ(ErrorOf([&] { info.FileVersionNumber(); }), path + " has no version information") << c.Name;
    }
}

TEST_F(VersionFiles, AFileThatIsNotThereHasNoVersionData)
{
    const QString path = FFolder.filePath(QStringLiteral("missing"));
    quint32 handle = 0;
    EXPECT_EQ(FileVersionInfoSize(path, &handle), 0u);
    const TVersionInfo info(path);
    EXPECT_FALSE(info.Loaded());
    EXPECT_EQ(info.FixedInfo(), nullptr);
    // A folder exists but cannot be read as a file, and it counts as having no version.
    EXPECT_EQ(VersionOf(FFolder.path()), "none");
}

TEST_F(VersionFiles, ABufferTooSmallForTheBlockIsNotFilled)
{
    const QString path = Write(ElfFile({{Block(FixedInfo(1, 2, 3, 4))}}));
    // One byte short is the closest size that must be refused. A partial copy would show, since a
    // block begins with the nonzero byte 5C.
    QByteArray buffer(VersionBlockSize - 1, '\0');
    EXPECT_FALSE(FileVersionInfo(path, 0, static_cast<quint32>(buffer.size()), buffer.data()));
    EXPECT_EQ(buffer, QByteArray(VersionBlockSize - 1, '\0'));
}

TEST(VersionQuery, AnswersOnlyTheRootBlockWithinTheGivenSizeAtADoubleWord)
{
    // The alignment makes the first query start at a double word, and the 8 spare bytes leave room
    // for the shift at the end.
    alignas(8) unsigned char bytes[VersionBlockSize + 8] = {};
    const TVersionBlock block = MakeVersionBlock(FixedInfo(Version(1, 2), Version(3, 4), 0, 0));
    std::memcpy(bytes, block.data(), block.size());
    const void* value = nullptr;
    quint32 length = 0;
    EXPECT_TRUE(QueryVersionValue(bytes, VersionBlockSize, QStringLiteral("\\"), &value, &length));
    EXPECT_EQ(value, bytes + 40);
    EXPECT_EQ(length, 52u);

    // The value and length still hold the results of the query that succeeded, so null and 0 show
    // that a failed query clears them.
    EXPECT_FALSE(QueryVersionValue(bytes, VersionBlockSize, QStringLiteral("\\StringFileInfo"), &value, &length));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(QueryVersionValue(bytes, VersionBlockSize - 1, QStringLiteral("\\"), &value, &length));
    EXPECT_FALSE(QueryVersionValue(nullptr, VersionBlockSize, QStringLiteral("\\"), &value, &length));

    // Moves the same good block two bytes up, so only its alignment is wrong. The ranges overlap,
    // hence memmove.
    std::memmove(bytes + 2, bytes, block.size());
    EXPECT_FALSE(QueryVersionValue(bytes + 2, VersionBlockSize, QStringLiteral("\\"), &value, &length));
}

TEST(VersionOfDovrin, IsTheProjectVersionWithItsOwnProductVersion)
{
    const TVersionInfo info(QStringLiteral(MIRELLE_DOVRIN));
    ASSERT_NE(info.FixedInfo(), nullptr);
    EXPECT_EQ(VersionNumberToString(info.FileVersionNumber()), MIRELLE_FILE_VERSION);
    // The product version is compared as raw words and against its own macros, apart from the file
    // version.
    EXPECT_EQ(info.FixedInfo()->dwProductVersionMS, quint32(MIRELLE_PRODUCT_VERSION_MS));
    EXPECT_EQ(info.FixedInfo()->dwProductVersionLS, quint32(MIRELLE_PRODUCT_VERSION_LS));
    EXPECT_EQ(info.FixedInfo()->dwFileType, FileTypeApp);
}

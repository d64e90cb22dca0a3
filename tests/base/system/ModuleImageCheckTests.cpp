#include "base/core/Platform.h"

#include "base/system/ModuleImageCheck.h"

#include "base/files/Path.h"
#include "support/GuardedBlock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

// The smallest file the check takes for an x64 DLL with an export table, laid
// out by hand so that each hostile case below changes one field of it:
//   0x000 DOS header, PE header offset 0x80
//   0x080 "PE\0\0", file header (1 section, 0xF0 bytes of optional header)
//   0x098 optional header (PE32+, headers 0x200 bytes, 16 data directories,
//         the export directory at address 0x1000)
//   0x188 one section: address 0x1000, 0x200 bytes of data at file offset 0x200
//   0x200 export directory: 2 names, their addresses at 0x1040
//   0x240 name addresses 0x1060, 0x1080
//   0x260 "Alpha", 0x280 "DllGetInterfaceFactory"
namespace module_image_check_tests {

using test::CTempFolder;
using test::GuardedBlock;

constexpr size_t kPeAt = 0x80;
constexpr size_t kFileHeaderAt = kPeAt + 4;
constexpr size_t kOptionalAt = kPeAt + 24;
constexpr size_t kSectionAt = kOptionalAt + 0xF0;
constexpr size_t kExportAt = 0x200;
constexpr size_t kFileSize = 0x400;

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

std::vector<uint8_t> CraftedLibrary()
{
    std::vector<uint8_t> bytes(kFileSize, 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put32(bytes, 0x3C, kPeAt);
    std::memcpy(&bytes[kPeAt], "PE\0\0", 4);
    Put16(bytes, kFileHeaderAt, IMAGE_FILE_MACHINE_AMD64);
    Put16(bytes, kFileHeaderAt + 2, 1);
    Put16(bytes, kFileHeaderAt + 16, 0xF0);
    Put16(bytes, kFileHeaderAt + 18,
          IMAGE_FILE_EXECUTABLE_IMAGE | IMAGE_FILE_LARGE_ADDRESS_AWARE | IMAGE_FILE_DLL);
    Put16(bytes, kOptionalAt, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
    Put32(bytes, kOptionalAt + 60, 0x200);
    Put32(bytes, kOptionalAt + 108, 16);
    Put32(bytes, kOptionalAt + 112, 0x1000);
    Put32(bytes, kOptionalAt + 116, 0x100);
    std::memcpy(&bytes[kSectionAt], ".edata", 6);
    Put32(bytes, kSectionAt + 8, 0x200);
    Put32(bytes, kSectionAt + 12, 0x1000);
    Put32(bytes, kSectionAt + 16, 0x200);
    Put32(bytes, kSectionAt + 20, 0x200);
    Put32(bytes, kExportAt + 24, 2);
    Put32(bytes, kExportAt + 32, 0x1040);
    Put32(bytes, 0x240, 0x1060);
    Put32(bytes, 0x244, 0x1080);
    std::memcpy(&bytes[0x260], "Alpha", 6);
    std::memcpy(&bytes[0x280], "DllGetInterfaceFactory", 23);
    return bytes;
}

EModuleImage CheckGuarded(const std::vector<uint8_t>& bytes, const char* requiredExport)
{
    // Placed against a page the process may not read: a read past the
    // bytes faults instead of passing.
    GuardedBlock block(bytes);
    return CheckModuleImage(block.data(), block.size(), requiredExport);
}

struct ImageCase
{
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
    EModuleImage expected;
};

void RunCases(const std::vector<ImageCase>& cases, const char* requiredExport)
{
    for (const ImageCase& c : cases) {
        std::vector<uint8_t> bytes = CraftedLibrary();
        c.change(bytes);
        EXPECT_EQ(CheckGuarded(bytes, requiredExport), c.expected) << c.what;
    }
}

CString SystemLibraryPath(const wchar_t* name)
{
    CString folder;
    EXPECT_TRUE(GetSystemFolder(folder));
    folder += L"\\";
    folder += name;
    return folder;
}

TEST(ModuleImageCheck, TheCraftedLibraryPassesWithOrWithoutTheExportItNames)
{
    const std::vector<uint8_t> bytes = CraftedLibrary();
    EXPECT_EQ(CheckGuarded(bytes, nullptr), EModuleImage::kLoadable);
    EXPECT_EQ(CheckGuarded(bytes, "DllGetInterfaceFactory"), EModuleImage::kLoadable);
    EXPECT_EQ(CheckGuarded(bytes, "Alpha"), EModuleImage::kLoadable);
}

TEST(ModuleImageCheck, AnExportIsFoundOnlyUnderItsWholeExactName)
{
    const std::vector<uint8_t> bytes = CraftedLibrary();
    for (const char* name : {"DllGetInterfaceFactor", "DllGetInterfaceFactoryX", "dllgetinterfacefactory",
                             "Alph", "", "DllGetLanguageInfo"})
        EXPECT_EQ(CheckGuarded(bytes, name), EModuleImage::kNoExport) << name;
}

TEST(ModuleImageCheck, TruncatedOrMisplacedHeadersAreNoImage)
{
    RunCases(
        {
            {"no bytes", [](auto& b) { b.clear(); }, EModuleImage::kNotImage},
            {"shorter than a DOS header", [](auto& b) { b.resize(63); }, EModuleImage::kNotImage},
            {"no MZ", [](auto& b) { b[1] = 'X'; }, EModuleImage::kNotImage},
            {"PE offset into the DOS header", [](auto& b) { Put32(b, 0x3C, 0x10); }, EModuleImage::kNotImage},
            {"PE offset past the file", [](auto& b) { Put32(b, 0x3C, kFileSize); }, EModuleImage::kNotImage},
            {"PE offset whose headers end past the file", [](auto& b) { Put32(b, 0x3C, kFileSize - 8); },
             EModuleImage::kNotImage},
            {"PE offset near 4 GiB", [](auto& b) { Put32(b, 0x3C, 0xFFFFFFF0u); }, EModuleImage::kNotImage},
            {"file cut inside the file header", [](auto& b) { b.resize(kFileHeaderAt + 10); },
             EModuleImage::kNotImage},
            {"no PE signature", [](auto& b) { b[kPeAt + 1] = 'X'; }, EModuleImage::kNotImage},
            {"file cut inside the optional header", [](auto& b) { b.resize(kOptionalAt + 50); },
             EModuleImage::kNotImage},
            {"optional header too small for its fields", [](auto& b) { Put16(b, kFileHeaderAt + 16, 64); },
             EModuleImage::kNotImage},
            {"optional header running past the file", [](auto& b) { Put16(b, kFileHeaderAt + 16, 0xFFFF); },
             EModuleImage::kNotImage},
            {"headers larger than the file", [](auto& b) { Put32(b, kOptionalAt + 60, 0x401); },
             EModuleImage::kNotImage},
            {"no section", [](auto& b) { Put16(b, kFileHeaderAt + 2, 0); }, EModuleImage::kNotImage},
            {"more sections than the loader takes", [](auto& b) { Put16(b, kFileHeaderAt + 2, 97); },
             EModuleImage::kNotImage},
            {"section table cut off", [](auto& b) { b.resize(kSectionAt + 20); }, EModuleImage::kNotImage},
            {"section data past the file", [](auto& b) { Put32(b, kSectionAt + 20, 0x300); },
             EModuleImage::kNotImage},
            {"section data whose end overflows", [](auto& b) { Put32(b, kSectionAt + 20, 0xFFFFFF00u); },
             EModuleImage::kNotImage},
        },
        nullptr);
}

TEST(ModuleImageCheck, ImagesForAnotherProcessorAreSkipped)
{
    RunCases(
        {
            {"x86", [](auto& b) { Put16(b, kFileHeaderAt, IMAGE_FILE_MACHINE_I386); },
             EModuleImage::kOtherMachine},
            {"ARM64", [](auto& b) { Put16(b, kFileHeaderAt, 0xAA64); }, EModuleImage::kOtherMachine},
            {"no machine", [](auto& b) { Put16(b, kFileHeaderAt, 0); }, EModuleImage::kOtherMachine},
            {"x64 machine over a 32-bit optional header",
             [](auto& b) { Put16(b, kOptionalAt, IMAGE_NT_OPTIONAL_HDR32_MAGIC); },
             EModuleImage::kOtherMachine},
        },
        "DllGetInterfaceFactory");
}

TEST(ModuleImageCheck, AnImageThatIsNoLibraryIsSkipped)
{
    RunCases(
        {
            {"a program", [](auto& b) { Put16(b, kFileHeaderAt + 18, IMAGE_FILE_EXECUTABLE_IMAGE); },
             EModuleImage::kNotLibrary},
            {"a DLL flag on an image marked not executable",
             [](auto& b) { Put16(b, kFileHeaderAt + 18, IMAGE_FILE_DLL); }, EModuleImage::kNotLibrary},
        },
        nullptr);
}

TEST(ModuleImageCheck, DamagedExportTablesAreNoImageAndMissingOnesNoExport)
{
    RunCases(
        {
            {"no export directory", [](auto& b) { Put32(b, kOptionalAt + 112, 0); }, EModuleImage::kNoExport},
            {"no data directories", [](auto& b) { Put32(b, kOptionalAt + 108, 0); }, EModuleImage::kNoExport},
            {"an export table without names", [](auto& b) { Put32(b, kExportAt + 24, 0); },
             EModuleImage::kNoExport},
            {"export directory at an address no section holds",
             [](auto& b) { Put32(b, kOptionalAt + 112, 0x5000); }, EModuleImage::kNotImage},
            {"export directory running past its section",
             [](auto& b) { Put32(b, kOptionalAt + 112, 0x1000 + 0x1F0); }, EModuleImage::kNotImage},
            {"more names than their section holds", [](auto& b) { Put32(b, kExportAt + 24, 0x80); },
             EModuleImage::kNotImage},
            {"a huge name count", [](auto& b) { Put32(b, kExportAt + 24, 0xFFFFFFFFu); },
             EModuleImage::kNotImage},
            {"name addresses outside every section", [](auto& b) { Put32(b, kExportAt + 32, 0x9000); },
             EModuleImage::kNotImage},
            {"a name at an address outside every section", [](auto& b) { Put32(b, 0x240, 0x7000); },
             EModuleImage::kNotImage},
            // The name runs into the end of its section's data: only what the
            // file holds is compared, and a cut name is another name.
            {"a name cut by the end of its section",
             [](auto& b) {
                 Put32(b, 0x244, 0x1000 + 0x200 - 5);
                 std::memcpy(&b[0x400 - 5], "DllGe", 5);
             },
             EModuleImage::kNoExport},
        },
        "DllGetInterfaceFactory");
}

TEST(ModuleImageCheck, OnlyPathsThatNameTheirDriveOrServerAreFullyQualified)
{
    struct PathCase
    {
        const wchar_t* path;
        bool qualified;
    };
    const PathCase cases[] = {
        {L"C:\\Program Files\\Pixavon\\Archive.dll", true},
        {L"c:/Pixavon/Archive.dll", true},
        {L"\\\\server\\share\\Archive.dll", true},
        {L"\\\\?\\C:\\Pixavon\\Archive.dll", true},
        {L"Archive.dll", false},
        {L".\\Archive.dll", false},
        {L"..\\Archive.dll", false},
        {L"C:Archive.dll", false},
        {L"\\Pixavon\\Archive.dll", false},
        {L"", false},
        {nullptr, false},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(IsFullyQualifiedPath(c.path), c.qualified) << (c.path != nullptr ? c.path : L"(null)");
}

TEST(ModuleImageCheck, AFileIsCheckedOnlyByItsFullPathAndUnreadableOnesAreRefused)
{
    CTempFolder folder;
    ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"Crafted.dll", CraftedLibrary()));
    ASSERT_TRUE(::CreateDirectoryW(folder / L"Folder.dll", nullptr));
    CKernelHandle held(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_EQ(CheckModuleFile(L"Crafted.dll", nullptr, held), EModuleImage::kRelativePath);
    EXPECT_FALSE(held) << "emptied on every refusal";
    EXPECT_EQ(CheckModuleFile(nullptr, nullptr, held), EModuleImage::kRelativePath);
    EXPECT_EQ(CheckModuleFile(folder / L"Missing.dll", nullptr, held), EModuleImage::kUnreadable);
    EXPECT_EQ(CheckModuleFile(folder / L"Folder.dll", nullptr, held), EModuleImage::kUnreadable);
    EXPECT_FALSE(held);

    std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'b', 'r', 'a', 'r', 'y', '\n'};
    ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"Text.dll", text));
    EXPECT_EQ(CheckModuleFile(folder / L"Text.dll", nullptr, held), EModuleImage::kNotImage);
    EXPECT_FALSE(held);
}

TEST(ModuleImageCheck, APassedFileStaysHeldAgainstWritersAndRenamesUntilReleased)
{
    CTempFolder folder;
    const CString path = folder / L"Crafted.dll";
    ASSERT_TRUE(CTempFolder::WriteBytes(path, CraftedLibrary()));
    CKernelHandle held;
    ASSERT_EQ(CheckModuleFile(path, "DllGetInterfaceFactory", held), EModuleImage::kLoadable);
    ASSERT_TRUE(held);
    // Readers, such as the loader that maps it next, are let in.
    CKernelHandle reader(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(reader);
    reader.Close();
    CKernelHandle writer(::CreateFileW(path, GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(writer);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(::MoveFileW(path, folder / L"Renamed.dll"));

    held.Close();
    EXPECT_TRUE(::MoveFileW(path, folder / L"Renamed.dll"));
}

TEST(ModuleImageCheck, RealFilesAnswerAsTheirKindAndExportsSay)
{
    CKernelHandle held;
    const CString kernel = SystemLibraryPath(L"kernel32.dll");
    EXPECT_EQ(CheckModuleFile(kernel, "GetProcAddress", held), EModuleImage::kLoadable);
    EXPECT_TRUE(held);
    EXPECT_EQ(CheckModuleFile(kernel, "NoSuchExportAnywhere", held), EModuleImage::kNoExport);
    EXPECT_FALSE(held);
    CString program;
    ASSERT_TRUE(GetAppFilePath(program));
    EXPECT_EQ(CheckModuleFile(program, nullptr, held), EModuleImage::kNotLibrary);
}

} // namespace module_image_check_tests

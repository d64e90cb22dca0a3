#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The libraries that the built program, its updater and its plug-ins import.
// The loader resolves an import before the program runs, from the program's
// own folder first unless the library is one of the system's "known DLLs",
// so a library of such a name planted beside a copy of the program would run
// inside it. The program takes what it needs of these at run time, from the
// system folder (base/system/SystemLibraries.h); no built file may import
// them again, directly or delay-loaded.
namespace program_import_tests {

const char* const kNeverImported[] = {"version.dll", "wininet.dll", "bcrypt.dll", "crypt32.dll"};

std::vector<uint8_t> ReadBuiltFile(const wchar_t* path)
{
    std::vector<uint8_t> bytes;
    CKernelHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file, &size))
        return bytes;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size())
        bytes.clear();
    return bytes;
}

uint32_t Le32At(const std::vector<uint8_t>& bytes, uint64_t at)
{
    uint32_t value = 0;
    if (at + 4 <= bytes.size())
        std::memcpy(&value, &bytes[at], 4);
    return value;
}

uint16_t Le16At(const std::vector<uint8_t>& bytes, uint64_t at)
{
    uint16_t value = 0;
    if (at + 2 <= bytes.size())
        std::memcpy(&value, &bytes[at], 2);
    return value;
}

// The names of the libraries the PE file imports, ordinary and delay-loaded,
// in lower case; the test fails when the file is no PE32+ image it can read.
std::vector<std::string> ImportedLibraries(const wchar_t* path)
{
    std::vector<std::string> names;
    const std::vector<uint8_t> bytes = ReadBuiltFile(path);
    EXPECT_GT(bytes.size(), 0x200u) << "cannot read the built file";
    if (bytes.size() <= 0x200 || bytes[0] != 'M' || bytes[1] != 'Z')
        return names;
    const uint32_t peAt = Le32At(bytes, 0x3C);
    const uint16_t sectionCount = Le16At(bytes, peAt + 6);
    const uint16_t optionalSize = Le16At(bytes, peAt + 20);
    const uint64_t optionalAt = peAt + 24;
    EXPECT_EQ(Le16At(bytes, optionalAt), IMAGE_NT_OPTIONAL_HDR64_MAGIC);
    const uint64_t sectionsAt = optionalAt + optionalSize;
    const auto toOffset = [&](uint32_t rva) -> uint64_t {
        for (uint16_t i = 0; i < sectionCount; ++i) {
            const uint64_t section = sectionsAt + uint64_t(i) * 40;
            const uint32_t address = Le32At(bytes, section + 12);
            const uint32_t rawSize = Le32At(bytes, section + 16);
            if (rva >= address && rva - address < rawSize)
                return uint64_t(Le32At(bytes, section + 20)) + (rva - address);
        }
        return 0;
    };
    const auto nameAt = [&](uint32_t rva) {
        std::string name;
        for (uint64_t at = toOffset(rva); at != 0 && at < bytes.size() && bytes[at] != 0; ++at)
            name += static_cast<char>(std::tolower(bytes[at]));
        return name;
    };
    // Data directory 1: the import descriptors (20 bytes, the name at 12).
    const uint32_t importRva = Le32At(bytes, optionalAt + 112 + 8);
    for (uint64_t at = importRva != 0 ? toOffset(importRva) : 0; at != 0 && at + 20 <= bytes.size();
         at += 20) {
        const uint32_t nameRva = Le32At(bytes, at + 12);
        if (nameRva == 0)
            break;
        names.push_back(nameAt(nameRva));
    }
    // Data directory 13: the delay-load descriptors (32 bytes, the name at 4).
    const uint32_t delayRva = Le32At(bytes, optionalAt + 112 + 13 * 8);
    for (uint64_t at = delayRva != 0 ? toOffset(delayRva) : 0; at != 0 && at + 32 <= bytes.size(); at += 32) {
        const uint32_t nameRva = Le32At(bytes, at + 4);
        if (nameRva == 0)
            break;
        names.push_back(nameAt(nameRva));
    }
    return names;
}

TEST(ProgramImports, NoBuiltFileImportsALibraryThatWouldBeLookedForBesideIt)
{
    const wchar_t* const files[] = {
        PIXAVON_PROGRAM,         PIXAVON_UPDATER_PROGRAM, PIXAVON_PLUGIN_Paint,    PIXAVON_PLUGIN_Archive,
        PIXAVON_PLUGIN_Pupilite, PIXAVON_PLUGIN_Panorama, PIXAVON_PLUGIN_Quillset,
    };
    for (const wchar_t* file : files) {
        const std::vector<std::string> imports = ImportedLibraries(file);
        std::string listed;
        for (const std::string& name : imports)
            listed += name + " ";
        // The reader works: every one of them takes something from kernel32.
        EXPECT_NE(std::find(imports.begin(), imports.end(), "kernel32.dll"), imports.end())
            << file << ": " << listed;
        for (const char* forbidden : kNeverImported)
            EXPECT_EQ(std::find(imports.begin(), imports.end(), forbidden), imports.end())
                << file << " imports " << forbidden << ": " << listed;
    }
}

} // namespace program_import_tests

#include "base/core/Platform.h"

#include "base/system/FileVersionInfo.h"
#include "base/system/SystemLibraries.h"

#include "support/TempFolder.h"
#include "base/system/version/VersionValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const wchar_t kVersionProgram[] = L"" PIXAVON_TEST_VERSION_PROGRAM;
const wchar_t kHostProgram[] = L"" PIXAVON_TEST_HOST_PROGRAM;

const wchar_t kCompanyName[] = L"" PIXAVON_TEST_COMPANY_NAME;
constexpr size_t kCompanyNameLength = sizeof(kCompanyName) / sizeof(wchar_t) - 1;

constexpr DWORD kEnglishUnicode = MAKELONG(0x0409, 1200);
constexpr DWORD kGermanWestern = MAKELONG(0x0407, 1252);

std::wstring ReadString(const CFileVersionInfo& info, const wchar_t* name, bool* found = nullptr)
{
    wchar_t buffer[1024];
    wmemset(buffer, L'#', 1024);
    bool result = info.GetStringValueByName(name, buffer, 1024);
    if (found != nullptr)
        *found = result;
    return result ? std::wstring(buffer) : std::wstring(L"(absent)");
}

// Every query of an object that holds no resource fails.
void ExpectNothingLoaded(CFileVersionInfo& info)
{
    EXPECT_FALSE(info.IsValid());
    EXPECT_EQ(info.GetFixedFileInfo().dwSignature, 0u);
    EXPECT_EQ(info.GetFixedFileInfo().dwFileVersionMS, 0u);
    EXPECT_EQ(info.GetTranslationCount(), 0);
    wchar_t buffer[16] = L"untouched";
    for (int index = 0; index < CFileVersionInfo::kStringNameCount; ++index)
        EXPECT_FALSE(info.GetStringValue(index, buffer, 16)) << index;
    EXPECT_FALSE(info.GetStringValueByName(L"ProductVersion", nullptr, 0));
    EXPECT_EQ(info.GetTranslation(0), 0u);
    EXPECT_EQ(info.FindTranslation(0x0409, 1200), -1);
    EXPECT_FALSE(info.SelectTranslation(0x0409, 1200));
    EXPECT_FALSE(info.SetTranslationIndex(1));
}

// A copy of the version program in a temporary folder, patched in place.
class PatchedProgram
{
public:
    PatchedProgram()
        : m_path(m_folder / L"patched.exe"), m_bytes(test::CTempFolder::ReadBytes(kVersionProgram))
    {
        EXPECT_GT(m_bytes.size(), 4096u);
    }

    // The offset of the one occurrence of the UTF-16 text with its
    // terminator: the key of a value in the resource.
    size_t FindKey(const wchar_t* key) const
    {
        std::vector<uint8_t> pattern;
        for (const wchar_t* p = key;; ++p) {
            pattern.push_back(static_cast<uint8_t>(*p & 0xFF));
            pattern.push_back(static_cast<uint8_t>(*p >> 8));
            if (*p == L'\0')
                break;
        }
        auto first = std::search(m_bytes.begin(), m_bytes.end(), pattern.begin(), pattern.end());
        EXPECT_NE(first, m_bytes.end()) << "no key";
        auto again = std::search(first + 1, m_bytes.end(), pattern.begin(), pattern.end());
        EXPECT_EQ(again, m_bytes.end()) << "key found twice";
        return static_cast<size_t>(first - m_bytes.begin());
    }

    // A value's header is wLength, wValueLength, wType, then its key.
    uint16_t ValueLength(const wchar_t* key) const { return ReadWord(FindKey(key) - 4); }
    void SetValueLength(const wchar_t* key, uint16_t length) { WriteWord(FindKey(key) - 4, length); }

    uint16_t ReadWord(size_t offset) const
    {
        return static_cast<uint16_t>(m_bytes.at(offset) | m_bytes.at(offset + 1) << 8);
    }
    void WriteWord(size_t offset, uint16_t value)
    {
        m_bytes.at(offset) = static_cast<uint8_t>(value & 0xFF);
        m_bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
    }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

    const wchar_t* Write()
    {
        EXPECT_TRUE(test::CTempFolder::WriteBytes(m_path, m_bytes));
        return m_path;
    }

private:
    test::CTempFolder m_folder;
    CString m_path;
    std::vector<uint8_t> m_bytes;
};

TEST(FileVersionInfoTest, LoadReadsFixedInfoAndTranslations)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(kVersionProgram));
    EXPECT_TRUE(info.IsValid());
    const VS_FIXEDFILEINFO& fixed = info.GetFixedFileInfo();
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00050006u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0x00070008u);
    EXPECT_EQ(fixed.dwFileFlagsMask, static_cast<DWORD>(VS_FFI_FILEFLAGSMASK));
    EXPECT_EQ(fixed.dwFileFlags, static_cast<DWORD>(VS_FF_PRERELEASE));
    EXPECT_EQ(fixed.dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));

    EXPECT_EQ(info.GetTranslationCount(), 2);
    EXPECT_EQ(info.GetTranslationIndex(), 0);
    EXPECT_EQ(info.GetTranslation(0), kEnglishUnicode);
    EXPECT_EQ(info.GetTranslation(1), kGermanWestern);
    EXPECT_EQ(info.GetTranslation(2), 0u);
    EXPECT_EQ(info.GetTranslation(-1), 0u);
}

TEST(FileVersionInfoTest, StringValuesByIndex)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(kVersionProgram));
    struct Case
    {
        int index;
        const wchar_t* name;
        const wchar_t* expected; // null: absent
    } cases[] = {
        {0, L"Comments", L"" PIXAVON_TEST_COMMENTS},
        {1, L"CompanyName", kCompanyName},
        {2, L"FileDescription", L"" PIXAVON_TEST_FILE_DESCRIPTION},
        {3, L"FileVersion", L"" PIXAVON_TEST_FILE_VERSION_TEXT},
        {4, L"InternalName", L"" PIXAVON_TEST_INTERNAL_NAME},
        {5, L"LegalCopyright", L"" PIXAVON_TEST_LEGAL_COPYRIGHT},
        {6, L"LegalTrademarks", L"" PIXAVON_TEST_LEGAL_TRADEMARKS},
        {7, L"OriginalFilename", L"" PIXAVON_TEST_ORIGINAL_FILENAME},
        {8, L"PrivateBuild", L"" PIXAVON_TEST_PRIVATE_BUILD},
        {9, L"ProductName", L"" PIXAVON_TEST_PRODUCT_NAME},
        {10, L"ProductVersion", L"" PIXAVON_TEST_PRODUCT_VERSION_TEXT},
        {11, L"SpecialBuild", nullptr}, // only the German table has it
        {12, L"OLESelfRegister", L"" PIXAVON_TEST_OLE_SELF_REGISTER},
        {13, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const wchar_t* name = CFileVersionInfo::GetStringName(c.index);
        if (c.name == nullptr)
            EXPECT_EQ(name, nullptr);
        else
            EXPECT_STREQ(name, c.name);

        wchar_t buffer[512];
        wmemset(buffer, L'#', 512);
        bool found = info.GetStringValue(c.index, buffer, 512);
        EXPECT_EQ(found, c.expected != nullptr);
        if (c.expected != nullptr) {
            EXPECT_STREQ(buffer, c.expected);
            EXPECT_EQ(ReadString(info, c.name), c.expected);
        } else if (c.name != nullptr) {
            // The buffer is cleared even when the value is absent.
            EXPECT_EQ(std::count(buffer, buffer + 512, L'\0'), 512);
        }
        // A null buffer only asks whether the value is there.
        EXPECT_EQ(info.GetStringValue(c.index, nullptr, 0), c.expected != nullptr);
    }
}

TEST(FileVersionInfoTest, StringValueIsTruncatedToTheBuffer)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(kVersionProgram));
    ASSERT_GT(kCompanyNameLength, 260u);
    const int sizes[] = {1,
                         2,
                         5,
                         64,
                         static_cast<int>(kCompanyNameLength),
                         static_cast<int>(kCompanyNameLength) + 1,
                         static_cast<int>(kCompanyNameLength) + 40};
    constexpr int kGuard = 16;
    for (int size : sizes) {
        SCOPED_TRACE(size);
        std::vector<wchar_t> buffer(static_cast<size_t>(size + kGuard), L'#');
        ASSERT_TRUE(info.GetStringValue(CFileVersionInfo::kCompanyName, buffer.data(), size));
        size_t kept = std::min(static_cast<size_t>(size) - 1, kCompanyNameLength);
        EXPECT_EQ(std::wstring(buffer.data()), std::wstring(kCompanyName, kept));
        // Cleared to its full length, and not one character beyond.
        EXPECT_EQ(std::count(buffer.begin() + static_cast<ptrdiff_t>(kept), buffer.begin() + size, L'\0'),
                  size - static_cast<ptrdiff_t>(kept));
        EXPECT_EQ(std::count(buffer.begin() + size, buffer.end(), L'#'), kGuard);
    }

    // The 5-character case spelled out.
    wchar_t five[8];
    wmemset(five, L'#', 8);
    ASSERT_TRUE(info.GetStringValue(CFileVersionInfo::kCompanyName, five, 5));
    EXPECT_EQ(std::wstring(five, 8), std::wstring(L"Pixa\0###", 8));
}

TEST(FileVersionInfoTest, StringValueByNameRefusesBadArguments)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(kVersionProgram));
    struct Case
    {
        const wchar_t* name;
        int length;
    } cases[] = {{nullptr, 16}, {L"", 16}, {L"ProductVersion", 0}, {L"ProductVersion", -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        wchar_t buffer[16];
        wmemset(buffer, L'#', 16);
        EXPECT_FALSE(info.GetStringValueByName(c.name, buffer, c.length));
        EXPECT_EQ(std::count(buffer, buffer + 16, L'#'), 16); // untouched
    }
    EXPECT_FALSE(info.GetStringValueByName(L"NoSuchValue", nullptr, 0));
    // A very long name builds a long query path, and simply is not there.
    std::wstring longName(5000, L'N');
    EXPECT_FALSE(info.GetStringValueByName(longName.c_str(), nullptr, 0));
}

TEST(FileVersionInfoTest, TranslationsAreFoundAndSelected)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(kVersionProgram));
    EXPECT_EQ(info.FindTranslation(0x0409, 1200), 0);
    EXPECT_EQ(info.FindTranslation(0x0407, 1252), 1);
    EXPECT_EQ(info.FindTranslation(0x0409, 1252), -1);
    EXPECT_EQ(info.FindTranslation(0x0407, 1200), -1);

    // German table: its own values, and no CompanyName at all.
    ASSERT_TRUE(info.SelectTranslation(0x0407, 1252));
    EXPECT_EQ(info.GetTranslationIndex(), 1);
    EXPECT_EQ(ReadString(info, L"ProductName"), L"" PIXAVON_TEST_GERMAN_PRODUCT_NAME);
    EXPECT_EQ(ReadString(info, L"SpecialBuild"), L"" PIXAVON_TEST_GERMAN_SPECIAL_BUILD);
    wchar_t buffer[64];
    EXPECT_TRUE(info.GetStringValue(CFileVersionInfo::kProductVersion, buffer, 64));
    EXPECT_STREQ(buffer, L"" PIXAVON_TEST_GERMAN_PRODUCT_VERSION_TEXT);
    EXPECT_FALSE(info.GetStringValue(CFileVersionInfo::kCompanyName, buffer, 64));

    // Already current, then no match: the current entry stays.
    EXPECT_TRUE(info.SelectTranslation(0x0407, 1252));
    EXPECT_EQ(info.GetTranslationIndex(), 1);
    EXPECT_FALSE(info.SelectTranslation(0x0409, 1252));
    EXPECT_EQ(info.GetTranslationIndex(), 1);
    EXPECT_TRUE(info.SelectTranslation(0x0409, 1200));
    EXPECT_EQ(info.GetTranslationIndex(), 0);
    EXPECT_EQ(ReadString(info, L"ProductName"), L"" PIXAVON_TEST_PRODUCT_NAME);

    struct Case
    {
        int index;
        bool result;
        int current;
    } cases[] = {{0, true, 0}, {1, true, 1}, {1, true, 1}, {2, false, 1}, {-1, false, 1}, {0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(info.SetTranslationIndex(c.index), c.result);
        EXPECT_EQ(info.GetTranslationIndex(), c.current);
    }

    // A new load starts from the first entry again.
    ASSERT_TRUE(info.SetTranslationIndex(1));
    ASSERT_TRUE(info.Load(kVersionProgram));
    EXPECT_EQ(info.GetTranslationIndex(), 0);
}

TEST(FileVersionInfoTest, FilesWithoutAResourceFailCleanly)
{
    test::CTempFolder folder;
    CString text = folder / L"notes.txt";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(text, test::CTempFolder::Bytes("not a program at all")));
    CString empty = folder / L"empty.exe";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(empty, {}));
    std::vector<uint8_t> program = test::CTempFolder::ReadBytes(kVersionProgram);
    ASSERT_GT(program.size(), 4096u);
    CString truncated = folder / L"truncated.exe";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(truncated,
                                              std::vector<uint8_t>(program.begin(), program.begin() + 1024)));
    CString missing = folder / L"missing.exe";

    struct Case
    {
        const char* what;
        const wchar_t* path;
    } cases[] = {
        {"program without a version resource", kHostProgram},
        {"text file", text},
        {"empty file", empty},
        {"program cut after 1 KiB", truncated},
        {"missing file", missing},
        {"folder", folder.Path()},
        {"empty path", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileVersionInfo info;
        ASSERT_TRUE(info.Load(kVersionProgram));
        EXPECT_FALSE(info.Load(c.path));
        ExpectNothingLoaded(info);
    }
}

TEST(FileVersionInfoTest, NullPathKeepsWhatWasLoaded)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(kVersionProgram));
    EXPECT_FALSE(info.Load(nullptr));
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(ReadString(info, L"ProductVersion"), L"" PIXAVON_TEST_PRODUCT_VERSION_TEXT);

    info.Reset();
    ExpectNothingLoaded(info);
    // Index 0 is current even with nothing loaded.
    EXPECT_TRUE(info.SetTranslationIndex(0));

    CFileVersionInfo fresh;
    ExpectNothingLoaded(fresh);
}

TEST(FileVersionInfoTest, LoadFromModuleReadsTheModulesFile)
{
    CFileVersionInfo info;
    EXPECT_FALSE(info.LoadFromModule(nullptr));

    // Loaded from a folder of its own: the module's file name is then a
    // plain Windows path. The program's entry point does not run.
    test::CTempFolder folder;
    CString copy = folder / L"version program.exe";
    ASSERT_TRUE(CopyFileW(kVersionProgram, copy, FALSE));
    HMODULE module = LoadLibraryW(copy);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(info.LoadFromModule(module));
    EXPECT_EQ(info.GetFixedFileInfo().dwProductVersionLS, 0x00070008u);
    EXPECT_EQ(ReadString(info, L"OriginalFilename"), L"" PIXAVON_TEST_ORIGINAL_FILENAME);
    FreeLibrary(module);
}

TEST(FileVersionInfoTest, LoadFromModuleTakesPathsPastMaxPath)
{
    // GetModuleFileNameW cuts a name to the buffer and still succeeds; the
    // whole name must be used, never a shortened one.
    test::CTempFolder folder;
    CString deep = folder.Path();
    for (int i = 0; i < 4; ++i) {
        deep += L"a-rather-long-folder-name-to-pass-the-classic-limit-";
        deep += CString(i);
        deep += L"\\";
        ASSERT_TRUE(CreateDirectoryW(test::CTempFolder::LongForm(deep), nullptr));
    }
    CString copy(deep);
    copy += L"version.exe";
    ASSERT_GT(copy.GetLength(), static_cast<size_t>(MAX_PATH));
    ASSERT_TRUE(CopyFileW(kVersionProgram, test::CTempFolder::LongForm(copy), FALSE));
    HMODULE module = LoadLibraryW(test::CTempFolder::LongForm(copy));
    if (module == nullptr)
        GTEST_SKIP() << "the system does not load modules from paths past MAX_PATH";
    wchar_t name[MAX_PATH];
    DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
    CFileVersionInfo info;
    bool loaded = info.LoadFromModule(module);
    FreeLibrary(module);
    ASSERT_EQ(length, static_cast<DWORD>(MAX_PATH)) << "the name fits a classic buffer after all";
    EXPECT_TRUE(loaded);
    EXPECT_EQ(info.GetFixedFileInfo().dwFileVersionLS, 0x00030004u);
}

TEST(FileVersionInfoTest, LanguageNames)
{
    wchar_t buffer[64];
    int length = CFileVersionInfo::GetLanguageName(0x0409, buffer, 64);
    // Windows counts the name without its terminator; Wine 8 counts it too.
    EXPECT_GT(length, 0);
    EXPECT_GE(static_cast<size_t>(length), wcslen(buffer));
    EXPECT_LE(static_cast<size_t>(length), wcslen(buffer) + 1);
    EXPECT_NE(wcsstr(buffer, L"English"), nullptr) << buffer;

    EXPECT_EQ(CFileVersionInfo::GetLanguageName(0x0409, nullptr, 64), 0);
    wchar_t guard[4] = {L'#', L'#', L'#', L'#'};
    EXPECT_EQ(CFileVersionInfo::GetLanguageName(0x0409, guard, 0), 0);
    EXPECT_EQ(CFileVersionInfo::GetLanguageName(0x0409, guard, -1), 0);
    EXPECT_EQ(std::count(guard, guard + 4, L'#'), 4);

    // A short buffer gets what fits; the character after it stays.
    wchar_t small[6];
    wmemset(small, L'#', 6);
    CFileVersionInfo::GetLanguageName(0x0409, small, 5);
    EXPECT_EQ(small[5], L'#');
}

TEST(FileVersionInfoTest, OversizedTranslationLengthStaysInsideTheBlock)
{
    PatchedProgram program;
    ASSERT_EQ(program.ValueLength(L"Translation"), 8u);
    program.SetValueLength(L"Translation", 0xFFFF);
    const wchar_t* path = program.Write();
    DWORD handle = 0;
    DWORD blockSize = syslib::GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(blockSize, 0u);

    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(path));
    // The stated 16383 entries are cut to what the block holds.
    EXPECT_GE(info.GetTranslationCount(), 2);
    EXPECT_LE(static_cast<DWORD>(info.GetTranslationCount()) * 4, blockSize);
    EXPECT_EQ(info.GetTranslation(0), kEnglishUnicode);
    EXPECT_EQ(info.GetTranslation(1), kGermanWestern);
    info.GetTranslation(info.GetTranslationCount() - 1);
    EXPECT_EQ(info.FindTranslation(0x1234, 0x5678), -1);
    EXPECT_TRUE(info.SetTranslationIndex(info.GetTranslationCount() - 1));
    wchar_t buffer[32];
    info.GetStringValue(CFileVersionInfo::kProductName, buffer, 32);
    EXPECT_FALSE(info.SetTranslationIndex(info.GetTranslationCount()));
}

TEST(FileVersionInfoTest, EmptyTranslationTableHasNoStrings)
{
    PatchedProgram program;
    program.SetValueLength(L"Translation", 0);
    CFileVersionInfo info;
    // The value is there, only empty: the load stands, the table has no
    // entry, and no string table can be chosen.
    ASSERT_TRUE(info.Load(program.Write()));
    EXPECT_EQ(info.GetTranslationCount(), 0);
    EXPECT_EQ(info.GetTranslation(0), 0u);
    EXPECT_EQ(info.FindTranslation(0x0409, 1200), -1);
    EXPECT_FALSE(info.SelectTranslation(0x0409, 1200));
    EXPECT_FALSE(info.SetTranslationIndex(1));
    wchar_t buffer[16];
    wmemset(buffer, L'#', 16);
    EXPECT_FALSE(info.GetStringValue(CFileVersionInfo::kProductVersion, buffer, 16));
    EXPECT_EQ(std::count(buffer, buffer + 16, L'\0'), 16);
    EXPECT_FALSE(info.GetStringValueByName(L"ProductVersion", nullptr, 0));
}

TEST(FileVersionInfoTest, OversizedStringLengthStopsAtTheTerminator)
{
    PatchedProgram program;
    ASSERT_GE(program.ValueLength(L"CompanyName"), kCompanyNameLength);
    program.SetValueLength(L"CompanyName", 0xFFFF);
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(program.Write()));
    std::vector<wchar_t> buffer(0x10000 + 8, L'#');
    ASSERT_TRUE(
        info.GetStringValue(CFileVersionInfo::kCompanyName, buffer.data(), static_cast<int>(buffer.size())));
    EXPECT_EQ(std::wstring(buffer.data()), kCompanyName);
}

TEST(FileVersionInfoTest, DamagedResourcesAreRefused)
{
    struct Case
    {
        const char* what;
        void (*patch)(PatchedProgram&);
    } cases[] = {
        {"wrong signature",
         [](PatchedProgram& p) {
             const uint8_t signature[] = {0xBD, 0x04, 0xEF, 0xFE};
             auto& bytes = p.Bytes();
             auto at = std::search(bytes.begin(), bytes.end(), signature, signature + 4);
             ASSERT_NE(at, bytes.end());
             at[3] = 0xFF;
         }},
        {"no translation table",
         [](PatchedProgram& p) {
             size_t key = p.FindKey(L"Translation");
             p.WriteWord(key, 'X'); // "Xranslation"
         }},
        {"fixed information shorter than its record",
         [](PatchedProgram& p) {
             // VS_VERSIONINFO: wLength, wValueLength (52 for the record), ...
             size_t key = p.FindKey(L"VS_VERSION_INFO");
             ASSERT_EQ(p.ReadWord(key - 4), sizeof(VS_FIXEDFILEINFO));
             p.WriteWord(key - 4, 12);
         }},
        // The system copies the resource and stamps a few bytes right after
        // the length the block states for itself: these lengths come from
        // the file.
        {"root longer than any resource",
         [](PatchedProgram& p) { p.WriteWord(p.FindKey(L"VS_VERSION_INFO") - 6, 0xFFFF); }},
        {"root of length zero", [](PatchedProgram& p) { p.WriteWord(p.FindKey(L"VS_VERSION_INFO") - 6, 0); }},
        {"string block of length zero",
         [](PatchedProgram& p) { p.WriteWord(p.FindKey(L"StringFileInfo") - 6, 0); }},
        {"string block past the root",
         [](PatchedProgram& p) { p.WriteWord(p.FindKey(L"StringFileInfo") - 6, 0xFFFF); }},
        {"translation of length zero",
         [](PatchedProgram& p) { p.WriteWord(p.FindKey(L"Translation") - 6, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatchedProgram program;
        c.patch(program);
        CFileVersionInfo info;
        EXPECT_FALSE(info.Load(program.Write()));
        ExpectNothingLoaded(info);
    }
}

// Mutated copies of a real version resource, read from memory.

// The version resource of the version program, as the loader hands it out.
std::vector<uint8_t> VersionResource()
{
    std::vector<uint8_t> bytes;
    HMODULE module = LoadLibraryExW(kVersionProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(module, nullptr);
    if (module == nullptr)
        return bytes;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16));
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data != nullptr) {
        const auto* begin = static_cast<const uint8_t*>(data);
        bytes.assign(begin, begin + SizeofResource(module, found));
    }
    FreeLibrary(module);
    EXPECT_GT(bytes.size(), 512u);
    return bytes;
}

// The offset of a node's header: the one place where its UTF-16 key and
// terminator start, less the three header words.
size_t NodeOffset(const std::vector<uint8_t>& bytes, const wchar_t* key)
{
    std::vector<uint8_t> pattern;
    for (const wchar_t* p = key;; ++p) {
        pattern.push_back(static_cast<uint8_t>(*p & 0xFF));
        pattern.push_back(static_cast<uint8_t>(*p >> 8));
        if (*p == L'\0')
            break;
    }
    auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end()) << "no key";
    return at == bytes.end() ? 0 : static_cast<size_t>(at - bytes.begin()) - 6;
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint16_t value)
{
    bytes.at(offset) = static_cast<uint8_t>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

// Asks for every value in every translation, as a caller would. Each answer
// stays inside its buffer and ends with a terminator.
void ReadEverything(CFileVersionInfo& info)
{
    constexpr int kRoom = 64;
    constexpr int kGuard = 8;
    const int count = info.GetTranslationCount();
    for (int translation = 0; translation < count && translation < 4; ++translation) {
        info.SetTranslationIndex(translation);
        for (int index = 0; index < CFileVersionInfo::kStringNameCount; ++index) {
            wchar_t buffer[kRoom + kGuard];
            wmemset(buffer, L'#', kRoom + kGuard);
            if (info.GetStringValue(index, buffer, kRoom)) {
                EXPECT_NE(wmemchr(buffer, L'\0', kRoom), nullptr);
            }
            EXPECT_EQ(std::count(buffer + kRoom, buffer + kRoom + kGuard, L'#'), kGuard);
            info.GetStringValue(index, nullptr, 0);
        }
        info.GetStringValueByName(L"NoSuchValue", nullptr, 0);
    }
    if (info.IsValid()) {
        EXPECT_EQ(info.GetFixedFileInfo().dwSignature, 0xFEEF04BDu);
    } else {
        ExpectNothingLoaded(info);
    }
}

TEST(FileVersionInfoTest, ResourceFromMemoryReadsLikeTheFile)
{
    const std::vector<uint8_t> bytes = VersionResource();
    CFileVersionInfo info;
    ASSERT_TRUE(info.LoadFromBlock(bytes.data(), bytes.size()));
    EXPECT_EQ(info.GetFixedFileInfo().dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(info.GetTranslationCount(), 2);
    EXPECT_EQ(ReadString(info, L"CompanyName"), kCompanyName);
    // Keys are matched without regard to case, as the system does.
    EXPECT_EQ(ReadString(info, L"companyname"), kCompanyName);
    ASSERT_TRUE(info.SelectTranslation(0x0407, 1252));
    EXPECT_EQ(ReadString(info, L"SpecialBuild"), L"" PIXAVON_TEST_GERMAN_SPECIAL_BUILD);

    // A null block leaves the object as it was; an empty one is refused.
    EXPECT_FALSE(info.LoadFromBlock(nullptr, 100));
    EXPECT_TRUE(info.IsValid());
    EXPECT_FALSE(info.LoadFromBlock(bytes.data(), 0));
    ExpectNothingLoaded(info);
}

TEST(FileVersionInfoTest, DamagedBlocksAnswerNoValue)
{
    const std::vector<uint8_t> original = VersionResource();
    ASSERT_FALSE(original.empty());
    const wchar_t* const comments = L"" PIXAVON_TEST_COMMENTS;
    struct Case
    {
        const char* what;
        void (*mutate)(std::vector<uint8_t>&);
        bool loads;
        bool hasComments;
        bool hasCompany;
    } cases[] = {
        {"cut inside the header", [](std::vector<uint8_t>& b) { b.resize(4); }, false, false, false},
        {"cut inside the root key", [](std::vector<uint8_t>& b) { b.resize(20); }, false, false, false},
        {"cut inside the fixed information", [](std::vector<uint8_t>& b) { b.resize(60); }, false, false,
         false},
        {"cut inside a string", [](std::vector<uint8_t>& b) { b.resize(NodeOffset(b, L"CompanyName") + 40); },
         false, false, false},
        {"cut, root length shortened to match",
         [](std::vector<uint8_t>& b) {
             b.resize(NodeOffset(b, L"CompanyName") + 40);
             PutWord(b, 0, static_cast<uint16_t>(b.size()));
         },
         false, false, false},
        {"cut one byte short of the root's length",
         [](std::vector<uint8_t>& b) { b.resize(GetWord(b, 0) - 1u); }, false, false, false},
        {"root length zero", [](std::vector<uint8_t>& b) { PutWord(b, 0, 0); }, false, false, false},
        {"root length past the block", [](std::vector<uint8_t>& b) { PutWord(b, 0, 0xFFFF); }, false, false,
         false},
        {"root length shorter than its header", [](std::vector<uint8_t>& b) { PutWord(b, 0, 4); }, false,
         false, false},
        {"root length cuts the fixed information", [](std::vector<uint8_t>& b) { PutWord(b, 0, 48); }, false,
         false, false},
        {"root key renamed", [](std::vector<uint8_t>& b) { PutWord(b, 6, 'X'); }, false, false, false},
        {"fixed information claims the whole block", [](std::vector<uint8_t>& b) { PutWord(b, 2, 0xFFFF); },
         false, false, false},
        {"string block length zero",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"StringFileInfo"), 0); }, false, false,
         false},
        {"string block past the root",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"StringFileInfo"), 0xFFFF); }, false, false,
         false},
        {"string table length zero",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"040904B0"), 0); }, true, false, false},
        {"string table past its block",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"040904B0"), 0xFFFF); }, true, false, false},
        {"string table with only a header",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"040904B0"), 6); }, true, false, false},
        {"string length zero", [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"CompanyName"), 0); },
         true, true, false},
        {"string past its table",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"CompanyName"), 0xFFFF); }, true, true,
         false},
        {"string key without terminator",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"CompanyName"), 6 + 4); }, true, true,
         false},
        {"string of odd length inside its key",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"CompanyName"), 9); }, true, true, false},
        {"string value without terminator",
         [](std::vector<uint8_t>& b) {
             // The value fills its node to the end with no NUL: read up to
             // the node's end and no further.
             size_t node = NodeOffset(b, L"CompanyName");
             size_t end = node + GetWord(b, node);
             for (size_t at = node + 6 + sizeof(L"CompanyName") + 2; at + 1 < end; at += 2)
                 PutWord(b, at, 'Z');
         },
         true, true, true},
        {"translation length zero",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"Translation"), 0); }, false, false, false},
        {"translation past its block",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"Translation"), 0xFFFF); }, false, false,
         false},
        {"translation block past the root",
         [](std::vector<uint8_t>& b) { PutWord(b, NodeOffset(b, L"VarFileInfo"), 0xFFFF); }, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = original;
        c.mutate(bytes);
        CFileVersionInfo info;
        // Loaded before, so a refusal shows it clears what was there.
        ASSERT_TRUE(info.LoadFromBlock(original.data(), original.size()));
        EXPECT_EQ(info.LoadFromBlock(bytes.data(), bytes.size()), c.loads);
        bool found = false;
        std::wstring text = ReadString(info, L"Comments", &found);
        EXPECT_EQ(found, c.hasComments);
        if (c.hasComments) {
            EXPECT_EQ(text, comments);
        }
        EXPECT_EQ(info.GetStringValue(CFileVersionInfo::kCompanyName, nullptr, 0), c.hasCompany);
        ReadEverything(info);
    }
}

// One mutation of a copy: a length or value word set to a telling number, a
// byte changed, or the end cut.
void Mutate(std::vector<uint8_t>& bytes, std::mt19937& random)
{
    const uint16_t telling[] = {0, 1, 2, 4, 6, 7, 8, 52, 0x7FFF, 0xFFFF};
    std::uniform_int_distribution<size_t> anywhere(0, bytes.size() - 1);
    switch (random() % 4) {
    case 0:
    case 1: {
        size_t at = anywhere(random) & ~size_t(1);
        if (at + 1 < bytes.size())
            PutWord(bytes, at, telling[random() % std::size(telling)]);
        break;
    }
    case 2:
        bytes[anywhere(random)] = static_cast<uint8_t>(random());
        break;
    default:
        bytes.resize(anywhere(random) + 1);
        break;
    }
}

TEST(FileVersionInfoTest, ManyMutatedBlocksReadOneAfterAnother)
{
    // One object and one process for all of them, as a program reading the
    // versions of a folder of damaged files does: nothing one block leaves
    // behind may trip the next.
    const std::vector<uint8_t> original = VersionResource();
    ASSERT_FALSE(original.empty());
    std::mt19937 random(20240611);
    CFileVersionInfo info;
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        std::vector<uint8_t> bytes = original;
        const unsigned mutations = 1 + random() % 4;
        for (unsigned i = 0; i < mutations && !bytes.empty(); ++i)
            Mutate(bytes, random);
        // An exact copy, so the end of the mutated block is the end of its
        // memory.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        if (info.LoadFromBlock(exact.get(), bytes.size()))
            ++loaded;
        ReadEverything(info);
    }
    // Some copies keep their structure and still load.
    EXPECT_GT(loaded, 0);
}

TEST(FileVersionInfoTest, ManyMutatedProgramsReadOneAfterAnother)
{
    // The same through the system's reading of the file.
    PatchedProgram program;
    const size_t resource = program.FindKey(L"VS_VERSION_INFO") - 6;
    const size_t length = program.ReadWord(resource);
    const std::vector<uint8_t> original = program.Bytes();
    std::mt19937 random(77);
    CFileVersionInfo info;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        std::vector<uint8_t> block(original.begin() + static_cast<ptrdiff_t>(resource),
                                   original.begin() + static_cast<ptrdiff_t>(resource + length));
        const unsigned mutations = 1 + random() % 4;
        for (unsigned i = 0; i < mutations; ++i) {
            Mutate(block, random);
            // The file keeps its size: a cut only zeroes the rest.
            block.resize(length, 0);
        }
        program.Bytes() = original;
        std::copy(block.begin(), block.end(), program.Bytes().begin() + static_cast<ptrdiff_t>(resource));
        info.Load(program.Write());
        ReadEverything(info);
    }
}

} // namespace

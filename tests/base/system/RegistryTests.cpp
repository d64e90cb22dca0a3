#include "base/core/Platform.h"

#include "base/system/Registry.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

namespace {

using test::Bytes;

Bytes TextBytes(const wchar_t* text, size_t units)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text);
    return Bytes(bytes, bytes + units * sizeof(wchar_t));
}

// Each test works below its own key under HKEY_CURRENT_USER\Software and
// deletes it with the system's own tree deletion, so a fault in CRegistry
// cannot leave keys behind for the next run.
class RegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LARGE_INTEGER counter{};
        QueryPerformanceCounter(&counter);
        wchar_t path[80];
        swprintf(path, 80, L"Software\\PixavonTest-%08lX-%08lX", GetCurrentProcessId(),
                 static_cast<unsigned long>(counter.LowPart));
        m_path = path;
        ASSERT_FALSE(Exists(m_path));
    }

    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str()); }

    std::wstring Path(const wchar_t* below) const { return m_path + L"\\" + below; }

    static bool Exists(const std::wstring& path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    static void CreateKey(const std::wstring& path)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // Opens (creating) the test key itself with full access.
    void OpenTestKey(CRegistry& registry) const
    {
        ASSERT_TRUE(registry.Open(HKEY_CURRENT_USER, m_path.c_str(), KEY_ALL_ACCESS, true));
    }

    std::wstring m_path;
};

TEST_F(RegistryTest, OpenCreatesOnlyWhenAskedAndReportsHow)
{
    CRegistry registry;
    DWORD disposition = 0;
    EXPECT_FALSE(registry.Open(HKEY_CURRENT_USER, m_path.c_str(), KEY_ALL_ACCESS, false,
                               REG_OPTION_NON_VOLATILE, nullptr, &disposition));
    EXPECT_EQ(registry.GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(registry.IsOpen());
    EXPECT_EQ(registry.GetKey(), nullptr);
    EXPECT_EQ(disposition, 0u);
    EXPECT_FALSE(Exists(m_path));

    ASSERT_TRUE(registry.Open(HKEY_CURRENT_USER, m_path.c_str(), KEY_ALL_ACCESS, true,
                              REG_OPTION_NON_VOLATILE, nullptr, &disposition));
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_EQ(registry.GetLastError(), ERROR_SUCCESS);
    EXPECT_NE(registry.GetKey(), nullptr);
    ASSERT_TRUE(registry.SetDword(L"marker", 7));

    // Opening an existing key with the create flag opens it as it is.
    CRegistry again(HKEY_CURRENT_USER, m_path.c_str(), KEY_READ, true, REG_OPTION_NON_VOLATILE, nullptr,
                    &disposition);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    DWORD marker = 0;
    EXPECT_TRUE(again.QueryDword(L"marker", &marker));
    EXPECT_EQ(marker, 7u);

    // A failed open leaves the object closed, not on its previous key.
    EXPECT_FALSE(again.Open(HKEY_CURRENT_USER, Path(L"missing").c_str(), KEY_READ, false));
    EXPECT_FALSE(again.IsOpen());
    EXPECT_EQ(again.GetKey(), nullptr);
}

TEST_F(RegistryTest, ValuesRoundTripWithTheirTypes)
{
    CRegistry registry;
    OpenTestKey(registry);
    const wchar_t multi[] = L"first\0\u7B2C\u4E8C\0"; // 第二
    struct Case
    {
        const wchar_t* name;
        DWORD type;
        Bytes data;
    } cases[] = {
        {L"Binary", REG_BINARY, {0x00, 0xFF, 0x00, 0x10, 0x80}},
        {L"Empty", REG_BINARY, {}},
        {L"Qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
        {L"Multi", REG_MULTI_SZ, TextBytes(multi, sizeof(multi) / sizeof(wchar_t))},
        {L"\u540D\u79F0", REG_SZ, TextBytes(L"\u56FE\u7247", 3)},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(registry.SetValue(c.name, c.data.data(), static_cast<DWORD>(c.data.size()), c.type));
    ASSERT_TRUE(registry.SetDword(L"Dword", 0x12345678));

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type);
        EXPECT_EQ(registry.GetValueSize(c.name), static_cast<int>(c.data.size()));
        DWORD size = 0;
        DWORD type = REG_NONE;
        ASSERT_TRUE(registry.QueryValue(c.name, nullptr, &size, &type));
        EXPECT_EQ(size, c.data.size());
        EXPECT_EQ(type, c.type);
        Bytes read(c.data.size() + 4, 0xCC);
        size = static_cast<DWORD>(read.size());
        ASSERT_TRUE(registry.QueryValue(c.name, read.data(), &size, &type));
        read.resize(size);
        EXPECT_EQ(read, c.data);
    }

    DWORD type = REG_NONE;
    DWORD size = 0;
    ASSERT_TRUE(registry.QueryValue(L"Dword", nullptr, &size, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(size, 4u);
    DWORD dword = 0;
    EXPECT_TRUE(registry.QueryDword(L"Dword", &dword));
    EXPECT_EQ(dword, 0x12345678u);

    // Too small a buffer: the system's error, and the size it needs.
    BYTE small[2] = {};
    size = sizeof(small);
    EXPECT_FALSE(registry.QueryValue(L"Binary", small, &size, nullptr));
    EXPECT_EQ(registry.GetLastError(), ERROR_MORE_DATA);
    EXPECT_EQ(size, 5u);

    EXPECT_EQ(registry.GetValueSize(L"missing"), -1);
    EXPECT_EQ(registry.GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, StringsKeepChineseText)
{
    CRegistry registry;
    OpenTestKey(registry);
    const wchar_t* title = L"\u56FE\u7247\u6D4F\u89C8\u5668 Pixavon"; // 图片浏览器
    DWORD length = static_cast<DWORD>(std::wcslen(title)) + 1;
    ASSERT_TRUE(registry.SetString(L"Title", title, length));
    EXPECT_EQ(registry.GetValueSize(L"Title"), static_cast<int>(length * 2));
    CString text;
    ASSERT_TRUE(registry.QueryString(L"Title", text));
    EXPECT_EQ(text, title);

    ASSERT_TRUE(registry.SetDefaultString(L"\u9ED8\u8BA4")); // 默认
    DWORD size = 0;
    DWORD type = REG_NONE;
    ASSERT_TRUE(registry.QueryDefaultValue(nullptr, &size, &type));
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    ASSERT_TRUE(registry.QueryDefaultString(text));
    EXPECT_EQ(text, L"\u9ED8\u8BA4");

    // A text too long for its byte count to fit in 32 bits is refused rather
    // than stored cut short.
    EXPECT_FALSE(registry.SetString(L"Huge", title, 0x80000001u));
    EXPECT_EQ(registry.GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(registry.GetValueSize(L"Huge"), -1);

    // A long text is read whole.
    std::wstring longText(40000, L'\u5B57');
    ASSERT_TRUE(registry.SetString(L"Long", longText.c_str(), static_cast<DWORD>(longText.size() + 1)));
    ASSERT_TRUE(registry.QueryString(L"Long", text));
    EXPECT_EQ(text.GetLength(), longText.size());
    EXPECT_EQ(std::wstring(text.GetText()), longText);
}

TEST_F(RegistryTest, QueryStringStaysWithinTheStoredBytes)
{
    CRegistry registry;
    OpenTestKey(registry);
    const wchar_t abcd[] = L"abcd";
    Bytes odd = TextBytes(abcd, 3);
    odd.push_back('d');
    const wchar_t embedded[] = L"ab\0cd";
    struct Case
    {
        const wchar_t* name;
        DWORD type;
        Bytes data;
        bool found;
        const wchar_t* text;
    } cases[] = {
        {L"Unterminated", REG_SZ, TextBytes(abcd, 3), true, L"abc"},
        {L"OddLength", REG_SZ, odd, true, L"abc"},
        {L"Embedded", REG_SZ, TextBytes(embedded, 6), true, L"ab"},
        {L"ChineseUnterminated", REG_SZ, TextBytes(L"\u4E2D\u6587", 2), true, L"\u4E2D\u6587"},
        {L"Expand", REG_EXPAND_SZ, TextBytes(L"%TEMP%\\x", 9), true, L"%TEMP%\\x"},
        {L"OnlyTerminator", REG_SZ, TextBytes(L"", 1), false, nullptr},
        {L"NoBytes", REG_SZ, {}, false, nullptr},
        {L"OneByte", REG_SZ, {'a'}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(registry.SetValue(c.name, c.data.data(), static_cast<DWORD>(c.data.size()), c.type));
        CString text(L"before");
        EXPECT_EQ(registry.QueryString(c.name, text), c.found);
        EXPECT_EQ(text, c.found ? c.text : L"before");
    }

    CString text(L"before");
    EXPECT_FALSE(registry.QueryString(L"missing", text));
    EXPECT_EQ(registry.GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(text, L"before");
    // No default value has been set.
    EXPECT_FALSE(registry.QueryDefaultString(text));
    EXPECT_EQ(registry.GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, QueryDwordNeedsExactlyFourBytes)
{
    CRegistry registry;
    OpenTestKey(registry);
    struct Case
    {
        const wchar_t* name;
        DWORD type;
        Bytes data;
        bool found;
        DWORD value;
    } cases[] = {
        {L"Dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, true, 0x12345678},
        {L"Binary4", REG_BINARY, {1, 0, 0, 0x80}, true, 0x80000001},
        {L"Text", REG_SZ, TextBytes(L"a", 2), true, 0x61}, // the type is not looked at
        {L"Binary8", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8}, false, 0},
        {L"Binary2", REG_BINARY, {1, 2}, false, 0},
        {L"Empty", REG_DWORD, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(registry.SetValue(c.name, c.data.data(), static_cast<DWORD>(c.data.size()), c.type));
        DWORD value = 0xDEADBEEF;
        EXPECT_EQ(registry.QueryDword(c.name, &value), c.found);
        EXPECT_EQ(value, c.found ? c.value : 0xDEADBEEF);
        if (!c.found) {
            EXPECT_NE(registry.GetLastError(), ERROR_SUCCESS);
        }
    }
    DWORD value = 1;
    EXPECT_FALSE(registry.QueryDword(L"missing", &value));
    EXPECT_EQ(registry.GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(registry.QueryDword(L"Binary8", &value));
    EXPECT_EQ(registry.GetLastError(), ERROR_MORE_DATA);
}

TEST_F(RegistryTest, EnumeratesSubkeysAndValues)
{
    CRegistry registry;
    OpenTestKey(registry);
    for (const wchar_t* name : {L"one", L"two", L"\u4E09"})
        CreateKey(Path(name));
    ASSERT_TRUE(registry.SetDword(L"v1", 1));
    ASSERT_TRUE(registry.SetString(L"value2", L"x", 2));

    EXPECT_EQ(registry.GetSubKeyCount(), 3);
    EXPECT_EQ(registry.GetValueCount(), 2);
    DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0;
    FILETIME written{};
    ASSERT_TRUE(registry.QueryInfo(nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values, &maxValueName,
                                   &maxValue, nullptr, &written));
    EXPECT_EQ(subKeys, 3u);
    EXPECT_EQ(maxSubKey, 3u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(maxValueName, 6u);
    EXPECT_EQ(maxValue, 4u);

    std::set<std::wstring> keys;
    wchar_t name[64];
    DWORD index = 0;
    for (;; ++index) {
        DWORD length = 64;
        if (!registry.EnumKey(index, name, &length))
            break;
        EXPECT_EQ(length, std::wcslen(name));
        keys.insert(name);
    }
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(registry.GetLastError(), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(keys, (std::set<std::wstring>{L"one", L"two", L"\u4E09"}));

    std::set<std::wstring> valueNames;
    for (index = 0;; ++index) {
        DWORD length = 64;
        DWORD type = REG_NONE;
        BYTE data[16];
        DWORD size = sizeof(data);
        if (!registry.EnumValue(index, name, &length, &type, data, &size))
            break;
        valueNames.insert(name);
        if (std::wcscmp(name, L"v1") == 0) {
            EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
            EXPECT_EQ(size, 4u);
            EXPECT_EQ(data[0], 1);
        } else {
            EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
            EXPECT_EQ(size, 4u);
        }
    }
    EXPECT_EQ(registry.GetLastError(), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(valueNames, (std::set<std::wstring>{L"v1", L"value2"}));

    // A name buffer one character short of the terminator.
    DWORD length = 3;
    EXPECT_FALSE(registry.EnumKey(0, name, &length));
    EXPECT_EQ(registry.GetLastError(), ERROR_MORE_DATA);
}

TEST_F(RegistryTest, DeleteValueReportsAMissingValue)
{
    CRegistry registry;
    OpenTestKey(registry);
    ASSERT_TRUE(registry.SetDword(L"gone", 1));
    EXPECT_TRUE(registry.DeleteValue(L"gone"));
    EXPECT_EQ(registry.GetValueSize(L"gone"), -1);
    EXPECT_FALSE(registry.DeleteValue(L"gone"));
    EXPECT_EQ(registry.GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, DeleteKeyRemovesWholeTrees)
{
    for (const wchar_t* path : {L"a\\b\\c\\d", L"a\\x", L"e"})
        CreateKey(Path(path));
    {
        CRegistry leaf(HKEY_CURRENT_USER, Path(L"a\\b\\c").c_str(), KEY_ALL_ACCESS);
        ASSERT_TRUE(leaf.SetString(L"v", L"\u503C", 2));
    }

    CRegistry registry;
    OpenTestKey(registry);
    // Without the recursive flag a key with subkeys stays, and so does the
    // object's handle.
    EXPECT_FALSE(registry.DeleteKey(false));
    EXPECT_NE(registry.GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(registry.IsOpen());
    EXPECT_TRUE(Exists(m_path));

    CRegistry childless(HKEY_CURRENT_USER, Path(L"e").c_str(), KEY_ALL_ACCESS);
    EXPECT_TRUE(childless.DeleteKey(false));
    EXPECT_FALSE(childless.IsOpen());
    EXPECT_FALSE(Exists(Path(L"e")));

    EXPECT_TRUE(registry.DeleteKey(true));
    EXPECT_FALSE(registry.IsOpen());
    EXPECT_FALSE(Exists(m_path));
}

TEST_F(RegistryTest, DeleteSubKeysKeepsTheKeyAndItsValues)
{
    for (const wchar_t* path : {L"a\\b", L"c", L"d\\e\\f"})
        CreateKey(Path(path));
    CRegistry registry;
    OpenTestKey(registry);
    ASSERT_TRUE(registry.SetDword(L"kept", 5));
    EXPECT_TRUE(registry.DeleteSubKeys());
    EXPECT_EQ(registry.GetSubKeyCount(), 0);
    EXPECT_TRUE(registry.IsOpen());
    DWORD kept = 0;
    EXPECT_TRUE(registry.QueryDword(L"kept", &kept));
    EXPECT_EQ(kept, 5u);
    // Nothing below: still true.
    EXPECT_TRUE(registry.DeleteSubKeys());
}

TEST_F(RegistryTest, DeleteKeyStopsAtASubkeyItCannotDelete)
{
    CreateKey(Path(L"a\\inner"));
    CreateKey(Path(L"b"));
    // An empty access list locks everyone out of "a" except its owner's
    // right to change that list again.
    SECURITY_DESCRIPTOR locked;
    ASSERT_TRUE(InitializeSecurityDescriptor(&locked, SECURITY_DESCRIPTOR_REVISION));
    ACL emptyAcl;
    ASSERT_TRUE(InitializeAcl(&emptyAcl, sizeof(emptyAcl), ACL_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&locked, TRUE, &emptyAcl, FALSE));
    HKEY a = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, Path(L"a").c_str(), 0, WRITE_DAC, &a), ERROR_SUCCESS);
    ASSERT_EQ(RegSetKeySecurity(a, DACL_SECURITY_INFORMATION, &locked), ERROR_SUCCESS);

    HKEY probe = nullptr;
    bool enforced =
        RegOpenKeyExW(HKEY_CURRENT_USER, Path(L"a").c_str(), 0, KEY_ALL_ACCESS, &probe) != ERROR_SUCCESS;
    if (!enforced)
        RegCloseKey(probe);

    if (enforced) {
        CRegistry registry;
        OpenTestKey(registry);
        EXPECT_FALSE(registry.DeleteKey(true));
        EXPECT_EQ(registry.GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_TRUE(registry.IsOpen());
        // The first failure ends the deletion: "b", after "a", is untouched.
        EXPECT_TRUE(Exists(Path(L"b")));
        EXPECT_TRUE(Exists(m_path));
    }

    SECURITY_DESCRIPTOR open;
    ASSERT_TRUE(InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE));
    EXPECT_EQ(RegSetKeySecurity(a, DACL_SECURITY_INFORMATION, &open), ERROR_SUCCESS);
    RegCloseKey(a);
    if (!enforced)
        GTEST_SKIP() << "the registry does not enforce key access lists here";
}

TEST_F(RegistryTest, ClosedObjectFailsWithoutTouchingTheLastError)
{
    CreateKey(m_path);
    CRegistry registry;
    ASSERT_FALSE(registry.Open(HKEY_CURRENT_USER, Path(L"missing").c_str(), KEY_READ, false));
    ASSERT_EQ(registry.GetLastError(), ERROR_FILE_NOT_FOUND);

    wchar_t name[16];
    DWORD length = 16;
    DWORD size = 4;
    DWORD type = 0;
    DWORD value = 0;
    BYTE data[4] = {};
    CString text(L"kept");
    EXPECT_FALSE(registry.QueryInfo(nullptr, nullptr, &value, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr));
    EXPECT_EQ(registry.GetSubKeyCount(), -1);
    EXPECT_EQ(registry.GetValueCount(), -1);
    EXPECT_FALSE(registry.EnumKey(0, name, &length));
    EXPECT_FALSE(registry.EnumValue(0, name, &length, &type, data, &size));
    EXPECT_FALSE(registry.QueryValue(L"v", data, &size, &type));
    EXPECT_FALSE(registry.QueryDefaultValue(data, &size, &type));
    EXPECT_FALSE(registry.QueryDword(L"v", &value));
    EXPECT_EQ(registry.GetValueSize(L"v"), -1);
    EXPECT_FALSE(registry.QueryString(L"v", text));
    EXPECT_FALSE(registry.QueryDefaultString(text));
    EXPECT_FALSE(registry.SetValue(L"v", data, 4, REG_BINARY));
    EXPECT_FALSE(registry.SetDword(L"v", 1));
    EXPECT_FALSE(registry.SetString(L"v", L"x", 2));
    EXPECT_FALSE(registry.SetString(L"v", L"x", 0x80000001u));
    EXPECT_FALSE(registry.SetDefaultString(L"x"));
    EXPECT_FALSE(registry.DeleteValue(L"v"));
    EXPECT_FALSE(registry.DeleteSubKeys());
    EXPECT_FALSE(registry.DeleteKey(true));
    registry.Close();
    EXPECT_EQ(registry.GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(text, L"kept");
    EXPECT_EQ(registry.GetKey(), nullptr);
    EXPECT_TRUE(Exists(m_path));

    // The same after closing an object that was open.
    CRegistry closed(HKEY_CURRENT_USER, m_path.c_str(), KEY_ALL_ACCESS);
    ASSERT_TRUE(closed.IsOpen());
    closed.Close();
    EXPECT_FALSE(closed.SetDword(L"v", 1));
    EXPECT_FALSE(closed.DeleteKey(false));
    EXPECT_EQ(closed.GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(Exists(m_path));
}

} // namespace

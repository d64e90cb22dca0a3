// The registry store and its keys, on a root of their own in the Wine
// prefix's registry.
#include "base/core/Platform.h"

#include "appcore/settings/RegistryKeyManager.h"
#include "support/TestRegistry.h"
#include "base/core/KnownPtr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test::COwnedString;
using test::CTestRegistryRoot;

class RegistryStore : public ::testing::Test
{
protected:
    CTestRegistryRoot m_root{L"registry"};
    CRegistryKeyManager m_store{m_root.Path()};

    CKnownPtr<IPersistentKey> Open(const wchar_t* path, int access = kKeyAccessReadWrite, int create = 0)
    {
        CKnownPtr<IPersistentKey> key;
        m_store.OpenKey(path, access, create, key.Out());
        return key;
    }
};

TEST_F(RegistryStore, TheConstructorCreatesTheRootAndKeepsItOpenUntilStartUpEnds)
{
    EXPECT_TRUE(m_root.Exists());
    EXPECT_TRUE(m_store.HasCachedRoot());
    EXPECT_EQ(test::Text(m_store.GetRootPath()), test::Text(m_root.Path()) + L"\\");
    m_store.CloseCachedRoot();
    EXPECT_FALSE(m_store.HasCachedRoot());
    // Without the cached root every call opens the root itself.
    EXPECT_EQ(m_store.WriteInt(nullptr, L"A", 5), 1);
    int value = 0;
    EXPECT_EQ(m_store.ReadInt(nullptr, L"A", &value), 1);
    EXPECT_EQ(value, 5);
}

TEST_F(RegistryStore, TheDefaultRootIsTheProductKey)
{
    EXPECT_STREQ(kRegistryRootKey, L"Software\\Pixavon");
}

TEST_F(RegistryStore, TypedValuesRoundTripInSectionsCreatedOnWrite)
{
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached root" : "root opened per call");
        if (!cached)
            m_store.CloseCachedRoot();
        EXPECT_EQ(m_store.WriteInt(L"Services\\Basic", L"IsShowFolder", -7), 1);
        EXPECT_EQ(m_store.WriteString(L"Services\\Basic", L"Name", L"Grüße"), 1);
        EXPECT_EQ(m_store.WriteString(nullptr, L"Empty", L""), 1);
        int value = 0;
        EXPECT_EQ(m_store.ReadInt(L"Services\\Basic", L"IsShowFolder", &value), 1);
        EXPECT_EQ(value, -7);
        CString text;
        EXPECT_EQ(m_store.ReadString(L"Services\\Basic", L"Name", text), 1);
        EXPECT_EQ(test::Text(text), L"Grüße");
        // Case does not matter in the registry.
        EXPECT_EQ(m_store.ReadString(L"services\\BASIC", L"name", text), 1);
        EXPECT_EQ(m_store.ReadString(nullptr, L"Empty", text), 1);
        EXPECT_EQ(test::Text(text), L"");
        // A missing section is not created by a read.
        value = 42;
        EXPECT_EQ(m_store.ReadInt(L"Missing", L"X", &value), 0);
        EXPECT_EQ(value, 42);
        EXPECT_FALSE(m_root.Exists(L"Missing"));
    }
}

// Integers come from values of exactly 4 bytes whatever their type, for the
// store and its keys alike.
struct IntegerCase
{
    const char* what;
    DWORD type;
    std::vector<uint8_t> data;
    bool found;
    int expected;
};

TEST_F(RegistryStore, IntegersAreReadFromValuesOfExactlyFourBytesOfAnyType)
{
    const IntegerCase cases[] = {
        {"a DWORD", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, true, 0x12345678},
        {"a one-character text reads as its code", REG_SZ, {'7', 0, 0, 0}, true, 55},
        {"four binary bytes", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF}, true, -1},
        {"a longer text", REG_SZ, {'1', 0, '2', 0, 0, 0}, false, 0},
        {"two bytes", REG_BINARY, {1, 2}, false, 0},
        {"a QWORD", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, false, 0},
        {"no data", REG_BINARY, {}, false, 0},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_root.SetRaw(L"Ints", L"V", c.type, c.data.data(), static_cast<DWORD>(c.data.size())));
        int fromStore = 1000;
        EXPECT_EQ(m_store.ReadInt(L"Ints", L"V", &fromStore), c.found ? 1 : 0);
        EXPECT_EQ(fromStore, c.found ? c.expected : 1000);
        CKnownPtr<IPersistentKey> key = Open(L"Ints");
        ASSERT_TRUE(key);
        int fromKey = 1000;
        EXPECT_EQ(key->ReadInt(L"V", &fromKey), c.found ? 1 : 0);
        EXPECT_EQ(fromKey, c.found ? c.expected : 1000);
    }
}

TEST_F(RegistryStore, OpenKeyWithoutAPathOpensTheRootItself)
{
    m_root.SetDword(nullptr, L"AtRoot", 3);
    for (const wchar_t* path : {static_cast<const wchar_t*>(nullptr), L""}) {
        CKnownPtr<IPersistentKey> key = Open(path, kKeyAccessRead);
        ASSERT_TRUE(key);
        int value = 0;
        EXPECT_EQ(key->ReadInt(L"AtRoot", &value), 1);
        EXPECT_EQ(value, 3);
    }
    CKnownPtr<IPersistentKey> missing = Open(L"Nope", kKeyAccessRead);
    EXPECT_FALSE(missing);
    CKnownPtr<IPersistentKey> created = Open(L"A\\B", kKeyAccessReadWrite, 1);
    EXPECT_TRUE(created);
    EXPECT_TRUE(m_root.Exists(L"A\\B"));
    CKnownPtr<IPersistentKey> badMode = Open(nullptr, 7);
    EXPECT_FALSE(badMode);
}

TEST_F(RegistryStore, KeysEnumerateValuesAndSubKeysWithMappedTypes)
{
    const wchar_t expand[] = L"%TEMP%";
    m_root.SetRaw(L"E", L"Expand", REG_EXPAND_SZ, expand, sizeof(expand));
    m_root.SetDword(L"E", L"Int", 9);
    m_root.SetText(L"E", L"Text", L"ab");
    const uint8_t bytes[] = {1, 2, 3};
    m_root.SetRaw(L"E", L"Bin", REG_BINARY, bytes, sizeof(bytes));
    m_root.SetDword(L"E\\Child1", L"X", 1);
    m_root.SetDword(L"E\\Child2", L"X", 1);

    CKnownPtr<IPersistentKey> key = Open(L"E");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->GetValueCount(), 4);
    EXPECT_EQ(key->GetSubKeyCount(), 2);
    struct Expected
    {
        const wchar_t* name;
        int size;
        int type;
    };
    const Expected expected[] = {
        {L"Expand", static_cast<int>(sizeof(expand)), kKeyValueBinary},
        {L"Int", 4, kKeyValueInt},
        {L"Text", 6, kKeyValueString},
        {L"Bin", 3, kKeyValueBinary},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(e.name)));
        int size = -1;
        int type = -1;
        EXPECT_EQ(key->GetValueInfo(e.name, &size, &type), 1);
        EXPECT_EQ(size, e.size);
        EXPECT_EQ(type, e.type);
    }
    std::vector<std::wstring> names;
    COwnedString name;
    for (int i = 0; i < key->GetValueCount(); ++i) {
        int size = 0;
        int type = 0;
        ASSERT_EQ(key->GetValueEntry(i, name.Get(), &size, &type), 1);
        names.push_back(name.Text());
        std::vector<uint8_t> buffer(static_cast<size_t>(size));
        int read = size;
        EXPECT_EQ(key->ReadValueAt(i, buffer.data(), &read), 1);
        EXPECT_EQ(read, size);
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(key->GetValueEntry(4, name.Get(), nullptr, nullptr), 0);
    std::vector<std::wstring> keys;
    for (int i = 0; i < key->GetSubKeyCount(); ++i) {
        ASSERT_EQ(key->GetSubKeyName(i, name.Get()), 1);
        keys.push_back(name.Text());
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"Child1", L"Child2"}));

    uint8_t small[2];
    int size = sizeof(small);
    EXPECT_EQ(key->ReadValue(L"Bin", small, &size), 0);
    EXPECT_EQ(size, 3);
}

TEST_F(RegistryStore, KeysWriteTypedValuesAndRefuseUnknownTypes)
{
    CKnownPtr<IPersistentKey> key = Open(L"W", kKeyAccessReadWrite, 1);
    ASSERT_TRUE(key);
    const int number = 17;
    EXPECT_EQ(key->WriteValue(L"N", kKeyValueInt, &number, 4), 1);
    EXPECT_EQ(key->WriteValue(L"S", kKeyValueString, L"hi", 6), 1);
    const uint8_t bytes[] = {9, 8};
    EXPECT_EQ(key->WriteValue(L"B", kKeyValueBinary, bytes, 2), 1);
    EXPECT_EQ(key->WriteValue(L"Q", 3, bytes, 2), 0);
    EXPECT_EQ(key->WriteValue(nullptr, kKeyValueBinary, bytes, 2), 0);
    EXPECT_EQ(key->WriteValue(L"Q", kKeyValueBinary, nullptr, 2), 0);
    DWORD type = 0;
    std::vector<uint8_t> data;
    ASSERT_TRUE(m_root.GetRaw(L"W", L"N", data, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    ASSERT_TRUE(m_root.GetRaw(L"W", L"S", data, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    ASSERT_TRUE(m_root.GetRaw(L"W", L"B", data, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_FALSE(m_root.GetRaw(L"W", L"Q", data));

    EXPECT_EQ(key->WriteString(L"Str", L"abc"), 1);
    EXPECT_EQ(key->WriteDefaultString(L"default"), 1);
    COwnedString text;
    EXPECT_EQ(key->ReadDefaultString(text.Get()), 1);
    EXPECT_EQ(text.Text(), L"default");
    EXPECT_EQ(key->ReadString(L"Str", text.Get()), 1);
    EXPECT_EQ(text.Text(), L"abc");
    EXPECT_EQ(key->ReadString(L"Str", nullptr), 0);
    EXPECT_EQ(key->DeleteValue(L"Str"), 1);
    EXPECT_EQ(key->DeleteValue(L"Str"), 0);
    // A value of size 0 holds no text.
    m_root.SetRaw(L"W", L"Zero", REG_SZ, nullptr, 0);
    EXPECT_EQ(key->ReadString(L"Zero", text.Get()), 0);
}

TEST_F(RegistryStore, DeletingKeysRemovesWholeTrees)
{
    m_root.SetDword(L"T\\A\\B\\C", L"X", 1);
    m_root.SetDword(L"T\\D", L"X", 1);
    m_root.SetDword(L"T", L"Own", 1);
    {
        CKnownPtr<IPersistentKey> key = Open(L"T");
        ASSERT_TRUE(key);
        EXPECT_EQ(key->DeleteSubKeys(), 1);
        EXPECT_EQ(key->GetSubKeyCount(), 0);
        int own = 0;
        EXPECT_EQ(key->ReadInt(L"Own", &own), 1);
        EXPECT_EQ(key->DeleteKey(), 1);
        // The handle is closed with the key.
        EXPECT_EQ(key->GetValueCount(), -1);
    }
    EXPECT_FALSE(m_root.Exists(L"T"));
    EXPECT_TRUE(m_root.Exists());
}

TEST_F(RegistryStore, ClearRemovesTheRootWithEverythingBelowIt)
{
    m_store.WriteInt(L"A\\B", L"X", 1);
    m_store.WriteInt(nullptr, L"Y", 1);
    m_store.CloseCachedRoot();
    EXPECT_EQ(m_store.Clear(), 1);
    EXPECT_FALSE(m_root.Exists());
}

TEST_F(RegistryStore, StagingAndCommitNeedNothingInTheRegistryStore)
{
    CString path;
    EXPECT_EQ(m_store.ExportValueToRegistry(CString(L"ToolBarData"), 1, path), 1);
    EXPECT_EQ(test::Text(path), test::Text(m_root.Path()) + L"\\");
    EXPECT_EQ(m_store.ImportValueFromRegistry(CString(L"ToolBarData"), 1), 1);
    EXPECT_EQ(m_store.Commit(), 1);
}

TEST_F(RegistryStore, SubKeysOpenBelowTheirKeyOnly)
{
    CKnownPtr<IPersistentKey> key = Open(L"P", kKeyAccessReadWrite, 1);
    ASSERT_TRUE(key);
    CKnownPtr<IPersistentKey> sub;
    EXPECT_EQ(key->OpenSubKey(L"Q\\R", kKeyAccessReadWrite, 1, sub.Out()), 1);
    EXPECT_TRUE(m_root.Exists(L"P\\Q\\R"));
    EXPECT_EQ(key->OpenSubKey(L"Missing", kKeyAccessRead, 0, sub.Out()), 0);
    EXPECT_EQ(key->OpenSubKey(nullptr, kKeyAccessRead, 0, sub.Out()), 0);
    EXPECT_EQ(key->OpenSubKey(L"Q", kKeyAccessRead, 0, nullptr), 0);
    void* object = nullptr;
    EXPECT_EQ(key->QueryInterface(IID_IPersistentKey, &object), 1);
    EXPECT_EQ(object, key.Get());
    EXPECT_EQ(key->QueryInterface(IID_IKnown, &object), 1);
    EXPECT_EQ(key->QueryInterface(IID_IString, &object), 0);
}

} // namespace

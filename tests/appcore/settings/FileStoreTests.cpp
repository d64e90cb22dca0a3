// The XML key store: the file it writes, the rules by which it reads one, and
// its tree of keys and values.
#include "base/core/Platform.h"

#include "appcore/settings/FileKeyManager.h"
#include "appcore/settings/PersistentFileKey.h"
#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using test::COwnedString;
using test::CTempFolder;

// Lines of a settings file joined the way the writer joins them.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) {
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return text;
}

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string Saved(CFileKeyManager& store)
{
    CMemoryStream stream;
    EXPECT_TRUE(store.SaveText(stream));
    return std::string(static_cast<const char*>(stream.GetBuffer()), stream.GetSize());
}

void WriteBinary(CFileKeyManager& store, const wchar_t* section, const wchar_t* name,
                 std::vector<uint8_t> bytes)
{
    CMemoryStream stream;
    if (!bytes.empty())
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(store.WriteBinary(section, name, stream), 1);
}

std::vector<uint8_t> ReadBinary(CFileKeyManager& store, const wchar_t* section, const wchar_t* name)
{
    CMemoryStream stream;
    if (!store.ReadBinary(section, name, stream))
        return {0xEE};
    const uint8_t* bytes = static_cast<const uint8_t*>(stream.GetBuffer());
    return std::vector<uint8_t>(bytes, bytes + stream.GetSize());
}

struct FormatCase
{
    const char* what;
    std::function<void(CFileKeyManager&)> fill;
    std::string expected;
};

TEST(FileStoreFormat, WritesEachTreeAsTheHandWrittenFile)
{
    const FormatCase cases[] = {
        {"an empty root", [](CFileKeyManager&) {}, Lines({kDeclaration, "<key></key>"})},
        {"a text and a sub-key with an integer",
         [](CFileKeyManager& s) {
             s.WriteString(nullptr, L"Name", L"abc");
             s.WriteInt(L"Filter", L"SizeType", 2);
         },
         Lines({kDeclaration, "<key>", "\t<vals>", "\t\t<val id=\"Name\" type=\"s\">abc</val>", "\t</vals>",
                "\t<keys>", "\t\t<key id=\"Filter\">", "\t\t\t<vals>", "\t\t\t\t<val id=\"SizeType\">2</val>",
                "\t\t\t</vals>", "\t\t</key>", "\t</keys>", "</key>"})},
        {"values come before sub-keys whatever the order of writing",
         [](CFileKeyManager& s) {
             s.WriteInt(L"A\\B", L"X", -5);
             s.WriteInt(nullptr, L"Late", 1);
             s.WriteInt(L"A", L"Y", 0);
         },
         Lines({kDeclaration,
                "<key>",
                "\t<vals>",
                "\t\t<val id=\"Late\">1</val>",
                "\t</vals>",
                "\t<keys>",
                "\t\t<key id=\"A\">",
                "\t\t\t<vals>",
                "\t\t\t\t<val id=\"Y\">0</val>",
                "\t\t\t</vals>",
                "\t\t\t<keys>",
                "\t\t\t\t<key id=\"B\">",
                "\t\t\t\t\t<vals>",
                "\t\t\t\t\t\t<val id=\"X\">-5</val>",
                "\t\t\t\t\t</vals>",
                "\t\t\t\t</key>",
                "\t\t\t</keys>",
                "\t\t</key>",
                "\t</keys>",
                "</key>"})},
        {"special characters are escaped in names and texts",
         [](CFileKeyManager& s) { s.WriteString(nullptr, L"x\"y'", L"a&b<c>\"d'"); },
         Lines({kDeclaration, "<key>", "\t<vals>",
                "\t\t<val id=\"x&quot;y&apos;\" type=\"s\">a&amp;b&lt;c&gt;&quot;d&apos;</val>", "\t</vals>",
                "</key>"})},
        {"binary values are Base64 on one line",
         [](CFileKeyManager& s) {
             WriteBinary(s, nullptr, L"Bin", {0, 1, 2, 253, 254, 255, 7});
             WriteBinary(s, nullptr, L"Empty", {});
         },
         Lines({kDeclaration, "<key>", "\t<vals>", "\t\t<val id=\"Bin\" type=\"b\">AAEC/f7/Bw==</val>",
                "\t\t<val id=\"Empty\" type=\"b\"></val>", "\t</vals>", "</key>"})},
        {"empty names leave out the id; an empty key has no lists",
         [](CFileKeyManager& s) {
             s.WriteString(nullptr, L"", L"default");
             s.WriteString(nullptr, L"Blank", L"");
             CKnownPtr<IPersistentKey> key;
             s.OpenKey(L"Empty", kKeyAccessReadWrite, 1, key.Out());
         },
         Lines({kDeclaration, "<key>", "\t<vals>", "\t\t<val type=\"s\">default</val>",
                "\t\t<val id=\"Blank\" type=\"s\"></val>", "\t</vals>", "\t<keys>",
                "\t\t<key id=\"Empty\"></key>", "\t</keys>", "</key>"})},
        {"texts are UTF-8, line breaks and tabs kept as they are",
         [](CFileKeyManager& s) { s.WriteString(nullptr, L"Grüße", L"a\r\n\tb 中文"); },
         Lines({kDeclaration, "<key>", "\t<vals>",
                "\t\t<val id=\"Gr\xC3\xBC\xC3\x9F"
                "e\" type=\"s\">a\r\n\tb \xE4\xB8\xAD\xE6\x96\x87</val>",
                "\t</vals>", "</key>"})},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        CFileKeyManager store;
        c.fill(store);
        const std::string text = Saved(store);
        EXPECT_EQ(text, c.expected);
        // Read back, the file gives the same tree, so the same file again.
        CFileKeyManager reread;
        ASSERT_TRUE(reread.LoadText(text.c_str()));
        EXPECT_EQ(Saved(reread), c.expected);
    }
}

// What the reader makes of one "val" element.
struct ReadCase
{
    const char* val;
    bool loaded;
    int type = kKeyValueInt;
    const wchar_t* name = L"";
    int integer = 0;
    const wchar_t* text = L"";
    std::vector<uint8_t> bytes = {};
};

TEST(FileStoreReader, ReadsEachValueByItsTypeAndSkipsUnknownTypes)
{
    const ReadCase cases[] = {
        {"<val id=\"a\">12abc</val>", true, kKeyValueInt, L"a", 12},
        {"<val id=\"a\"></val>", true, kKeyValueInt, L"a", 0},
        {"<val id=\"a\">  -7</val>", true, kKeyValueInt, L"a", -7},
        {"<val id=\"a\">+8</val>", true, kKeyValueInt, L"a", 8},
        {"<val id=\"a\">abc</val>", true, kKeyValueInt, L"a", 0},
        {"<val id=\"a\">99999999999</val>", true, kKeyValueInt, L"a", INT_MAX},
        {"<val id=\"a\">-99999999999</val>", true, kKeyValueInt, L"a", INT_MIN},
        {"<val id=\"a\" type=\"i\">5</val>", true, kKeyValueInt, L"a", 5},
        {"<val>5</val>", true, kKeyValueInt, L"", 5},
        {"<val id=\"a\" type=\"s\">x y</val>", true, kKeyValueString, L"a", 0, L"x y"},
        {"<val id=\"a\" type=\"s\"></val>", true, kKeyValueString, L"a", 0, L""},
        {"<val id=\"a\" type=\"s\">&lt;&amp;&quot;</val>", true, kKeyValueString, L"a", 0, L"<&\""},
        {"<val id=\"a\" type=\"b\"></val>", true, kKeyValueBinary, L"a", 0, nullptr, {}},
        {"<val id=\"a\" type=\"b\">AAE=junk</val>", true, kKeyValueBinary, L"a", 0, nullptr, {0, 1}},
        {"<val id=\"a\" type=\"b\">A A\r\nE C</val>", true, kKeyValueBinary, L"a", 0, nullptr, {0, 1, 2}},
        {"<val id=\"a\" type=\"b\">!!!*</val>", true, kKeyValueBinary, L"a", 0, nullptr, {}},
        {"<val id=\"a\" type=\"b\">QUJD\xC3\xA9RA==</val>",
         true,
         kKeyValueBinary,
         L"a",
         0,
         nullptr,
         {'A', 'B', 'C', 'D'}},
        {"<val id=\"a\" type=\"x\">5</val>", false},
        {"<val id=\"a\" type=\"ss\">5</val>", false},
        {"<val id=\"a\" type=\"\">5</val>", false},
        {"<val id=\"a\" type=\"S\">5</val>", false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.val);
        CFileKeyManager store;
        const std::string text = std::string("<key><vals>") + c.val + "</vals></key>";
        ASSERT_TRUE(store.LoadText(text.c_str()));
        CDataKey* root = store.GetRoot();
        ASSERT_EQ(root->GetValueCount(), c.loaded ? 1 : 0);
        if (!c.loaded)
            continue;
        const CDataValue* value = root->GetValue(0);
        EXPECT_EQ(value->GetType(), c.type);
        EXPECT_EQ(test::Text(value->GetName()), c.name);
        if (c.type == kKeyValueInt)
            EXPECT_EQ(static_cast<const CDataIntegerValue*>(value)->GetValue(), c.integer);
        else if (c.type == kKeyValueString)
            EXPECT_EQ(test::Text(static_cast<const CDataStringValue*>(value)->GetValue()), c.text);
        else
            EXPECT_EQ(static_cast<const CDataBinaryValue*>(value)->GetValue(), c.bytes);
    }
}

TEST(FileStoreReader, TakesTheFirstListsOfAnyRootInDocumentOrderWithDuplicates)
{
    CFileKeyManager store;
    ASSERT_TRUE(store.LoadText("<?xml version=\"1.0\"?><settings><other><val id=\"no\">1</val></other>"
                               "<vals><val id=\"a\">1</val><note/><val id=\"a\">2</val></vals>"
                               "<vals><val id=\"ignored\">3</val></vals>"
                               "<keys><key id=\"K\"><vals><val id=\"x\">4</val></vals></key><key/>"
                               "<key id=\"K\"></key></keys></settings>"));
    CDataKey* root = store.GetRoot();
    ASSERT_EQ(root->GetValueCount(), 2);
    int value = 0;
    EXPECT_EQ(store.ReadInt(nullptr, L"a", &value), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(store.ReadInt(nullptr, L"ignored", &value), 0);
    ASSERT_EQ(root->GetSubKeyCount(), 3);
    EXPECT_EQ(test::Text(root->GetSubKey(1)->GetName()), L"");
    EXPECT_EQ(store.ReadInt(L"K", L"x", &value), 1);
    EXPECT_EQ(value, 4);
}

TEST(FileStorePaths, ResolvesPathsLikeTheRegistryDoesWithExactNames)
{
    CFileKeyManager store;
    CDataKey* root = store.GetRoot();
    CDataKey* a = root->ResolvePath(L"A", true);
    CDataKey* b = root->ResolvePath(L"A\\B", true);
    ASSERT_TRUE(a && b);
    struct Case
    {
        const wchar_t* path;
        CDataKey* expected;
    };
    const Case cases[] = {
        {nullptr, root}, {L"", root},        {L"A\\B", b},    {L"\\A\\B", b}, {L"A\\B\\", b},
        {L"A\\\\B", a},  {L"a\\b", nullptr}, {L"C", nullptr}, {L"\\", root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path ? c.path : L"(null)")));
        EXPECT_EQ(root->ResolvePath(c.path, false), c.expected);
    }
    const std::wstring longest(CDataKey::kMaxNameLength, L'n');
    EXPECT_NE(root->ResolvePath(longest.c_str(), true), nullptr);
    const std::wstring tooLong(CDataKey::kMaxNameLength + 1, L'n');
    EXPECT_EQ(root->ResolvePath(tooLong.c_str(), true), nullptr);
}

TEST(FileStorePaths, RefusesToGrowDeeperThanTheRegistryCould)
{
    CFileKeyManager store;
    std::wstring path;
    for (int i = 0; i < CDataKey::kMaxDepth; ++i)
        path += L"k\\";
    EXPECT_EQ(store.WriteInt(path.c_str(), L"Deepest", 1), 1);
    path += L"k";
    EXPECT_EQ(store.WriteInt(path.c_str(), L"TooDeep", 1), 0);
}

TEST(FileStoreWrites, AValueKeepsItsTypeAndNamesCompareExactly)
{
    CFileKeyManager store;
    store.WriteInt(nullptr, L"Number", 7);
    store.WriteString(nullptr, L"Text", L"t");
    WriteBinary(store, nullptr, L"Bytes", {1});
    EXPECT_EQ(store.WriteString(nullptr, L"Number", L"x"), 0);
    EXPECT_EQ(store.WriteInt(nullptr, L"Text", 1), 0);
    CMemoryStream stream;
    EXPECT_EQ(store.WriteBinary(nullptr, L"Number", stream), 0);
    EXPECT_EQ(store.WriteInt(nullptr, L"Bytes", 1), 0);
    int number = 0;
    EXPECT_EQ(store.ReadInt(nullptr, L"Number", &number), 1);
    EXPECT_EQ(number, 7);
    CString text;
    EXPECT_EQ(store.ReadString(nullptr, L"Number", text), 0);
    number = 99;
    EXPECT_EQ(store.ReadInt(nullptr, L"Text", &number), 0);
    EXPECT_EQ(number, 99);
    EXPECT_EQ(ReadBinary(store, nullptr, L"Bytes"), std::vector<uint8_t>{1});

    // Names that differ only in case are two values.
    EXPECT_EQ(store.WriteInt(nullptr, L"number", 8), 1);
    EXPECT_EQ(store.ReadInt(nullptr, L"Number", &number), 1);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(store.GetRoot()->GetValueCount(), 4);
}

TEST(FileStoreKeys, KeysReadWriteAndEnumerateTheirPartOfTheTree)
{
    CFileKeyManager store;
    CKnownPtr<IPersistentKey> key;
    ASSERT_EQ(store.OpenKey(L"K", kKeyAccessRead, 1, key.Out()), 1);
    const int number = 5;
    EXPECT_EQ(key->WriteValue(L"N", kKeyValueInt, &number, 4), 1);
    EXPECT_EQ(key->WriteValue(L"N", kKeyValueString, L"x", 4), 0);
    EXPECT_EQ(key->WriteValue(L"Bad", kKeyValueInt, &number, 3), 0);
    EXPECT_EQ(key->WriteValue(L"Q", 3, &number, 4), 0);
    // A text arriving with its terminator does not keep it.
    EXPECT_EQ(key->WriteValue(L"S", kKeyValueString, L"ab", 6), 1);
    EXPECT_EQ(key->WriteDefaultString(L"d"), 1);
    EXPECT_EQ(key->GetValueCount(), 3);
    int size = 0;
    int type = -1;
    EXPECT_EQ(key->GetValueInfo(L"S", &size, &type), 1);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(type, kKeyValueString);
    COwnedString name;
    EXPECT_EQ(key->GetValueEntry(2, name.Get(), &size, &type), 1);
    EXPECT_EQ(name.Text(), L"");
    EXPECT_EQ(key->GetValueEntry(3, name.Get(), &size, &type), 0);
    wchar_t small[1];
    size = sizeof(small);
    EXPECT_EQ(key->ReadValue(L"S", small, &size), 0);
    EXPECT_EQ(size, 6);
    wchar_t text[3];
    size = sizeof(text);
    EXPECT_EQ(key->ReadValueAt(1, text, &size), 1);
    EXPECT_STREQ(text, L"ab");
    EXPECT_EQ(key->ReadDefaultString(name.Get()), 1);
    EXPECT_EQ(name.Text(), L"d");
    EXPECT_EQ(key->DeleteValue(L"S"), 1);
    EXPECT_EQ(key->DeleteValue(L"S"), 0);

    CKnownPtr<IPersistentKey> sub;
    EXPECT_EQ(key->OpenSubKey(L"A\\B", kKeyAccessRead, 0, sub.Out()), 0);
    EXPECT_EQ(key->OpenSubKey(L"A\\B", kKeyAccessRead, 1, sub.Out()), 1);
    EXPECT_EQ(key->GetSubKeyCount(), 1);
    EXPECT_EQ(key->GetSubKeyName(0, name.Get()), 1);
    EXPECT_EQ(name.Text(), L"A");
    EXPECT_EQ(key->GetSubKeyName(1, name.Get()), 0);
}

TEST(FileStoreKeys, DeletingAKeyLeavesNoKeyObjectPointingIntoIt)
{
    CFileKeyManager store;
    store.WriteInt(L"A\\B\\C", L"X", 1);
    CKnownPtr<IPersistentKey> root;
    CKnownPtr<IPersistentKey> a;
    CKnownPtr<IPersistentKey> c;
    ASSERT_EQ(store.OpenKey(nullptr, kKeyAccessReadWrite, 0, root.Out()), 1);
    ASSERT_EQ(store.OpenKey(L"A", kKeyAccessReadWrite, 0, a.Out()), 1);
    ASSERT_EQ(store.OpenKey(L"A\\B\\C", kKeyAccessReadWrite, 0, c.Out()), 1);
    // The root has no parent to be removed from.
    EXPECT_EQ(root->DeleteKey(), 0);
    EXPECT_EQ(a->DeleteKey(), 1);
    EXPECT_EQ(a->GetValueCount(), 0);
    int value = 0;
    EXPECT_EQ(c->ReadInt(L"X", &value), 0);
    EXPECT_EQ(c->WriteInt(L"X", 2), 0);
    EXPECT_EQ(root->GetSubKeyCount(), 0);

    // The store going first leaves its keys answering 0 as well.
    auto owned = std::make_unique<CFileKeyManager>();
    owned->WriteInt(L"S", L"X", 1);
    CKnownPtr<IPersistentKey> orphan;
    ASSERT_EQ(owned->OpenKey(L"S", kKeyAccessRead, 0, orphan.Out()), 1);
    owned.reset();
    EXPECT_EQ(orphan->ReadInt(L"X", &value), 0);
}

TEST(FileStoreKeys, DeleteSubKeysKeepsTheKeysOwnValues)
{
    CFileKeyManager store;
    store.WriteInt(L"P", L"Own", 1);
    store.WriteInt(L"P\\Q", L"X", 1);
    CKnownPtr<IPersistentKey> p;
    CKnownPtr<IPersistentKey> q;
    ASSERT_EQ(store.OpenKey(L"P", kKeyAccessReadWrite, 0, p.Out()), 1);
    ASSERT_EQ(store.OpenKey(L"P\\Q", kKeyAccessReadWrite, 0, q.Out()), 1);
    EXPECT_EQ(p->DeleteSubKeys(), 1);
    EXPECT_EQ(p->GetSubKeyCount(), 0);
    EXPECT_EQ(p->GetValueCount(), 1);
    EXPECT_EQ(q->GetValueCount(), 0);
}

TEST(FileStoreRoundTrip, AFileWrittenAndReadBackGivesTheSameTree)
{
    CTempFolder folder;
    const CString path = folder / L"RoundTrip.xml";
    CFileKeyManager store(path);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 300; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 7));
    store.WriteInt(nullptr, L"SettingMode", 1);
    store.WriteInt(L"Services\\Basic", L"ShowMenu", 0);
    store.WriteString(L"Services\\Basic", L"Path", L"C:\\Bilder\\<neu> & \"alt\"");
    store.WriteString(nullptr, L"LauchStartup", L"1");
    store.WriteInt(nullptr, L"AutoSlideInerval", 3000);
    store.WriteInt(L"WallpaperSlider", L"SlideInterval", 60);
    WriteBinary(store, nullptr, L"ToolBarData", bytes);
    store.WriteString(L"Deep\\Er\\Still", L"", L" spaced ");
    ASSERT_EQ(store.Commit(), 1);

    auto reread = CreateFileKeyManager(path);
    EXPECT_FALSE(reread->MustKeepFile());
    EXPECT_EQ(Saved(*reread), Saved(store));
    int value = 0;
    EXPECT_EQ(reread->ReadInt(nullptr, L"AutoSlideInerval", &value), 1);
    EXPECT_EQ(value, 3000);
    EXPECT_EQ(reread->ReadInt(L"WallpaperSlider", L"SlideInterval", &value), 1);
    EXPECT_EQ(value, 60);
    CString text;
    EXPECT_EQ(reread->ReadString(L"Deep\\Er\\Still", nullptr, text), 1);
    EXPECT_EQ(test::Text(text), L" spaced ");
    EXPECT_EQ(ReadBinary(*reread, nullptr, L"ToolBarData"), bytes);
    // Written once, the file is the same on every later commit.
    const std::vector<uint8_t> first = CTempFolder::ReadBytes(path);
    ASSERT_EQ(reread->Commit(), 1);
    EXPECT_EQ(CTempFolder::ReadBytes(path), first);
}

TEST(FileStoreFile, TheSettingsFileIsTheProgramsOwnPathWithTheExtensionXml)
{
    wchar_t program[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    std::wstring expected(program);
    expected = expected.substr(0, expected.rfind(L'.')) + L".xml";
    CString path;
    ASSERT_TRUE(GetSettingsFilePath(path));
    EXPECT_EQ(test::Text(path), expected);
    EXPECT_FALSE(SettingsFileExists());
    // Without a file the store starts empty.
    auto store = CreateFileKeyManager();
    EXPECT_EQ(test::Text(store->GetPath()), expected);
    EXPECT_EQ(store->GetRoot()->GetValueCount(), 0);
    EXPECT_FALSE(store->MustKeepFile());
}

class FileStoreStaging : public ::testing::Test
{
protected:
    test::CTestRegistryRoot m_staging{L"staging"};
    CFileKeyManager m_store;
    void SetUp() override { m_store.SetStagingKeyPath(m_staging.Path()); }
};

TEST_F(FileStoreStaging, TheStagingKeyIsTheFixedOne)
{
    EXPECT_STREQ(kStagingKeyPath, L"Software\\{B419D784-3A42-4a0f-A933-61BA10591ED4}");
}

TEST_F(FileStoreStaging, RestorePlacesTheStoredBytesInTheRegistryAndTakesThemAway)
{
    WriteBinary(m_store, nullptr, L"ToolBarData", {1, 2, 3});
    CString path;
    ASSERT_EQ(m_store.ExportValueToRegistry(CString(L"ToolBarData"), 1, path), 1);
    EXPECT_EQ(test::Text(path), test::Text(m_staging.Path()));
    std::vector<uint8_t> data;
    DWORD type = 0;
    ASSERT_TRUE(m_staging.GetRaw(nullptr, L"ToolBarData", data, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(m_store.ImportValueFromRegistry(CString(L"ToolBarData"), 1), 1);
    EXPECT_FALSE(m_staging.Exists());
    EXPECT_EQ(ReadBinary(m_store, nullptr, L"ToolBarData"), (std::vector<uint8_t>{1, 2, 3}));

    // With nothing stored, a stale registry value goes.
    m_staging.SetDword(nullptr, L"Missing", 1);
    ASSERT_EQ(m_store.ExportValueToRegistry(CString(L"Missing"), 1, path), 1);
    EXPECT_FALSE(m_staging.GetRaw(nullptr, L"Missing", data));
}

TEST_F(FileStoreStaging, SaveTakesWhatTheCallerWroteIntoTheRegistry)
{
    CString path;
    ASSERT_EQ(m_store.ExportValueToRegistry(CString(L"ScreenToolBarData"), 0, path), 1);
    const uint8_t bytes[] = {9, 9, 0, 1};
    ASSERT_TRUE(m_staging.SetRaw(nullptr, L"ScreenToolBarData", REG_BINARY, bytes, sizeof(bytes)));
    EXPECT_EQ(m_store.ImportValueFromRegistry(CString(L"ScreenToolBarData"), 0), 1);
    EXPECT_EQ(ReadBinary(m_store, nullptr, L"ScreenToolBarData"), (std::vector<uint8_t>{9, 9, 0, 1}));
    EXPECT_FALSE(m_staging.Exists());
    // Nothing written there gives an empty block.
    ASSERT_EQ(m_store.ExportValueToRegistry(CString(L"Other"), 0, path), 1);
    EXPECT_EQ(m_store.ImportValueFromRegistry(CString(L"Other"), 0), 1);
    EXPECT_EQ(ReadBinary(m_store, nullptr, L"Other"), std::vector<uint8_t>{});
    // Without the staging key there is nothing to import.
    EXPECT_EQ(m_store.ImportValueFromRegistry(CString(L"Other"), 0), 0);
}

} // namespace

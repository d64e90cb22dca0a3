// The settings the facade caches, the ones it reads on demand, the two it
// reads from the registry in every mode, and the histories it keeps.
#include "base/core/Platform.h"

#include "appcore/histories/OpenHistory.h"
#include "appcore/histories/StorageFolderHistory.h"
#include "appcore/settings/AppContext.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class CachedSettings : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_context.CreateStore(kSettingModeLocal), 1); }

    bool Stored(const wchar_t* section, const wchar_t* name, int* value = nullptr)
    {
        int read = 0;
        const bool found = m_context.ReadInt(section, name, &read) != 0;
        if (value != nullptr)
            *value = read;
        return found;
    }

    test::CTempFolder m_folder;
    test::CTestRegistryRoot m_root{L"cached"};
    CAppContext m_context{m_folder / L"Pixavon.xml", m_root.Path()};
};

struct CachedCase
{
    const wchar_t* name;
    const wchar_t* section;
    int defaultValue;
    bool writeAlways;
    std::function<int(CAppContext&)> get;
    std::function<void(CAppContext&, int)> set;
};

#define CACHED(name, section, value, always)                                                                 \
    CachedCase                                                                                               \
    {                                                                                                        \
        L"" #name, section, value, always, [](CAppContext& c) { return c.Get##name(); },                     \
            [](CAppContext& c, int v) { c.Set##name(v); }                                                    \
    }

const wchar_t kBasic[] = L"Services\\Basic";

std::vector<CachedCase> CachedCases()
{
    return {
        CACHED(AutoLocate, nullptr, 1, false),
        CACHED(CacheThumbnail, nullptr, 1, false),
        CACHED(IconFromFile, nullptr, 1, false),
        CACHED(OpenInSameWindow, nullptr, 1, false),
        CACHED(FolderFullScreen, nullptr, 0, false),
        CachedCase{L"IsFolderRecursive", kBasic, 0, true,
                   [](CAppContext& c) { return c.GetFolderRecursive(); },
                   [](CAppContext& c, int v) { c.SetFolderRecursive(v); }},
        CachedCase{L"IsShowFolder", kBasic, 1, true, [](CAppContext& c) { return c.GetShowFolder(); },
                   [](CAppContext& c, int v) { c.SetShowFolder(v); }},
        CACHED(EncodingQuality, nullptr, 90, false),
        CACHED(EncodingTransColor, nullptr, 0xFFFFFF, false),
        CACHED(EncodingExif, nullptr, 1, false),
        CACHED(EnableInputColorManagement, nullptr, 0, false),
        CACHED(EnableOutputColorManagement, nullptr, 0, false),
        CACHED(EnableWallpaperSlider, nullptr, 0, false),
        CACHED(ShowHidden, nullptr, 0, false),
        CACHED(FolderFirstSort, nullptr, 1, false),
        CACHED(AutoHideCursor, nullptr, 1, false),
        CACHED(ConflictAction, nullptr, 3, false),
        CACHED(EnableEncrypted, nullptr, 1, false),
        CACHED(SharePassword, nullptr, 1, false),
        CACHED(SaveAfterModification, nullptr, 0, false),
        CACHED(SaveShowProgress, nullptr, 1, false),
        CACHED(StartupFileAssociations, nullptr, 1, false),
    };
}

#undef CACHED

TEST_F(CachedSettings, AnEmptyStoreGivesEveryDefault)
{
    m_context.LoadCachedSettings();
    for (const CachedCase& c : CachedCases()) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(c.get(m_context), c.defaultValue);
    }
    EXPECT_EQ(test::Text(m_context.GetCurrentDirectory()), L"");
}

TEST_F(CachedSettings, LoadingTakesEachStoredValueFromItsSection)
{
    for (const CachedCase& c : CachedCases())
        m_context.WriteInt(c.section, c.name, c.defaultValue + 7);
    m_context.WriteString(nullptr, L"CurrentDirectory", L"D:\\Fotos");
    for (const CachedCase& c : CachedCases())
        EXPECT_EQ(c.get(m_context), c.defaultValue) << "a direct write does not reach the cache";
    m_context.LoadCachedSettings();
    for (const CachedCase& c : CachedCases()) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(c.get(m_context), c.defaultValue + 7);
    }
    EXPECT_EQ(test::Text(m_context.GetCurrentDirectory()), L"D:\\Fotos");
}

TEST_F(CachedSettings, SettersWriteWhenTheValueChangesOrAlwaysWhereMarked)
{
    for (const CachedCase& c : CachedCases()) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        c.set(m_context, c.defaultValue);
        EXPECT_EQ(Stored(c.section, c.name), c.writeAlways);
        c.set(m_context, c.defaultValue + 1);
        int value = 0;
        EXPECT_TRUE(Stored(c.section, c.name, &value));
        EXPECT_EQ(value, c.defaultValue + 1);
        EXPECT_EQ(c.get(m_context), c.defaultValue + 1);
        // The root never gets a Basic service value.
        if (c.section != nullptr) {
            EXPECT_FALSE(Stored(nullptr, c.name));
        }
    }
    m_context.SetCurrentDirectory(L"");
    CString text(L"x");
    EXPECT_EQ(m_context.ReadString(nullptr, L"CurrentDirectory", text), 1);
    EXPECT_EQ(test::Text(text), L"");
    m_context.SetCurrentDirectory(L"E:\\");
    EXPECT_EQ(test::Text(m_context.GetCurrentDirectory()), L"E:\\");
}

struct OnDemandCase
{
    const wchar_t* name;
    int defaultValue;
    std::function<int(CAppContext&)> get;
    std::function<void(CAppContext&, int)> set;
};

TEST_F(CachedSettings, OnDemandSettingsAreReadFromTheStoreEveryTime)
{
#define ON_DEMAND(name, value)                                                                               \
    OnDemandCase                                                                                             \
    {                                                                                                        \
        L"" #name, value, [](CAppContext& c) { return c.Get##name(); },                                      \
            [](CAppContext& c, int v) { c.Set##name(v); }                                                    \
    }
    const OnDemandCase cases[] = {
        ON_DEMAND(CancelIfSearchingConfirm, 1),
        ON_DEMAND(DeleteConfirmSingle, 1),
        ON_DEMAND(DeleteConfirmMultiple, 1),
        ON_DEMAND(ModifiedConfirm, 1),
        ON_DEMAND(CheckUpdate, 1),
        ON_DEMAND(ClearHistoryWhenExit, 0),
        ON_DEMAND(OpenLast, 1),
    };
#undef ON_DEMAND
    for (const OnDemandCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(c.get(m_context), c.defaultValue);
        m_context.WriteInt(nullptr, c.name, 5);
        EXPECT_EQ(c.get(m_context), 5);
        c.set(m_context, c.defaultValue);
        int value = -1;
        EXPECT_TRUE(Stored(nullptr, c.name, &value));
        EXPECT_EQ(value, c.defaultValue);
    }
    int zoom = 150;
    EXPECT_EQ(m_context.GetCustomZoom(&zoom), 1);
    EXPECT_EQ(zoom, 150);
    m_context.SetCustomZoom(75);
    EXPECT_EQ(m_context.GetCustomZoom(&zoom), 1);
    EXPECT_EQ(zoom, 75);
    CString explorer(L"mine");
    EXPECT_EQ(m_context.GetOnSiteExplorer(explorer), 1);
    EXPECT_EQ(test::Text(explorer), L"mine");
    m_context.SetOnSiteExplorer(L"Map");
    EXPECT_EQ(m_context.GetOnSiteExplorer(explorer), 1);
    EXPECT_EQ(test::Text(explorer), L"Map");
}

TEST_F(CachedSettings, TheScreenBarSpaceStaysWithinTwoToThirtyTwo)
{
    EXPECT_EQ(m_context.GetScreenBarHeightSpace(), 6);
    const struct
    {
        int stored;
        int read;
    } cases[] = {{1, 6}, {2, 2}, {17, 17}, {32, 32}, {33, 6}, {-4, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        m_context.WriteInt(nullptr, L"ScreenBar.HeightSpace", c.stored);
        EXPECT_EQ(m_context.GetScreenBarHeightSpace(), c.read);
    }
}

TEST_F(CachedSettings, TheInstallerFlagIsReadFromTheRegistryInEveryMode)
{
    // The facade runs on its file; the flag is still the registry's.
    EXPECT_FALSE(IsInstalledByInstaller(m_root.Path()));
    const struct
    {
        const char* what;
        DWORD type;
        std::vector<uint8_t> data;
        bool installed;
    } cases[] = {
        {"1", REG_DWORD, {1, 0, 0, 0}, true},
        {"0", REG_DWORD, {0, 0, 0, 0}, false},
        {"two bytes", REG_BINARY, {1, 0}, false},
        {"a one-character text", REG_SZ, {'1', 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            m_root.SetRaw(nullptr, L"Installer", c.type, c.data.data(), static_cast<DWORD>(c.data.size())));
        EXPECT_EQ(IsInstalledByInstaller(m_root.Path()), c.installed);
    }
}

TEST_F(CachedSettings, TheSystemThumbnailCacheIsOffOnlyForTheDwordOne)
{
    test::CTestRegistryRoot advanced(L"advanced");
    EXPECT_TRUE(IsSystemThumbnailCacheEnabled(advanced.Path()));
    const struct
    {
        DWORD value;
        bool enabled;
    } cases[] = {{1, false}, {0, true}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        advanced.SetDword(nullptr, L"DisableThumbnailCache", c.value);
        EXPECT_EQ(IsSystemThumbnailCacheEnabled(advanced.Path()), c.enabled);
    }
    advanced.SetText(nullptr, L"DisableThumbnailCache", L"1");
    EXPECT_TRUE(IsSystemThumbnailCacheEnabled(advanced.Path()));
}

std::vector<std::wstring> StoredList(CAppContext& context, const wchar_t* section, int count)
{
    std::vector<std::wstring> values;
    for (int i = 0; i < count; ++i) {
        CString name(L"Open");
        name += CString(i);
        CString text(L"(missing)");
        context.ReadString(section, name, text);
        values.push_back(test::Text(text));
    }
    return values;
}

TEST_F(CachedSettings, SavingAHistoryKeepsItsNewestEntriesOldestFirst)
{
    COpenHistory* history = m_context.GetOpenHistory();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(m_context.GetOpenHistory(), history);
    for (int i = 0; i < 25; ++i)
        history->Add(CString(i));
    CStorageFolderHistory* folders = m_context.GetStorageFolderHistory();
    for (const wchar_t* folder : {L"A", L"B", L"C"})
        folders->Add(folder);
    EXPECT_EQ(m_context.SaveHistories(), 1);

    std::vector<std::wstring> expected;
    for (int i = 5; i < 25; ++i)
        expected.push_back(std::to_wstring(i));
    EXPECT_EQ(StoredList(m_context, L"Open", 20), expected);
    EXPECT_EQ(StoredList(m_context, L"StorageFolders", 6),
              (std::vector<std::wstring>{L"A", L"B", L"C", L"", L"", L"(missing)"}));
}

TEST_F(CachedSettings, LoadingAHistoryCollapsesDuplicatesAndSkipsEmptyValues)
{
    m_context.WriteString(L"Open", L"Open0", L"a");
    m_context.WriteString(L"Open", L"Open1", L"");
    m_context.WriteString(L"Open", L"Open2", L"A");
    m_context.WriteString(L"Open", L"Open20", L"beyond the list");
    COpenHistory* history = m_context.GetOpenHistory();
    ASSERT_EQ(history->GetCount(), 1);
    CString entry;
    history->GetAt(0, entry);
    EXPECT_EQ(test::Text(entry), L"A");
}

TEST_F(CachedSettings, HistoriesNeverMadeAreNotSavedOverTheirStoredLists)
{
    m_context.WriteString(L"StorageFolders", L"Open0", L"kept");
    m_context.GetOpenHistory()->Add(L"x");
    m_context.SaveHistories();
    CString text;
    EXPECT_EQ(m_context.ReadString(L"StorageFolders", L"Open0", text), 1);
    EXPECT_EQ(test::Text(text), L"kept");
}

TEST_F(CachedSettings, ClearingRemovesTheStoredListsEvenWhenNeverLoaded)
{
    for (int mode : {kSettingModeLocal, kSettingModeRegistry}) {
        SCOPED_TRACE(mode);
        CAppContext context(m_folder / L"Clear.xml", m_root.Path());
        ASSERT_EQ(context.CreateStore(mode), 1);
        context.WriteString(L"Open", L"Open0", L"a");
        context.WriteString(L"StorageFolders", L"Open0", L"b");
        context.WriteString(nullptr, L"LastAddress", L"C:\\last");
        EXPECT_EQ(context.ClearHistories(), 1);
        IPersistentKey* key = nullptr;
        EXPECT_EQ(context.OpenKey(L"Open", kKeyAccessRead, 0, &key), 0);
        EXPECT_EQ(context.OpenKey(L"StorageFolders", kKeyAccessRead, 0, &key), 0);
        CString last(L"x");
        EXPECT_EQ(context.ReadString(nullptr, L"LastAddress", last), 1);
        EXPECT_EQ(test::Text(last), L"");
        // Loaded histories are emptied too.
        context.GetOpenHistory()->Add(L"z");
        context.ClearHistories();
        EXPECT_EQ(context.GetOpenHistory()->GetCount(), 0);
        context.ClearStore();
    }
}

} // namespace

// Categories in the real registry store: the stored layout, hand-broken and
// hand-duplicated entries, a store that refuses writes, and the key lookups.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "browser/categories/Category.h"
#include "browser/categories/CategoryMgr.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CSettingsStore;
using test::CTestRegistryRoot;

CCategory MakeCategory(const wchar_t* name, const wchar_t* path, const wchar_t* key)
{
    CCategory category;
    category.SetName(name);
    category.SetPath(path);
    category.SetKey(key);
    return category;
}

std::wstring StoredText(const CTestRegistryRoot& root, const wchar_t* path, const wchar_t* name)
{
    std::vector<uint8_t> data;
    DWORD type = 0;
    if (!root.GetRaw(path, name, data, &type))
        return L"<missing>";
    if (type != REG_SZ)
        return L"<not a text>";
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

bool NoId(CString&)
{
    return false;
}

class CategoriesTest : public ::testing::Test
{
protected:
    CSettingsStore m_store{L"categories"};
    CCategoryMgr m_manager{m_store.Settings()};

    const CTestRegistryRoot& Root() const { return m_store.Root(); }
    static CString KeyOf(const CString& id)
    {
        CString path(L"Categories\\");
        path += id;
        return path;
    }
    // A category written by hand; a null text leaves that value out.
    void Plant(const wchar_t* id, const wchar_t* name, const wchar_t* path, const wchar_t* key)
    {
        const CString at = KeyOf(id);
        ASSERT_TRUE(Root().SetDword(at, L"Marker", 1));
        if (name != nullptr) {
            ASSERT_TRUE(Root().SetText(at, L"Name", name));
        }
        if (path != nullptr) {
            ASSERT_TRUE(Root().SetText(at, L"Path", path));
        }
        if (key != nullptr) {
            ASSERT_TRUE(Root().SetText(at, L"Key", key));
        }
    }
    std::vector<std::wstring> Names(const CCategoryMgr& manager) const
    {
        std::vector<std::wstring> names;
        for (const auto& category : manager.GetCategories())
            names.push_back(test::Text(category->GetName()));
        return names;
    }
};

TEST_F(CategoriesTest, AddingStoresNameAPathAndKeyUnderANewGuidAndLoadsBack)
{
    ASSERT_TRUE(m_manager.AddCategory(MakeCategory(L"Cats", L"C:\\Pets\\Cats", L"C")));
    ASSERT_TRUE(m_manager.AddCategory(MakeCategory(L"Unsorted", L"C:\\Unsorted", L"")));
    const CString id = m_manager.GetCategories()[0]->GetId();
    ASSERT_EQ(id.GetLength(), 38u);
    EXPECT_EQ(id[0], L'{');
    EXPECT_NE(m_manager.GetCategories()[1]->GetId(), id);
    EXPECT_EQ(StoredText(Root(), KeyOf(id), L"Name"), L"Cats");
    EXPECT_EQ(StoredText(Root(), KeyOf(id), L"Path"), L"C:\\Pets\\Cats");
    EXPECT_EQ(StoredText(Root(), KeyOf(id), L"Key"), L"C");
    // No key is stored as an empty text, which loads again.
    EXPECT_EQ(StoredText(Root(), KeyOf(m_manager.GetCategories()[1]->GetId()), L"Key"), L"");

    CCategoryMgr loaded(m_store.Settings());
    loaded.LoadCategories();
    ASSERT_EQ(loaded.GetCategories().size(), 2u);
    for (const auto& category : m_manager.GetCategories()) {
        const CCategory* back = loaded.FindById(category->GetId());
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->IsEqual(*category));
    }
}

TEST_F(CategoriesTest, UpdatingRewritesTheThreeValuesAndLeavesOthersAlone)
{
    ASSERT_TRUE(m_manager.AddCategory(MakeCategory(L"Old", L"C:\\Old", L"1")));
    CCategory changed(*m_manager.GetCategories()[0]);
    ASSERT_TRUE(Root().SetText(KeyOf(changed.GetId()), L"Extra", L"kept"));
    changed.SetName(L"New");
    changed.SetPath(L"D:\\New");
    changed.SetKey(L"");
    ASSERT_TRUE(m_manager.UpdateCategory(changed));
    EXPECT_TRUE(m_manager.GetCategories()[0]->IsEqual(changed));
    EXPECT_EQ(StoredText(Root(), KeyOf(changed.GetId()), L"Name"), L"New");
    EXPECT_EQ(StoredText(Root(), KeyOf(changed.GetId()), L"Path"), L"D:\\New");
    EXPECT_EQ(StoredText(Root(), KeyOf(changed.GetId()), L"Key"), L"");
    EXPECT_EQ(StoredText(Root(), KeyOf(changed.GetId()), L"Extra"), L"kept");

    CCategory unknown = MakeCategory(L"X", L"C:\\X", L"X");
    unknown.SetId(L"{unknown}");
    EXPECT_FALSE(m_manager.UpdateCategory(unknown));
    EXPECT_FALSE(Root().Exists(KeyOf(L"{unknown}")));
}

// Sub-keys come back sorted by name in the registry.
TEST_F(CategoriesTest, ASubKeyLackingAValueEndsTheLoading)
{
    const struct
    {
        const char* what;
        const wchar_t* name;
        const wchar_t* path;
        const wchar_t* key;
        std::vector<std::wstring> loaded;
    } cases[] = {
        {"no key", L"B", L"C:\\B", nullptr, {L"A"}},
        {"no path", L"B", nullptr, L"2", {L"A"}},
        {"no name", nullptr, L"C:\\B", L"2", {L"A"}},
        {"an empty key", L"B", L"C:\\B", L"", {L"A", L"B", L"C"}},
        {"a key in lower case and too long", L"B", L"C:\\B", L"ab", {L"A", L"B", L"C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSettingsStore store(L"categories-damaged");
        auto plant = [&](const wchar_t* id, const wchar_t* name, const wchar_t* path, const wchar_t* key) {
            const CString at = KeyOf(id);
            ASSERT_TRUE(store.Root().SetDword(at, L"Marker", 1));
            if (name != nullptr) {
                ASSERT_TRUE(store.Root().SetText(at, L"Name", name));
            }
            if (path != nullptr) {
                ASSERT_TRUE(store.Root().SetText(at, L"Path", path));
            }
            if (key != nullptr) {
                ASSERT_TRUE(store.Root().SetText(at, L"Key", key));
            }
        };
        plant(L"{1}", L"A", L"C:\\A", L"1");
        plant(L"{2}", c.name, c.path, c.key);
        plant(L"{3}", L"C", L"C:\\C", L"3");
        CCategoryMgr manager(store.Settings());
        manager.LoadCategories();
        EXPECT_EQ(Names(manager), c.loaded);
        EXPECT_TRUE(store.Root().Exists(KeyOf(L"{3}")));
    }
}

TEST_F(CategoriesTest, WithoutTheCategoriesKeyTheListIsEmptyAndNothingIsCreated)
{
    Plant(L"{1}", L"Before", L"C:\\B", L"1");
    m_manager.LoadCategories();
    ASSERT_EQ(m_manager.GetCategories().size(), 1u);
    ASSERT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, Root().Sub(L"Categories")), ERROR_SUCCESS);
    m_manager.LoadCategories();
    EXPECT_TRUE(m_manager.GetCategories().empty());
    EXPECT_FALSE(Root().Exists(L"Categories"));
}

TEST_F(CategoriesTest, DuplicateKeysWrittenByHandFindTheFirstLoaded)
{
    Plant(L"{1}", L"First", L"C:\\1", L"5");
    Plant(L"{2}", L"Second", L"C:\\2", L"5");
    Plant(L"{3}", L"Third", L"C:\\3", L"");
    Plant(L"{4}", L"Fourth", L"C:\\4", L"");
    m_manager.LoadCategories();
    ASSERT_EQ(m_manager.GetCategories().size(), 4u);
    ASSERT_NE(m_manager.FindByKey(L"5"), nullptr);
    EXPECT_EQ(test::Text(m_manager.FindByKey(L"5")->GetName()), L"First");
    // An empty key finds the first category without one.
    ASSERT_NE(m_manager.FindByKey(L""), nullptr);
    EXPECT_EQ(test::Text(m_manager.FindByKey(L"")->GetName()), L"Third");
    EXPECT_EQ(m_manager.FindByKey(L"6"), nullptr);
    // Both duplicates still count as users of the key for the other.
    EXPECT_TRUE(m_manager.IsKeyUsed(L"5", m_manager.GetCategories()[0].get()));
    EXPECT_TRUE(m_manager.IsKeyUsed(L"5", m_manager.GetCategories()[1].get()));
}

TEST_F(CategoriesTest, KeyUseComparesExactlyAndIgnoresOnlyTheSameObject)
{
    Plant(L"{1}", L"Digits", L"C:\\1", L"1");
    Plant(L"{2}", L"Letters", L"C:\\2", L"Q");
    m_manager.LoadCategories();
    const CCategory* digits = m_manager.GetCategories()[0].get();
    CCategory sameId(*digits);
    const struct
    {
        const wchar_t* key;
        const CCategory* ignore;
        bool used;
    } cases[] = {
        {L"1", nullptr, true},  {L"1", digits, false}, {L"1", &sameId, true},     {L"Q", digits, true},
        {L"q", nullptr, false}, {L"", nullptr, false}, {nullptr, nullptr, false}, {L"7", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_manager.IsKeyUsed(c.key, c.ignore), c.used) << (c.key != nullptr ? c.key : L"(null)");
    EXPECT_EQ(m_manager.FindByKey(L"q"), nullptr);
}

TEST_F(CategoriesTest, TheFreeKeyIsTheLowestUnusedDigit)
{
    const struct
    {
        std::vector<const wchar_t*> used;
        const wchar_t* free;
    } cases[] = {
        {{}, L"0"},
        {{L"0", L"1", L"3"}, L"2"},
        {{L"A", L"Z", L"1"}, L"0"},
        {{L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"}, L"9"},
        {{L"9", L"8", L"7", L"6", L"5", L"4", L"3", L"2", L"1", L"0"}, L""},
    };
    for (const auto& c : cases) {
        CSettingsStore store(L"categories-free");
        CCategoryMgr manager(store.Settings());
        for (const wchar_t* key : c.used)
            ASSERT_TRUE(manager.AddCategory(MakeCategory(L"N", L"C:\\N", key)));
        EXPECT_EQ(test::Text(manager.GetFreeKey()), c.free);
    }
}

TEST_F(CategoriesTest, RemovingDeletesTheKeyAndAGoneKeyKeepsTheCategory)
{
    ASSERT_TRUE(m_manager.AddCategory(MakeCategory(L"One", L"C:\\1", L"1")));
    ASSERT_TRUE(m_manager.AddCategory(MakeCategory(L"Two", L"C:\\2", L"2")));
    const CString one = m_manager.GetCategories()[0]->GetId();
    const CString two = m_manager.GetCategories()[1]->GetId();
    EXPECT_FALSE(m_manager.RemoveCategory(L"{nobody}"));
    EXPECT_FALSE(m_manager.RemoveCategory(nullptr));
    EXPECT_EQ(m_manager.GetCategories().size(), 2u);

    EXPECT_TRUE(m_manager.RemoveCategory(one));
    EXPECT_FALSE(Root().Exists(KeyOf(one)));
    EXPECT_EQ(m_manager.FindIndexById(two), 0);

    ASSERT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, Root().Sub(KeyOf(two))), ERROR_SUCCESS);
    EXPECT_FALSE(m_manager.RemoveCategory(two));
    EXPECT_EQ(m_manager.FindIndexById(two), 0);
}

TEST_F(CategoriesTest, WithoutAGuidNothingIsAdded)
{
    m_manager.SetIdSource(&NoId);
    EXPECT_FALSE(m_manager.AddCategory(MakeCategory(L"No id", L"C:\\N", L"1")));
    EXPECT_TRUE(m_manager.GetCategories().empty());
    EXPECT_FALSE(Root().Exists(L"Categories"));
}

TEST_F(CategoriesTest, AStoreThatRefusesNewKeysKeepsChangesInMemory)
{
    // Keys below a volatile key must be volatile too, and the store makes
    // lasting ones: every category key it tries to create is refused.
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, Root().Sub(L"Categories"), 0, nullptr, REG_OPTION_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
    EXPECT_FALSE(m_manager.AddCategory(MakeCategory(L"Unsaved", L"C:\\U", L"4")));
    ASSERT_EQ(m_manager.GetCategories().size(), 1u);
    CCategory changed(*m_manager.GetCategories()[0]);
    changed.SetKey(L"5");
    EXPECT_FALSE(m_manager.UpdateCategory(changed));
    EXPECT_EQ(test::Text(m_manager.GetCategories()[0]->GetKey()), L"5");
    EXPECT_FALSE(m_manager.RemoveCategory(changed.GetId()));
    EXPECT_EQ(m_manager.GetCategories().size(), 1u);
    EXPECT_EQ(m_manager.FindByKey(L"5"), m_manager.GetCategories()[0].get());
}

// The same layout in the XML store: a hand-written file with a category
// whose "Key" is missing loads up to it, and a saved category is found in the
// file by a second facade.
TEST(CategoriesFileStoreTest, AHandWrittenFileLoadsUpToTheDamagedEntryAndSavesComeBack)
{
    test::CTempFolder folder;
    CTestRegistryRoot root(L"categories-file");
    const CString file = folder / L"Pixavon.xml";
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<key>\r\n\t<keys>\r\n"
                             "\t\t<key id=\"Categories\">\r\n\t\t\t<keys>\r\n"
                             "\t\t\t\t<key id=\"{A}\">\r\n\t\t\t\t\t<vals>\r\n"
                             "\t\t\t\t\t\t<val id=\"Name\" type=\"s\">Keeper</val>\r\n"
                             "\t\t\t\t\t\t<val id=\"Path\" type=\"s\">C:\\Keep</val>\r\n"
                             "\t\t\t\t\t\t<val id=\"Key\" type=\"s\">K</val>\r\n"
                             "\t\t\t\t\t</vals>\r\n\t\t\t\t</key>\r\n"
                             "\t\t\t\t<key id=\"{B}\">\r\n\t\t\t\t\t<vals>\r\n"
                             "\t\t\t\t\t\t<val id=\"Name\" type=\"s\">No key</val>\r\n"
                             "\t\t\t\t\t\t<val id=\"Path\" type=\"s\">C:\\None</val>\r\n"
                             "\t\t\t\t\t</vals>\r\n\t\t\t\t</key>\r\n"
                             "\t\t\t\t<key id=\"{C}\">\r\n\t\t\t\t\t<vals>\r\n"
                             "\t\t\t\t\t\t<val id=\"Name\" type=\"s\">After</val>\r\n"
                             "\t\t\t\t\t\t<val id=\"Path\" type=\"s\">C:\\After</val>\r\n"
                             "\t\t\t\t\t\t<val id=\"Key\" type=\"s\">3</val>\r\n"
                             "\t\t\t\t\t</vals>\r\n\t\t\t\t</key>\r\n"
                             "\t\t\t</keys>\r\n\t\t</key>\r\n\t</keys>\r\n</key>";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(file, std::vector<uint8_t>(text.begin(), text.end())));
    CString addedId;
    {
        CAppContext settings(file, root.Path());
        ASSERT_EQ(settings.OpenStore(), 1);
        CCategoryMgr manager(settings);
        manager.LoadCategories();
        ASSERT_EQ(manager.GetCategories().size(), 1u);
        EXPECT_EQ(test::Text(manager.GetCategories()[0]->GetPath()), L"C:\\Keep");
        EXPECT_EQ(test::Text(manager.GetFreeKey()), L"0");
        ASSERT_TRUE(manager.AddCategory(MakeCategory(L"Saved", L"D:\\Saved", L"0")));
        addedId = manager.GetCategories()[1]->GetId();
        ASSERT_EQ(settings.Save(), 1);
    }
    CAppContext again(file, root.Path());
    ASSERT_EQ(again.OpenStore(), 1);
    CString section(L"Categories\\");
    section += addedId;
    CString value;
    ASSERT_EQ(again.ReadString(section, L"Path", value), 1);
    EXPECT_EQ(test::Text(value), L"D:\\Saved");
    ASSERT_EQ(again.ReadString(section, L"Key", value), 1);
    EXPECT_EQ(test::Text(value), L"0");
    // The entries after the damaged one are kept in the file, unread.
    ASSERT_EQ(again.ReadString(L"Categories\\{C}", L"Name", value), 1);
    EXPECT_EQ(test::Text(value), L"After");
}

TEST(CategoryTest, EqualityComparesAllFourFieldsExactly)
{
    CCategory base = MakeCategory(L"Name", L"C:\\Path", L"K");
    base.SetId(L"{ID}");
    EXPECT_TRUE(base.IsEqual(CCategory(base)));
    const struct
    {
        void (CCategory::*set)(const wchar_t*);
        const wchar_t* value;
    } changes[] = {
        {&CCategory::SetId, L"{id}"}, {&CCategory::SetName, L"name"}, {&CCategory::SetPath, L"c:\\path"},
        {&CCategory::SetKey, L"k"},   {&CCategory::SetKey, L""},
    };
    for (const auto& change : changes) {
        CCategory other(base);
        (other.*change.set)(change.value);
        EXPECT_FALSE(base.IsEqual(other)) << change.value;
        EXPECT_FALSE(other.IsEqual(base)) << change.value;
    }
    const CCategory empty;
    EXPECT_TRUE(empty.GetId().IsEmpty() && empty.GetName().IsEmpty() && empty.GetPath().IsEmpty() &&
                empty.GetKey().IsEmpty());
}

} // namespace

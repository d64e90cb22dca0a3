// The user's favorites in the real registry and XML stores, hand-broken
// stores, stores that refuse writes, and the favorite's address copy.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "browser/favorites/Favorite.h"
#include "browser/favorites/FavoriteMgr.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::CSettingsStore;
using test::CTempFolder;
using test::CTestRegistryRoot;

std::vector<std::wstring> Addresses(const CFavorite& favorite)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < favorite.GetAddresses().GetSize(); ++i)
        out.push_back(test::Text(favorite.GetAddresses()[i]));
    return out;
}

CFavorite MakeFavorite(const wchar_t* name, std::initializer_list<const wchar_t*> addresses)
{
    CFavorite favorite;
    favorite.SetName(name);
    for (const wchar_t* address : addresses)
        favorite.AddAddress(address);
    return favorite;
}

// The text of a stored string value, or "<missing>".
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

bool IsGuidText(const CString& id)
{
    const std::wstring text = test::Text(id);
    if (text.size() != 38 || text.front() != L'{' || text.back() != L'}')
        return false;
    for (size_t i = 1; i < 37; ++i) {
        const bool hyphen = i == 9 || i == 14 || i == 19 || i == 24;
        if (hyphen ? text[i] != L'-' : !(iswdigit(text[i]) || (text[i] >= L'A' && text[i] <= L'F')))
            return false;
    }
    return true;
}

bool NoId(CString&)
{
    return false;
}

// Keys below a volatile key must be volatile too; the store creates lasting
// keys, so every key it tries to create below this one is refused while the
// values of the key itself can still be read.
bool MakeVolatileKey(const CTestRegistryRoot& root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, root.Sub(path), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

class FavoritesTest : public ::testing::Test
{
protected:
    CSettingsStore m_store{L"favorites"};
    CFavoriteMgr m_manager{m_store.Settings()};

    const CTestRegistryRoot& Root() const { return m_store.Root(); }
    CString KeyOf(const CString& id) const
    {
        CString path(L"Favorites\\");
        path += id;
        return path;
    }
    // A favorite key written by hand: name null leaves "Name" out, count
    // null the default value.
    void Plant(const wchar_t* id, const wchar_t* name, const wchar_t* count,
               std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values = {})
    {
        const CString path = KeyOf(id);
        ASSERT_TRUE(Root().SetDword(path, L"Marker", 1));
        if (name != nullptr) {
            ASSERT_TRUE(Root().SetText(path, L"Name", name));
        }
        if (count != nullptr) {
            ASSERT_TRUE(Root().SetText(path, nullptr, count));
        }
        for (const auto& value : values)
            ASSERT_TRUE(Root().SetText(path, value.first, value.second));
    }
    std::vector<std::wstring> LoadedNames()
    {
        CFavoriteMgr loaded(m_store.Settings());
        loaded.LoadFavorites();
        std::vector<std::wstring> names;
        for (const auto& favorite : loaded.GetFavorites())
            names.push_back(test::Text(favorite->GetNameText()));
        return names;
    }
};

TEST_F(FavoritesTest, AddingStoresTheNameTheCountAndTheAddressesUnderANewGuid)
{
    ASSERT_TRUE(
        m_manager.AddFavorite(MakeFavorite(L"Trips", {L"C:\\Trips", L"D:\\Old trips", L"E:\\x.zip"})));
    ASSERT_EQ(m_manager.GetFavorites().size(), 1u);
    const CString id = m_manager.GetFavorites()[0]->GetId();
    EXPECT_TRUE(IsGuidText(id)) << test::Text(id);
    const CString path = KeyOf(id);
    EXPECT_EQ(StoredText(Root(), path, L"Name"), L"Trips");
    EXPECT_EQ(StoredText(Root(), path, nullptr), L"3");
    EXPECT_EQ(StoredText(Root(), path, L"1"), L"C:\\Trips");
    EXPECT_EQ(StoredText(Root(), path, L"2"), L"D:\\Old trips");
    EXPECT_EQ(StoredText(Root(), path, L"3"), L"E:\\x.zip");
    // No criteria, no filter section.
    CString filterPath(path);
    filterPath += L"\\Filter";
    EXPECT_FALSE(Root().Exists(filterPath));

    // Two adds never share an id.
    ASSERT_TRUE(m_manager.AddFavorite(MakeFavorite(L"Trips", {L"C:\\Trips"})));
    EXPECT_NE(m_manager.GetFavorites()[1]->GetId(), id);
}

TEST_F(FavoritesTest, SavingAgainWithFewerAddressesLeavesNoStaleValue)
{
    ASSERT_TRUE(m_manager.AddFavorite(MakeFavorite(L"Three", {L"a", L"b", L"c"})));
    CFavorite changed(*m_manager.GetFavorites()[0]);
    CStringArray two;
    two.Add(L"x");
    two.Add(L"y");
    changed.SetAddresses(two);
    changed.SetName(L"Two");
    ASSERT_TRUE(m_manager.UpdateFavorite(changed));
    const CString path = KeyOf(changed.GetId());
    EXPECT_EQ(StoredText(Root(), path, nullptr), L"2");
    EXPECT_EQ(StoredText(Root(), path, L"Name"), L"Two");
    EXPECT_EQ(StoredText(Root(), path, L"2"), L"y");
    EXPECT_EQ(StoredText(Root(), path, L"3"), L"<missing>");
    EXPECT_EQ(Addresses(*m_manager.GetFavorites()[0]), (std::vector<std::wstring>{L"x", L"y"}));
}

TEST_F(FavoritesTest, AFilterWithCriteriaIsStoredAndComesBackEnabled)
{
    CFavorite favorite = MakeFavorite(L"Big JPEGs", {L"C:\\Photos"});
    CFilter filter;
    filter.SetTypes(L"jpg");
    filter.SetMinSize(2048);
    filter.SetSizeUnit(kFilterUnitMegabytes);
    ASSERT_TRUE(filter.SetDateFrom(L"2020/01/02 03:04:05"));
    favorite.SetFilter(filter);
    ASSERT_TRUE(m_manager.AddFavorite(favorite));
    CString filterPath = KeyOf(m_manager.GetFavorites()[0]->GetId());
    filterPath += L"\\Filter";
    EXPECT_EQ(StoredText(Root(), filterPath, L"Type"), L"jpg");
    EXPECT_EQ(StoredText(Root(), filterPath, L"SizeFrom"), L"2048");
    EXPECT_EQ(StoredText(Root(), filterPath, L"DateFrom"), L"2020/01/02 03:04:05");

    CFavoriteMgr loaded(m_store.Settings());
    loaded.LoadFavorites();
    ASSERT_EQ(loaded.GetFavorites().size(), 1u);
    const CFilter& back = loaded.GetFavorites()[0]->GetFilter();
    EXPECT_TRUE(back.IsEnabled());
    EXPECT_TRUE(back.HasCriteria());
    EXPECT_EQ(test::Text(back.GetTypes()), L"jpg");
    EXPECT_EQ(back.GetMinSize(), 2048);
    EXPECT_EQ(back.GetSizeUnit(), kFilterUnitMegabytes);
    EXPECT_EQ(test::Text(back.GetDateFromText()), L"2020/01/02 03:04:05");
}

TEST_F(FavoritesTest, AddedFavoritesLoadBackInTheStoresOrderWithTheirIds)
{
    ASSERT_TRUE(m_manager.AddFavorite(MakeFavorite(L"One", {L"C:\\1"})));
    ASSERT_TRUE(m_manager.AddFavorite(MakeFavorite(L"Two", {L"C:\\2", L"\\\\server\\share\\2"})));
    CFavoriteMgr loaded(m_store.Settings());
    loaded.LoadFavorites();
    ASSERT_EQ(loaded.GetFavorites().size(), 2u);
    for (const auto& favorite : m_manager.GetFavorites()) {
        const CFavorite* back = loaded.FindFavorite(favorite->GetId());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(test::Text(back->GetNameText()), test::Text(favorite->GetNameText()));
        EXPECT_EQ(Addresses(*back), Addresses(*favorite));
        EXPECT_FALSE(back->GetFilter().HasCriteria());
    }
}

// Sub-keys come back sorted by name, so "A" is read before "B" and "C".
TEST_F(FavoritesTest, TheFirstDamagedKeyEndsTheLoadingAndKeepsTheOnesBefore)
{
    const struct
    {
        const char* what;
        const wchar_t* name;
        const wchar_t* count;
    } cases[] = {
        {"a count of 0", L"Broken", L"0"},
        {"no name", nullptr, L"1"},
        {"a count that is no number", L"Broken", L"many"},
        {"no count", L"Broken", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSettingsStore store(L"favorites-damaged");
        CFavoriteMgr manager(store.Settings());
        auto plant = [&](const wchar_t* id, const wchar_t* name, const wchar_t* count) {
            CString path(L"Favorites\\");
            path += id;
            ASSERT_TRUE(store.Root().SetDword(path, L"Marker", 1));
            if (name != nullptr) {
                ASSERT_TRUE(store.Root().SetText(path, L"Name", name));
            }
            if (count != nullptr) {
                ASSERT_TRUE(store.Root().SetText(path, nullptr, count));
            }
            ASSERT_TRUE(store.Root().SetText(path, L"1", L"C:\\x"));
        };
        plant(L"A", L"First", L"1");
        plant(L"B", c.name, c.count);
        plant(L"C", L"Third", L"1");
        manager.LoadFavorites();
        ASSERT_EQ(manager.GetFavorites().size(), 1u);
        EXPECT_EQ(test::Text(manager.GetFavorites()[0]->GetNameText()), L"First");
        // Nothing stored is touched by loading.
        EXPECT_TRUE(store.Root().Exists(L"Favorites\\B"));
        EXPECT_TRUE(store.Root().Exists(L"Favorites\\C"));
    }
}

TEST_F(FavoritesTest, AddressesStopAtTheFirstMissingValueAndSkipEmptyOnes)
{
    const struct
    {
        const char* what;
        const wchar_t* count;
        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values;
        std::vector<std::wstring> addresses;
    } cases[] = {
        {"a count above the values", L"5", {{L"1", L"a"}, {L"2", L"b"}}, {L"a", L"b"}},
        {"a gap", L"3", {{L"1", L"a"}, {L"3", L"c"}}, {L"a"}},
        {"an empty address", L"3", {{L"1", L"a"}, {L"2", L""}, {L"3", L"c"}}, {L"a", L"c"}},
        {"a count below the values", L"1", {{L"1", L"a"}, {L"2", L"b"}}, {L"a"}},
        {"a count with trailing text", L"2x", {{L"1", L"a"}, {L"2", L"b"}, {L"3", L"c"}}, {L"a", L"b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSettingsStore store(L"favorites-addresses");
        for (const auto& value : c.values)
            ASSERT_TRUE(store.Root().SetText(L"Favorites\\{1}", value.first, value.second));
        ASSERT_TRUE(store.Root().SetText(L"Favorites\\{1}", L"Name", L"N"));
        ASSERT_TRUE(store.Root().SetText(L"Favorites\\{1}", nullptr, c.count));
        CFavoriteMgr manager(store.Settings());
        manager.LoadFavorites();
        ASSERT_EQ(manager.GetFavorites().size(), 1u);
        EXPECT_EQ(Addresses(*manager.GetFavorites()[0]), c.addresses);
    }
}

// The id is the sub-key's name, whatever it looks like; such a favorite can
// still be updated and removed, and nothing else goes with it.
TEST_F(FavoritesTest, AKeyWhoseNameIsNoGuidLoadsUnderThatNameAndCanBeRemoved)
{
    Plant(L"not-a-guid", L"Odd", L"1", {{L"1", L"C:\\odd"}});
    Plant(L"{0000", L"Cut", L"1", {{L"1", L"C:\\cut"}});
    m_manager.LoadFavorites();
    ASSERT_EQ(m_manager.GetFavorites().size(), 2u);
    CFavorite* odd = m_manager.FindFavorite(L"not-a-guid");
    ASSERT_NE(odd, nullptr);
    CFavorite changed(*odd);
    changed.SetName(L"Odd too");
    EXPECT_TRUE(m_manager.UpdateFavorite(changed));
    EXPECT_EQ(StoredText(Root(), L"Favorites\\not-a-guid", L"Name"), L"Odd too");
    EXPECT_TRUE(m_manager.RemoveFavorite(L"not-a-guid"));
    EXPECT_FALSE(Root().Exists(L"Favorites\\not-a-guid"));
    EXPECT_TRUE(Root().Exists(L"Favorites\\{0000"));
    EXPECT_EQ(m_manager.FindFavoriteIndex(L"{0000"), 0);
}

TEST_F(FavoritesTest, LookupsAndUpdatesCompareIdsExactly)
{
    Plant(L"{ABC}", L"Upper", L"1", {{L"1", L"C:\\u"}});
    m_manager.LoadFavorites();
    EXPECT_EQ(m_manager.FindFavoriteIndex(L"{ABC}"), 0);
    EXPECT_EQ(m_manager.FindFavoriteIndex(L"{abc}"), -1);
    EXPECT_EQ(m_manager.FindFavorite(L"{abc}"), nullptr);
    EXPECT_EQ(m_manager.FindFavoriteIndex(nullptr), -1);
    CFavorite other = MakeFavorite(L"Lower", {L"C:\\l"});
    other.SetId(L"{abc}");
    EXPECT_FALSE(m_manager.UpdateFavorite(other));
    EXPECT_EQ(StoredText(Root(), L"Favorites\\{ABC}", L"Name"), L"Upper");
    EXPECT_EQ(test::Text(m_manager.GetFavorites()[0]->GetNameText()), L"Upper");
}

TEST_F(FavoritesTest, RemovingAnUnknownIdAnswersFalseAndTouchesNothing)
{
    Plant(L"{1}", L"Kept", L"1", {{L"1", L"C:\\k"}});
    m_manager.LoadFavorites();
    EXPECT_FALSE(m_manager.RemoveFavorite(L"{2}"));
    EXPECT_FALSE(m_manager.RemoveFavorite(L""));
    EXPECT_FALSE(m_manager.RemoveFavorite(nullptr));
    EXPECT_EQ(m_manager.GetFavorites().size(), 1u);
    EXPECT_TRUE(Root().Exists(L"Favorites\\{1}"));
    EXPECT_TRUE(Root().Exists(L"Favorites"));
}

TEST_F(FavoritesTest, AFavoriteWhoseKeyIsGoneStaysWhenRemoved)
{
    ASSERT_TRUE(m_manager.AddFavorite(MakeFavorite(L"Gone", {L"C:\\g"})));
    const CString id = m_manager.GetFavorites()[0]->GetId();
    ASSERT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, Root().Sub(KeyOf(id))), ERROR_SUCCESS);
    EXPECT_FALSE(m_manager.RemoveFavorite(id));
    EXPECT_EQ(m_manager.FindFavoriteIndex(id), 0);
}

TEST_F(FavoritesTest, WithoutAGuidNothingIsAddedOrStored)
{
    m_manager.SetIdSource(&NoId);
    EXPECT_FALSE(m_manager.AddFavorite(MakeFavorite(L"No id", {L"C:\\n"})));
    EXPECT_TRUE(m_manager.GetFavorites().empty());
    EXPECT_FALSE(Root().Exists(L"Favorites"));
}

TEST_F(FavoritesTest, AStoreThatRefusesNewKeysKeepsTheAddedFavoriteInMemoryOnly)
{
    ASSERT_TRUE(MakeVolatileKey(Root(), L"Favorites"));
    EXPECT_FALSE(m_manager.AddFavorite(MakeFavorite(L"Unsaved", {L"C:\\u"})));
    ASSERT_EQ(m_manager.GetFavorites().size(), 1u);
    EXPECT_EQ(test::Text(m_manager.GetFavorites()[0]->GetNameText()), L"Unsaved");
    EXPECT_EQ(Addresses(*m_manager.GetFavorites()[0]), std::vector<std::wstring>{L"C:\\u"});
    // An update that cannot be saved keeps the change in memory too.
    CFavorite changed(*m_manager.GetFavorites()[0]);
    changed.SetName(L"Changed");
    EXPECT_FALSE(m_manager.UpdateFavorite(changed));
    EXPECT_EQ(test::Text(m_manager.GetFavorites()[0]->GetNameText()), L"Changed");
    // Its key was never made, so removing it cannot succeed.
    EXPECT_FALSE(m_manager.RemoveFavorite(changed.GetId()));
    EXPECT_EQ(m_manager.GetFavorites().size(), 1u);
}

TEST_F(FavoritesTest, WithoutAStoreNothingLoadsAndNothingIsLost)
{
    CSettingsStore none(L"favorites-none", kRunModeScreenSaver);
    CFavoriteMgr manager(none.Settings());
    manager.LoadFavorites();
    EXPECT_TRUE(manager.GetFavorites().empty());
    EXPECT_FALSE(manager.AddFavorite(MakeFavorite(L"Memory", {L"C:\\m"})));
    ASSERT_EQ(manager.GetFavorites().size(), 1u);
    EXPECT_FALSE(manager.RemoveFavorite(manager.GetFavorites()[0]->GetId()));
    EXPECT_EQ(manager.GetFavorites().size(), 1u);
}

// The same layout in the XML store: a file written by hand loads, and what
// the manager saves there is found again by a second facade on the file.
TEST(FavoritesFileStoreTest, AHandWrittenFileLoadsAndSavedFavoritesComeBack)
{
    CTempFolder folder;
    CTestRegistryRoot root(L"favorites-file");
    const CString file = folder / L"Pixavon.xml";
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<key>\r\n\t<keys>\r\n"
                             "\t\t<key id=\"Favorites\">\r\n\t\t\t<keys>\r\n"
                             "\t\t\t\t<key id=\"{A}\">\r\n\t\t\t\t\t<vals>\r\n"
                             "\t\t\t\t\t\t<val type=\"s\">2</val>\r\n"
                             "\t\t\t\t\t\t<val id=\"Name\" type=\"s\">By hand</val>\r\n"
                             "\t\t\t\t\t\t<val id=\"1\" type=\"s\">C:\\Hand</val>\r\n"
                             "\t\t\t\t\t\t<val id=\"2\" type=\"s\">D:\\Hand</val>\r\n"
                             "\t\t\t\t\t</vals>\r\n\t\t\t\t</key>\r\n"
                             "\t\t\t\t<key id=\"{B}\">\r\n\t\t\t\t\t<vals>\r\n"
                             "\t\t\t\t\t\t<val type=\"s\">0</val>\r\n"
                             "\t\t\t\t\t\t<val id=\"Name\" type=\"s\">Broken</val>\r\n"
                             "\t\t\t\t\t</vals>\r\n\t\t\t\t</key>\r\n"
                             "\t\t\t</keys>\r\n\t\t</key>\r\n\t</keys>\r\n</key>";
    ASSERT_TRUE(CTempFolder::WriteBytes(file, std::vector<uint8_t>(text.begin(), text.end())));
    CString addedId;
    {
        CAppContext settings(file, root.Path());
        ASSERT_EQ(settings.OpenStore(), 1);
        CFavoriteMgr manager(settings);
        manager.LoadFavorites();
        ASSERT_EQ(manager.GetFavorites().size(), 1u);
        EXPECT_EQ(test::Text(manager.GetFavorites()[0]->GetId()), L"{A}");
        EXPECT_EQ(Addresses(*manager.GetFavorites()[0]),
                  (std::vector<std::wstring>{L"C:\\Hand", L"D:\\Hand"}));
        ASSERT_TRUE(manager.AddFavorite(MakeFavorite(L"Saved", {L"E:\\Saved"})));
        addedId = manager.GetFavorites()[1]->GetId();
        ASSERT_EQ(settings.Save(), 1);
    }
    CAppContext again(file, root.Path());
    ASSERT_EQ(again.OpenStore(), 1);
    CFavoriteMgr manager(again);
    manager.LoadFavorites();
    // The XML store keeps its keys in file order: the new key follows the
    // damaged "{B}", which still ends the loading.
    ASSERT_EQ(manager.GetFavorites().size(), 1u);
    EXPECT_EQ(test::Text(manager.GetFavorites()[0]->GetId()), L"{A}");
    CString section(L"Favorites\\");
    section += addedId;
    CString value;
    ASSERT_EQ(again.ReadString(section, L"Name", value), 1);
    EXPECT_EQ(test::Text(value), L"Saved");
    ASSERT_EQ(again.ReadString(section, L"1", value), 1);
    EXPECT_EQ(test::Text(value), L"E:\\Saved");

    // Removing takes the key out of the tree and leaves the others.
    EXPECT_TRUE(manager.RemoveFavorite(L"{A}"));
    EXPECT_TRUE(manager.GetFavorites().empty());
    EXPECT_EQ(again.ReadString(L"Favorites\\{A}", L"Name", value), 0);
    EXPECT_EQ(again.ReadString(L"Favorites\\{B}", L"Name", value), 1);
    EXPECT_EQ(again.ReadString(section, L"Name", value), 1);
}

TEST(FavoriteTest, GetUriAnswersTheLengthCutsToTheBufferAndRefusesBadArguments)
{
    CFavorite favorite = MakeFavorite(L"F", {L"C:\\Pictures"});
    IFavorite* known = &favorite;
    const struct
    {
        const char* what;
        int index;
        bool buffer;
        bool hasLength;
        int length;
        int answer;
        int lengthAfter;
        const wchar_t* copied;
    } cases[] = {
        {"cut to five", 0, true, true, 5, 1, 5, L"C:\\P"},
        {"measured", 0, false, true, 0, 1, 12, nullptr},
        {"exactly long enough", 0, true, true, 12, 1, 12, L"C:\\Pictures"},
        {"longer buffer", 0, true, true, 100, 1, 12, L"C:\\Pictures"},
        {"room for the terminator only", 0, true, true, 1, 1, 1, L""},
        {"a buffer of length 0", 0, true, true, 0, 0, 0, nullptr},
        {"a negative length", 0, true, true, -4, 0, -4, nullptr},
        {"no length", 0, true, false, 0, 0, 0, nullptr},
        {"an index past the end", 1, true, true, 100, 0, 100, nullptr},
        {"a negative index", -1, false, true, 7, 0, 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wchar_t buffer[100];
        wmemset(buffer, L'#', 100);
        int length = c.length;
        EXPECT_EQ(known->GetUri(c.index, c.buffer ? buffer : nullptr, c.hasLength ? &length : nullptr),
                  c.answer);
        if (c.hasLength) {
            EXPECT_EQ(length, c.lengthAfter);
        }
        if (c.copied != nullptr) {
            EXPECT_EQ(std::wstring(buffer), c.copied);
        } else
            EXPECT_EQ(buffer[0], L'#');
    }
    EXPECT_EQ(known->GetUriCount(), 1);
    EXPECT_EQ(std::wstring(known->GetName()), L"F");
}

TEST(FavoriteTest, ACopyCarriesIdNameAddressesAndFilter)
{
    CFavorite source = MakeFavorite(L"Source", {L"a", L"b"});
    source.SetId(L"{S}");
    CFilter filter;
    filter.SetNamePatterns(L"IMG*");
    source.SetFilter(filter);
    CFavorite copied(source);
    CFavorite assigned;
    assigned = source;
    source.SetName(L"Changed");
    source.AddAddress(L"c");
    for (const CFavorite* f : {&copied, &assigned}) {
        EXPECT_EQ(test::Text(f->GetId()), L"{S}");
        EXPECT_EQ(test::Text(f->GetNameText()), L"Source");
        EXPECT_EQ(Addresses(*f), (std::vector<std::wstring>{L"a", L"b"}));
        EXPECT_EQ(test::Text(f->GetFilter().GetNamePatterns()), L"IMG*");
    }
    const CFavorite empty;
    EXPECT_TRUE(empty.GetId().IsEmpty());
    EXPECT_EQ(std::wstring(const_cast<CFavorite&>(empty).GetName()), L"");
    EXPECT_EQ(empty.GetAddresses().GetSize(), 0);
    EXPECT_FALSE(empty.GetFilter().HasCriteria());
}

TEST(FavoriteTest, QueryInterfaceAnswersTheFavoriteAndReleaseDeletes)
{
    CFavorite* favorite = new CFavorite();
    void* part = nullptr;
    EXPECT_EQ(favorite->QueryInterface(IID_IFavorite, &part), 1);
    EXPECT_EQ(part, static_cast<IFavorite*>(favorite));
    EXPECT_EQ(favorite->QueryInterface(IID_IFavoriteProvider, &part), 0);
    // Its owner's release deletes it.
    CKnownPtr<IFavorite> owner(static_cast<IFavorite*>(part));
}

} // namespace

// Favorites that services offer: copied once through each service's
// IFavoriteProvider part, from fake services and from a plug-in library that
// the service manager loads.
#include "base/core/Platform.h"

#include "browser/favorites/FavoriteMgr.h"
#include "services/manager/ServiceMgr.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CSettingsStore;

std::vector<std::wstring> Addresses(const CFavorite& favorite)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < favorite.GetAddresses().GetSize(); ++i)
        out.push_back(test::Text(favorite.GetAddresses()[i]));
    return out;
}

// How a fake favorite answers GetUri for one address.
struct UriScript
{
    std::wstring text;
    // Answer of the measuring call and the length it reports (kRealLength:
    // the address's own).
    static constexpr int kRealLength = -1000;
    int measureAnswer = 1;
    int measuredLength = kRealLength;
};

struct Call
{
    int index;
    bool withBuffer;
    int length;
};

class CScriptedFavorite final : public IFavorite
{
public:
    const wchar_t* name = L"";
    std::vector<UriScript> uris;
    std::vector<Call> calls;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return name; }
    int GetUriCount() override { return static_cast<int>(uris.size()); }
    int GetUri(int index, wchar_t* buffer, int* length) override
    {
        calls.push_back({index, buffer != nullptr, length != nullptr ? *length : -99});
        if (length == nullptr || index < 0 || index >= GetUriCount())
            return 0;
        const UriScript& uri = uris[static_cast<size_t>(index)];
        if (buffer == nullptr) {
            *length = uri.measuredLength != UriScript::kRealLength ? uri.measuredLength
                                                                   : static_cast<int>(uri.text.size() + 1);
            return uri.measureAnswer;
        }
        const size_t room = static_cast<size_t>(*length - 1);
        const size_t copied = uri.text.size() < room ? uri.text.size() : room;
        wmemcpy(buffer, uri.text.c_str(), copied);
        buffer[copied] = L'\0';
        *length = static_cast<int>(copied + 1);
        return 1;
    }
};

class CFakeEnum final : public IEnumFavorites
{
public:
    CFakeEnum(std::vector<IFavorite*> favorites, int& released)
        : m_favorites(std::move(favorites)), m_released(released)
    {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override
    {
        ++m_released;
        delete this;
    }
    int Next(IFavorite** favorite) override
    {
        if (favorite == nullptr || m_next >= m_favorites.size())
            return 0;
        *favorite = m_favorites[m_next++];
        return 1;
    }

private:
    ~CFakeEnum() override = default;

    std::vector<IFavorite*> m_favorites;
    size_t m_next = 0;
    int& m_released;
};

// A service with or without the provider part; the provider may refuse its
// enumerator.
class CFakeFavoriteService final : public IService, public IFavoriteProvider
{
public:
    bool offersProvider = true;
    bool givesEnumerator = true;
    std::vector<IFavorite*> favorites;
    int enumeratorsReleased = 0;
    int released = 0;

    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
            part = static_cast<IService*>(this);
        else if (offersProvider && SameGuid(iid, IID_IFavoriteProvider))
            part = static_cast<IFavoriteProvider*>(this);
        else
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override { ++released; }
    int Initialize(IServiceManager*) override { return 1; }
    const wchar_t* GetKey() override { return L"Fake"; }
    const wchar_t* GetName() override { return L"Fake"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    IServiceManager* GetServiceManager() override { return nullptr; }
    int EnumProviders(IEnumProviders**) override { return 0; }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}
    int EnumFavorites(IEnumFavorites** out) override
    {
        if (out == nullptr || !givesEnumerator)
            return 0;
        *out = new CFakeEnum(favorites, enumeratorsReleased);
        return 1;
    }
};

class CServicesWithFavorites : public test::CFakeServiceManager
{
public:
    std::vector<IService*> services;

    int GetServiceCount() override { return static_cast<int>(services.size()); }
    IService* GetService(int index) override
    {
        return index >= 0 && index < GetServiceCount() ? services[static_cast<size_t>(index)] : nullptr;
    }
};

class ServiceFavoritesTest : public ::testing::Test
{
protected:
    CSettingsStore m_store{L"service-favorites"};
    CFavoriteMgr m_manager{m_store.Settings()};
    CServicesWithFavorites m_services;
};

TEST_F(ServiceFavoritesTest, NamedFavoritesAreCopiedInServiceOrderWithTheirNonEmptyAddresses)
{
    CScriptedFavorite first;
    first.name = L"First";
    first.uris = {{L"C:\\one"}, {L""}, {L"\\\\server\\two"}};
    CScriptedFavorite nameless;
    nameless.uris = {{L"C:\\nameless"}};
    CScriptedFavorite empty;
    empty.name = L"No addresses";
    CScriptedFavorite later;
    later.name = L"Later";
    later.uris = {{L"D:\\later"}};

    CFakeFavoriteService without;
    without.offersProvider = false;
    CFakeFavoriteService refusing;
    refusing.givesEnumerator = false;
    refusing.favorites = {&later};
    CFakeFavoriteService offering;
    offering.favorites = {&first, &nameless, &empty};
    CFakeFavoriteService second;
    second.favorites = {&later};
    m_services.services = {&without, nullptr, &refusing, &offering, &second};

    m_manager.LoadServiceFavorites(&m_services);
    const CFavoriteList& loaded = m_manager.GetServiceFavorites();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(test::Text(loaded[0]->GetNameText()), L"First");
    EXPECT_EQ(Addresses(*loaded[0]), (std::vector<std::wstring>{L"C:\\one", L"\\\\server\\two"}));
    EXPECT_EQ(test::Text(loaded[1]->GetNameText()), L"No addresses");
    EXPECT_TRUE(Addresses(*loaded[1]).empty());
    EXPECT_EQ(test::Text(loaded[2]->GetNameText()), L"Later");
    for (const auto& favorite : loaded) {
        EXPECT_TRUE(favorite->GetId().IsEmpty());
        EXPECT_FALSE(favorite->GetFilter().HasCriteria());
    }
    // Every enumerator handed out is released once; the services and their
    // provider parts are only lent.
    EXPECT_EQ(offering.enumeratorsReleased, 1);
    EXPECT_EQ(second.enumeratorsReleased, 1);
    EXPECT_EQ(offering.released + second.released + refusing.released + without.released, 0);
    // The user's favorites and the store are left alone.
    EXPECT_TRUE(m_manager.GetFavorites().empty());
}

TEST_F(ServiceFavoritesTest, EachAddressIsMeasuredFirstAndFetchedIntoABufferOfThatLength)
{
    CScriptedFavorite favorite;
    favorite.name = L"Measured";
    favorite.uris = {{L"C:\\abc"}, {L"D:\\long\\path"}};
    CFakeFavoriteService service;
    service.favorites = {&favorite};
    m_services.services = {&service};
    m_manager.LoadServiceFavorites(&m_services);
    ASSERT_EQ(favorite.calls.size(), 4u);
    const Call expected[] = {{0, false, 0}, {0, true, 7}, {1, false, 0}, {1, true, 13}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(favorite.calls[i].index, expected[i].index) << i;
        EXPECT_EQ(favorite.calls[i].withBuffer, expected[i].withBuffer) << i;
        if (expected[i].withBuffer) {
            EXPECT_EQ(favorite.calls[i].length, expected[i].length) << i;
        }
    }
    ASSERT_EQ(m_manager.GetServiceFavorites().size(), 1u);
    EXPECT_EQ(Addresses(*m_manager.GetServiceFavorites()[0]),
              (std::vector<std::wstring>{L"C:\\abc", L"D:\\long\\path"}));
}

// A provider that answers its own measuring call badly loses only that
// address, never the favorite or the ones after it.
TEST_F(ServiceFavoritesTest, AddressesThatCannotBeMeasuredAreSkipped)
{
    CScriptedFavorite favorite;
    favorite.name = L"Odd provider";
    UriScript refused{L"C:\\refused"};
    refused.measureAnswer = 0;
    UriScript zero{L"C:\\zero"};
    zero.measuredLength = 0;
    UriScript negative{L"C:\\negative"};
    negative.measuredLength = -5;
    UriScript shorter{L"C:\\shorter"};
    shorter.measuredLength = 4;
    favorite.uris = {refused, zero, {L"C:\\kept"}, negative, shorter};
    CFakeFavoriteService service;
    service.favorites = {&favorite};
    m_services.services = {&service};
    m_manager.LoadServiceFavorites(&m_services);
    ASSERT_EQ(m_manager.GetServiceFavorites().size(), 1u);
    // A length that was measured too short cuts the address to it.
    EXPECT_EQ(Addresses(*m_manager.GetServiceFavorites()[0]),
              (std::vector<std::wstring>{L"C:\\kept", L"C:\\"}));
}

TEST_F(ServiceFavoritesTest, WithoutServicesOrAServiceManagerThereAreNone)
{
    m_manager.LoadServiceFavorites(&m_services);
    EXPECT_TRUE(m_manager.GetServiceFavorites().empty());
    m_manager.LoadServiceFavorites(nullptr);
    EXPECT_TRUE(m_manager.GetServiceFavorites().empty());
}

// The plug-in offers "Holiday" with two addresses, a favorite without a name
// and "Long" with a 300-character address and an empty one.
TEST(PluginFavoritesTest, APlugInsFavoritesReachTheManagerThroughTheServiceManager)
{
    test::CFakeSettings settings;
    CServiceMgrOptions options;
    options.runMode = kServiceRunModePackage;
    options.settings = &settings;
    options.scannerProbe = [] { return false; };
    CServiceMgr services(options);
    ASSERT_EQ(services.Start(), 0);
    ASSERT_EQ(services.RegisterPlugin(PIXAVON_TEST_FAVORITE_PLUGIN), 0);
    HMODULE plugin = ::GetModuleHandleW(PIXAVON_TEST_FAVORITE_PLUGIN);
    ASSERT_NE(plugin, nullptr);
    using Counter = long (*)();
    const auto made = reinterpret_cast<Counter>(
        reinterpret_cast<void*>(::GetProcAddress(plugin, "FavoritePluginEnumeratorsMade")));
    const auto alive = reinterpret_cast<Counter>(
        reinterpret_cast<void*>(::GetProcAddress(plugin, "FavoritePluginEnumeratorsAlive")));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(alive, nullptr);

    CSettingsStore store(L"plugin-favorites");
    CFavoriteMgr manager(store.Settings());
    manager.LoadServiceFavorites(&services);
    const CFavoriteList& loaded = manager.GetServiceFavorites();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(test::Text(loaded[0]->GetNameText()), L"Holiday");
    EXPECT_EQ(Addresses(*loaded[0]),
              (std::vector<std::wstring>{L"C:\\Holiday", L"\\\\server\\photos\\Holiday"}));
    EXPECT_EQ(test::Text(loaded[1]->GetNameText()), L"Long");
    EXPECT_EQ(Addresses(*loaded[1]), std::vector<std::wstring>{std::wstring(300, L'x')});
    EXPECT_EQ(made(), 1);
    EXPECT_EQ(alive(), 0);
    services.UnloadServices();
}

} // namespace
